/*
 * Builds boxes and prism bodies from plan outlines whose segments may be arcs. DrawPrism walks the
 * segments, sends each straight piece through Side as one upright face, then triangulates the
 * outline at the bottom height and reuses those triangles for the top.
 */
#include "kiv_core/kivbody.h"

#include <cmath>

#include "kiv_core/kivgelib.h"
#include "kiv_core/kivpolygeom.h"
#include "kiv_core/kivtriangulate.h"
#include "kiv_core/qzgiexplodedraw.h"
#include "kiv_core/tentitybase.h"

using namespace KivPolyGeom;

namespace KivBody {

namespace {

constexpr int kArcParts = 8;

AcGePoint3d At(const AcGePoint3d& p, double z) {
    return AcGePoint3d(p.x, p.y, z);
}

void Side(const AcGePoint3d& a, const AcGePoint3d& b, double bottom, double top, QZGiExplodeDraw& draw) {
    // Measured in plan, since At replaces the z of both points anyway.
    if (AcGePoint3d(a.x, a.y, 0.0).distanceTo(AcGePoint3d(b.x, b.y, 0.0)) <= QZGePoly2D::kNodeTolerance) return;
    draw.Face(At(a, bottom), At(b, bottom), At(b, top), At(a, top));
}

} // namespace

bool BoxOf(const QZGePoly2D& outline, double z0, double z1, TADSGePoint3d& min, TADSGePoint3d& max) {
    TADSGePoint3d lo, hi;
    if (outline.GetExtend(lo, hi) == 0) return false;
    min.Set(lo.X(), lo.Y(), std::fmin(z0, z1));
    max.Set(hi.X(), hi.Y(), std::fmax(z0, z1));
    return true;
}

Acad::ErrorStatus GeomExtentsOf(const TEntityBase& element, AcDbExtents& extents) {
    TADSGePoint3d min, max;
    // Zero means success here, the opposite of GetExtend in BoxOf.
    if (element.GetPlanExtents(min, max) != 0) return Acad::eInvalidExtents;
    extents.set(min.AsPoint(), max.AsPoint());
    return Acad::eOk;
}

void DrawPrism(const QZGePoly2D& outline, double bottom, double top, QZGiExplodeDraw& draw) {
    const int n = outline.Length();
    for (int i = 0; i < outline.SegmentCount(); ++i) {
        const AcGePoint3d a = outline[i]->AsPoint();
        // The modulo leads the last segment of a closed outline back to node 0: with 4 nodes,
        // segment 3 runs from node 3 to node 0.
        const AcGePoint3d b = outline[(i + 1) % n]->AsPoint();
        Plane plane;
        plane.origin = AcGePoint3d(a.x, a.y, 0.0);
        Arc arc;
        if (!ArcOf(plane, a, b, outline.GetAngle(i), QZGePoly2D::kNodeTolerance, arc)) {
            Side(a, b, bottom, top, draw);
            continue;
        }
        // Each part ends at the fraction where the next begins, such as 3/8, so neighbouring faces
        // share an edge.
        for (int k = 0; k < kArcParts; ++k)
            Side(PointOnArc(plane, arc, a, b, static_cast<double>(k) / kArcParts),
                 PointOnArc(plane, arc, a, b, static_cast<double>(k + 1) / kArcParts), bottom, top, draw);
    }
    std::vector<KivTriangulate::Triangle> triangles;
    KivTriangulate::TriangulateCurved(AtHeight(outline, bottom), {}, KivGeLib::CurrentDispersion(), triangles);
    for (const KivTriangulate::Triangle& t : triangles) {
        // Swapping two corners reverses the winding, so the bottom faces away from the top.
        draw.Face(t[0], t[2], t[1]);
        draw.Face(At(t[0], top), At(t[1], top), At(t[2], top));
    }
}

QZGePoly2D AtHeight(const QZGePoly2D& outline, double z) {
    QZGePoly2D result(outline);
    for (int i = 0; i < result.Length(); ++i) result[i]->SetZ(z);
    return result;
}

} // namespace KivBody
