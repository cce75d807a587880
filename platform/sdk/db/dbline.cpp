/*
 * Evaluates a straight segment held as two points, with position along it measured as distance
 * from the start. The length is recomputed on demand and never stored, so a moved end point takes
 * effect on the next query. A query writes its output only when it succeeds, and the mutating
 * calls first ask the base object whether writing is allowed. Parameters and points slightly
 * beyond the ends are accepted within a tolerance and then pulled back to the ends.
 */
#include "db/dbline.h"

#include "db/dbgeomutil.h"
#include "gi/giworlddraw.h"

using namespace AcDbGeomUtil;

ACRX_DEFINE_MEMBERS_DXF(AcDbLine, AcDbCurve, "LINE");

AcDbLine::AcDbLine() = default;

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

AcDbLine::~AcDbLine() = default;

double AcDbLine::length() const {
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no argument.
    return AcDbGeomUtil::length(m_end - m_start);
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_start = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_end = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const {
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const {
    param = length();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
    point = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
    point = m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const {
    const double len = length();
    // The difference of two finite end points can still overflow, so the length is tested too. A
    // NaN parameter would slip through the range test below, since comparisons with NaN are false.
    if (!std::isfinite(param) || !std::isfinite(len)) return Acad::eInvalidInput;
    const double tol = paramTolerance(0.0, len);
    if (param < -tol || param > len + tol) return Acad::eInvalidInput;
    // The ends come back exactly as stored, without rounding. On a zero-length line a parameter
    // just above 0 also gives the start. On a line from (0,0,0) to (10,0,0), parameter 4 gives the
    // fraction 0.4 and the point (4,0,0).
    if (param <= 0.0 || len == 0.0) {
        point = m_start;
    } else if (param >= len) {
        point = m_end;
    } else {
        point = m_start + (m_end - m_start) * (param / len);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const {
    if (!isFinite(point)) return Acad::eInvalidInput;
    const double len = length();
    if (!std::isfinite(len)) return Acad::eInvalidInput;
    const double tol = pointTolerance(std::max({magnitude(m_start), magnitude(m_end), magnitude(point)}));
    const AcGeVector3d dir = unit(m_end - m_start);
    const double t = len > 0.0 ? (point - m_start).dotProduct(dir) : 0.0;
    const AcGePoint3d foot = m_start + dir * t;
    // The negated comparison also refuses a NaN distance. On a line from (0,0,0) to (10,0,0), the
    // point (4,3,0) has t = 4 and foot (4,0,0), so its distance 3 is what tol must cover.
    if (!(point.distanceTo(foot) <= tol) || t < -tol || t > len + tol) return Acad::eInvalidInput;
    param = std::min(std::max(t, 0.0), len);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              bool extend) const {
    if (!isFinite(givenPoint)) return Acad::eInvalidInput;
    const double len = length();
    if (!std::isfinite(len)) return Acad::eInvalidInput;
    if (len == 0.0) {
        pointOnCurve = m_start;
        return Acad::eOk;
    }
    // Fraction of the way from start to end, computed on the unit direction so nothing overflows.
    const double t = (givenPoint - m_start).dotProduct(unit(m_end - m_start)) / len;
    if (!extend && t <= 0.0) {
        pointOnCurve = m_start;
    } else if (!extend && t >= 1.0) {
        pointOnCurve = m_end;
    } else {
        const AcGePoint3d p = m_start + (m_end - m_start) * t;
        // With extend, t is unbounded and the product can overflow, so p is checked before the
        // output is touched.
        if (!isFinite(p)) return Acad::eInvalidInput;
        pointOnCurve = p;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Checked before either point changes, so a refused matrix leaves the line as it was.
    if (!isFinite(xform)) return Acad::eInvalidInput;
    m_start = xform * m_start;
    m_end = xform * m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
    AcDbExtents box;
    box.addPoint(m_start);
    box.addPoint(m_end);
    if (box.isEmpty()) return Acad::eInvalidExtents;
    extents = box;
    return Acad::eOk;
}

Adesk::Boolean AcDbLine::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return false;
    const AcGePoint3d points[2] = {m_start, m_end};
    mode->geometry().polyline(2, points);
    return true;
}
