// TGroups: a one-item result buffer that names a coordinate system for acedTrans
// (ed/adstrans.h): TGroups(0) the world system, TGroups(1) the current user system (RTSHORT), and
// TGroups(normal) the object system of a normal (RT3DPOINT), TGroups(entity name) the object system
// of that entity (RTENAME). It converts to the buffer.
#pragma once

#include "ads/adsdefs.h"
#include "kiv_core/tadsgepoint3d.h"

class PLATFORM_API TGroups {
public:
    explicit TGroups(int code);
    explicit TGroups(const TADSGePoint3d& normal);
    explicit TGroups(const ads_name entity);
    TGroups(const TGroups&) = delete;
    TGroups& operator=(const TGroups&) = delete;

    operator const struct resbuf *() const { return &m_buffer; }
    operator struct resbuf *() { return &m_buffer; }

private:
    struct resbuf m_buffer;
};
