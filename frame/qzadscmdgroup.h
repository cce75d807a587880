// QZAdsCmdGroup: base of a group of LISP-callable (ADS) functions.
//
// The functions are defined for every drawing the host opens (DefineFunctions, on kLoadDwgMsg),
// each time with new codes from the owning application's function counter, and undefined when a
// drawing closes (UndefineFunctions, on kUnloadDwgMsg). The table keeps the codes of the latest
// definition; the group also remembers the first code of every earlier definition, so that a
// function defined for a drawing opened before still reaches its handler when invoked there.
#pragma once

#include <vector>

#include "mfc/afx.h"
#include "qzadsfuncentry.h"

class QZArxEntryApp;

class QZAdsCmdGroup : public CObject {
    DECLARE_DYNAMIC(QZAdsCmdGroup)

public:
    QZAdsCmdGroup();
    ~QZAdsCmdGroup() override;

    virtual void DefineFunctions();
    virtual void UndefineFunctions();
    virtual void InvokeFunction();
    virtual int GetFunctionCount() = 0;
    virtual QZAdsFuncEntry* GetFunctionTable() = 0;

    // The owning application; set by QZArxEntryApp::AddAdsCmdGroup before anything else runs.
    QZArxEntryApp* m_pApp;

private:
    // Index of the entry that code stands for in the definition run starting at firstCode, or -1.
    int FindEntry(int firstCode, int code);

    // First code of every definition run, the latest last.
    std::vector<int> m_firstCodes;
};
