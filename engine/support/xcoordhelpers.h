// Coordinate helpers: points, vectors and angles between the world system, the drawing's current
// user system and the object system of a normal, through the host's acedTrans; and the point and
// matrix conveniences the shell builders share.
//
// The displacement flag is 0 for a point (the systems' origins take part) and 1 for a displacement
// or direction (only the rotation does). A conversion the host refuses (no current document for
// the user system, a zero normal, a point that is not finite) gives (0, 0, 0); nothing is reported.
#pragma once

#include <cmath>

#include "ge/matrix3d.h"
#include "kiv_core/tadsgepoint3d.h"

TADSGePoint3d WcsToUcs(TADSGePoint3d p, int disp);
TADSGePoint3d UcsToWcs(TADSGePoint3d p, int disp);
// The world angle of the direction that makes the angle a (radians) in the user XY plane, measured
// counter-clockwise from the world X axis in the world XY plane.
double UcsAngleToWcs(double a);
// p from the object system of the normal n into the world system.
TADSGePoint3d EcsToWcs(TADSGePoint3d p, TADSGePoint3d n, int disp);

TADSGePoint3d operator+(const TADSGePoint3d& a, const TADSGePoint3d& b);
TADSGePoint3d operator-(const TADSGePoint3d& a, const TADSGePoint3d& b);

// Whether every coordinate is a finite number: what the drawing can keep, and what arithmetic on
// it can still be trusted for.
// (Inline: the shell builders ask it of every corner.)
inline bool IsFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool IsFinitePoint(const TADSGePoint3d& p) {
    return IsFinitePoint(p.AsPoint());
}

// The matrix of the 16 values, row by row (as TADSGePoint3d::GetRotationMatrix fills them).
AcGeMatrix3d AsAcGeMatrix3d(const double values[4][4]);
