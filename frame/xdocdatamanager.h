// XDocDataManager: the module's per-document data manager, one XDocData per drawing. Registered as
// a document-manager reactor for as long as it exists (the module's first static object).
#pragma once

#include "ap/apdatamanager.h"
#include "xdocdata.h"

typedef AcApDataManager<XDocData> XDocDataManager;
