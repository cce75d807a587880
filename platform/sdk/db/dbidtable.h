// Internal to the database stand-in: the process-wide id counter and the table from id to object.
//
// Both live behind out-of-line functions, are created on first use and never destroyed. The host
// runs on one thread; nothing here is locked.
#pragma once

#include "db/dbobjectid.h"

class AcDbObject;

namespace AcDbIdTable {
// The next id, or the null id once the range is used up.
AcDbObjectId allocate();
void enter(AcDbObjectId id, AcDbObject* object);
void remove(AcDbObjectId id);
// The object an id names, or null.
AcDbObject* find(AcDbObjectId id);
} // namespace AcDbIdTable
