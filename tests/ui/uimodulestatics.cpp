// The module's static objects that the user interface reaches, for the in-process tests (the
// module defines them in frame/arxentry.cpp, which these tests do not link). The resources are
// this program's own: the resource script is linked into it.
#include "arxentry.h"
#include "tcollisioncmdgroup.h"

QZArxCmdEntry gCollisionCmdTable[kCollisionCmdCount] = {};

CAcExtensionModule gTestExtensionModule;
CAcExtensionModule& gExtensionModulePtr = gTestExtensionModule;
