// QZAdsFuncEntry: one LISP-callable function of an ADS function group's static table.
//
// The code is written every time the group defines its functions for a drawing
// (QZAdsCmdGroup::DefineFunctions) and holds the code of the latest definition.
#pragma once

class QZAdsCmdGroup;

// A function handler: a member function of the group, taking nothing. A result of 0 makes the
// function return nothing to its caller.
typedef int (QZAdsCmdGroup::*QZAdsFuncHandler)();

struct QZAdsFuncEntry {
    const char* m_pszName;
    QZAdsFuncHandler m_pfnHandler;
    int m_nCode;
};
