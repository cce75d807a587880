// Size and position of an opening: where a pipework axis passes through a wall or beam, the centre
// of the opening, its width and height (enlarged by a fifth) and whether it is round; whether a
// point already lies in one of a wall's openings; the midpoint of two points.
//
// CalcHoleParams(side A, side B, axis, element id, centre, A, B, width, height, round) answers 1
// when the plan axis crosses each of the two plan side curves exactly once. The centre then lies
// on the axis at the plan position midway between the two crossings A and B (for a sloping axis at
// the axis's height there); A and B take the centre's z. The size comes from the element:
//   water pipe     the outer diameter for its kind and nominal size, square (not round);
//   cable tray     "B" x "H"; the centre rises by half of "H" (the axis is the tray's bottom);
//   duct           "I0" 0: "R2" x "R3"; "I0" 1: round of diameter "R2"; any other "I0" keeps the size
//                  passed in;
//   reducer        ("Runtime" 4) the larger of its two ends' widths and heights, each end rectangular
//                  ("I0", "I7" 0: "R5" x "R6", "R7" x "R8") or round (1: "R5", "R7"); round when
//                  an end is, and then width and height are both the larger of the two;
//   anything else, or an element that does not open: the size and shape passed in.
// Every size is enlarged by 0.2 of itself. A null side or axis, no single crossing with a side, a
// width or height that is not a positive finite number after sizing, or a centre or crossing that
// is not finite (an axis too long for the arithmetic) answers 0.
//
// IsPointInWallOpening(wall id, point) answers 1 when the point lies in the faces of one of the
// wall's openings or corner windows (skipped ones included), 0 otherwise and for anything that is
// not a wall.

#pragma once

#include "db/dbcurve.h"
#include "db/dbline.h"
#include "kiv_core/tadsgepoint3d.h"

int CalcHoleParams(AcDbCurve* sideA, AcDbCurve* sideB, AcDbLine* axis, AcDbObjectId id, AcGePoint3d& centre,
                   AcGePoint3d& A, AcGePoint3d& B, double& width, double& height, bool& round);
int IsPointInWallOpening(AcDbObjectId wallId, AcGePoint3d point);
TADSGePoint3d GetMidPoint(TADSGePoint3d a, TADSGePoint3d b);
