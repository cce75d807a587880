// The kernel's owned pointer list, under the name the engine includes it by. The kernel and the
// engine share one definition of the template, so this header only forwards to it.
#pragma once

#include "kiv_core/tdptrlist.h"
