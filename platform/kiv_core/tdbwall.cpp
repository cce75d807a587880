/*
 * Turns a wall's axis and widths into plan geometry, and makes the wall entity a curve measured by
 * length along that axis. SidesOf offsets the axis to both sides and feeds the outline and the
 * side curves; the outline, lifted from elevation to top, gives the box and the drawn body. Where
 * ArcOf finds no arc, the straight line between the end points is used instead. Opening and patch
 * ids are held twice, as plain values and in pointer lists.
 */
#include "kiv_core/tdbwall.h"

#include <cmath>

#include "kiv_core/kivbody.h"
#include "kiv_core/kivpolygeom.h"
#include "kiv_core/qzgiexplodedraw.h"

#include "kiv_core/tdptrlist.h"

using namespace KivPolyGeom;

namespace {

// The wall's axis and its two sides in plan, at z.
struct Sides {
    AcGePoint3d leftStart, leftEnd, rightStart, rightEnd;
    // Signed sweep shared by both sides; exactly 0 marks straight ones.
    double angle = 0.0;
};

bool SidesOf(const TWallData& wall, double z, Sides& sides) {
    const AcGePoint3d s(wall.GetStartPoint().X(), wall.GetStartPoint().Y(), z);
    const AcGePoint3d e(wall.GetEndPoint().X(), wall.GetEndPoint().Y(), z);
    const double left = wall.GetWidth(2), right = wall.GetWidth(3);
    // Written as a negated comparison so that a NaN distance is refused along with a too short
    // axis.
    if (!(s.distanceTo(e) > QZGePoly2D::kNodeTolerance) || !std::isfinite(left) || !std::isfinite(right)) return false;
    Plane plane;
    plane.origin = AcGePoint3d(s.x, s.y, 0.0);
    Arc arc;
    if (wall.Is(QZGeCurveSegment::kArc) && ArcOf(plane, s, e, wall.GetArcAngle(), QZGePoly2D::kNodeTolerance, arc)) {
        const AcGePoint3d centre(plane.origin.x + arc.cu, plane.origin.y + arc.cv, z);
        // Left of a counter-clockwise arc is towards its centre.
        const double sign = arc.sweep > 0.0 ? -1.0 : 1.0;
        // With radius 10, left 1 and right 2, a counter-clockwise arc gets side radii 9 and 12, a
        // clockwise one 11 and 8.
        const double rl = arc.radius + sign * left, rr = arc.radius - sign * right;
        const AcGeVector3d us = (s - centre) / arc.radius, ue = (e - centre) / arc.radius;
        sides = {centre + us * rl, centre + ue * rl, centre + us * rr, centre + ue * rr, arc.sweep};
        return true;
    }
    AcGeVector3d d = e - s;
    d /= d.length();
    // The direction turned a quarter counter-clockwise, so it points left: an axis along +x has
    // its left side at +y.
    const AcGeVector3d n(-d.y, d.x, 0.0);
    sides = {s + n * left, e + n * left, s - n * right, e - n * right, 0.0};
    return true;
}

} // namespace

TWallData::TWallData() : QZGeCurveSegment(kLine) {}

TWallData::~TWallData() = default;

double TWallData::GetWidth(int which) const {
    if (which == 2) return m_leftWidth;
    if (which == 3) return m_rightWidth;
    return m_leftWidth + m_rightWidth;
}

void TWallData::GetOutlinePoly1(double elevation, QZGePoly2D& poly, int flag) const {
    // Emptied before the sides are computed, so a degenerate wall leaves no nodes from an earlier
    // use.
    poly.RemoveAll();
    poly.SetFlag(flag != 0 ? QZGePoly2D::kClosed : 0);
    Sides sides;
    if (!SidesOf(*this, elevation, sides)) return;
    poly.AppendNode(TADSGePoint3d(sides.leftStart), sides.angle);
    poly.AppendNode(TADSGePoint3d(sides.leftEnd), 0.0);
    // The right side is walked backwards, so its sweep changes sign; the zero angles keep the end
    // caps straight.
    poly.AppendNode(TADSGePoint3d(sides.rightEnd), -sides.angle);
    poly.AppendNode(TADSGePoint3d(sides.rightStart), 0.0);
}

// When no sides can be computed, left and right keep what they held.
void TWallData::GetSideCurve(QZGeCurveSegment& left, QZGeCurveSegment& right, double extend, int,
                             bool atElevation) const {
    Sides sides;
    if (!SidesOf(*this, atElevation ? m_elevation : 0.0, sides)) return;
    if (sides.angle == 0.0 && std::isfinite(extend) && extend != 0.0) {
        // Both sides run parallel to the axis, so one unit vector serves all four ends; extend 2
        // makes a side of 10 into 14, and a negative value shortens it.
        AcGeVector3d d = sides.leftEnd - sides.leftStart;
        d /= d.length();
        sides.leftStart -= d * extend;
        sides.rightStart -= d * extend;
        sides.leftEnd += d * extend;
        sides.rightEnd += d * extend;
    }
    left.SetStartPoint(TADSGePoint3d(sides.leftStart));
    left.SetEndPoint(TADSGePoint3d(sides.leftEnd));
    left.SetArc(sides.angle);
    right.SetStartPoint(TADSGePoint3d(sides.rightStart));
    right.SetEndPoint(TADSGePoint3d(sides.rightEnd));
    right.SetArc(sides.angle);
}

