// Prompts on the command line that take a text, and the plain prompt.
//
// acedPrompt(text) writes the text on the command line as it stands (like acutPrintf("%s")); RTNORM
// (a null text writes nothing).
//
// acedGetString(cronly, prompt, result) writes the prompt (none when null) and takes the next input
// line (ed/edinput.h) as the answer, exactly as typed, blanks included; cronly is accepted and
// changes nothing (a script line always ends with its Enter). The answer is echoed after the
// prompt, without the blanks around it (docs/transcript.md). It may hold at most kAcedMaxStringAnswer (132)
// bytes: result must have room for that many and the closing NUL (133); the form with bufLen writes at most
// bufLen bytes, closing NUL included. Results:
// - RTNORM: result holds the answer (a blank line gives the empty text);
// - RTCAN: the input has run out, or the line is a script line (its first character other than a blank '@'),
// which
//   is not typed text: it is handed back (an error line) and counts as the user's cancel;
// - RTERROR: an answer longer than the limit (or than bufLen - 1) is handed back the same way; a
//   null result or a bufLen below 1.
// Nothing is written to result unless the answer is taken.
#pragma once

#include <cstddef>

#include "ed/adscodes.h"

#include "platform_api.h"

constexpr size_t kAcedMaxStringAnswer = 132;

PLATFORM_API int acedPrompt(const char* text);
PLATFORM_API int acedGetString(int cronly, const char* prompt, char* result);
PLATFORM_API int acedGetString(int cronly, const char* prompt, char* result, size_t bufLen);
