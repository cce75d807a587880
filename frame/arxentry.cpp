// The module's entry points and its static objects.
//
// The static objects are defined here, in one translation unit, so that they are built in this
// order when the module is loaded and destroyed in the reverse order when it is unloaded: the
// per-document data manager first (it registers with the document manager and is the last to go),
// the application object last. DllMain, acrxEntryPoint and acrxGetApiVersion are the module's only
// exports (kiv_collision.map).
#include "ed/edcommandstack.h"
#include "kiv_core/tadsgepoint3d.h"
#include "mfc/acextensionmodule.h"
#include "mfc/acuidll.h"
#include "qzarxentryapp.h"
#include "rx/rxdefs.h"
#include "tcollisioncmdgroup.h"
#include "xdocdatamanager.h"

// 1. One record per open drawing; registers itself as a document-manager reactor.
XDocDataManager gDocDataManager;

// 2. The origin.
TADSGePoint3d gZeroPoint(0.0, 0.0, 0.0);

// 3. The commands of the collision group, codes written when the group registers them.
QZArxCmdEntry gCollisionCmdTable[kCollisionCmdCount] = {
    {nullptr, "3wpz", "3wpz", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdShowCollisionDlg), 0, -1},
    {nullptr, "test_clear", "test_clear", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdTestClear), 0, -1},
    {nullptr, "tface", "tface", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdTestFaces), 0, -1},
    {nullptr, "tpt", "tpt", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdTestExtents), 0, -1},
    {nullptr, "tmxj", "tmxj", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdTestFaceFace), 0, -1},
    {nullptr, "ssid", "ssid", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdFindId), 0, -1},
    {nullptr, "mxxj", "mxxj", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdTestLineFace), 0, -1},
    {nullptr, "qtkd", "qtkd", ACRX_CMD_USEPICKSET,
     static_cast<QZArxCmdHandler>(&TCollisionCmdGroup::CmdWallHoleTool), 0, -1},
};

// 4. The module's extension-module record: all zero until DllMain attaches it.
CAcExtensionModule gExtensionModule;

// 5. How the resource override finds this module's resource handle.
CAcExtensionModule& gExtensionModulePtr = gExtensionModule;

// 6. The application object.
QZArxEntryApp gArxApp;

// The module instance, kept by DllMain.
HINSTANCE gModuleInstance = nullptr;

QZArxEntryApp* GetArxApp() {
    return &gArxApp;
}

extern "C" {

__attribute__((visibility("default"))) BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
    if (dwReason == DLL_PROCESS_ATTACH) {
        gModuleInstance = hInstance;
        // A failed attach leaves the module without its resources; it loads all the same.
        gExtensionModule.AttachInstance(hInstance);
        InitAcUiDLL();
    } else if (dwReason == DLL_PROCESS_DETACH) {
        gExtensionModule.DetachInstance();
    }
    return TRUE;
}

__attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    if (msg == AcRx::kInitAppMsg) gArxApp.AddCmdGroup(RUNTIME_CLASS(TCollisionCmdGroup));
    return gArxApp.EntryPoint(msg, pkt);
}

__attribute__((visibility("default"))) int acrxGetApiVersion() {
    return ACRX_API_VERSION;
}

} // extern "C"
