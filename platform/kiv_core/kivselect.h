// The kernel's selection services: SelectEntities and the pick-first set of the current document.
//
// SelectEntities(prompt, set, filter) fills set with what the user selects: the pick-first set of
// the current document when it holds entities the filter admits (no prompt then), otherwise what
// the user selects at the prompt (acedSSGet mode ":$", ads/adsselprompt.h: the script answers with
// "@select all|none|HANDLE..."). The result is RTNORM only when something was selected; a cancel
// gives RTCAN, an answer that selects nothing RTERROR, and without a current document (no drawing
// open) RTERROR at once, with no prompt. The set is freed first in every case.
//
// DocGetPickFirst() gives the kernel's pick-first set object of the current document: a set that
// names the host's pick-first selection itself (acedSSGetFirst), so that Free on it clears that
// selection. It is never null; without a document, or when nothing is selected, it is empty. The
// object is the kernel's (the caller does not delete it) and is brought up to date at every call.
#pragma once

#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"

PLATFORM_API int SelectEntities(const char* prompt, TPickEntSet& set, TRBList& filter);
PLATFORM_API TPickEntSet* DocGetPickFirst();
