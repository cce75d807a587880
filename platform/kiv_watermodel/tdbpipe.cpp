/*
 * Answers curve queries from two stored end points. Parameters and closest points are delegated to
 * a temporary AcDbLine built at each call, so they follow the current ends without any cached
 * state. The extents come from GetPlanExtents instead, since a line has no thickness.
 */
#include "kiv_watermodel/tdbpipe.h"

#include <algorithm>
#include <cmath>

#include "db/dbline.h"

ACRX_DEFINE_MEMBERS_DXF(TDbPipe, AcDbCurve, "KIV_PIPE");

TDbPipe::TDbPipe() = default;

TDbPipe::TDbPipe(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

TDbPipe::~TDbPipe() = default;

// The run's geometry is that of a line between its ends.
Acad::ErrorStatus TDbPipe::getStartParam(double& param) const {
    return AcDbLine(m_start, m_end).getStartParam(param);
}

Acad::ErrorStatus TDbPipe::getEndParam(double& param) const {
    return AcDbLine(m_start, m_end).getEndParam(param);
}

Acad::ErrorStatus TDbPipe::getStartPoint(AcGePoint3d& point) const {
    point = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus TDbPipe::getEndPoint(AcGePoint3d& point) const {
    point = m_end;
    return Acad::eOk;
}

Acad::ErrorStatus TDbPipe::getPointAtParam(double param, AcGePoint3d& point) const {
    return AcDbLine(m_start, m_end).getPointAtParam(param, point);
}

Acad::ErrorStatus TDbPipe::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             bool extend) const {
    return AcDbLine(m_start, m_end).getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus TDbPipe::getGeomExtents(AcDbExtents& extents) const {
    TADSGePoint3d min, max;
    // The call is virtual: a derived class that answers non-zero makes the extents invalid, while
    // this class's own version answers 0.
    if (GetPlanExtents(min, max) != 0) return Acad::eInvalidExtents;
    extents.set(min.AsPoint(), max.AsPoint());
    return Acad::eOk;
}

int TDbPipe::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    // A NaN or infinite diameter counts as zero and a negative one by its size, so the box stays
    // ordered. Ends (0, 0, 0) and (100, 0, 0) with diameter 20 give (-10, -10, -10) to (110, 10,
    // 10).
    const double r = std::isfinite(m_diameter) ? std::fabs(m_diameter) / 2.0 : 0.0;
    min.Set(std::min(m_start.x, m_end.x) - r, std::min(m_start.y, m_end.y) - r, std::min(m_start.z, m_end.z) - r);
    max.Set(std::max(m_start.x, m_end.x) + r, std::max(m_start.y, m_end.y) + r, std::max(m_start.z, m_end.z) + r);
    return 0;
}
