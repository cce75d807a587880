// Host side of the editor: what the host is running right now and which LISP functions are
// defined. The host control writes it; acedGetFunCode and the acedDefun family read and write it.
// Not an SDK interface: the system never includes it.
#pragma once

#include <string>
#include <vector>

#include "platform_api.h"

class AcApDocument;

// A LISP function is defined for one document, as each drawing has its own LISP.
struct PLATFORM_API AcEdDefinedFunction {
    std::string name;
    int code = 0;
    AcApDocument* document = nullptr;
    // The application that defined it (its id); null when no application message was delivered.
    void* appId = nullptr;
};

struct PLATFORM_API AcEdHostState {
    // Code of the running command or invoked function; -1 when none runs.
    int funCode = -1;
    // Global name of the running command; empty when none runs.
    std::string runningCommand;
    // The application whose entry point the host is calling; null outside such a call.
    void* deliveringAppId = nullptr;
    // The document a kLoadDwgMsg / kUnloadDwgMsg being delivered is about; null otherwise (then the
    // current document is meant).
    AcApDocument* deliveringDocument = nullptr;
    // Defined functions in the order of their definition.
    std::vector<AcEdDefinedFunction> functions;
    // Set by acedRetVoid; the host clears it before it invokes a function.
    bool returnedVoid = false;
};

// The one state of the process, created on first use and never destroyed.
PLATFORM_API AcEdHostState& acedHostState();
// The document that acedDefun and acedUndef act on now.
PLATFORM_API AcApDocument* acedHostFunctionDocument();
