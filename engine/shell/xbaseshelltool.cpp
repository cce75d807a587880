#include "xbaseshelltool.h"

#include <cmath>
#include <new>

#include "db/dbarc.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "kiv_core/qzgepoly2d.h"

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

void XBaseShellTool::AppendFace(XFaceList& list, const AcGePoint3d& p0, const AcGePoint3d& p1,
                                const AcGePoint3d& p2, const AcGePoint3d& p3) {
    if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3))
        return;
    if (AcDbFace* face = MakeFace(p0, p1, p2, p3))
        list.append(face);
}

void XBaseShellTool::AppendSideFace(XFaceList& list, const AcGePoint3d& a, const AcGePoint3d& b,
                                    double bottom, double top) {
    if (SamePlanPoint(a, b))
        return;
    AppendFace(list, AtHeight(a, bottom), AtHeight(b, bottom), AtHeight(b, top), AtHeight(a, top));
}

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
