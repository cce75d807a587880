/*
 * Supplies the tables, dispatchers and handlers of three test groups. A command travels from a
 * static Dispatch, through the group pointer that GetDispatcher saved, into DispatchCommand, and
 * the handlers end in Note, which adds a record to gCalls. The groups hand out the global tables
 * themselves and not copies, so ResetTestTables has to fill them before a group is used. The
 * destructors add to gGroupsDeleted, which is how a test can see that a group is gone.
 */
#include "testgroups.h"

#include "ap/apdocmanager.h"
#include "ed/adsfuncs.h"
#include "ed/edcommandstack.h"

std::vector<HandlerCall> gCalls;
int gGroupsDeleted = 0;

namespace {

TTestCmdGroupA* gGroupA = nullptr;
TTestCmdGroupB* gGroupB = nullptr;

// Takes the function code and lock mode as they are during the call, so a test can check them
// afterwards. A lock mode of -1 means that no document was current.
int Note(const char* handler) {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    gCalls.push_back({handler, acedGetFunCode(), doc != nullptr ? doc->myLockMode() : -1});
    return 0;
}

} // namespace

QZArxCmdEntry gTestTableA[3];
QZArxCmdEntry gTestTableB[2];
QZAdsFuncEntry gTestFuncTable[2];

// Each entry is assigned whole, so nothing that was written into a table earlier survives.
void ResetTestTables() {
    gTestTableA[0] = {
        nullptr, "alpha", "alpha", ACRX_CMD_MODAL, static_cast<QZArxCmdHandler>(&TTestCmdGroupA::Alpha),
        0,       -1};
    gTestTableA[1] = {nullptr,
                      "beta",
                      "beta_local",
                      ACRX_CMD_TRANSPARENT,
                      static_cast<QZArxCmdHandler>(&TTestCmdGroupA::Beta),
                      0,
                      -1};
    gTestTableA[2] = {nullptr,
                      "gamma",
                      "gamma_unused",
                      ACRX_CMD_USEPICKSET,
                      static_cast<QZArxCmdHandler>(&TTestCmdGroupA::Gamma),
                      0,
                      7};
    gTestTableB[0] = {nullptr,
                      "delta",
                      "delta_unused",
                      ACRX_CMD_MODAL,
                      static_cast<QZArxCmdHandler>(&TTestCmdGroupB::Delta),
                      0,
                      3};
    gTestTableB[1] = {
        nullptr, "epsilon", "epsilon", ACRX_CMD_MODAL, static_cast<QZArxCmdHandler>(&TTestCmdGroupB::Epsilon),
        0,       -1};
    gTestFuncTable[0] = {"fa", static_cast<QZAdsFuncHandler>(&TTestAdsGroup::Fa), 0};
    gTestFuncTable[1] = {"fb", static_cast<QZAdsFuncHandler>(&TTestAdsGroup::Fb), 0};
}

IMPLEMENT_DYNCREATE(TTestCmdGroupA, QZArxCmdGroup)
IMPLEMENT_DYNCREATE(TTestCmdGroupB, QZArxCmdGroup)
IMPLEMENT_DYNCREATE(TTestAdsGroup, QZAdsCmdGroup)
IMPLEMENT_DYNCREATE(TNotAGroup, CObject)

TTestCmdGroupA::~TTestCmdGroupA() {
    ++gGroupsDeleted;
}

AcRxFunctionPtr TTestCmdGroupA::GetDispatcher() {
    // The returned pointer is a plain function without an object, so the group is remembered here
    // for Dispatch.
    gGroupA = this;
    return &TTestCmdGroupA::Dispatch;
}

QZArxCmdEntry* TTestCmdGroupA::GetCommandTable() {
    return gTestTableA;
}

// Needs an earlier GetDispatcher call, and serves the group on which that was called last.
void TTestCmdGroupA::Dispatch() {
    gGroupA->DispatchCommand();
}

int TTestCmdGroupA::Alpha() {
    return Note("alpha");
}

int TTestCmdGroupA::Beta() {
    return Note("beta");
}

int TTestCmdGroupA::Gamma() {
    return Note("gamma");
}

TTestCmdGroupB::~TTestCmdGroupB() {
    ++gGroupsDeleted;
}

AcRxFunctionPtr TTestCmdGroupB::GetDispatcher() {
    gGroupB = this;
    return &TTestCmdGroupB::Dispatch;
}

QZArxCmdEntry* TTestCmdGroupB::GetCommandTable() {
    return gTestTableB;
}

void TTestCmdGroupB::Dispatch() {
    gGroupB->DispatchCommand();
}

int TTestCmdGroupB::Delta() {
    return Note("delta");
}

int TTestCmdGroupB::Epsilon() {
    return Note("epsilon");
}

TTestAdsGroup::~TTestAdsGroup() {
    ++gGroupsDeleted;
}

QZAdsFuncEntry* TTestAdsGroup::GetFunctionTable() {
    return gTestFuncTable;
}

int TTestAdsGroup::Fa() {
    return Note("fa");
}

// Returns 1 where the other handlers pass on the 0 of Note, so the two results can be told apart.
int TTestAdsGroup::Fb() {
    Note("fb");
    return 1;
}
