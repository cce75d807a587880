/*
 * Attaches and detaches an MFC extension module, with m_bAttached making repeated calls do
 * nothing.
 */
#include "mfc/acextensionmodule.h"

BOOL CAcExtensionModule::AttachInstance(HINSTANCE hExtInstance) {
    if (m_bAttached) return TRUE;
    if (!AfxInitExtensionModule(m_module, hExtInstance)) return FALSE;
    m_hDefaultResource = AfxGetResourceHandle();
    m_hModuleResource = hExtInstance;
    // The library object belongs to the chain; AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(m_module);
    // Set last, so a failed initialisation leaves the module unattached and open to another try.
    m_bAttached = TRUE;
    return TRUE;
}

void CAcExtensionModule::DetachInstance() {
    if (!m_bAttached) return;
    AfxTermExtensionModule(m_module);
    m_bAttached = FALSE;
}
