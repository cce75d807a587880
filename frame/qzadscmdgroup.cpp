/*
 * Defines a group's table of functions under consecutive codes and routes each call back to its
 * handler by code. The codes come from a counter in the application object, and m_firstCodes
 * remembers where each run began. Without m_pApp, DefineFunctions registers nothing.
 */
#include "qzadscmdgroup.h"

#include "ed/adsfuncs.h"
#include "qzarxentryapp.h"

IMPLEMENT_DYNAMIC(QZAdsCmdGroup, CObject)

QZAdsCmdGroup::QZAdsCmdGroup() : m_pApp(nullptr) {}

QZAdsCmdGroup::~QZAdsCmdGroup() = default;

void QZAdsCmdGroup::DefineFunctions() {
    QZAdsFuncEntry* table = GetFunctionTable();
    const int count = GetFunctionCount();
    if (m_pApp == nullptr || table == nullptr || count <= 0) return;

    // Recorded before the loop moves the counter on.
    m_firstCodes.push_back(m_pApp->m_nNextFunCode);
    for (int i = 0; i < count; ++i) {
        // Each run overwrites the codes, so UndefineFunctions works with those of the latest run.
        table[i].m_nCode = m_pApp->m_nNextFunCode;
        acedDefun(table[i].m_pszName, static_cast<short>(table[i].m_nCode));
        ++m_pApp->m_nNextFunCode;
    }
}

void QZAdsCmdGroup::UndefineFunctions() {
    QZAdsFuncEntry* table = GetFunctionTable();
    const int count = GetFunctionCount();
    if (table == nullptr) return;
    for (int i = 0; i < count; ++i)
        acedUndef(table[i].m_pszName, static_cast<short>(table[i].m_nCode));
}

int QZAdsCmdGroup::FindEntry(int firstCode, int code) {
    // The wider type keeps the subtraction from overflowing. With first code 10, code 12 gives
    // index 2.
    const long long index = static_cast<long long>(code) - firstCode;
    if (index < 0 || index >= GetFunctionCount()) return -1;
    return static_cast<int>(index);
}

// Every definition run numbers the entries consecutively in table order from its first code, and
// no other group gets a code of that block; the latest run is tried first.
void QZAdsCmdGroup::InvokeFunction() {
    QZAdsFuncEntry* table = GetFunctionTable();
    const int code = acedGetFunCode();
    if (table == nullptr) return;

    int index = -1;
    for (auto it = m_firstCodes.rbegin(); index < 0 && it != m_firstCodes.rend(); ++it)
        index = FindEntry(*it, code);
    if (index < 0 || table[index].m_pfnHandler == nullptr) return;
    // A handler result of 0 makes the call return void to LISP.
    if ((this->*table[index].m_pfnHandler)() == 0) acedRetVoid();
}
