// Making an opening in a wall or a hole in a beam, once its centre and size are known.
//
// InsertHole(id, centre, w, h, round) opens the element for write (nothing happens when it does not
// open): a beam (TDbVertSlab) gets a hole of w x h about the centre (round, of diameter w, when
// asked); a wall goes through CheckAndInsertWallHole. Messages go to the command line, each
// starting a line of its own.
//
// CheckAndInsertWallHole refuses, with "\n不能插到该墙上(宽度或高度超出墙体)!", an opening whose
// centre lies nearer than w / 2 (in plan) to the middle of either end of the wall, whose bottom
// would lie below the wall's base or whose top above the wall's top (base elevation + height);
// touching passes, within the rounding of the points compared (the global tolerance scaled to the
// size, and never below the rounding of coordinates far from the origin). Otherwise
// InsertWallHole, round only when the wall is not an arc wall.
//
// InsertWallHole draws the outline (a 4-node rectangle or a 40-arc circle) on the plane of the
// wall's left side, the centre projected onto it; turns it into an anonymous block ("*U...") whose
// base point is the outline's bottom centre, the outline turned there to the wall's own frame and
// put on layer "_KIV_BOUNDARY", the block carrying "_KIV" extended data (1040 width, 1040 height,
// 1005 the outline's handle); asks the wall for a place ("\n插入后, 该墙上的门窗将发生干涉! 拒绝插入!"
// when the new opening would overlap another) and whether the opening fits; then adds an opening of
// kind 2 (a hole, state bit 0x800) to model space and to the wall. An outline that cannot be read
// back writes "\n无效的轮廓线!". An opening that is not made leaves nothing behind: its outline, or
// its outline block with the outline, is erased again. When the drawing takes no more objects (no
// handle or id left) and refuses the outline, the block or the opening, "\n洞口无法加入图形!" is
// written and the tool stops there.
//
// A centre or size that is not finite makes nothing, without a word (CheckAndInsertWallHole, and
// InsertWallHole for its centre; a beam refuses such a hole itself): the drawing never receives a
// value it cannot keep.
//
// AddRectHoleOutline and AddRoundHoleOutline draw the outline into the current space and give its
// id (null when none was made); both replace the point by its projection onto the side plane.
// GetBlockDefinitionId gives the id of the named block of the working drawing (null for none).
#pragma once

#include "db/dbobjectid.h"
#include "ge/point3d.h"
#include "kiv_core/tadsgepoint3d.h"

class TDbWall;
class TDbVertSlab;

void InsertHole(AcDbObjectId id, TADSGePoint3d centre, double w, double h, bool round);
void CheckAndInsertWallHole(TDbWall* wall, TADSGePoint3d centre, double w, double h, bool round);
void InsertWallHole(TDbWall* wall, AcGePoint3d centre, bool round, double& w, double& h);
AcDbObjectId AddRectHoleOutline(TDbWall* wall, AcGePoint3d& p, double& w, double& h);
AcDbObjectId AddRoundHoleOutline(TDbWall* wall, AcGePoint3d& p, double& r);
bool AddBeamHole(TDbVertSlab* beam, TADSGePoint3d centre, double w, double h, bool round);
AcDbObjectId GetBlockDefinitionId(const char* name);
