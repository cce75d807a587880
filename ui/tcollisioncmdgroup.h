// TCollisionCmdGroup: the module's command group "QOMCMD".
//
// It registers the eight commands of gCollisionCmdTable (the table is one of the module's static
// objects, defined with the others in the frame) and routes each of them through the one static
// dispatcher Dispatch() to its handler.
#pragma once

#include "qzarxcmdgroup.h"

class TCollisionCmdGroup : public QZArxCmdGroup {
    DECLARE_DYNCREATE(TCollisionCmdGroup)

public:
    TCollisionCmdGroup();
    ~TCollisionCmdGroup() override;

    void OnLoad() override;
    void OnUnload() override;
    const char* GetGroupName() override;
    int GetCommandCount() override;
    AcRxFunctionPtr GetDispatcher() override;
    QZArxCmdEntry* GetCommandTable() override;

    // The host function of every command of the group.
    static void Dispatch();

    // Hook after the commands are registered; nothing to do yet.
    void AfterLoad();
    // Deletes the result dialog when there is one (its window goes with it); the pointer is null
    // afterwards.
    void DestroyCollisionDlg();

    int CmdShowCollisionDlg();
    int CmdTestClear();
    int CmdTestFaces();
    int CmdTestExtents();
    int CmdTestFaceFace();
    int CmdFindId();
    int CmdTestLineFace();
    int CmdWallHoleTool();
};

// Number of commands of the group.
constexpr int kCollisionCmdCount = 8;

// The group's command table (a static object of the module).
extern QZArxCmdEntry gCollisionCmdTable[kCollisionCmdCount];
// The group instance; null until GetDispatcher first runs.
extern TCollisionCmdGroup* gCollisionCmdGroup;
