// Internal to the database stand-in: where a straight piece meets a circular arc, and where two arcs
// meet (the curved half of AcDbEntity::intersectWith, db/dbintersect.cpp).
//
// A straight piece is a segment from start to end, or the whole line through them (infinite). An
// arc is an AcDbArcGeom; an extended arc is given as the whole circle (sweep 2 pi). Each function
// appends the common points to out, ordered along its first operand (a straight piece from its
// start, an arc from its start angle):
// - a line in the arc's plane: none when it passes the circle, one where it touches it (tangent,
//   within the tolerance), two where it cuts it; a line through the plane: the point where it
//   pierces the plane, when that lies on the circle. A segment of no length is its point.
// - two arcs in one plane: none, one (touching from outside or inside) or two, as for circles; two
//   arcs of the same circle give the ends of each that lie on the other (no single point is common
//   to overlapping arcs). Arcs in planes that cross meet only on the line of the two planes.
// Every point must lie within the bounds of both operands; a point within the tolerance of a
// bounded end (a segment's end, an arc's start or end) is given as that end exactly. The
// tolerance grows with the size of the coordinates and the radii (db/dbgeomutil.h), so a crossing
// far from the world origin is found as near it.
#pragma once

#include "acarray.h"
#include "db/dbarcgeom.h"

namespace AcDbArcMeet {

struct Straight {
    AcGePoint3d start;
    AcGePoint3d end;
    bool infinite = false;
};

void straightWithArc(const Straight& line, const AcDbArcGeom& arc, AcGePoint3dArray& out);
void arcWithStraight(const AcDbArcGeom& arc, const Straight& line, AcGePoint3dArray& out);
void arcWithArc(const AcDbArcGeom& a, const AcDbArcGeom& b, AcGePoint3dArray& out);

} // namespace AcDbArcMeet
