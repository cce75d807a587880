// Selecting at a prompt, and the pick-first set (what the user selected before typing a command).
//
// Two further modes of acedSSGet (ads/adsselset.h):
// - ":$": the user selects at a prompt. pt1 is the host's pair of prompt texts (const char* const[2];
//   the first is shown, a null pair or text shows nothing). The prompt is printed on the command
//   line and the next input line (ed/edinput.h) is its answer, echoed after it as typed:
//     "@select all"          every entity of model and paper space the filter admits;
//     "@select HANDLE ..."   the entities of those handles (hexadecimal) that the filter admits, in
//                            the order given, none twice;
//     "@select none"         the user's cancel.
//   A handle that names no entity of model or paper space of the working drawing, "@select" with
//   nothing after it, or any other line is refused (the source writes its error line) and counts as
//   the user's cancel; so does the end of the input. Results: RTNORM when something was selected,
//   RTCAN for a cancel, RTERROR when the answer selected nothing the filter admits or there is no
//   working drawing (then no prompt is shown).
// - "I": the pick-first set of the current document, filtered; RTERROR when it admits nothing.
//
// The pick-first set: the host sets it (the script line "@select ..." at the command line), one per
// document. A command registered without ACRX_CMD_USEPICKSET finds it cleared when it starts.
// acedSSGetFirst gives it in *pset as an RTPICKS buffer naming the set itself, not a copy (null when
// there is none): freeing that set (acedSSFree) clears the pick-first selection. gset is set to null
// (there are no grips). acedSSSetFirst makes a copy of pset the pick-first set (a null pset clears
// it); the old set is freed.
#pragma once

#include <string>
#include <vector>

#include "ads/adsdefs.h"
#include "db/dbobjectid.h"
#include "platform_api.h"

PLATFORM_API int acedSSGetFirst(struct resbuf** gset, struct resbuf** pset);
PLATFORM_API int acedSSSetFirst(const ads_name pset, const ads_name unused);

// Host side. Reads the words after "@select" (answer: "all", "none" or handles) for the working
// drawing: RTNORM with the ids admitted by the filter, RTCAN for "none", RTERROR when nothing is
// admitted, and RTREJ with error set when the answer is not one (error names the cause).
PLATFORM_API int acedHostReadSelectAnswer(const std::string& answer, const struct resbuf* filter,
                                          std::vector<AcDbObjectId>& ids, std::string& error);
// Makes the ids the current document's pick-first set (an empty list clears it).
PLATFORM_API void acedHostSetPickFirst(const std::vector<AcDbObjectId>& ids);
// Forgets the pick-first set of a document that goes away.
PLATFORM_API void acedHostForgetPickFirst(const void* document);

// The prompt mode's half of acedSSGet.
int acedSSGetAtPrompt(const char* mode, const void* pt1, const struct resbuf* filter, ads_name ss);
