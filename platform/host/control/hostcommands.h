// Host control: running commands and LISP functions by name, and listing the registered commands.
// Not a host SDK name.
//
// RunCommand(name) does what the host does when a command is typed: it finds the command by its
// global name, else by its local name (without regard to ASCII case; the group added last wins),
// sets the code that acedGetFunCode() returns and the running command's name, write-locks the
// current document (AcAp::kWrite) for a modal command (flags without ACRX_CMD_TRANSPARENT) and
// unlocks it afterwards, and calls the command's function. The code and name of a command that was
// running before (a transparent command runs inside another) are restored afterwards. The name is
// matched as given (no "_" or "'" prefixes); nothing is echoed. An unknown name writes the line
//     \nUnknown command "NAME".
// to the transcript and returns false. A command without ACRX_CMD_USEPICKSET finds the pick-first
// set cleared (ads/adsselprompt.h); one with it finds what the user selected before.
#pragma once

#include <string>

#include "platform_api.h"

namespace hostcontrol {

PLATFORM_API bool RunCommand(const std::string& name);
// The global name of the running command; empty when none runs.
PLATFORM_API std::string RunningCommand();

// Every registered command, group by group (in the order of the groups' first commands):
//     GROUP
//       GLOBAL LOCAL flags=N code=N
// one line each, ending with a newline; empty when no command is registered.
PLATFORM_API std::string CommandListing();

// Invokes a LISP function defined for the current document, as the host does when the function is
// called: sets acedGetFunCode() to its code and sends kInvkSubrMsg to the application that defined
// it. False when no such function is defined for the current document. *returnedVoid (when given)
// tells whether the function answered with acedRetVoid.
PLATFORM_API bool InvokeFunction(const std::string& name, bool* returnedVoid = nullptr);
// The code of a LISP function defined for the current document; -1 when there is none.
PLATFORM_API int FunctionCode(const std::string& name);

} // namespace hostcontrol
