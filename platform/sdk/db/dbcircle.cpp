/*
 * Represents a circle by centre, unit normal and radius, and answers curve queries by building a
 * full-turn AcDbArcGeom from them and asking that. The arc is made anew for each query, so the
 * setters have no cached geometry to refresh. transformBy changes such an arc and copies the
 * result back once it has succeeded.
 */
#include "db/dbcircle.h"

#include "db/dbarcgeom.h"
#include "db/dbgeomutil.h"

using namespace AcDbGeomUtil;

ACRX_DEFINE_MEMBERS_DXF(AcDbCircle, AcDbCurve, "CIRCLE");

AcDbCircle::AcDbCircle() = default;

// The statuses of the setters are dropped, so a refused normal or radius leaves that member at its
// default.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center) {
    setNormal(normal);
    setRadius(radius);
}

AcDbCircle::~AcDbCircle() = default;

AcDbArcGeom AcDbCircle::geom() const {
    AcDbArcGeom g;
    g.centre = m_center;
    g.normal = m_normal;
    g.radius = m_radius;
    g.start = 0.0;
    g.sweep = kTwoPi;
    return g;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_center = center;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
    // The negated comparison refuses NaN as well as negative values. A radius of zero is accepted.
    if (!(radius >= 0.0) || !std::isfinite(radius)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_radius = radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
    // unitNormal signals an unusable direction by a zero vector, which is why the result is tested
    // and not the argument.
    const AcGeVector3d n = unitNormal(normal);
    if (n.isZeroLength()) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_normal = n;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const {
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const {
    param = kTwoPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const {
    point = geom().pointAt(0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const {
    // The curve is closed, so the start point is returned itself; evaluating at 2 pi could differ
    // from it by rounding.
    return getStartPoint(point);
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const {
    // Any finite parameter is accepted, including those below 0 or above 2 pi.
    if (!std::isfinite(param)) return Acad::eInvalidInput;
    point = geom().pointAt(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    if (!isFinite(point)) return Acad::eInvalidInput;
    double angle = 0.0;
    if (!geom().paramAt(point, angle)) return Acad::eInvalidInput;
    // The angle is brought into a single turn, to suit a curve whose parameters run from 0 to 2
    // pi.
    param = normalizeAngle(angle);
    return Acad::eOk;
}

// The unnamed flag is ignored: a full circle has no ends to extend beyond.
Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                bool) const {
    return geom().getClosestPointTo(givenPoint, true, pointOnCurve);
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbArcGeom g = geom();
    const Acad::ErrorStatus es = g.transformBy(xform);
    if (es != Acad::eOk) return es;
    // Only these three are copied back. The arc's start and sweep are left out because geom()
    // always sets them to 0 and a full turn.
    m_center = g.centre;
    m_normal = g.normal;
    m_radius = g.radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
    return geom().getGeomExtents(extents);
}
