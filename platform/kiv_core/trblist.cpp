/*
 * Owns one result-buffer chain, releasing it on destruction or replacement unless Detach gave it
 * away.
 */
#include "kiv_core/trblist.h"

TRBList::TRBList(int rtype, ...) {
    va_list args;
    va_start(args, rtype);
    m_chain = acutBuildListV(rtype, args);
    va_end(args);
}

TRBList::~TRBList() {
    acutRelRb(m_chain);
}

void TRBList::Attach(resbuf* chain) {
    // Without this test, attaching the held chain would release it and keep a dangling pointer.
    if (chain == m_chain) return;
    acutRelRb(m_chain);
    m_chain = chain;
}

resbuf* TRBList::Detach() {
    resbuf* chain = m_chain;
    m_chain = nullptr;
    return chain;
}
