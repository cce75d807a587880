// TRBList: the kernel's owner of a result-buffer chain (a selection filter, extended data).
//
// Built from a chain it takes over, or from (type code, value) pairs ended by 0 exactly as
// acutBuildList takes them (ads/adsrb.h), e.g. TRBList(RTDXF0, "3DSOLID", 8, "lay_collision_data", 0);
// pairs acutBuildList refuses leave the list empty. The chain is released with acutRelRb when the
// list is destroyed or given another chain. The list converts to the chain (null when empty), so it
// can be passed wherever a filter is taken. It cannot be copied.
#pragma once

#include "ads/adsrb.h"

class PLATFORM_API TRBList {
public:
    TRBList() = default;
    explicit TRBList(struct resbuf* chain) : m_chain(chain) {}
    TRBList(int rtype, ...);
    ~TRBList();
    TRBList(const TRBList&) = delete;
    TRBList& operator=(const TRBList&) = delete;

    struct resbuf* Get() const {
        return m_chain;
    }
    operator struct resbuf *() const { return m_chain; }
    bool IsEmpty() const { return m_chain == nullptr; }
    // Releases the chain held and takes chain over.
    void Attach(struct resbuf* chain);
    // Hands the chain to the caller, who releases it; the list is empty afterwards.
    struct resbuf* Detach();

private:
    struct resbuf* m_chain = nullptr;
};
