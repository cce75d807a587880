/*
 * Builds a single unlinked result buffer, each constructor pairing the type code with the union
 * member it fills.
 */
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
    for (int i = 0; i < 3; ++i)
        m_buffer.resval.rpoint[i] = static_cast<const double*>(normal)[i];
}

TGroups::TGroups(const ads_name entity) {
    m_buffer.rbnext = nullptr;
    m_buffer.restype = RTENAME;
    // A null name is stored as two zeros instead of being dereferenced.
    m_buffer.resval.rlname[0] = entity != nullptr ? entity[0] : 0;
    m_buffer.resval.rlname[1] = entity != nullptr ? entity[1] : 0;
}
