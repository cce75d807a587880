// The kernel's drawing-output exports.
//
// KivExport::AddToCurrentSpace(entity, close, reserved) appends the entity to the current space of
// the working database and gives its new id. It takes the entity over either way: added, the
// database owns it and it is closed (with close 0 it is left open for write and the caller closes
// it); not added (no working database, the current space cannot be opened for write, no id is left,
// a null entity) it is deleted and the null id returned. An entity that is already in a database
// is not the caller's to hand over: it is left as it is and the null id returned. reserved is
// accepted and not used (callers pass 0).
//
// KivExport::ReleaseEntSet(entities) deletes every entity of the array (the items are AcDbEntity
// pointers in no database, as QZGiExplodeDraw collects them; null items are passed over) and empties
// it. An entity that a database holds is not deleted (it is the database's).
#pragma once

#include "db/acdbdefs.h"
#include "db/dbentity.h"

namespace KivExport {
PLATFORM_API AcDbObjectId AddToCurrentSpace(AcDbEntity* entity, int close = 1, int reserved = 0);
PLATFORM_API void ReleaseEntSet(AcDbVoidPtrArray& entities);
} // namespace KivExport
