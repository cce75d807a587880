// AcRxDictionary and the host's system registry.
//
// A dictionary maps a text key (compared exactly, with regard to case) to an AcRxObject. It does
// not own its entries: whoever puts an object in is responsible for it.
//
// acrxSysRegistry() is the host's system registry. It is created on first use and never
// destroyed, and from the start it holds the host's services:
//   "DynamicLinker"             the AcRxDynamicLinker   (rx/rxdynamiclinker.h)
//   "ACAD_REGISTERED_COMMANDS"  the AcEdCommandStack    (ed/edcommandstack.h)
#pragma once

#include <map>
#include <string>

#include "platform_api.h"
#include "rx/rxobject.h"

class PLATFORM_API AcRxDictionary : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary);

    AcRxDictionary();
    ~AcRxDictionary() override;

    // The object under key, or null when there is none (or key is null).
    AcRxObject* at(const char* key) const;
    // Puts obj under key and returns the object that was there before (or null). A null key
    // stores nothing.
    AcRxObject* atPut(const char* key, AcRxObject* obj);
    // Takes the entry out and returns its object (or null when there was none).
    AcRxObject* remove(const char* key);
    bool has(const char* key) const { return at(key) != nullptr; }
    int numEntries() const { return static_cast<int>(m_entries.size()); }

private:
    std::map<std::string, AcRxObject*> m_entries;
};

PLATFORM_API AcRxDictionary* acrxSysRegistry();
