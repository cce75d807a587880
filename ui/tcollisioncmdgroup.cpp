#include "tcollisioncmdgroup.h"

#include "ed/acutprintf.h"

IMPLEMENT_DYNCREATE(TCollisionCmdGroup, QZArxCmdGroup)

TCollisionCmdGroup* gCollisionCmdGroup = nullptr;

namespace {

// What a command prints until its work is built.
int NotAvailableYet(const char* globalName) {
    acutPrintf("\n%s: not available yet", globalName);
    return 0;
}

} // namespace

TCollisionCmdGroup::TCollisionCmdGroup() = default;

TCollisionCmdGroup::~TCollisionCmdGroup() = default;

void TCollisionCmdGroup::OnLoad() {
    QZArxCmdGroup::OnLoad();
    AfterLoad();
}

void TCollisionCmdGroup::OnUnload() {
    QZArxCmdGroup::OnUnload();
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

int TCollisionCmdGroup::CmdShowCollisionDlg() {
    return NotAvailableYet("3wpz");
}

int TCollisionCmdGroup::CmdTestClear() {
    return NotAvailableYet("test_clear");
}

int TCollisionCmdGroup::CmdTestFaces() {
    return NotAvailableYet("tface");
}

int TCollisionCmdGroup::CmdTestExtents() {
    return NotAvailableYet("tpt");
}

int TCollisionCmdGroup::CmdTestFaceFace() {
    return NotAvailableYet("tmxj");
}

int TCollisionCmdGroup::CmdFindId() {
    return NotAvailableYet("ssid");
}

int TCollisionCmdGroup::CmdTestLineFace() {
    return NotAvailableYet("mxxj");
}

int TCollisionCmdGroup::CmdWallHoleTool() {
    NotAvailableYet("qtkd");
    return 1;
}
