#include "db/dbarcgeom.h"

#include "db/dbgeomutil.h"

using namespace AcDbGeomUtil;

AcGeVector3d AcDbArcGeom::xAxis() const {
    return arbitraryXAxis(normal);
}

AcGeVector3d AcDbArcGeom::yAxis() const {
    return normal.crossProduct(xAxis());
}

AcGePoint3d AcDbArcGeom::pointAt(double angle) const {
    return centre + (xAxis() * std::cos(angle) + yAxis() * std::sin(angle)) * radius;
}

bool AcDbArcGeom::isFull() const {
    return sweep >= kTwoPi;
}

// rel: the angle from the start, in [0, 2 pi).
bool AcDbArcGeom::sweepHolds(double angle, double& rel) const {
    rel = normalizeAngle(angle - start);
    return rel <= sweep;
}

double AcDbArcGeom::sizeFor(const AcGePoint3d& p) const {
    return std::max({magnitude(centre), magnitude(p), radius});
}

bool AcDbArcGeom::paramAt(const AcGePoint3d& p, double& param) const {
    const AcGeVector3d q = p - centre;
    const double h = q.dotProduct(normal);
    const AcGeVector3d inPlane = q - normal * h;
    const double d = length(inPlane);
    const double tol = pointTolerance(sizeFor(p));
    if (!(std::hypot(h, d - radius) <= tol)) return false;
    if (d <= tol) { // a point arc: every angle names its centre
        param = start;
        return true;
    }
    double rel = 0.0;
    if (sweepHolds(std::atan2(inPlane.dotProduct(yAxis()), inPlane.dotProduct(xAxis())), rel)) {
        param = start + rel;
        return true;
    }
    // Just beyond an end by rounding.
    if (pointAt(start).distanceTo(p) <= tol) {
        param = start;
        return true;
    }
    if (pointAt(start + sweep).distanceTo(p) <= tol) {
        param = start + sweep;
        return true;
    }
    return false;
}

AcGePoint3d AcDbArcGeom::closestTo(const AcGePoint3d& p, bool wholeCircle) const {
    const AcGeVector3d q = p - centre;
    const AcGeVector3d inPlane = q - normal * q.dotProduct(normal);
    const AcGeVector3d dir = unit(inPlane);
    // On the axis every point of the circle is equally near; take the start.
    if (dir.isZeroLength() || !(radius > 0.0)) return pointAt(start);
    double rel = 0.0;
    if (wholeCircle || isFull() ||
        sweepHolds(std::atan2(dir.dotProduct(yAxis()), dir.dotProduct(xAxis())), rel))
        return centre + dir * radius;
    // Outside the sweep the nearer end is the nearest point.
    const AcGePoint3d s = pointAt(start), e = pointAt(start + sweep);
    return p.distanceTo(e) < p.distanceTo(s) ? e : s;
}

Acad::ErrorStatus AcDbArcGeom::getClosestPointTo(const AcGePoint3d& givenPoint, bool wholeCircle,
                                                 AcGePoint3d& pointOnCurve) const {
    if (!isFinite(givenPoint)) return Acad::eInvalidInput;
    const AcGePoint3d p = closestTo(givenPoint, wholeCircle);
    if (!isFinite(p)) return Acad::eInvalidInput;
    pointOnCurve = p;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArcGeom::getGeomExtents(AcDbExtents& extents) const {
    AcDbExtents box;
    box.addPoint(pointAt(start));
    box.addPoint(pointAt(start + sweep));
    const AcGeVector3d x = xAxis(), y = yAxis();
    // Along world axis k the arc's coordinate is centre[k] + r * A * cos(angle - phi): extreme at
    // phi and phi + pi, wherever those lie within the sweep.
    for (int k = 0; k < 3; ++k) {
        if (x[k] == 0.0 && y[k] == 0.0) continue;
        const double phi = std::atan2(y[k], x[k]);
        for (const double angle : {phi, phi + kTwoPi / 2.0}) {
            double rel = 0.0;
            if (sweepHolds(angle, rel)) box.addPoint(pointAt(start + rel));
        }
    }
    if (box.isEmpty()) return Acad::eInvalidExtents;
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArcGeom::transformBy(const AcGeMatrix3d& m) {
    if (!isFinite(m)) return Acad::eInvalidInput;
    const AcGeVector3d x = xAxis(), y = yAxis();
    const AcGeVector3d mx = m * x, my = m * y;
    const double lx = length(mx), ly = length(my);
    const AcGeVector3d ux = unit(mx), uy = unit(my);
    // The image of the arc's plane must be scaled alike in every direction.
    const bool similar =
        std::fabs(lx - ly) <= 1e-9 * std::max(lx, ly) && std::fabs(ux.dotProduct(uy)) <= 1e-9;
    if (!similar) return Acad::eCannotScaleNonUniformly;
    const AcGeVector3d startDir = m * (x * std::cos(start) + y * std::sin(start));
    centre = m * centre;
    radius *= lx;
    const AcGeVector3d n = unit(ux.crossProduct(uy));
    if (n.isZeroLength()) return Acad::eOk; // collapsed to its centre: the plane stays
    // The new normal is the image of x cross the image of y, so the sweep keeps its sense even
    // through a mirror.
    normal = n;
    start = normalizeAngle(std::atan2(startDir.dotProduct(yAxis()), startDir.dotProduct(xAxis())));
    return Acad::eOk;
}
