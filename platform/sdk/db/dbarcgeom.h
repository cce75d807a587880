// Internal to the database stand-in: the geometry that AcDbArc and AcDbCircle share.
//
// A circular arc is a centre, a unit normal, a radius >= 0, a start angle and a sweep in (0, 2 pi]
// (2 pi for a circle), angles counter-clockwise about the normal from the X axis of the normal's
// plane coordinate system (AcDbGeomUtil::arbitraryXAxis). The parameter of a point is its angle,
// from start to start + sweep. Callers check the point for NaN before they call paramAt; the
// operations that give a status check their input themselves.
#pragma once

#include "adesk.h"
#include "db/dbextents.h"

struct AcDbArcGeom {
    AcGePoint3d centre;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;

    AcGeVector3d xAxis() const;
    AcGeVector3d yAxis() const;
    AcGePoint3d pointAt(double angle) const;
    bool isFull() const;
    // The parameter of a point that lies on the arc; false for a point off it.
    bool paramAt(const AcGePoint3d& p, double& param) const;
    // The point of the arc (or of its whole circle) nearest to the given point; eInvalidInput for
    // a non-finite given point or result, and the output is set only on success.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, bool wholeCircle,
                                        AcGePoint3d& pointOnCurve) const;
    // eInvalidExtents (extents untouched) when the box of the arc is empty.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Moves centre, normal, radius and start; the sweep keeps its sense about the new normal.
    // Refuses a transform with a non-finite entry (eInvalidInput) and one that does not keep the
    // arc circular (eCannotScaleNonUniformly).
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& m);

private:
    AcGePoint3d closestTo(const AcGePoint3d& p, bool wholeCircle) const;
    bool sweepHolds(double angle, double& rel) const;
    double sizeFor(const AcGePoint3d& p) const;
};
