// InitAcUiDLL: an extension module's call into the host's user-interface library when it attaches.
// The platform's user-interface library needs no set-up; the call is only counted, so that the
// host can tell that a module made it.
#pragma once

#include "platform_api.h"

PLATFORM_API void InitAcUiDLL();
// How often InitAcUiDLL was called in this process.
PLATFORM_API int AcUiInitCount();
