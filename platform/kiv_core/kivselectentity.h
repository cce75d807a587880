// The kernel's selection of one entity: SelectEntity(prompt, entity, filter).
//
// The prompt is written and the next input line answers it, echoed after it as every prompt echoes
// (blanks around it removed, made printable: win/printabletext.h): "@select HANDLE" names the one
// entity (of model or paper space of the working drawing), "@select none" cancels. RTNORM when
// the entity is one the filter admits (entity then names it); RTERROR when it is not, or when there
// is no current document (no prompt then); RTCAN for a cancel or the end of the input. Any other
// line, a handle the drawing lacks, or more than one entity is handed back to the input source (its
// error line) and counts as the user's cancel. entity is emptied first in every case.
#pragma once

#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"

PLATFORM_API int SelectEntity(const char* prompt, TEntitySet& entity, TRBList& filter);