double TWallData::GetDirectionAngle() const {
    const double a = std::atan2(GetEndPoint().Y() - GetStartPoint().Y(), GetEndPoint().X() - GetStartPoint().X());
    if (!std::isfinite(a)) return 0.0;
    // Moves atan2's negative half up by a turn: a wall running along -y gives -pi/2, returned as 3
    // pi/2.
    return a < 0.0 ? a + kTwoPi : a;
}

ACRX_DEFINE_MEMBERS_DXF(TDbWall, AcDbCurve, "KIV_WALL");

TDbWall::TDbWall()
    : m_openingIds(new TDPtrList<AcDbSoftPointerId>(1)), m_patchIds(new TDPtrList<AcDbSoftPointerId>(1)) {}

TDbWall::~TDbWall() {
    delete m_openingIds;
    delete m_patchIds;
}

const TDPtrList<AcDbSoftPointerId>& TDbWall::GetOpeningIdList() const {
    return *m_openingIds;
}

const TDPtrList<AcDbSoftPointerId>& TDbWall::GetPatchIdList() const {
    return *m_patchIds;
}

// Both stores must grow together to stay in the same order. Duplicates are not checked here;
// InsertOpening does that before calling.
void TDbWall::AddOpeningId(const AcDbObjectId& id) {
    m_openings.push_back(id);
    m_openingIds->Append(new AcDbSoftPointerId(id));
}

void TDbWall::AddPatchId(const AcDbObjectId& id) {
    m_patches.push_back(id);
    m_patchIds->Append(new AcDbSoftPointerId(id));
}

Acad::ErrorStatus TDbWall::getStartParam(double& param) const {
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus TDbWall::getEndParam(double& param) const {
    const AcGePoint3d s = GetStartPoint().AsPoint(), e = GetEndPoint().AsPoint();
    Plane plane;
    plane.origin = AcGePoint3d(s.x, s.y, 0.0);
    Arc arc;
    // The parameter is the length along the axis.
    param = Is(kArc) && ArcOf(plane, s, e, GetArcAngle(), QZGePoly2D::kNodeTolerance, arc)
                ? arc.radius * std::fabs(arc.sweep)
                : s.distanceTo(e);
    return Acad::eOk;
}

Acad::ErrorStatus TDbWall::getStartPoint(AcGePoint3d& point) const {
    point = GetStartPoint().AsPoint();
    return Acad::eOk;
}

Acad::ErrorStatus TDbWall::getEndPoint(AcGePoint3d& point) const {
    point = GetEndPoint().AsPoint();
    return Acad::eOk;
}

Acad::ErrorStatus TDbWall::getPointAtParam(double param, AcGePoint3d& point) const {
    double length = 0.0;
    getEndParam(length);
    // Allows rounding just past either end: for length 10, roughly -1.1e-8 to 10 + 1e-9 is
    // accepted.
    if (!std::isfinite(param) || param < -1e-9 * (1.0 + length) || param > length * (1.0 + 1e-12) + 1e-9)
        return Acad::eInvalidInput;
    // The clamp puts such an overshoot exactly on the end, and a zero-length axis yields its start
    // without dividing by zero.
    const double t = length > 0.0 ? std::fmin(std::fmax(param / length, 0.0), 1.0) : 0.0;
    const AcGePoint3d s = GetStartPoint().AsPoint(), e = GetEndPoint().AsPoint();
    Plane plane;
    plane.origin = AcGePoint3d(s.x, s.y, 0.0);
    Arc arc;
    if (Is(kArc) && ArcOf(plane, s, e, GetArcAngle(), QZGePoly2D::kNodeTolerance, arc)) {
        point = PointOnArc(plane, arc, s, e, t);
        return Acad::eOk;
    }
    point = s + (e - s) * t;
    return Acad::eOk;
}

Acad::ErrorStatus TDbWall::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbWall::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    QZGePoly2D outline;
    GetOutlinePoly1(GetElevation(), outline, 1);
    // BoxOf reports success as true, while 0 is the success answer here.
    return KivBody::BoxOf(outline, GetElevation(), GetElevation() + GetHeight(), min, max) ? 0 : 1;
}

int TDbWall::DrawGeometry(QZGiExplodeDraw* draw) const {
    if (draw == nullptr) return 0;
    QZGePoly2D outline;
    GetOutlinePoly1(GetElevation(), outline, 1);
    // The collector may already hold primitives, so only growth during this call counts as drawn.
    const int before = draw->Count();
    KivBody::DrawPrism(outline, GetElevation(), GetElevation() + GetHeight(), *draw);
    return draw->Count() > before ? 1 : 0;
}

ACRX_DEFINE_MEMBERS_DXF(TDbCurtainWall, TDbWall, "KIV_CURTAIN_WALL");

TDbCurtainWall::TDbCurtainWall() = default;

TDbCurtainWall::~TDbCurtainWall() = default;
