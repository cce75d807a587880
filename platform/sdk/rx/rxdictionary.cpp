#include "rx/rxdictionary.h"

#include "ed/edcommandstack.h"
#include "rx/rxdynamiclinker.h"

ACRX_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxDictionary::AcRxDictionary() = default;
AcRxDictionary::~AcRxDictionary() = default;

AcRxObject* AcRxDictionary::at(const char* key) const {
    if (key == nullptr) return nullptr;
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const char* key, AcRxObject* obj) {
    if (key == nullptr) return nullptr;
    AcRxObject*& slot = m_entries[key];
    AcRxObject* previous = slot;
    slot = obj;
    return previous;
}

AcRxObject* AcRxDictionary::remove(const char* key) {
    if (key == nullptr) return nullptr;
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    AcRxObject* obj = it->second;
    m_entries.erase(it);
    return obj;
}

// The registry and the services in it live as long as the process: modules reach them from their
// static constructors and destructors, in whatever order those run.
AcRxDictionary* acrxSysRegistry() {
    static AcRxDictionary* registry = [] {
        auto* dict = new AcRxDictionary;
        dict->atPut("DynamicLinker", new AcRxDynamicLinker);
        dict->atPut("ACAD_REGISTERED_COMMANDS", new AcEdCommandStack);
        return dict;
    }();
    return registry;
}
