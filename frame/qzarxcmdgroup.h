// QZArxCmdGroup: base of a command group, a set of commands registered under one group name.
//
// A concrete group supplies its group name, command count, static table and static dispatcher (the
// one host function registered for every command of the group, which must call DispatchCommand()
// on the group instance). OnLoad registers the table with the host's command stack and numbers the
// commands from the owning application's command counter; DispatchCommand runs the handler of the
// command the host is running; OnUnload removes the whole group from the host.
#pragma once

#include "mfc/afx.h"
#include "qzarxcmdentry.h"
#include "rx/rxdefs.h"

class QZArxEntryApp;

class QZArxCmdGroup : public CObject {
    DECLARE_DYNAMIC(QZArxCmdGroup)

public:
    QZArxCmdGroup();
    ~QZArxCmdGroup() override;

    virtual void OnLoad();
    virtual void OnUnload();
    virtual void DispatchCommand();
    virtual const char* GetLocalName(int nLocalNameId);
    virtual const char* GetGroupName() = 0;
    virtual int GetCommandCount() = 0;
    virtual AcRxFunctionPtr GetDispatcher() = 0;
    virtual QZArxCmdEntry* GetCommandTable() = 0;

    // The owning application; set by QZArxEntryApp::AddCmdGroup before anything else runs.
    QZArxEntryApp* m_pApp;
};
