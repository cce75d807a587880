/*
 * Keeps a polygon as a list of nodes and turns it into a polyline, a box, or the same outline in
 * chords only. SegmentCount and VertexCount apply the closure rule, and the drawing, box and
 * dispersing methods rely on them to know which nodes start a segment. An angle belongs to the
 * segment that leaves its node. The arc geometry comes from KivPolyGeom.
 */
#include "kiv_core/qzgepoly2d.h"

#include <cmath>

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpolyline.h"
#include "ge/matrix3d.h"
#include "kiv_core/kivpolygeom.h"

using namespace KivPolyGeom;

// An arc that bulges less than the nodes are told apart by is its chord.
static_assert(kLeastSagitta == QZGePoly2D::kNodeTolerance);

namespace {

bool IsFinite(const TADSGePoint3d& p) {
    return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z());
}

KivPolyGeom::Plane PlanPlane(const TADSGePoint3d& near) {
    KivPolyGeom::Plane plane;
    plane.origin = AcGePoint3d(near.X(), near.Y(), 0.0);
    return plane;
}

// fmin and fmax pass over a NaN when the other value is a number, so one bad coordinate does not
// spoil the box.
void Widen(TADSGePoint3d& min, TADSGePoint3d& max, const AcGePoint3d& p) {
    min.Set(std::fmin(min.X(), p.x), std::fmin(min.Y(), p.y), std::fmin(min.Z(), p.z));
    max.Set(std::fmax(max.X(), p.x), std::fmax(max.Y(), p.y), std::fmax(max.Z(), p.z));
}

} // namespace

QZGePoly2D::QZGePoly2D(int flag) : m_flag(flag) {}

// The flag stays 0 unless a closed polyline sets it. AppendNode is virtual, but during
// construction the call reaches this class's own version, not an override.
QZGePoly2D::QZGePoly2D(const AcDbEntity* entity) {
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity)) {
        // In the polyline's own system, where its arcs turn about its normal as the nodes' do.
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0.0;
            polyline->getPointAt(i, p);
            polyline->getBulgeAt(i, bulge);
            // A bulge is the tangent of a quarter of the included angle: bulge 1 gives 4 * atan(1)
            // = pi, a half circle, and a negative bulge gives a negative angle.
            AppendNode(TADSGePoint3d(p.x, p.y, polyline->elevation()), 4.0 * std::atan(bulge));
        }
        if (polyline->isClosed()) m_flag = kClosed;
        return;
    }
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        AppendNode(TADSGePoint3d(line->startPoint()), 0.0);
        AppendNode(TADSGePoint3d(line->endPoint()), 0.0);
        return;
    }
    if (const AcDbArc* arc = AcDbArc::cast(entity)) {
        AcGePoint3d s, e;
        double p0 = 0.0, p1 = 0.0;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        arc->getStartParam(p0);
        arc->getEndParam(p1);
        // About world Z: an arc whose normal points down turns the other way in plan.
        const double sign = arc->normal().z < 0.0 ? -1.0 : 1.0;
        // The angle sits on the start node, whose segment is the arc. A sweep from 0 to pi / 2
        // gives pi / 2 with the normal up and -pi / 2 with it down.
        AppendNode(TADSGePoint3d(s), sign * (p1 - p0));
        AppendNode(TADSGePoint3d(e), 0.0);
    }
}

QZGePoly2D::~QZGePoly2D() = default;

// The pointer leads into the node vector: the caller can move the point in place through it, but
// must not keep it across AppendNode or RemoveAll, which can invalidate it.
TADSGePoint3d* QZGePoly2D::operator[](int i) {
    if (i < 0 || i >= Length()) return nullptr;
    return &m_nodes[static_cast<size_t>(i)].point;
}

const TADSGePoint3d* QZGePoly2D::operator[](int i) const {
    if (i < 0 || i >= Length()) return nullptr;
    return &m_nodes[static_cast<size_t>(i)].point;
}

double QZGePoly2D::GetAngle(int i) const {
    if (i < 0 || i >= Length()) return 0.0;
    return m_nodes[static_cast<size_t>(i)].angle;
}

void QZGePoly2D::SetAngle(int i, double angle) {
    if (i < 0 || i >= Length()) return;
    m_nodes[static_cast<size_t>(i)].angle = angle;
}

void QZGePoly2D::AppendNode(const TADSGePoint3d& point, double angle) {
    m_nodes.push_back({point, angle});
}

int QZGePoly2D::SegmentCount() const {
    const int n = Length();
    if (n < 2) return 0;
    return IsClosed() ? VertexCount() : n - 1;
}

