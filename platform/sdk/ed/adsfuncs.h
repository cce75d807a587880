// The host's function-code calls: the code of the running command or invoked function, and the
// definition of functions callable from the host's LISP.
//
// acedGetFunCode() gives the code of the command the host is running (host/control/hostcommands.h
// sets it), or of the function the host invokes with kInvkSubrMsg; -1 when neither runs.
// acedDefun records a function name with its code for one document (each drawing has its own
// LISP): the document whose kLoadDwgMsg / kUnloadDwgMsg the host is delivering, else the current
// one; defining a name again there replaces its code. acedUndef takes out the record of exactly
// that name and code in that document (RTERROR when there is none). acedRetVoid
// records that the invoked function returns nothing. The records are read through
// ed/edhoststate.h.
#pragma once

#include "ed/adscodes.h"
#include "platform_api.h"

PLATFORM_API int acedGetFunCode();
PLATFORM_API int acedDefun(const char* name, short funcNumber);
PLATFORM_API int acedUndef(const char* name, short funcNumber);
PLATFORM_API int acedRetVoid();
