// Command groups and an ADS function group of the tests, built on the frame's bases. Every handler
// writes what it saw to gCalls.
#pragma once

#include <string>
#include <vector>

#include "qzadscmdgroup.h"
#include "qzarxcmdgroup.h"

struct HandlerCall {
    std::string handler;
    int code;
    int lockMode;
};
extern std::vector<HandlerCall> gCalls;
// Number of test groups deleted so far.
extern int gGroupsDeleted;

// "TESTA": alpha (modal), beta (transparent, its own local name), gamma (local-name id 7, which
// this group does not translate).
class TTestCmdGroupA : public QZArxCmdGroup {
    DECLARE_DYNCREATE(TTestCmdGroupA)

public:
    ~TTestCmdGroupA() override;
    const char* GetGroupName() override { return "TESTA"; }
    int GetCommandCount() override { return 3; }
    AcRxFunctionPtr GetDispatcher() override;
    QZArxCmdEntry* GetCommandTable() override;
    static void Dispatch();

    int Alpha();
    int Beta();
    int Gamma();
};

// "TESTB": delta (local-name id 3, translated by this group), epsilon.
class TTestCmdGroupB : public QZArxCmdGroup {
    DECLARE_DYNCREATE(TTestCmdGroupB)

public:
    ~TTestCmdGroupB() override;
    const char* GetLocalName(int id) override { return id == 3 ? "delta_local" : nullptr; }
    const char* GetGroupName() override { return "TESTB"; }
    int GetCommandCount() override { return 2; }
    AcRxFunctionPtr GetDispatcher() override;
    QZArxCmdEntry* GetCommandTable() override;
    static void Dispatch();

    int Delta();
    int Epsilon();
};

// Two LISP functions: "fa" (returns nothing) and "fb" (returns a value of its own).
class TTestAdsGroup : public QZAdsCmdGroup {
    DECLARE_DYNCREATE(TTestAdsGroup)

public:
    ~TTestAdsGroup() override;
    int GetFunctionCount() override { return 2; }
    QZAdsFuncEntry* GetFunctionTable() override;

    int Fa();
    int Fb();
};

// A dynamically creatable class that is no group.
class TNotAGroup : public CObject {
    DECLARE_DYNCREATE(TNotAGroup)
};

extern QZArxCmdEntry gTestTableA[3];
extern QZArxCmdEntry gTestTableB[2];
extern QZAdsFuncEntry gTestFuncTable[2];
// Puts the three tables back as they are before any group registers them.
void ResetTestTables();
