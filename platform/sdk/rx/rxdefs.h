// AcRx message and return codes of the module entry point, the API version, and the host's plain
// function types.
//
// The host sends a module its life-cycle messages through the module's acrxEntryPoint(msg, pkt) and
// reads back an AcRx::AppRetCode. Both enums have int as their underlying type, so a code the
// module does not know (a later host's message) still travels as a plain number.
#pragma once

#include "platform_api.h"

namespace AcRx {
enum AppMsgCode : int {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
};

enum AppRetCode : int {
    kRetOK = 0,
    kRetError = 3,
};
} // namespace AcRx

// The API version a module reports through its export acrxGetApiVersion(); the host loads only
// modules built for its own version.
#define ACRX_API_VERSION 16

// A host command function: the command stack calls it with nothing and expects nothing back.
typedef void (*AcRxFunctionPtr)();

// The entry point every module exports (acrxEntryPoint).
typedef AcRx::AppRetCode (*AcRxEntryPointFunc)(AcRx::AppMsgCode msg, void* pkt);
