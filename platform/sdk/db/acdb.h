// The database part of the host SDK stand-in, in one include: object ids and handles, databases and
// their block, layer, APPID and text-style tables and group dictionary, objects and their open
// discipline, entities, curves (lines, arcs, circles), texts, groups, 3D faces, 3D solids, block
// references, extents and the working database. Each header says what it chose.
#pragma once

#include "db/acdbdefs.h"
#include "db/db3dsolid.h"
#include "db/dbarc.h"
#include "db/dbblockref.h"
#include "db/dbblocktable.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbdatabase.h"
#include "db/dbdictionary.h"
#include "db/dbentity.h"
#include "db/dbextents.h"
#include "db/dbface.h"
#include "db/dbgroup.h"
#include "db/dbhandle.h"
#include "db/dbhostapp.h"
#include "db/dblayertable.h"
#include "db/dbline.h"
#include "db/dbobject.h"
#include "db/dbobjectid.h"
#include "db/dbpolyline.h"
#include "db/dbregapptable.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "db/dbtextstyletable.h"
