// The kernel's helpers for annotations in the working drawing: the drawing scale, text styles and
// the layers that texts and leader labels go on.
//
// DocGetPScale() is the drawing scale: the working database's dimscale() (100.0 for a drawing
// plotted at 1:100), 1.0 when there is no working database. Annotation sizes given on paper are
// multiplied by it.
// InitTextStyle(name, db) gives the id of the text style of that name in db (the working database
// when db is null), adding it with the font "txt.shx" when db has no such style (a style that
// exists is kept as it is). The null id when there is no database, the name is null or empty, or
// the style table cannot be opened for write. It opens nothing that stays open, so it may be
// called from an entity's worldDraw.
// LAY_TEXT is the layer of annotation texts, LAY_LEADER_DIM that of leader labels; callers create
// them with InitLayer (kivsymbols.h).
#pragma once

#include "db/dbobjectid.h"

#define LAY_TEXT "_KIV_TEXT"
#define LAY_LEADER_DIM "_KIV_LEADER_DIM"

PLATFORM_API double DocGetPScale();
PLATFORM_API AcDbObjectId InitTextStyle(const char* name, AcDbDatabase* db = nullptr);
