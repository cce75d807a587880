/*
 * Works a polygon out in the plane its nodes span instead of in plan. GetNormal is computed afresh
 * from the nodes at each call, and AsAcDbCurve and GetExtend both build their plane from it, so
 * moving nodes can change the sense in which the arcs turn.
 */
#include "kiv_core/qzgepoly3d.h"

#include <cmath>

#include "db/dbpolyline.h"
#include "kiv_core/kivpolygeom.h"

using namespace KivPolyGeom;

namespace {

std::vector<AcGePoint3d> Points(const QZGePoly2D& poly) {
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < poly.Length(); ++i) points.push_back(poly[i]->AsPoint());
    return points;
}

} // namespace

QZGePoly3D::~QZGePoly3D() = default;

// Angles take no part: a closed polygon of two nodes and two arcs has its nodes on one line and
// falls back to world Z.
AcGeVector3d QZGePoly3D::GetNormal() const {
    const AcGeVector3d n = NewellNormal(Points(*this));
    return n.isZeroLength() ? AcGeVector3d::kZAxis : n;
}

AcDbCurve* QZGePoly3D::AsAcDbCurve() const {
    const int segments = SegmentCount();
    if (segments < 1) return nullptr;
    for (int i = 0; i < Length(); ++i) {
        const TADSGePoint3d& p = *(*this)[i];
        const double a = GetAngle(i);
        if (!std::isfinite(p.X()) || !std::isfinite(p.Y()) || !std::isfinite(p.Z()) || !std::isfinite(a) ||
            std::fabs(a) >= kTwoPi)
            return nullptr;
    }
    const AcGeVector3d normal = GetNormal();
    // The plane passes through the world origin because the polyline's 2D points are measured from
    // there in its object system.
    const Plane ocs = PlaneOf(normal, AcGePoint3d::kOrigin);
    auto* polyline = new AcDbPolyline();
    polyline->setNormal(normal);
    // The height of the first node along the normal: level nodes at z 3 give 3 with the normal up
    // and -3 with it down.
    polyline->setElevation((*this)[0]->AsVector().dotProduct(normal));
    for (int i = 0; i < Length(); ++i) {
        const AcGePoint3d p = (*this)[i]->AsPoint();
        const double chord = p.distanceTo((*this)[(i + 1) % Length()]->AsPoint());
        const double bulge = i < segments ? DrawnBulge(chord, GetAngle(i)) : 0.0;
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(ocs.U(p), ocs.V(p)), bulge);
    }
    polyline->setClosed(segments == Length());
    return polyline;
}

int QZGePoly3D::GetExtend(TADSGePoint3d& min, TADSGePoint3d& max) const {
    if (Length() == 0) return 0;
    // Kept apart from points: a and b refer into this list, and a reference into points could
    // dangle once that list grows.
    const std::vector<AcGePoint3d> nodes = Points(*this);
    std::vector<AcGePoint3d> points = nodes;
    const Plane plane = PlaneOf(GetNormal(), nodes.front());
    for (int i = 0; i < SegmentCount(); ++i) {
        const AcGePoint3d& a = nodes[static_cast<size_t>(i)];
        const AcGePoint3d& b = nodes[static_cast<size_t>((i + 1) % Length())];
        Arc arc;
        if (ArcOf(plane, a, b, GetAngle(i), kNodeTolerance, arc)) ArcExtremes(plane, arc, a, b, points);
    }
    AcGePoint3d lo = points.front(), hi = lo;
    for (const AcGePoint3d& p : points)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::fmin(lo[k], p[k]);
            hi[k] = std::fmax(hi[k], p[k]);
        }
    min = TADSGePoint3d(lo);
    max = TADSGePoint3d(hi);
    return 1;
}
