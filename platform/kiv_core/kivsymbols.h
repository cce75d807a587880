// The kernel's symbol-table helpers for drawing output.
//
// InitLayer(name, colour) gives the id of the layer of that name in the working drawing, adding it
// with that colour index when the drawing has no such layer (a layer that exists keeps its colour).
// A colour index outside 1 .. 255 leaves a new layer white (7). The null id when there is no working
// database, the name is null or empty, or the layer table cannot be changed.
#pragma once

#include "db/dbobjectid.h"

PLATFORM_API AcDbObjectId InitLayer(const char* name, int colour);
