// The database part of the host SDK stand-in, in one include: object ids, databases and their
// block and layer tables, objects and their open discipline, entities, curves (lines, arcs,
// circles), 3D faces, 3D solids, extents and the working database. Each header says what it chose.
#pragma once

#include "db/acdbdefs.h"
#include "db/db3dsolid.h"
#include "db/dbarc.h"
#include "db/dbblocktable.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbextents.h"
#include "db/dbface.h"
#include "db/dbhostapp.h"
#include "db/dblayertable.h"
#include "db/dbline.h"
#include "db/dbobject.h"
#include "db/dbobjectid.h"
#include "db/dbsymtb.h"
