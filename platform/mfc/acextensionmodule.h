// CAcExtensionModule: the host SDK's record of an MFC extension module that is an application of
// the host: whether it is attached, the resource handle that was current when it attached (the
// host's), the module's own resource handle, and the MFC record of the DLL.
//
// A module defines one as a static object. It is all zero before the module's static
// constructors run (it needs none), so DllMain may attach it whatever the order of construction.
// AttachInstance (process attach) initialises the MFC record and creates the module's
// CDynLinkLibrary; DetachInstance (process detach) terminates the MFC record, which deletes that
// library again.
#pragma once

#include "mfc/afxextension.h"
#include "platform_api.h"

class PLATFORM_API CAcExtensionModule {
public:
    // Attaches once; TRUE when the module is attached afterwards.
    BOOL AttachInstance(HINSTANCE hExtInstance);
    void DetachInstance();

    BOOL Attached() const { return m_bAttached; }
    HINSTANCE DefaultResourceInstance() const { return m_hDefaultResource; }
    HINSTANCE ModuleResourceInstance() const { return m_hModuleResource; }
    AFX_EXTENSION_MODULE& MfcModule() { return m_module; }

    BOOL m_bAttached = FALSE;
    HINSTANCE m_hDefaultResource = nullptr;
    HINSTANCE m_hModuleResource = nullptr;
    AFX_EXTENSION_MODULE m_module = {FALSE, nullptr, nullptr};
};
