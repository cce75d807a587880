/*
 * Turns drawing elements into collision shells: faces for the surface, ports, a kind, and for
 * walls and slabs nested shells or extra faces. CreateShell tries interface elements, pipes and
 * equipment in that order and building elements last. Each builder fills a scratch TXShell, whose
 * faces are then either moved into a new shell, which owns them, or deleted when the build fails.
 * A matrix, when given, is applied to the finished faces and to the ports. The extents functions
 * work out boxes without making any faces and take no matrix.
 */
#include "xbaseshelltool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "db/dbarc.h"
#include "db/dbblockref.h"
#include "db/dbsoftptrid.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "ed/adstrans.h"
#include "inc/geo/tdptrlist.h"
#include "kiv_core/kivdocdata.h"
#include "kiv_core/kivexport.h"
#include "kiv_core/kivgelib.h"
#include "kiv_core/kivprivate.h"
#include "kiv_core/qzge3dface.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/qzgiexplodedraw.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdbwallpatch.h"
#include "kiv_watermodel/tdbpump.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbfittingbase.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbinterfacesobj.h"
#include "kiv_pipemodel/tdbpipebase.h"
#include "kiv_pipemodel/txshell.h"
#include "kiv_watermodel/tdbequipment.h"
#include "kiv_watermodel/tdbpipe.h"
#include "xbaseshell.h"
#include "xcoordhelpers.h"
#include "xelementreaders.h"

namespace {

AcGePoint3d AtHeight(const AcGePoint3d& p, double z) {
    return AcGePoint3d(p.x, p.y, z);
}

// Two points that a side face would join with no width.
bool SamePlanPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Both points are dropped to z 0 first, so two points one above the other count as the same.
    // The comparison uses the global point tolerance, not exact equality.
    return AtHeight(a, 0.0).isEqualTo(AtHeight(b, 0.0));
}

const double kPi = 3.14159265358979323846;

// Compared byte for byte with GetWinType in BuildCornerWinFaces, so the encoding this source is
// compiled with must give the same bytes as the type names the windows return.
const char kStripWindow[] = "带形窗";
const char kCornerWindow[] = "转角窗";

// Appends a new face of the four points unless one of them is not finite or none could be made.
void AppendFace(XFaceList& list, const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                const AcGePoint3d& p3) {
    // One corner that is not finite drops this face alone; the faces already in the list stay, and
    // the caller is not told.
    if (!IsFinitePoint(p0) || !IsFinitePoint(p1) || !IsFinitePoint(p2) || !IsFinitePoint(p3)) return;
    if (AcDbFace* face = XBaseShellTool::MakeFace(p0, p1, p2, p3)) list.append(face);
}

// The face standing on the plan segment a-b between the two heights; none for a segment of no
// length in plan.
void AppendSideFace(XFaceList& list, const AcGePoint3d& a, const AcGePoint3d& b, double bottom, double top) {
    if (SamePlanPoint(a, b)) return;
    // The corners run along the bottom edge and back along the top one, so the quad does not cross
    // itself. The z of a and b is ignored in favour of the two heights.
    AppendFace(list, AtHeight(a, bottom), AtHeight(b, bottom), AtHeight(b, top), AtHeight(a, top));
}

// The face of the four vertices moved by v.
void AppendMovedFace(XFaceList& list, const AcGePoint3d (&vertices)[4], const AcGeVector3d& v) {
    AppendFace(list, vertices[0] + v, vertices[1] + v, vertices[2] + v, vertices[3] + v);
}

} // namespace

// The points are not checked here, and the result is null when memory runs out. The caller owns
// the face.
AcDbFace* XBaseShellTool::MakeFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                   const AcGePoint3d& p3) {
    AcDbFace* face = new (std::nothrow) AcDbFace;
    if (!face) return nullptr;
    face->setVertexAt(0, p0);
    face->setVertexAt(1, p1);
    face->setVertexAt(2, p2);
    face->setVertexAt(3, p3);
    return face;
}

// Explodes the outline into its segments and stands one face on each line and up to eight on each
// arc. It makes no top or bottom face. The faces follow the order of the segments, which
// BuildCornerWinFaces relies on when it picks out the last two.
void XBaseShellTool::ExtrudeOutline(const QZGePoly2D& polygon, XFaceList& list, const double& elevation,
                                    const double& height) {
    AcDbCurve* curve = polygon.AsAcDbCurve();
    if (!curve) return;
    AcDbVoidPtrArray parts(0, 8);
    curve->explode(parts);
    // With an elevation of 3000 and a height of 2800 the faces run from z 3000 to z 5800.
    const double top = elevation + height;
    for (void* item : parts) {
        auto* part = static_cast<AcDbEntity*>(item);
        if (const AcDbLine* line = AcDbLine::cast(part)) {
            AcGePoint3d s, e;
            line->getStartPoint(s);
            line->getEndPoint(e);
            AppendSideFace(list, s, e, elevation, top);
        } else if (const AcDbArc* arc = AcDbArc::cast(part)) {
            ExtrudeArc(arc, list, elevation, height);
        }
        // Exploded parts are new objects owned by this function, so a part that is neither line
        // nor arc is deleted too, although it gave no face.
        delete part;
    }
    delete curve;
}

// Replaces the arc by eight chords over equal steps of its parameter. The chords lie inside the
// curve: a half circle of radius 1000 has steps of 22.5 degrees, and the middle of each chord is
// about 19 short of the arc.
void XBaseShellTool::ExtrudeArc(const AcDbArc* arc, XFaceList& list, const double& elevation,
                                const double& height) {
    if (!arc) return;
    double start = 0.0, end = 0.0;
    if (arc->getStartParam(start) != Acad::eOk || arc->getEndParam(end) != Acad::eOk) return;
    const double step = (end - start) / 8.0;
    const double top = elevation + height;
    for (int i = 0; i < 8; ++i) {
        AcGePoint3d a, b;
        // The last chord ends at the arc's own end parameter rather than at start + 8 * step,
        // whose rounding could leave a gap to the next segment. A point that cannot be read drops
        // only the chords that use it.
        if (arc->getPointAtParam(start + i * step, a) != Acad::eOk ||
            arc->getPointAtParam(i == 7 ? end : start + (i + 1) * step, b) != Acad::eOk)
            continue;
        AppendSideFace(list, a, b, elevation, top);
    }
}

// Makes a new face from the vertices, so the copy outlives its source; AppendDisplayFaces releases
// the drawn faces straight after copying them.
void XBaseShellTool::CopyFace(const AcDbFace* face, XFaceList& list) {
    if (!face) return;
    AcGePoint3d q0, q1, q2, q3;
    face->getVertexAt(0, q0);
    face->getVertexAt(1, q1);
    face->getVertexAt(2, q2);
    // A face that gives no fourth vertex is closed on its first one, which makes the copy a
    // triangle.
    if (face->getVertexAt(3, q3) != Acad::eOk) q3 = q0;
    AppendFace(list, q0, q1, q2, q3);
}

