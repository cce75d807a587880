/*
 * Keeps a segment's type in step with its angle and converts the segment to a new database line or
 * arc, which the caller receives unattached to any database.
 */
#include "kiv_core/qzgecurvesegment.h"

#include <cmath>

#include "db/dbarc.h"
#include "db/dbline.h"
#include "kiv_core/kivpolygeom.h"

using namespace KivPolyGeom;

QZGeCurveSegment::~QZGeCurveSegment() = default;

void QZGeCurveSegment::SetArc(double angle) {
    // A non-finite angle is stored as 0, which makes the segment a line.
    m_angle = std::isfinite(angle) ? angle : 0.0;
    m_type = m_angle != 0.0 ? kArc : kLine;
}

AcDbCurve* QZGeCurveSegment::AsAcDbCurve() const {
    const AcGePoint3d s = GetStartPoint().AsPoint();
    const AcGePoint3d e = GetEndPoint().AsPoint();
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(s[k]) || !std::isfinite(e[k])) return nullptr;
    if (s.distanceTo(e) <= 1e-9) return nullptr;
    Plane plane;
    plane.origin = AcGePoint3d(s.x, s.y, 0.0);
    Arc arc;
    // An angle that ArcOf rejects, such as a full turn, also ends as a straight line.
    if (m_type != kArc || !ArcOf(plane, s, e, m_angle, 1e-9, arc)) return new AcDbLine(s, e);
    const AcGePoint3d centre(plane.origin.x + arc.cu, plane.origin.y + arc.cv, s.z);
    const double end = arc.start + arc.sweep;
    // The host's arcs run counter-clockwise: a clockwise segment is the arc from its end.
    if (arc.sweep > 0.0) return new AcDbArc(centre, arc.radius, arc.start, end);
    // A sweep of -90 degrees starting at 90 ends at 0, so the arc is built from 0 to 90.
    return new AcDbArc(centre, arc.radius, end, arc.start);
}
