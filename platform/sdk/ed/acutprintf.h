// acutPrintf: the host's command-line output.
//
// The printf-formatted text goes to the output sink the host installed (ed/edoutputsink.h; the
// transcript in kivhost and the tests) as it stands (newlines are the caller's, as on the host's
// command line); without a sink it goes nowhere. Callers pass const char* (never a CString object) through "...".
// Returns 5100 (the host's RTNORM); a null format prints nothing.
#pragma once

#include "platform_api.h"

PLATFORM_API int acutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