// Makes only the four upright sides, with no top and no bottom. An empty box has no usable corners
// and adds nothing.
void XBaseShellTool::BoxSideFaces(const AcDbExtents& box, XFaceList& list) {
    if (box.isEmpty()) return;
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const AcGePoint3d ring[4] = {AcGePoint3d(lo.x, lo.y, lo.z), AcGePoint3d(hi.x, lo.y, lo.z),
                                 AcGePoint3d(hi.x, hi.y, lo.z), AcGePoint3d(lo.x, hi.y, lo.z)};
    // The index wraps round, so the last side joins corner 3 (lo.x, hi.y) back to corner 0 (lo.x,
    // lo.y).
    for (int i = 0; i < 4; ++i)
        AppendFace(list, ring[i], ring[(i + 1) % 4], AtHeight(ring[(i + 1) % 4], hi.z),
                   AtHeight(ring[i], hi.z));
}

// Gives the two vectors that lead from the wall's axis to either side, each as long as the mean of
// the two widths read. For a wall from (0, 0) to (1000, 0) with both widths 120, va is (0, -120,
// 0) and vb is (0, 120, 0).
void XBaseShellTool::GetWallSideOffsets(const AcDbObjectId& wallId, AcGeVector3d& va, AcGeVector3d& vb) {
    AcDbEntity* entity = nullptr;
    // When the wall does not open, va and vb stay as the caller passed them. BuildOpeningFacesOf
    // passes fresh zero vectors, so both its copies then lie in the plane of the outline.
    if (acdbOpenAcDbEntity(entity, wallId, AcDb::kForRead) != Acad::eOk) return;
    AcGePoint3d s, e;
    double w = 0.0;
    if (const TDbWall* wall = TDbWall::cast(entity)) {
        wall->getStartPoint(s);
        e = wall->GetEndPoint().AsPoint();
        w = (wall->GetWidth(2) + wall->GetWidth(3)) / 2.0;
    }
    entity->close();
    const AcGeVector3d d = (s - e).normal();
    // rotateBy turns the vector it is called on, so each offset starts from its own copy of d.
    va = AcGeVector3d(d).rotateBy(kPi / 2, AcGeVector3d::kZAxis) * w;
    vb = AcGeVector3d(d).rotateBy(3 * kPi / 2, AcGeVector3d::kZAxis) * w;
}

namespace {

// Cuts the opening's outline into triangles and lays every triangle twice, once on each side of
// the wall that holds the opening. No faces are made for the depth between the two sides.
int BuildOpeningFacesOf(const TDbOpening* opening, XFaceList& list, int force) {
    // The answer 0 leaves a skipped opening unhandled in BuildBuildingFaces, so it gets no shell.
    // A non-zero force builds it all the same.
    if (!force && (opening->GetStateWord() & TDbOpening::kSkipped)) return 0;
    QZGePoly2D outline;
    opening->GetOutline(outline);
    TDPtrList<QZGePoly2D> holes(0);
    TDPtrList<QZGe3DFace> triangles(1);
    KivPrivate::AsTriangleFaces(outline, holes, triangles);
    AcGeVector3d va, vb;
    XBaseShellTool::GetWallSideOffsets(GetOpeningWallId(opening), va, vb);
    for (int i = 0; i < triangles.Length(); ++i) {
        const QZGe3DFace* triangle = triangles[i];
        if (!triangle) continue;
        AcGePoint3d g[4];
        for (int k = 0; k < 4; ++k)
            g[k] = triangle->GetVertex(k).AsPoint();
        AppendMovedFace(list, g, va);
        AppendMovedFace(list, g, vb);
    }
    // The answer is 1 even when the outline gave no triangles, so the element then counts as
    // handled with no faces.
    return 1;
}

// Extrudes the first outline for every window type. A strip window then has its two end faces
// replaced by copies on the wall sides, and a corner window also gets its fourth outline extruded.
void BuildCornerWinFaces(const TDbCornerWin* window, XFaceList& list) {
    const double e = GetCornerWinElevation(window), h = GetCornerWinHeight(window);
    QZGePoly2D first, second, third, fourth;
    window->GetOutlines(first, second, third, fourth);
    // The caller's list may already hold faces; this count keeps them from being taken for end
    // faces of the strip.
    const int before = list.length();
    XBaseShellTool::ExtrudeOutline(first, list, e, h);
    if (std::strcmp(window->GetWinType(), kStripWindow) == 0) {
        // The two end faces of the strip stand in the two walls: each is laid on both faces of
        // its wall instead. One pair of offsets serves both walls, so a second wall that does not
        // open keeps the first wall's.
        AcDbFace* last = nullptr;
        AcDbFace* nextToLast = nullptr;
        // Once off the list, the two end faces belong to this function until they are deleted
        // below. If the outline gave a single face, it becomes the last one and the end in the
        // first wall has none.
        if (list.length() > before) {
            last = list.last();
            list.removeLast();
        }
        if (list.length() > before) {
            nextToLast = list.last();
            list.removeLast();
        }
        AcGeVector3d va, vb;
        // The pairing rests on the order of the extruded faces: the one before the last stands in
        // the first wall, the last one in the second.
        const struct {
            AcDbFace* face;
            AcDbObjectId wallId;
        } ends[2] = {{nextToLast, GetCornerWinWallId1(window)}, {last, GetCornerWinWallId2(window)}};
        for (const auto& end : ends) {
            if (!end.face) continue;
            XBaseShellTool::GetWallSideOffsets(end.wallId, va, vb);
            AcGePoint3d r[4];
            for (Adesk::UInt16 k = 0; k < 4; ++k)
                end.face->getVertexAt(k, r[k]);
            AppendMovedFace(list, r, va);
            AppendMovedFace(list, r, vb);
            // The two moved copies take its place, and no list refers to the original any more.
            delete end.face;
        }
    } else if (std::strcmp(window->GetWinType(), kCornerWindow) == 0) {
        XBaseShellTool::ExtrudeOutline(fourth, list, e, h);
    }
}

} // namespace

// Answers 1 for an opening or corner window and 0 for any other element, which BuildBuildingFaces
// reads as not handled yet. The force flag matters for openings only; corner windows are built
// either way.
int XBaseShellTool::BuildOpeningFaces(AcDbEntity* element, XFaceList& list, int force) {
    if (const TDbOpening* opening = TDbOpening::cast(element))
        return BuildOpeningFacesOf(opening, list, force);
    if (const TDbCornerWin* window = TDbCornerWin::cast(element)) {
        BuildCornerWinFaces(window, list);
        return 1;
    }
    return 0;
}

