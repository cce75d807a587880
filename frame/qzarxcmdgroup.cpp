#include "qzarxcmdgroup.h"

#include "ed/adsfuncs.h"
#include "ed/edcommandstack.h"
#include "qzarxentryapp.h"
#include "rx/rxdictionary.h"

IMPLEMENT_DYNAMIC(QZArxCmdGroup, CObject)

namespace {

AcEdCommandStack* CommandStack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

} // namespace

QZArxCmdGroup::QZArxCmdGroup() : m_pApp(nullptr) {}

QZArxCmdGroup::~QZArxCmdGroup() = default;

const char* QZArxCmdGroup::GetLocalName(int) {
    return nullptr;
}

void QZArxCmdGroup::OnLoad() {
    AcRxFunctionPtr dispatcher = GetDispatcher();
    QZArxCmdEntry* table = GetCommandTable();
    const char* groupName = GetGroupName();
    const int count = GetCommandCount();
    AcEdCommandStack* stack = CommandStack();
    if (m_pApp == nullptr || table == nullptr || stack == nullptr) return;

    for (int i = 0; i < count; ++i) {
        QZArxCmdEntry& entry = table[i];
        entry.m_pszGroupName = groupName;
        entry.m_nCode = m_pApp->m_nNextCmdCode;
        const char* localName =
            entry.m_nLocalNameId > 0 ? GetLocalName(entry.m_nLocalNameId) : entry.m_pszLocalName;
        // A refused command still consumes its code, so the later ones keep their positions.
        stack->addCommand(groupName, entry.m_pszGlobalName, localName, entry.m_nFlags, dispatcher, nullptr,
                          entry.m_nCode, nullptr, nullptr);
        ++m_pApp->m_nNextCmdCode;
    }
}

void QZArxCmdGroup::OnUnload() {
    AcEdCommandStack* stack = CommandStack();
    if (stack == nullptr) return;
    stack->removeGroup(GetGroupName());
}

// The codes of a group are consecutive in table order, so the entry is found by arithmetic; the
// equality check rejects a code of another group that happens to fall in the range.
void QZArxCmdGroup::DispatchCommand() {
    QZArxCmdEntry* table = GetCommandTable();
    const int code = acedGetFunCode();
    if (table == nullptr) return;
    const long long index = static_cast<long long>(code) - table[0].m_nCode;
    if (index < 0 || index >= GetCommandCount()) return;
    const QZArxCmdEntry& entry = table[index];
    if (entry.m_nCode != code || entry.m_pfnHandler == nullptr) return;
    (this->*entry.m_pfnHandler)();
}
