// A module that leaves things behind when it is unloaded: a command, a document reactor among its
// static objects, the current resource handle and its MFC library record. The host's unload check
// must find and drop each of them.
#include "ap/apdocmanager.h"
#include "ed/edcommandstack.h"
#include "mfc/afxextension.h"
#include "rx/rxdictionary.h"
#include "rx/rxdynamiclinker.h"

namespace {

class LeftReactor : public AcApDocManagerReactor {
public:
    void documentCreated(AcApDocument*) override { ++m_calls; }
    int m_calls = 0;
};

LeftReactor gLeftReactor;
AFX_EXTENSION_MODULE gMfcModule = {FALSE, nullptr, nullptr};

void LeftCommand() {}

} // namespace

extern "C" {

__attribute__((visibility("default"))) BOOL DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    if (AfxInitExtensionModule(gMfcModule, hInstance)) new CDynLinkLibrary(gMfcModule);
    AfxSetResourceHandle(hInstance);
    return TRUE;
}

__attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    if (msg != AcRx::kInitAppMsg) return AcRx::kRetOK;
    AcRxDynamicLinker::cast(acrxSysRegistry()->at("DynamicLinker"))->unlockApplication(pkt);
    AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"))
        ->addCommand("LEFTOVER", "leftcmd", "leftcmd", ACRX_CMD_MODAL, &LeftCommand);
    acDocManagerPtr()->addReactor(&gLeftReactor);
    return AcRx::kRetOK;
}

__attribute__((visibility("default"))) int acrxGetApiVersion() {
    return ACRX_API_VERSION;
}

} // extern "C"