namespace {

// Copies every face among the primitives that the element draws; everything drawn is released.
void AppendDisplayFaces(const TEntityBase* element, XFaceList& list) {
    AcDbVoidPtrArray entities(0, 8);
    {
        // The inner block destroys the draw object before the list is read, so whatever its
        // destructor still does is finished by then.
        QZGiExplodeDraw draw(entities);
        element->DrawGeometry(&draw);
    }
    for (void* item : entities) {
        auto* entity = static_cast<AcDbEntity*>(item);
        if (entity && entity->isKindOf(AcDbFace::desc()))
            XBaseShellTool::CopyFace(static_cast<const AcDbFace*>(entity), list);
    }
    KivExport::ReleaseEntSet(entities);
}

// Appends one face per triangle of the plane polygon (no holes), in the order made.
void AppendTriangles(const QZGePoly2D& polygon, XFaceList& list) {
    TDPtrList<QZGePoly2D> holes(1);
    TDPtrList<QZGe3DFace> triangles(1);
    KivPrivate::AsTriangleFaces(polygon, holes, triangles);
    for (int i = 0; i < triangles.Length(); ++i) {
        const QZGe3DFace* triangle = triangles[i];
        if (!triangle) continue;
        AppendFace(list, triangle->GetVertex(0).AsPoint(), triangle->GetVertex(1).AsPoint(),
                   triangle->GetVertex(2).AsPoint(), triangle->GetVertex(3).AsPoint());
    }
}

// The slab's thickness along its normal in world coordinates, and the dispersion tolerance of
// its outline and holes: 1.0 drawing unit in millimetre drawings, 0.001 in metre ones, times the
// kernel's factor.
struct SlabFrame {
    explicit SlabFrame(const TDbSlab* slab)
        : normal(slab->GetNormal()),
          thickness(EcsToWcs(TADSGePoint3d(0.0, 0.0, slab->GetThickness()), normal, 1)),
          tolerance((DocGetCurMeterUnitDraw() ? 0.001 : 1.0) * KivGeLib::g_nCirDeviation) {}

    TADSGePoint3d ToWorld(const TADSGePoint3d& p) const { return EcsToWcs(p, normal, 0); }

    // Must stay declared before thickness, whose initialiser reads it: members are initialised in
    // the order of their declaration.
    TADSGePoint3d normal;
    TADSGePoint3d thickness;
    double tolerance;
};

// Builds the slab as a block of six faces: its outline, the same outline moved by the thickness,
// and one side on each of the four edges. The holes are not cut out here; BuildSlabFaces delivers
// them separately.
void AppendSlabBody(const TDbSlab* slab, XFaceList& list) {
    const SlabFrame frame(slab);
    QZGePoly2D outline(QZGePoly2D::kClosed);
    slab->GetOutline().Disperse1(outline, frame.tolerance);
    // Counted after arcs have been broken into chords, so a rounded outline usually has more than
    // four corners. Such a slab gets no body faces, yet BuildBuildingFaces still counts it as
    // handled.
    if (outline.VertexCount() != 4) return;
    AcGePoint3d b[4], t[4];
    for (int i = 0; i < 4; ++i) {
        const TADSGePoint3d base = frame.ToWorld(*outline[i]);
        b[i] = base.AsPoint();
        t[i] = (base + frame.thickness).AsPoint();
    }
    AppendFace(list, b[0], b[1], b[2], b[3]);
    AppendFace(list, t[0], t[1], t[2], t[3]);
    // The sides stand on the edges 0-3, 1-2, 0-1 and 3-2, each running up one corner and down the
    // other so that the quad does not cross itself.
    AppendFace(list, b[0], t[0], t[3], b[3]);
    AppendFace(list, b[1], t[1], t[2], b[2]);
    AppendFace(list, b[0], t[0], t[1], b[1]);
    AppendFace(list, b[3], t[3], t[2], b[2]);
}

// The six faces of the box: top, bottom, then the four sides.
void AppendBoxFaces(const AcDbExtents& box, XFaceList& list) {
    // The way round the box is p1, p3, p2, p4; p1 and p2 are opposite corners. Taking the points
    // in the order of their numbers would make crossed quads.
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const AcGePoint3d p1(hi.x, hi.y, hi.z), p3(lo.x, hi.y, hi.z), p2(lo.x, lo.y, hi.z), p4(hi.x, lo.y, hi.z);
    const AcGePoint3d q1 = AtHeight(p1, lo.z), q3 = AtHeight(p3, lo.z), q2 = AtHeight(p2, lo.z),
                      q4 = AtHeight(p4, lo.z);
    AppendFace(list, p1, p3, p2, p4);
    AppendFace(list, q1, q3, q2, q4);
    AppendFace(list, p1, p3, q3, q1);
    AppendFace(list, p3, p2, q2, q3);
    AppendFace(list, p2, p4, q4, q2);
    AppendFace(list, p4, p1, q1, q4);
}

// The element's plan box with its z set from bottom to top; false when the element has none.
bool PlanBox(const TEntityBase* element, double bottom, double top, AcDbExtents& extents) {
    TADSGePoint3d min(0.0, 0.0, 0.0), max(0.0, 0.0, 0.0);
    // GetPlanExtents answers 0 on success. On failure extents is left untouched.
    if (element->GetPlanExtents(min, max) != 0) return false;
    min.SetZ(bottom);
    max.SetZ(top);
    // This replaces the caller's box, whereas AddOutlineExtents adds to it.
    extents.set(min.AsPoint(), max.AsPoint());
    return true;
}

// Keeps the z range that the element itself reports; used for slabs, whose box needs no separate
// height.
bool PlanBox(const TEntityBase* element, AcDbExtents& extents) {
    TADSGePoint3d min(0.0, 0.0, 0.0), max(0.0, 0.0, 0.0);
    if (element->GetPlanExtents(min, max) != 0) return false;
    extents.set(min.AsPoint(), max.AsPoint());
    return true;
}

// Adds the box of the outline at the bottom and at the top to the extents.
void AddOutlineExtents(const QZGePoly2D& outline, double bottom, double top, AcDbExtents& extents) {
    // The heights are set on copies because the outline is const. Both boxes are added to extents,
    // so a box the caller already had there stays part of the result.
    QZGePoly2D lower(outline), upper(outline);
    for (int i = 0; i < outline.Length(); ++i) {
        lower[i]->SetZ(bottom);
        upper[i]->SetZ(top);
    }
    XBaseShellTool::AddPolyExtents(upper, extents);
    XBaseShellTool::AddPolyExtents(lower, extents);
}

// The rise of the element when it is a stair of that class.
template <class Stair> bool StairRiseOf(AcDbEntity* element, double& rise) {
    // For an element of another class rise is not written, so the chain of tests in
    // GetStairExtents ends with the rise of the first class that matches.
    const Stair* stair = Stair::cast(element);
    if (!stair) return false;
    rise = StairRise(stair);
    return true;
}

// Takes the first two nodes as the ends of a diameter and builds a circle that is larger by s.
// Nodes (0, 0) and (400, 0) with s = 20 give the centre (200, 0) and the radius 220, so the new
// nodes start at (420, 0), continue with (200, 220), (-20, 0) and (200, -220), and end at (420, 0)
// again to close the ring.
void GrowRoundOutline(const QZGePoly2D& t, double s, QZGePoly2D& out) {
    const TADSGePoint3d& t0 = *t[0];
    const TADSGePoint3d& t1 = *t[1];
    const AcGePoint3d c((t0.X() + t1.X()) / 2, (t0.Y() + t1.Y()) / 2, 0.0);
    const double r = t0.Distance(t1) / 2 + s;
    AcGeVector3d dir = AcGeVector3d::kXAxis;
    const TADSGePoint3d p0(c + dir * r);
    out.AppendNode(p0, kPi / 2);
    for (int i = 0; i < 3; ++i) {
        dir.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
        out.AppendNode(TADSGePoint3d(c + dir * r), kPi / 2);
    }
    out.AppendNode(p0, kPi / 2);
}

void GrowPolygonalOutline(const QZGePoly2D& t, double s, QZGePoly2D& out) {
    // The corners, not the nodes: a repeated closing node is no corner and has no side to grow.
    const int n = t.VertexCount();
    // The angle is half the inner angle of a regular polygon with n corners. Moving each corner
    // outwards along its bisector by s / sin(a) shifts both of its sides by s. For a square a is
    // 45 degrees, so s = 20 moves a corner by 28.3, from (0, 0) to (-20, -20).
    const double a = (90.0 - 180.0 / n) * kPi / 180.0;
    const double d = s / std::sin(a);
    for (int i = 0; i < n; ++i) {
        const TADSGePoint3d& ti = *t[i];
        // The direction points back from the next corner to this one; turned by a, it runs along
        // the outer bisector. This holds for corners that run counter-clockwise and have equal
        // angles.
        AcGeVector3d u = (ti - *t[(i + 1) % n]).AsVector().normal();
        u.rotateBy(a, AcGeVector3d::kZAxis);
        out.AppendNode(TADSGePoint3d(ti.AsPoint() + u * d), 0.0);
    }
    // Taken as a copy, so that the closing node does not depend on the storage of out while out
    // grows.
    const TADSGePoint3d first = *out[0];
    out.AppendNode(first, 0.0);
}

} // namespace