int QZGePoly2D::VertexCount() const {
    const int n = Length();
    if (n < 2 || !IsClosed()) return n;
    return m_nodes.front().point.Distance(m_nodes.back().point) <= kNodeTolerance ? n - 1 : n;
}

AcDbCurve* QZGePoly2D::AsAcDbCurve() const {
    const int segments = SegmentCount();
    if (segments < 1) return nullptr;
    // Checked before the polyline is allocated, so a refusal leaves nothing to free. A full turn
    // is refused because its bulge, tan(pi / 2), has no finite value.
    for (const Node& node : m_nodes)
        if (!IsFinite(node.point) || !std::isfinite(node.angle) || std::fabs(node.angle) >= kTwoPi)
            return nullptr;
    auto* polyline = new AcDbPolyline();
    polyline->setElevation(m_nodes.front().point.Z());
    for (int i = 0; i < Length(); ++i) {
        const Node& node = m_nodes[static_cast<size_t>(i)];
        const TADSGePoint3d& next = m_nodes[static_cast<size_t>((i + 1) % Length())].point;
        const double chord = std::hypot(next.X() - node.point.X(), next.Y() - node.point.Y());
        const double bulge = i < segments ? DrawnBulge(chord, node.angle) : 0.0;
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(node.point.X(), node.point.Y()),
                              bulge);
    }
    // A repeated closing node leaves one segment fewer than nodes: a square of five nodes has 4,
    // so the polyline stays open and ends on its first point. Closing it would add a segment of no
    // length.
    polyline->setClosed(segments == Length());
    return polyline;
}

int QZGePoly2D::GetExtend(TADSGePoint3d& min, TADSGePoint3d& max) const {
    if (m_nodes.empty()) return 0;
    TADSGePoint3d lo = m_nodes.front().point, hi = lo;
    for (const Node& node : m_nodes)
        Widen(lo, hi, node.point.AsPoint());
    const Plane plane = PlanPlane(m_nodes.front().point);
    std::vector<AcGePoint3d> extremes;
    for (int i = 0; i < SegmentCount(); ++i) {
        const Node& a = m_nodes[static_cast<size_t>(i)];
        const Node& b = m_nodes[static_cast<size_t>((i + 1) % Length())];
        Arc arc;
        if (!ArcOf(plane, a.point.AsPoint(), b.point.AsPoint(), a.angle, kNodeTolerance, arc)) continue;
        ArcExtremes(plane, arc, a.point.AsPoint(), b.point.AsPoint(), extremes);
    }
    for (const AcGePoint3d& p : extremes)
        Widen(lo, hi, p);
    min = lo;
    max = hi;
    return 1;
}

int QZGePoly2D::Disperse1(QZGePoly2D& out, double tolerance) const {
    // Built apart and assigned at the end, so out may be this same polygon.
    QZGePoly2D result(m_flag);
    const int segments = SegmentCount();
    const Plane plane = m_nodes.empty() ? Plane() : PlanPlane(m_nodes.front().point);
    // The repeated closing node is left out: it starts no segment and would count as a corner.
    for (int i = 0; i < VertexCount(); ++i) {
        const Node& a = m_nodes[static_cast<size_t>(i)];
        result.AppendNode(a.point, 0.0);
        if (i >= segments) continue;
        const Node& b = m_nodes[static_cast<size_t>((i + 1) % Length())];
        Arc arc;
        if (!ArcOf(plane, a.point.AsPoint(), b.point.AsPoint(), a.angle, kNodeTolerance, tolerance, arc))
            continue;
        const int chords = ChordCount(arc, tolerance, kMaxChords);
        // Only inner points are added: 4 chords give those at 1/4, 1/2 and 3/4. The arc's end is
        // the next vertex, or the first one when the segment closes the polygon.
        for (int k = 1; k < chords; ++k)
            result.AppendNode(TADSGePoint3d(PointOnArc(plane, arc, a.point.AsPoint(), b.point.AsPoint(),
                                                       static_cast<double>(k) / chords)),
                              0.0);
    }
    out = result;
    return 1;
}

// The sign of the plan part's determinant tells a mirror from a turn: negating x gives -1 and
// flips the angles, a quarter turn gives 1 and keeps them.
void QZGePoly2D::TransformBy(const AcGeMatrix3d& matrix) {
    // Arcs turn about world Z: their sense changes when the plan is mirrored.
    const bool mirrors =
        matrix.entry[0][0] * matrix.entry[1][1] - matrix.entry[0][1] * matrix.entry[1][0] < 0.0;
    for (Node& node : m_nodes) {
        node.point.TransformBy(matrix);
        if (mirrors) node.angle = -node.angle;
    }
}
