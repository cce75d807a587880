// TModuleResources: while it lives, the module's own resources are the current ones (pushed on the
// host's document manager when it is made, popped when it goes), whichever way the scope is left.
#pragma once

#include "ap/apdocmanager.h"
#include "arxentry.h"

class TModuleResources {
public:
    TModuleResources() { acDocManagerPtr()->pushResourceHandle(gExtensionModulePtr.ModuleResourceInstance()); }
    ~TModuleResources() { acDocManagerPtr()->popResourceHandle(); }
    TModuleResources(const TModuleResources&) = delete;
    TModuleResources& operator=(const TModuleResources&) = delete;
};