// Delivers the column's outline, widened by its surface offset when grow is set. For a null column
// out is not written.
void XBaseShellTool::GetColumnOutline(const TDbColumn* column, QZGePoly2D& out, int grow) {
    if (!column) return;
    const double s = column->GetSurfaceOffset();
    const QZGePoly2D& t = column->GetOutline();
    const int shape = column->GetSectionShape();
    // Too few nodes would put the grown ones at infinity; such outlines stay as they are.
    const int fewest = shape == TColumnData::kCircular ? 2 : 3;
    // An offset below 0.1 counts as none. Writing the test as !(s >= 0.1) also catches a NaN, and
    // isfinite catches infinity. Free shapes are copied as they are, since the growing works with
    // one angle for all corners. With two corners that angle would be 0 and the division by its
    // sine would fail.
    if (!grow || !(s >= 0.1) || !std::isfinite(s) || shape == TColumnData::kFree ||
        t.VertexCount() < fewest) {
        out = t;
        return;
    }
    if (shape == TColumnData::kCircular)
        GrowRoundOutline(t, s, out);
    else
        GrowPolygonalOutline(t, s, out);
}

// Tries the element against each building class in turn, collecting faces in local and handing
// them to scratch at the end. The answer tells whether the class is known, not whether faces were
// made: 1 may come with an empty scratch, while 0 makes BuildingShell return null. The caller must
// move or delete the faces in scratch.
int XBaseShellTool::BuildBuildingFaces(AcDbEntity* element, TXShell& scratch) {
    if (!element) return 0;
    XFaceList local;
    int handled = BuildOpeningFaces(element, local, 0);
    if (const TDbWall* wall = TDbWall::cast(element)) {
        // Such a wall gets no shell at all, although GetBuildingExtents still gives a box for it.
        if (wall->GetUsageFlag() == 3) return 0;
        // A wall whose ratio is within 0.1 of 1, such as 0.95, is extruded from its outline. At
        // 1.2 the extrusion would not follow its shape, so the faces it draws are copied instead.
        if (std::fabs(wall->GetShapeRatio() - 1.0) >= 0.1) {
            AppendDisplayFaces(wall, local);
        } else {
            QZGePoly2D outline;
            wall->GetOutlinePoly1(wall->GetElevation(), outline, 1);
            ExtrudeOutline(outline, local, wall->GetElevation(), wall->GetHeight());
        }
        handled = 1;
    }
    if (const TDbColumn* column = TDbColumn::cast(element)) {
        QZGePoly2D outline;
        // Grown by the surface offset, as in GetBuildingExtents, so that the faces and the box
        // describe the same column.
        GetColumnOutline(column, outline, 1);
        ExtrudeOutline(outline, local, column->GetElevation(), column->GetHeight());
        handled = 1;
    }
    if (!handled) {
        AcDbExtents box;
        // A stair is represented by the six faces of its box; its steps and the free space below
        // them are not modelled.
        if (GetStairExtents(element, box)) {
            XFaceList faces;
            AppendBoxFaces(box, faces);
            for (AcDbFace* face : faces)
                scratch.AppendFace(face);
            handled = 1;
        }
    }
    if (const TDbWallPatch* patch = TDbWallPatch::cast(element)) {
        QZGePoly2D outline;
        patch->GetOutlinePoly(outline, true);
        ExtrudeOutline(outline, local, patch->GetElevation(), patch->GetHeight());
        handled = 1;
    }
    if (const TDbVertSlab* slab = TDbVertSlab::cast(element)) {
        AppendDisplayFaces(slab, local);
        handled = 1;
    }
    if (const TDbSlab* slab = TDbSlab::cast(element)) {
        AppendSlabBody(slab, local);
        handled = 1;
    }
    // Only the pointers are passed on; local does not delete the faces when it goes out of scope.
    for (AcDbFace* face : local)
        scratch.AppendFace(face);
    return handled;
}

