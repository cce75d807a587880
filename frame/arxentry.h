// The module's static objects that other parts of the module reach (defined in arxentry.cpp).
#pragma once

#include "mfc/acextensionmodule.h"

// The module's extension-module record, through which its own resource handle is found.
extern CAcExtensionModule& gExtensionModulePtr;
