/*
 * Keeps two process-wide values in function-local statics: the chain of live CDynLinkLibrary
 * objects and the current resource handle. Constructing a library appends it to the chain and
 * destroying it takes it out again. AfxTermExtensionModule picks a module's libraries from the
 * chain by module handle and deletes them.
 */
#include "mfc/afxextension.h"

#include <algorithm>

namespace {

std::vector<CDynLinkLibrary*>& ChainStore() {
    // The vector is allocated once and not deleted, so a library destroyed while the process exits
    // still finds its chain.
    static auto* chain = new std::vector<CDynLinkLibrary*>;
    return *chain;
}

HINSTANCE& ResourceHandleStore() {
    static HINSTANCE handle = nullptr;
    return handle;
}

} // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    if (state.bInitialized) return TRUE;
    if (hModule == nullptr) return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    if (!state.bInitialized) return;
    // Deleting a library takes it out of the chain, so collect first.
    std::vector<CDynLinkLibrary*> mine;
    for (CDynLinkLibrary* lib : ChainStore())
        if (lib->m_hModule == state.hModule) mine.push_back(lib);
    // These are deleted through the pointer, so a library of this module must have been made with
    // new.
    for (CDynLinkLibrary* lib : mine)
        delete lib;
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
    ChainStore().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    auto& chain = ChainStore();
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}

const std::vector<CDynLinkLibrary*>& CDynLinkLibrary::Chain() {
    return ChainStore();
}

HINSTANCE AfxGetResourceHandle() {
    return ResourceHandleStore();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    ResourceHandleStore() = hInstResource;
}