// Takes the plan box of the stair and, for the classes listed, replaces its z range. When the plan
// box cannot be had the answer is 0 and extents is not written.
int XBaseShellTool::GetStairExtents(AcDbEntity* element, AcDbExtents& extents) {
    const TDbStair* stair = TDbStair::cast(element);
    if (!stair) return 0;
    TADSGePoint3d min(0.0, 0.0, 0.0), max(0.0, 0.0, 0.0);
    if (stair->GetPlanExtents(min, max) != 0) return 0;
    // A stair of a class with a rise of its own runs from its elevation over that rise; any other
    // keeps the z of its plan box.
    double rise = 0.0;
    if (StairRiseOf<TDbRectStair>(element, rise) || StairRiseOf<TDbParallelStair>(element, rise) ||
        StairRiseOf<TDbCornerStair>(element, rise) || StairRiseOf<TDbDoubleMulStair>(element, rise) ||
        StairRiseOf<TDbScissorsStair>(element, rise) || StairRiseOf<TDbCrossStair>(element, rise) ||
        StairRiseOf<TDbTriangleStair>(element, rise) || StairRiseOf<TDbRectCornerStair>(element, rise)) {
        // A stair at elevation 3000 with a rise of 1500 gets a box from z 3000 to z 4500.
        min.SetZ(stair->GetElevation());
        max.SetZ(stair->GetElevation() + rise);
    } else if (const TDbMultiStair* multi = TDbMultiStair::cast(element)) {
        min.SetZ(GetMultiStairElevation(multi));
        max.SetZ(min.Z() + GetMultiStairHeight(multi));
    } else if (const TDbAutoStair* automatic = TDbAutoStair::cast(element)) {
        min.SetZ(automatic->GetElevation());
        max.SetZ(min.Z() + automatic->GetFloorHeight());
    }
    extents.set(min.AsPoint(), max.AsPoint());
    return 1;
}

// Adds the polygon's box to extents. A polygon without a box leaves extents as it was, and the
// answer is 1 in both cases.
int XBaseShellTool::AddPolyExtents(const QZGePoly2D& polygon, AcDbExtents& extents) {
    TADSGePoint3d min, max;
    if (polygon.GetExtend(min, max)) {
        AcDbExtents box;
        box.set(min.AsPoint(), max.AsPoint());
        extents.addExt(box);
    }
    return 1;
}

// Finds the world box of a building element without making faces; 0 means that none was found.
// Column and wall boxes are added to what extents already holds, while the other classes overwrite
// it, so a caller that wants the element's box alone must pass an empty one.
int XBaseShellTool::GetBuildingExtents(AcDbEntity* element, AcDbExtents& extents) {
    if (!element) return 0;
    int handled = 0;
    if (const TDbColumn* column = TDbColumn::cast(element)) {
        QZGePoly2D outline;
        GetColumnOutline(column, outline, 1);
        AddOutlineExtents(outline, column->GetElevation(), column->GetElevation() + column->GetHeight(),
                          extents);
        handled = 1;
    }
    if (const TDbWall* wall = TDbWall::cast(element)) {
        QZGePoly2D outline;
        wall->GetOutlinePoly1(wall->GetElevation(), outline, 1);
        AddOutlineExtents(outline, wall->GetElevation(), wall->GetElevation() + wall->GetHeight(), extents);
        handled = 1;
    }
    // Asked only when the element is neither a column nor a wall, so that a box already found is
    // not overwritten.
    if (!handled) handled = GetStairExtents(element, extents);
    if (const TDbOpening* opening = TDbOpening::cast(element)) {
        const double bottom = GetOpeningElevation(opening);
        if (PlanBox(opening, bottom, bottom + GetOpeningHeight(opening), extents)) handled = 1;
    }
    if (const TDbWallPatch* patch = TDbWallPatch::cast(element)) {
        if (PlanBox(patch, patch->GetElevation(), patch->GetElevation() + patch->GetHeight(), extents))
            handled = 1;
    }
    if (const TDbCornerWin* window = TDbCornerWin::cast(element)) {
        const double bottom = GetCornerWinElevation(window);
        if (PlanBox(window, bottom, bottom + GetCornerWinHeight(window), extents)) handled = 1;
    }
    if (const TDbVertSlab* slab = TDbVertSlab::cast(element)) {
        const double bottom = slab->GetStartPoint().Z();
        // The slab may have different heights at its two ends, and the box must reach the higher
        // one: heights of 2800 and 3200 above a bottom at 0 give a top at 3200.
        if (PlanBox(slab, bottom, bottom + std::max(slab->GetHeightS(), slab->GetHeightE()), extents))
            handled = 1;
    }
    if (const TDbSlab* slab = TDbSlab::cast(element)) {
        if (PlanBox(slab, extents)) handled = 1;
    }
    return handled;
}

// Makes faces for the slab's holes only, each hole filled with triangles on the base surface and
// again on the surface one thickness away. BuildingShell stores them as extra faces, apart from
// the body.
void XBaseShellTool::BuildSlabFaces(const TDbSlab* slab, XFaceList& list) {
    if (!slab) return;
    // This forgets the pointers without deleting the faces, so the list passed in must not be the
    // only owner of any.
    list.removeAll();
    const SlabFrame frame(slab);
    for (const QZGePoly2D& hole : slab->GetHoles()) {
        QZGePoly2D bottom(QZGePoly2D::kClosed);
        hole.Disperse1(bottom, frame.tolerance);
        QZGePoly2D top(bottom);
        // The base node is converted to world coordinates first, because the opposite node is
        // worked out from the converted one by adding the world thickness.
        for (int i = 0; i < bottom.Length(); ++i) {
            *bottom[i] = frame.ToWorld(*bottom[i]);
            *top[i] = *bottom[i] + frame.thickness;
        }
        AppendTriangles(bottom, list);
        AppendTriangles(top, list);
    }
}

// Fills each hole of an upright slab with triangles twice, once on either side of the slab's axis
// at half its thickness. As in BuildSlabFaces, the list is emptied first without deleting
// anything.
void XBaseShellTool::BuildVertSlabFaces(const TDbVertSlab* slab, XFaceList& list) {
    if (!slab) return;
    list.removeAll();
    // Turning the axis by -90 degrees gives the direction across the slab. For a slab along +x
    // with a thickness of 200, v becomes (0, -100, 0), so right moves a hole by -100 in y and left
    // by +100.
    AcGeVector3d v = (slab->GetEndPoint() - slab->GetStartPoint()).AsVector();
    v.rotateBy(-kPi / 2, AcGeVector3d::kZAxis);
    v = v.normal() * (0.5 * slab->GetThickness());
    const AcGeMatrix3d right = AcGeMatrix3d::translation(v);
    const AcGeMatrix3d left = AcGeMatrix3d::translation(v * -1.0);
    TDPtrList<QZGePoly2D> holes(1);
    slab->GetAllHoles(holes);
    for (int i = 0; i < holes.Length(); ++i) {
        const QZGePoly2D* hole = holes[i];
        if (!hole) continue;
        for (const AcGeMatrix3d* move : {&right, &left}) {
            // Each move works on a fresh copy of the hole; otherwise the second shift would start
            // from the first one's result.
            QZGePoly2D moved(*hole);
            moved.TransformBy(*move);
            AppendTriangles(moved, list);
        }
    }
}

// ---- pipework shells ----

