// QZArxCmdEntry: one command of a command group's static table.
//
// The group name and the code are 0 in the static table and are written when the group registers
// its commands (QZArxCmdGroup::OnLoad); they stay until the module is unloaded.
#pragma once

class QZArxCmdGroup;

// A command handler: a member function of the group, taking nothing; the dispatcher ignores the
// result.
typedef int (QZArxCmdGroup::*QZArxCmdHandler)();

struct QZArxCmdEntry {
    const char* m_pszGroupName;
    const char* m_pszGlobalName;
    const char* m_pszLocalName;
    int m_nFlags;
    QZArxCmdHandler m_pfnHandler;
    int m_nCode;
    // Above 0: the local name is the group's GetLocalName(id); otherwise m_pszLocalName is used.
    int m_nLocalNameId;
};
