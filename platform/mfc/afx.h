// The MFC stand-in in one include: Win32 basic types, CString, CObject with its run-time class
// records and macros, and the arrays.
#pragma once

#include "win/wintypes.h"
#include "mfc/cstring.h"
#include "mfc/cobject.h"
#include "mfc/arrays.h"