namespace {

// The prism of a pipe: 60-degree turns, 6 of them.
constexpr double kPrismStep = M_PI / 3.0;
// The cast cuts off the fraction, so a step whose quotient falls just short of a whole number
// would lose a turn. BuildPipeFaces also depends on the value 6, since its end faces name the
// corners 0 to 5.
const int kPrismTurns = static_cast<int>(2.0 * M_PI / kPrismStep);

// The corners of a pipe's prism: s[0], e[0] before the first turn, then s[i], e[i] after turn i;
// the last turn comes back to the first corners themselves. False when there is no prism to build.
bool PrismCorners(const TDbPipe* pipe, std::vector<AcGePoint3d>& s, std::vector<AcGePoint3d>& e) {
    if (pipe == nullptr) return false;
    AcGePoint3d start;
    AcGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    // Insulation lies on both sides of the pipe, so it counts twice: a diameter of 100 with 30 of
    // insulation gives a radius of 80. The prism's corners lie on that circle, so the middle of
    // each flat side is nearer to the axis, at about 69.
    const double radius = 0.5 * (GetPipeDiameter(pipe) + 2.0 * GetInsulateThick(pipe));
    if (!IsFinitePoint(start) || !IsFinitePoint(end) || !std::isfinite(radius)) return false;
    if (start.isEqualTo(end)) return false; // no axis, no perpendicular
    AcGeVector3d axis = end - start;
    AcGeVector3d v = axis.perpVector() * -1.0;
    axis.normalize();
    // Every turn is the same rotation (what rotateBy builds for each turn), built once; rotateBy
    // leaves the vector as it is about a zero axis.
    const bool turns = !axis.isZeroLength();
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kPrismStep, axis);
    const auto rotate = [&turns, &turn](AcGeVector3d& vector) {
        if (turns) vector = turn.apply(vector);
    };
    // One turn comes before the first corner is stored. Five more in the loop make six corners,
    // and the repeated first corner brings each list to seven entries, with indices 0 to 6.
    rotate(v);
    s.reserve(static_cast<size_t>(kPrismTurns) + 1);
    e.reserve(static_cast<size_t>(kPrismTurns) + 1);
    s.assign(1, start + v * radius);
    e.assign(1, end + v * radius);
    for (int i = 1; i < kPrismTurns; ++i) {
        rotate(v);
        s.push_back(start + v * radius);
        e.push_back(end + v * radius);
    }
    // Copying the first corner instead of turning once more closes the ring without rounding
    // error, so AppendUnlessHeld recognises the point as already held.
    s.push_back(s.front());
    e.push_back(e.front());
    return true;
}

void AppendUnlessHeld(AcGePoint3dArray& ring, const AcGePoint3d& p) {
    // isEqualTo with the global tolerance: the distance at most the equal-point tolerance.
    const double equal = AcGeContext::gTol.equalPoint();
    // Compares with every point held, not just the last one, so the closing corner is dropped too.
    // The remaining points keep the order in which they first came.
    for (int i = 0; i < ring.length(); ++i)
        if (std::sqrt((ring[i] - p).lengthSqrd()) <= equal) return;
    ring.append(p);
}

// The block reference that places the equipment's block; false when there is no valid block.
bool PlaceEquipment(const TDbEquipment* equipment, AcDbBlockReference& ref) {
    if (equipment == nullptr) return false;
    const AcDbObjectId block = XBaseShellTool::GetEquipmentBlockId(equipment);
    if (!block.isValid()) return false;
    // The reference is only filled in and never added to a drawing; it serves to ask for the
    // extents of the block as placed, turned and scaled.
    ref.setBlockTableRecord(block);
    ref.setPosition(equipment->GetInsertPoint());
    ref.setRotation(XBaseShellTool::GetEquipmentRotation(equipment));
    ref.setScaleFactors(equipment->GetInsertScale());
    return true;
}

} // namespace

// Builds ten faces: six sides along the axis and two for each hexagonal end. On a 0 some side
// faces may already be in shell, and the caller must delete them, as BuiltShell does.
int XBaseShellTool::BuildPipeFaces(const TDbPipe* pipe, TXShell& shell) {
    std::vector<AcGePoint3d> s;
    std::vector<AcGePoint3d> e;
    if (!PrismCorners(pipe, s, e)) return 0;
    AcGePoint3dArray startRing;
    AcGePoint3dArray endRing;
    startRing.append(s[0]);
    endRing.append(e[0]);
    for (int i = 1; i <= kPrismTurns; ++i) {
        AppendUnlessHeld(endRing, e[i]);
        AppendUnlessHeld(startRing, s[i]);
        shell.AppendFace(MakeFace(s[i - 1], e[i - 1], e[i], s[i]));
    }
    // With a very small radius neighbouring corners fall within the point tolerance and merge. The
    // rings then have fewer than six points, and the indices used below would run past their end.
    if (startRing.length() != kPrismTurns || endRing.length() != kPrismTurns) return 0;
    for (const AcGePoint3dArray* ring : {&startRing, &endRing}) {
        const AcGePoint3dArray& r = *ring;
        // A face has four corners at most, so the hexagon is split along the diagonal from corner
        // 0 to corner 3 into two quads.
        shell.AppendFace(MakeFace(r[0], r[1], r[2], r[3]));
        shell.AppendFace(MakeFace(r[3], r[4], r[5], r[0]));
    }
    return 1;
}

// Takes the box of the same prism corners that BuildPipeFaces uses, so the box encloses exactly
// those faces.
int XBaseShellTool::GetPipeExtents(const TDbPipe* pipe, AcDbExtents& extents) {
    std::vector<AcGePoint3d> s;
    std::vector<AcGePoint3d> e;
    if (!PrismCorners(pipe, s, e)) return 0;
    AcGePoint3dArray corners;
    corners.append(s[0]);
    AppendUnlessHeld(corners, e[0]);
    for (int i = 1; i <= kPrismTurns; ++i) {
        AppendUnlessHeld(corners, e[i]);
        AppendUnlessHeld(corners, s[i]);
    }
    return GetPointsExtents(corners, extents);
}

// Represents equipment by the six faces of the box around its placed block. The box is parallel to
// the world axes, so turned equipment gets a box around its turned shape, not a turned box.
int XBaseShellTool::BuildEquipmentFaces(const TDbEquipment* equipment, TXShell& shell) {
    AcDbBlockReference ref;
    AcDbExtents box;
    // The order matters: the extents are asked for only once the reference has a valid block.
    if (!PlaceEquipment(equipment, ref) || ref.getGeomExtents(box) != Acad::eOk) return 0;
    const AcGePoint3d lo = box.minPoint();
    const AcGePoint3d hi = box.maxPoint();
    const AcGePoint3d t[4] = {{hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}};
    // The bottom corners are the top ones moved by lo.z - hi.z, which is negative: a box from z
    // 200 to z 500 moves them by -300. Corner i of both rings is therefore on the same upright
    // edge.
    AcGePoint3d b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = t[i] + AcGeVector3d(0.0, 0.0, lo.z - hi.z);
    shell.AppendFace(MakeFace(t[0], t[1], t[2], t[3]));
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        shell.AppendFace(MakeFace(t[i], t[j], b[j], b[i]));
    }
    shell.AppendFace(MakeFace(b[0], b[1], b[2], b[3]));
    return 1;
}

