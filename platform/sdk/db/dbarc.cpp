/*
 * Stores a circular arc as centre, unit normal, radius and two normalized angles, and answers
 * curve queries through a temporary AcDbArcGeom built by geom(). That value holds a start and a
 * sweep instead of two angles, so the wrap past angle 0 is settled in one place. Setters check
 * their argument before write access, and a refused call leaves the arc unchanged.
 */
#include "db/dbarc.h"

#include "db/dbarcgeom.h"
#include "db/dbgeomutil.h"

using namespace AcDbGeomUtil;

ACRX_DEFINE_MEMBERS_DXF(AcDbArc, AcDbCurve, "ARC");

AcDbArc::AcDbArc() = default;

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}

AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center) {
    // The setters' statuses are dropped here, so a refused argument leaves that member's default
    // while the others still apply.
    setNormal(normal);
    setRadius(radius);
    setStartAngle(startAngle);
    setEndAngle(endAngle);
}

AcDbArc::~AcDbArc() = default;

AcDbArcGeom AcDbArc::geom() const {
    AcDbArcGeom g;
    g.centre = m_center;
    g.normal = m_normal;
    g.radius = m_radius;
    g.start = m_startAngle;
    const double sweep = normalizeAngle(m_endAngle - m_startAngle);
    // Start 3 pi/2 and end pi/2 differ by -pi, which normalizes to a sweep of pi; equal angles
    // give 0, which becomes a full turn.
    g.sweep = sweep > 0.0 ? sweep : kTwoPi;
    return g;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_center = center;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
    // The negated comparison also catches NaN, which fails every ordered comparison.
    if (!(radius >= 0.0) || !std::isfinite(radius)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_radius = radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
    if (!std::isfinite(angle)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_startAngle = normalizeAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
    if (!std::isfinite(angle)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_endAngle = normalizeAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
    const AcGeVector3d n = unitNormal(normal);
    // A zero-length result marks a normal that has no usable direction.
    if (n.isZeroLength()) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // The stored angles keep their numbers, but their X axis is derived from the normal, so the
    // arc's points can move.
    m_normal = n;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const {
    param = m_startAngle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const {
    const AcDbArcGeom g = geom();
    // Not m_endAngle: from 3 pi/2 to pi/2 the end parameter is 5 pi/2, keeping parameters
    // increasing along the arc.
    param = g.start + g.sweep;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const {
    point = geom().pointAt(m_startAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const {
    point = geom().pointAt(m_endAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const {
    if (!std::isfinite(param)) return Acad::eInvalidInput;
    const AcDbArcGeom g = geom();
    const double end = g.start + g.sweep;
    const double tol = paramTolerance(g.start, end);
    if (param < g.start - tol || param > end + tol) return Acad::eInvalidInput;
    // A parameter that passed only through the tolerance is clamped, so the point never lies
    // beyond an end.
    point = g.pointAt(std::min(std::max(param, g.start), end));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    // paramAt leaves this check to its callers.
    if (!isFinite(point)) return Acad::eInvalidInput;
    return geom().paramAt(point, param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             bool extend) const {
    // With extend set, a point facing the arc's gap gets the nearest point of the whole circle
    // instead of the nearer end.
    return geom().getClosestPointTo(givenPoint, extend, pointOnCurve);
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Works on a copy, so a refused transform leaves the members as they were.
    AcDbArcGeom g = geom();
    const Acad::ErrorStatus es = g.transformBy(xform);
    if (es != Acad::eOk) return es;
    m_center = g.centre;
    m_normal = g.normal;
    m_radius = g.radius;
    m_startAngle = g.start;
    // The transform can change the start angle but not the sweep, so the end is derived again from
    // both.
    m_endAngle = normalizeAngle(g.start + g.sweep);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const {
    return geom().getGeomExtents(extents);
}
