// AcRxDynamicLinker: the host's record of the loaded applications.
//
// Reached as AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker")). The host control
// (host/control/hostmodules.h) registers every application it loads under its application id, the
// packet of kInitAppMsg. A new application starts locked (the host will not unload it) and not
// MDI-aware; the application changes both through the calls below.
//
// Choices where callers leave it open: lock, unlock and MDI registration of an id that the host
// never registered return false and record nothing; locking is a flag, not a count.
#pragma once

#include <map>
#include <string>

#include "platform_api.h"
#include "rx/rxobject.h"

class PLATFORM_API AcRxDynamicLinker : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

    AcRxDynamicLinker();
    ~AcRxDynamicLinker() override;

    bool lockApplication(void* appId);
    bool unlockApplication(void* appId);
    bool isApplicationLocked(const void* appId) const;
    bool registerAppMDIAware(void* appId);
    bool isAppMDIAware(const void* appId) const;

    // Host side: an application appears (locked, not MDI-aware) and disappears again.
    void registerApplication(void* appId, const char* name);
    void forgetApplication(const void* appId);
    bool isApplicationKnown(const void* appId) const;
    // The name given at registration; empty for an unknown id.
    std::string applicationName(const void* appId) const;

private:
    struct AppRecord {
        std::string name;
        bool locked = true;
        bool mdiAware = false;
    };
    AppRecord* find(const void* appId);
    const AppRecord* find(const void* appId) const;

    std::map<const void*, AppRecord> m_apps;
};