int XBaseShellTool::GetEquipmentExtents(const TDbEquipment* equipment, AcDbExtents& extents) {
    AcDbBlockReference ref;
    AcDbExtents box;
    if (!PlaceEquipment(equipment, ref) || ref.getGeomExtents(box) != Acad::eOk) return 0;
    // Written only on success, so a failed call leaves the caller's box alone.
    extents = box;
    return 1;
}

int XBaseShellTool::GetPointsExtents(const AcGePoint3dArray& points, AcDbExtents& extents) {
    if (points.isEmpty()) return 0;
    // Starting from the first point rather than from zero keeps the origin out of the box.
    AcGePoint3d lo = points[0];
    AcGePoint3d hi = points[0];
    for (int i = 1; i < points.length(); ++i) {
        const AcGePoint3d& p = points[i];
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    extents.set(lo, hi);
    return 1;
}

AcDbObjectId XBaseShellTool::GetEquipmentBlockId(const TDbEquipment* equipment) {
    return equipment != nullptr ? equipment->GetBlockId() : AcDbObjectId::kNull;
}

double XBaseShellTool::GetEquipmentRotation(const TDbEquipment* equipment) {
    if (equipment == nullptr) return 0.0;
    const AcGePoint3d direction = equipment->GetDirectionPoint();
    const ads_point origin = {0.0, 0.0, 0.0};
    const ads_point to = {direction.x, direction.y, direction.z};
    // The direction point is seen from the origin, so (0, 1, 0) gives a quarter turn, in radians
    // as setRotation expects.
    return acutAngle(origin, to);
}

// ---- shell factory ----

namespace {

// Meant for a scratch list whose build failed. After MoveFaces the shell owns the faces, and
// deleting them here would free them twice.
void DeleteFaces(const TXShell& scratch) {
    for (int i = 0; i < scratch.GetCount(); ++i)
        delete scratch.GetFace(i);
}

// Moves the scratch list's faces into the shell, in order, each transformed by m when given.
void MoveFaces(const TXShell& scratch, XBaseShell* shell, const AcGeMatrix3d* m) {
    // The scratch list keeps its pointers after the move, but from here on the shell owns the
    // faces.
    shell->ReserveFaces(scratch.GetCount());
    for (int i = 0; i < scratch.GetCount(); ++i) {
        AcDbFace* face = scratch.GetFace(i);
        if (m != nullptr) face->transformBy(*m);
        shell->AppendFace(face);
    }
}

// Ports take the same matrix as the faces in MoveFaces, so both end up in the same space; without
// a matrix the point stays as it is.
AcGePoint3d Placed(const AcGePoint3d& p, const AcGeMatrix3d* m) {
    return m != nullptr ? *m * p : p;
}

// A new shell of the element with the scratch list's faces.
XBaseShell* NewShell(const TXShell& scratch, const AcDbEntity* element, const AcGeMatrix3d* m, int kind) {
    // The caller owns the new shell. The matrix is worked into the faces and not stored in the
    // shell, so it must not be applied to them again.
    auto* shell = new XBaseShell;
    MoveFaces(scratch, shell, m);
    shell->SetKind(kind);
    shell->SetId(element->objectId());
    return shell;
}

int RuntimeOf(const TDbXDataMap* map) {
    // The starting value equals kSubNone, so a map that writes nothing here leaves the shell
    // without a subtype.
    int runtime = -1;
    map->GetAt("Runtime", runtime);
    return runtime;
}

// 2 for a cable-tray service, 4 for a duct service, -1 for any other.
int ServiceKind(const TDbXDataMap* map) {
    CString service;
    map->GetAt("FitSrv", service);
    if (service.CompareNoCase("CabFit") == 0) return XBaseShell::kCableTray;
    if (service.CompareNoCase("HvacFit") == 0) return XBaseShell::kDuct;
    return XBaseShell::kNone;
}

XBaseShell* InterfaceShell(const TDbInterfacesObj* element, const AcGeMatrix3d* m) {
    TXShell scratch;
    // A failed GetShell may have appended some faces already, so these are deleted before giving
    // up. The null lets CreateShell try the other classes.
    if (element->GetShell(scratch) != 1) {
        DeleteFaces(scratch);
        return nullptr;
    }
    // The kind stays unclassified unless one of the casts below recognises the element.
    XBaseShell* shell = NewShell(scratch, element, m, XBaseShell::kNone);
    const TDbXDataMap* map = element->GetXDataMap();
    if (TDbPipeBase::cast(element) != nullptr || TDbFittingBase::cast(element) != nullptr) {
        shell->SetKind(ServiceKind(map));
        shell->SetSubType(RuntimeOf(map));
    } else if (TDbHvacEquipment::cast(element) != nullptr) {
        shell->SetKind(XBaseShell::kDuct);
        shell->SetSubType(RuntimeOf(map));
    }
    // The argument only reserves room and the array starts empty, so appending puts the port of
    // interface i at index i.
    AcGePoint3dArray ports(element->GetInterfaceCount());
    for (int i = 0; i < element->GetInterfaceCount(); ++i) {
        TInterface port;
        port.Reset();
        element->GetInterface(i, port);
        ports.append(Placed(port.GetPosition(), m));
    }
    shell->SetPorts(ports);
    return shell;
}

// A new shell of that kind with the faces build appends for the element; null, with those faces
// deleted, when build does not answer 1.
template <class Element>
XBaseShell* BuiltShell(const Element* element, int (*build)(const Element*, TXShell&), const AcGeMatrix3d* m,
                       int kind) {
    TXShell scratch;
    // BuildPipeFaces, for one, can fail after it has made the side faces, so the scratch list may
    // hold faces even on failure.
    if (build(element, scratch) != 1) {
        DeleteFaces(scratch);
        return nullptr;
    }
    return NewShell(scratch, element, m, kind);
}

XBaseShell* PipeShell(const TDbPipe* pipe, const AcGeMatrix3d* m) {
    XBaseShell* shell = BuiltShell(pipe, &XBaseShellTool::BuildPipeFaces, m, XBaseShell::kWater);
    if (shell == nullptr) return nullptr;
    shell->SetStraightPipe(1);
    AcGePoint3d start;
    AcGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    AcGePoint3dArray ports;
    // The ports are the ends of the pipe's axis, in the order start, end, and not corners of the
    // prism.
    ports.append(Placed(start, m));
    ports.append(Placed(end, m));
    shell->SetPorts(ports);
    return shell;
}

XBaseShell* EquipmentShell(const TDbEquipment* equipment, const AcGeMatrix3d* m) {
    XBaseShell* shell = BuiltShell(equipment, &XBaseShellTool::BuildEquipmentFaces, m, XBaseShell::kWater);
    if (shell == nullptr) return nullptr;
    AcGePoint3dArray ports;
    // Equipment gets a single port at its insertion point.
    ports.append(Placed(equipment->GetInsertPoint(), m));
    shell->SetPorts(ports);
    return shell;
}

// The hole faces of a slab or vertical slab, as the shell's extra faces.
void AddExtraFaces(const XFaceList& list, XBaseShell* shell, const AcGeMatrix3d* m) {
    if (list.isEmpty()) return;
    // The switch must be on before the first add: while it is off AddExtraFace stores nothing, and
    // the face would be left without an owner.
    shell->SetHasExtraFaces(1);
    for (int i = 0; i < list.length(); ++i) {
        if (m != nullptr) list[i]->transformBy(*m);
        shell->AddExtraFace(list[i]);
    }
}

// Classifies an opening that gets a shell of its own; AddWallSubShells decides for a wall's nested
// openings from the kind alone.
int OpeningSubType(const TDbOpening* opening) {
    const int kind = GetOpeningKind(opening);
    const bool holeLike = kind == 2 || (kind == 1 && GetFirstWord(opening) == 0);
    return holeLike ? XBaseShell::kSubHoleOpening : XBaseShell::kSubOtherOpening;
}

// The sub-shells of a wall's openings, corner windows and patches; ids that do not open are passed
// over.
void AddWallSubShells(const TDbWall* wall, XBaseShell* shell, const AcGeMatrix3d* m) {
    const TDPtrList<AcDbSoftPointerId>& openings = wall->GetOpeningIdList();
    const TDPtrList<AcDbSoftPointerId>& patches = wall->GetPatchIdList();
    // A plain wall keeps the subtype kSubNone and its sub-shell lists stay switched off.
    if (openings.Length() == 0 && patches.Length() == 0) return;
    // Must come before the loops, because AddSubShell does nothing for a wall whose sub-shells are
    // off. The switch and the subtype stay set even if none of the ids opens.
    shell->SetHasSubShells(1);
    shell->SetSubType(XBaseShell::kSubWallWithOpenings);
    for (int i = 0; i < openings.Length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, *openings[i], AcDb::kForRead) != Acad::eOk) continue;
        if (const TDbOpening* opening = TDbOpening::cast(entity)) {
            const int subtype =
                GetOpeningKind(opening) == 2 ? XBaseShell::kSubHoleOpening : XBaseShell::kSubOtherOpening;
            XBaseShellTool::AddSubShell(entity, shell, m, subtype);
        } else if (const TDbCornerWin* window = TDbCornerWin::cast(entity)) {
            const int subtype = IsCornerWinHoleLike(window) ? XBaseShell::kSubHoleOpening : XBaseShell::kSubCornerWindow;
            XBaseShellTool::AddSubShell(entity, shell, m, subtype);
        }
        // Closed for every entity that opened, including one of another class that gave no
        // sub-shell. The sub-shell has its own faces and does not need the entity afterwards.
        entity->close();
    }
    for (int i = 0; i < patches.Length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, *patches[i], AcDb::kForRead) != Acad::eOk) continue;
        if (TDbWallPatch::cast(entity) != nullptr)
            XBaseShellTool::AddSubShell(entity, shell, m, XBaseShell::kSubWallPatch);
        entity->close();
    }
}

