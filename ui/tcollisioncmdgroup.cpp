#include "tcollisioncmdgroup.h"

#include <new>

#include "ads/adsdefs.h"
#include "ap/apdocmanager.h"
#include "arxentry.h"
#include "cmdwallhole.h"
#include "collisiondatadlg.h"
#include "tmoduleresources.h"
#include "ed/acutprintf.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"
#include "xcollisionsign.h"

IMPLEMENT_DYNCREATE(TCollisionCmdGroup, QZArxCmdGroup)

TCollisionCmdGroup* gCollisionCmdGroup = nullptr;
TCollisionDataDlg* gCollisionDataDlg = nullptr;

TCollisionCmdGroup::TCollisionCmdGroup() = default;

TCollisionCmdGroup::~TCollisionCmdGroup() = default;

void TCollisionCmdGroup::OnLoad() {
    QZArxCmdGroup::OnLoad();
    AfterLoad();
}

void TCollisionCmdGroup::OnUnload() {
    QZArxCmdGroup::OnUnload();
    DestroyCollisionDlg();
}

void TCollisionCmdGroup::DestroyCollisionDlg() {
    if (gCollisionDataDlg != nullptr) delete gCollisionDataDlg;
    gCollisionDataDlg = nullptr;
}

const char* TCollisionCmdGroup::GetGroupName() {
    return "QOMCMD";
}

int TCollisionCmdGroup::GetCommandCount() {
    return kCollisionCmdCount;
}

AcRxFunctionPtr TCollisionCmdGroup::GetDispatcher() {
    gCollisionCmdGroup = this;
    return &TCollisionCmdGroup::Dispatch;
}

QZArxCmdEntry* TCollisionCmdGroup::GetCommandTable() {
    return gCollisionCmdTable;
}

void TCollisionCmdGroup::Dispatch() {
    if (gCollisionCmdGroup == nullptr) return;
    gCollisionCmdGroup->DispatchCommand();
}

void TCollisionCmdGroup::AfterLoad() {}

// Opens the one result dialog, or shows it again (restored when it was minimised). A dialog whose
// window cannot be made is not kept, so that the next "3wpz" tries again.
int TCollisionCmdGroup::CmdShowCollisionDlg() {
    TModuleResources resources;
    if (gCollisionDataDlg == nullptr) {
        auto* dialog = new (std::nothrow) TCollisionDataDlg(nullptr);
        if (dialog == nullptr) return 0;
        gCollisionDataDlg = dialog;
        if (!dialog->Create(TCollisionDataDlg::IDD, nullptr)) {
            delete dialog;
            gCollisionDataDlg = nullptr;
            return 0;
        }
        dialog->ShowWindow(SW_SHOW);
    } else if (IsWindow(gCollisionDataDlg->m_hWnd)) {
        gCollisionDataDlg->ShowWindow(SW_SHOWNORMAL);
    }
    return 0;
}

// Erases the marker spheres of a check and the debug lines and circles on the marker layer, in
// model space and paper space; faces and entities on other layers stay. Nothing is asked or said.
int TCollisionCmdGroup::CmdTestClear() {
    TPickEntSet markers(2);
    TRBList filter(RTDXF0, "LINE,CIRCLE,3DSOLID", 8, kCollisionMarkerLayer, 0);
    markers.Get("A", nullptr, nullptr, filter);
    markers.Erase();
    return 0;
}

// "tface", "tpt", "tmxj", "ssid" and "mxxj" are in tcollisiondiagnostics.cpp.

int TCollisionCmdGroup::CmdWallHoleTool() {
    CmdWallHole();
    return 1;
}
