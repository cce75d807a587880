// _assert: the host runtime's report of a failed assertion.
//
// Chosen behaviour: the report is the transcript line "Assertion failed: EXPR, file FILE, line N"
// (on a line of its own, docs/transcript.md) and the call returns; the caller goes on as its code
// says. Null texts print as empty.
#pragma once

#include "platform_api.h"

PLATFORM_API void _assert(const char* expression, const char* file, unsigned line);
