#include "xbaseshelltool.h"

#include <cmath>
#include <cstring>
#include <new>

#include "db/dbarc.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "inc/geo/tdptrlist.h"
#include "kiv_core/kivprivate.h"
#include "kiv_core/qzge3dface.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbwall.h"
#include "xcoordhelpers.h"
#include "xelementreaders.h"

namespace {

bool IsFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

AcGePoint3d AtHeight(const AcGePoint3d& p, double z) {
    return AcGePoint3d(p.x, p.y, z);
}

// Two points that a side face would join with no width.
bool SamePlanPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AtHeight(a, 0.0).isEqualTo(AtHeight(b, 0.0));
}

const double kPi = 3.14159265358979323846;

const char kStripWindow[] = "带形窗";
const char kCornerWindow[] = "转角窗";

} // namespace

AcDbFace* XBaseShellTool::MakeFace(const AcGePoint3d& p0, const AcGePoint3d& p1,
                                   const AcGePoint3d& p2, const AcGePoint3d& p3) {
    AcDbFace* face = new (std::nothrow) AcDbFace;
    if (!face)
        return nullptr;
    face->setVertexAt(0, p0);
    face->setVertexAt(1, p1);
    face->setVertexAt(2, p2);
    face->setVertexAt(3, p3);
    return face;
}

namespace {

void AppendFace(XFaceList& list, const AcGePoint3d& p0, const AcGePoint3d& p1,
                                const AcGePoint3d& p2, const AcGePoint3d& p3) {
    if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3))
        return;
    if (AcDbFace* face = XBaseShellTool::MakeFace(p0, p1, p2, p3))
        list.append(face);
}

void AppendSideFace(XFaceList& list, const AcGePoint3d& a, const AcGePoint3d& b,
                                    double bottom, double top) {
    if (SamePlanPoint(a, b))
        return;
    AppendFace(list, AtHeight(a, bottom), AtHeight(b, bottom), AtHeight(b, top), AtHeight(a, top));
}

void AppendMovedFace(XFaceList& list, const AcGePoint3d (&vertices)[4], const AcGeVector3d& v) {
    AppendFace(list, vertices[0] + v, vertices[1] + v, vertices[2] + v, vertices[3] + v);
}

} // namespace

void XBaseShellTool::ExtrudeOutline(const QZGePoly2D& polygon, XFaceList& list, const double& elevation,
                                    const double& height) {
    AcDbCurve* curve = polygon.AsAcDbCurve();
    if (!curve)
        return;
    AcDbVoidPtrArray parts(0, 8);
    curve->explode(parts);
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
        delete part;
    }
    delete curve;
}

void XBaseShellTool::ExtrudeArc(const AcDbArc* arc, XFaceList& list, const double& elevation,
                                const double& height) {
    if (!arc)
        return;
    double start = 0.0, end = 0.0;
    if (arc->getStartParam(start) != Acad::eOk || arc->getEndParam(end) != Acad::eOk)
        return;
    const double step = (end - start) / 8.0;
    const double top = elevation + height;
    for (int i = 0; i < 8; ++i) {
        AcGePoint3d a, b;
        if (arc->getPointAtParam(start + i * step, a) != Acad::eOk ||
            arc->getPointAtParam(i == 7 ? end : start + (i + 1) * step, b) != Acad::eOk)
            continue;
        AppendSideFace(list, a, b, elevation, top);
    }
}

void XBaseShellTool::CopyFace(const AcDbFace* face, XFaceList& list) {
    if (!face)
        return;
    AcGePoint3d q0, q1, q2, q3;
    face->getVertexAt(0, q0);
    face->getVertexAt(1, q1);
    face->getVertexAt(2, q2);
    if (face->getVertexAt(3, q3) != Acad::eOk)
        q3 = q0;
    AppendFace(list, q0, q1, q2, q3);
}

void XBaseShellTool::BoxSideFaces(const AcDbExtents& box, XFaceList& list) {
    if (box.isEmpty())
        return;
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const AcGePoint3d ring[4] = {AcGePoint3d(lo.x, lo.y, lo.z), AcGePoint3d(hi.x, lo.y, lo.z),
                                 AcGePoint3d(hi.x, hi.y, lo.z), AcGePoint3d(lo.x, hi.y, lo.z)};
    for (int i = 0; i < 4; ++i)
        AppendFace(list, ring[i], ring[(i + 1) % 4], AtHeight(ring[(i + 1) % 4], hi.z),
                   AtHeight(ring[i], hi.z));
}

