// MFC extension-DLL support and the current resource handle.
//
// AFX_EXTENSION_MODULE is an extension DLL's record of itself (kept in the DLL). On process attach
// the DLL calls AfxInitExtensionModule(record, instance) and creates a CDynLinkLibrary, which puts
// the DLL into the process's chain of MFC libraries (the platform's list below); on process detach
// AfxTermExtensionModule(record) deletes that DLL's CDynLinkLibrary again. The chain copies the
// module and resource handles; it holds no pointer into the DLL, so nothing of an unloaded DLL
// stays reachable from it.
//
// The resource handle says whose resources (dialog templates, strings) are looked up. It is null
// until someone sets it; null stands for the host program, which has no resources of its own.
//
// Choices where callers leave it open: AfxInitExtensionModule fails (FALSE) for a null instance;
// on an already initialised record it changes nothing and answers TRUE. AfxTermExtensionModule on a
// record that is not initialised does nothing. A CDynLinkLibrary does not derive from CObject here.
#pragma once

#include <vector>

#include "platform_api.h"
#include "win/wintypes.h"

#ifndef DLL_PROCESS_DETACH
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
#endif

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

PLATFORM_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
PLATFORM_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class PLATFORM_API CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;

    // The chain of libraries, in the order they were created.
    static const std::vector<CDynLinkLibrary*>& Chain();
};

PLATFORM_API HINSTANCE AfxGetResourceHandle();
PLATFORM_API void AfxSetResourceHandle(HINSTANCE hInstResource);
