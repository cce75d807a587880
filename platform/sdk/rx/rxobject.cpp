/*
 * Implements the parent walk behind cast() and isKindOf(), and the root record AcRxObject, whose
 * null parent ends each walk.
 */
#include "rx/rxobject.h"

AcRxClass::AcRxClass(const char* name, AcRxClass* parent, const char* dxfName)
    : m_name(name != nullptr ? name : ""), m_dxfName(dxfName != nullptr ? dxfName : ""), m_parent(parent) {}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    if (other == nullptr) return false;
    // Starts at this record itself, so a class counts as derived from itself.
    for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
        if (c == other) return true;
    return false;
}

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
    static AcRxClass* record = new AcRxClass("AcRxObject", nullptr);
    return record;
}

AcRxClass* AcRxObject::isA() const {
    return AcRxObject::desc();
}
