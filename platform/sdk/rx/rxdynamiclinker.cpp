/*
 * Keeps one AppRecord per application id in a map. registerApplication creates the entry, the lock
 * and MDI calls change or read its flags, and forgetApplication removes it. Both find overloads do
 * the look-up for them, giving null for an unknown id, which the callers turn into false or an
 * empty name.
 */
#include "rx/rxdynamiclinker.h"

ACRX_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

AcRxDynamicLinker::AcRxDynamicLinker() = default;
AcRxDynamicLinker::~AcRxDynamicLinker() = default;

// The pointer leads into the map node, so it holds until that id is forgotten.
AcRxDynamicLinker::AppRecord* AcRxDynamicLinker::find(const void* appId) {
    const auto it = m_apps.find(appId);
    return it == m_apps.end() ? nullptr : &it->second;
}

const AcRxDynamicLinker::AppRecord* AcRxDynamicLinker::find(const void* appId) const {
    const auto it = m_apps.find(appId);
    return it == m_apps.end() ? nullptr : &it->second;
}

bool AcRxDynamicLinker::lockApplication(void* appId) {
    AppRecord* app = find(appId);
    if (app == nullptr) return false;
    app->locked = true;
    return true;
}

bool AcRxDynamicLinker::unlockApplication(void* appId) {
    AppRecord* app = find(appId);
    if (app == nullptr) return false;
    app->locked = false;
    return true;
}

bool AcRxDynamicLinker::isApplicationLocked(const void* appId) const {
    const AppRecord* app = find(appId);
    return app != nullptr && app->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
    AppRecord* app = find(appId);
    if (app == nullptr) return false;
    app->mdiAware = true;
    return true;
}

bool AcRxDynamicLinker::isAppMDIAware(const void* appId) const {
    const AppRecord* app = find(appId);
    return app != nullptr && app->mdiAware;
}

// Registering an id again replaces its whole record: the new name is taken, and the flags return
// to locked and not MDI-aware. A null id is ignored.
void AcRxDynamicLinker::registerApplication(void* appId, const char* name) {
    if (appId == nullptr) return;
    AppRecord record;
    record.name = name != nullptr ? name : "";
    m_apps[appId] = record;
}

// Erases the record whether or not it is locked; an unknown id changes nothing.
void AcRxDynamicLinker::forgetApplication(const void* appId) {
    m_apps.erase(appId);
}

bool AcRxDynamicLinker::isApplicationKnown(const void* appId) const {
    return find(appId) != nullptr;
}

std::string AcRxDynamicLinker::applicationName(const void* appId) const {
    const AppRecord* app = find(appId);
    return app != nullptr ? app->name : std::string();
}
