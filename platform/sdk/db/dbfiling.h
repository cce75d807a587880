// Host side of the database stand-in: what the drawing reader needs beyond the SDK's calls. Not an
// SDK interface: the system never includes it.
#pragma once

#include "db/dbobject.h"

// Sets the handle that the object takes when a database adds it (the handle the object had in its
// drawing file). A database refuses to add an object whose preset handle it already uses
// (eDuplicateKey). eAlreadyInDb for an object in a database, eInvalidInput for the null handle.
PLATFORM_API Acad::ErrorStatus acdbHostPresetHandle(AcDbObject* object, const AcDbHandle& handle);