// Last step of CreateShell: an element that no building class recognises ends here with null.
// Otherwise the shell gets its own faces first, then the hole faces of slabs, the subtype, and the
// nested shells of walls.
XBaseShell* BuildingShell(AcDbEntity* element, const AcGeMatrix3d* m) {
    TXShell scratch;
    if (XBaseShellTool::BuildBuildingFaces(element, scratch) == 0) {
        DeleteFaces(scratch);
        return nullptr;
    }
    XBaseShell* shell = NewShell(scratch, element, m, XBaseShell::kBuilding);
    XFaceList extra;
    if (const TDbSlab* slab = TDbSlab::cast(element)) {
        XBaseShellTool::BuildSlabFaces(slab, extra);
        AddExtraFaces(extra, shell, m);
    }
    if (const TDbVertSlab* slab = TDbVertSlab::cast(element)) {
        XBaseShellTool::BuildVertSlabFaces(slab, extra);
        AddExtraFaces(extra, shell, m);
    }
    // A corner window that is not hole-like keeps kSubNone here, while as part of a wall it is
    // given kSubCornerWindow.
    if (const TDbCornerWin* window = TDbCornerWin::cast(element))
        if (IsCornerWinHoleLike(window)) shell->SetSubType(XBaseShell::kSubHoleOpening);
    if (const TDbOpening* opening = TDbOpening::cast(element)) shell->SetSubType(OpeningSubType(opening));
    if (const TDbWall* wall = TDbWall::cast(element)) AddWallSubShells(wall, shell, m);
    return shell;
}

} // namespace

// Opens the element for reading, builds its shell and closes it again. Null means that it did not
// open or that no shell could be made; a shell that is returned belongs to the caller.
XBaseShell* XBaseShellTool::CreateShellById(const AcDbObjectId& id, const AcGeMatrix3d* m) {
    AcDbEntity* element = nullptr;
    if (acdbOpenAcDbEntity(element, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    XBaseShell* shell = CreateShell(element, m);
    // Closed only now, because the builders read from the element until the shell is complete.
    element->close();
    return shell;
}

// The first step that yields a shell wins. A later one also runs when an earlier class matched but
// its faces could not be built. The caller owns the result, which is null when every step fails.
XBaseShell* XBaseShellTool::CreateShell(AcDbEntity* element, const AcGeMatrix3d* m) {
    if (element == nullptr) return nullptr;
    XBaseShell* shell = nullptr;
    if (const TDbInterfacesObj* object = TDbInterfacesObj::cast(element)) shell = InterfaceShell(object, m);
    if (shell == nullptr)
        if (const TDbPipe* pipe = TDbPipe::cast(element)) shell = PipeShell(pipe, m);
    if (shell == nullptr)
        if (const TDbEquipment* equipment = TDbEquipment::cast(element)) shell = EquipmentShell(equipment, m);
    if (shell == nullptr) shell = BuildingShell(element, m);
    return shell;
}

// Builds a shell for an opening, corner window or patch and gives it to the wall's shell, which
// owns it from then on. Openings flagged as skipped make no faces and so add nothing.
void XBaseShellTool::AddSubShell(AcDbEntity* sub, XBaseShell* wall, const AcGeMatrix3d* m, int subtype) {
    // Tested before anything is built: a wall with its sub-shells switched off would not store the
    // new shell, and nobody would own it.
    if (sub == nullptr || wall == nullptr || wall->HasSubShells() == 0) return;
    TXShell scratch;
    if (BuildBuildingFaces(sub, scratch) == 0) {
        DeleteFaces(scratch);
        return;
    }
    XBaseShell* shell = NewShell(scratch, sub, m, XBaseShell::kBuilding);
    shell->SetSubType(subtype);
    // Hole-like parts go into a list of their own, while other openings, corner windows and
    // patches share the second one.
    if (subtype == XBaseShell::kSubHoleOpening)
        wall->AddHoleSubShell(shell);
    else
        wall->AddSubShell(shell);
}