void XBaseShellTool::GetWallSideOffsets(const AcDbObjectId& wallId, AcGeVector3d& va, AcGeVector3d& vb) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, wallId, AcDb::kForRead) != Acad::eOk)
        return;
    AcGePoint3d s, e;
    double w = 0.0;
    if (const TDbWall* wall = TDbWall::cast(entity)) {
        wall->getStartPoint(s);
        e = wall->GetEndPoint().AsPoint();
        w = (wall->GetWidth(2) + wall->GetWidth(3)) / 2.0;
    }
    entity->close();
    const AcGeVector3d d = (s - e).normal();
    va = AcGeVector3d(d).rotateBy(kPi / 2, AcGeVector3d::kZAxis) * w;
    vb = AcGeVector3d(d).rotateBy(3 * kPi / 2, AcGeVector3d::kZAxis) * w;
}

namespace {

int BuildOpeningFacesOf(const TDbOpening* opening, XFaceList& list, int force) {
    if (!force && (opening->GetStateWord() & TDbOpening::kSkipped))
        return 0;
    QZGePoly2D outline;
    opening->GetOutline(outline);
    TDPtrList<QZGePoly2D> holes(0);
    TDPtrList<QZGe3DFace> triangles(1);
    KivPrivate::AsTriangleFaces(outline, holes, triangles);
    AcGeVector3d va, vb;
    XBaseShellTool::GetWallSideOffsets(GetOpeningWallId(opening), va, vb);
    for (int i = 0; i < triangles.Length(); ++i) {
        const QZGe3DFace* triangle = triangles[i];
        if (!triangle)
            continue;
        AcGePoint3d g[4];
        for (int k = 0; k < 4; ++k)
            g[k] = triangle->GetVertex(k).AsPoint();
        AppendMovedFace(list, g, va);
        AppendMovedFace(list, g, vb);
    }
    return 1;
}

void BuildCornerWinFaces(const TDbCornerWin* window, XFaceList& list) {
    const double e = GetCornerWinElevation(window), h = GetCornerWinHeight(window);
    QZGePoly2D first, second, third, fourth;
    window->GetOutlines(first, second, third, fourth);
    const int before = list.length();
    XBaseShellTool::ExtrudeOutline(first, list, e, h);
    if (std::strcmp(window->GetWinType(), kStripWindow) == 0) {
        // The two end faces of the strip stand in the two walls: each is laid on both faces of
        // its wall instead. One pair of offsets serves both walls, so a second wall that does not
        // open keeps the first wall's.
        AcDbFace* last = nullptr;
        AcDbFace* nextToLast = nullptr;
        if (list.length() > before) {
            last = list.last();
            list.removeLast();
        }
        if (list.length() > before) {
            nextToLast = list.last();
            list.removeLast();
        }
        AcGeVector3d va, vb;
        const struct {
            AcDbFace* face;
            AcDbObjectId wallId;
        } ends[2] = {{nextToLast, GetCornerWinWallId1(window)}, {last, GetCornerWinWallId2(window)}};
        for (const auto& end : ends) {
            if (!end.face)
                continue;
            XBaseShellTool::GetWallSideOffsets(end.wallId, va, vb);
            AcGePoint3d r[4];
            for (Adesk::UInt16 k = 0; k < 4; ++k)
                end.face->getVertexAt(k, r[k]);
            AppendMovedFace(list, r, va);
            AppendMovedFace(list, r, vb);
            delete end.face;
        }
    } else if (std::strcmp(window->GetWinType(), kCornerWindow) == 0) {
        XBaseShellTool::ExtrudeOutline(fourth, list, e, h);
    }
}

} // namespace

int XBaseShellTool::BuildOpeningFaces(AcDbEntity* element, XFaceList& list, int force) {
    if (const TDbOpening* opening = TDbOpening::cast(element))
        return BuildOpeningFacesOf(opening, list, force);
    if (const TDbCornerWin* window = TDbCornerWin::cast(element)) {
        BuildCornerWinFaces(window, list);
        return 1;
    }
    return 0;
}

