#include "kiv_core/tgroups.h"

#include "ads/adsrb.h"

TGroups::TGroups(int code) {
    m_buffer.rbnext = nullptr;
    m_buffer.restype = RTSHORT;
    m_buffer.resval.rint = static_cast<short>(code);
}

TGroups::TGroups(const TADSGePoint3d& normal) {
    m_buffer.rbnext = nullptr;
    m_buffer.restype = RT3DPOINT;
    for (int i = 0; i < 3; ++i) m_buffer.resval.rpoint[i] = static_cast<const double*>(normal)[i];
}
