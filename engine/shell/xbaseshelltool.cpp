#include "xbaseshelltool.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "db/dbarc.h"
#include "db/dbblockref.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "ed/adstrans.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_pipemodel/txshell.h"
#include "kiv_watermodel/tdbequipment.h"
#include "kiv_watermodel/tdbpipe.h"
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

// ---- pipework shells ----

namespace {

// The prism of a pipe: 60-degree turns, 6 of them.
constexpr double kPrismStep = M_PI / 3.0;
const int kPrismTurns = static_cast<int>(2.0 * M_PI / kPrismStep);

// The corners of a pipe's prism: s[0], e[0] before the first turn, then s[i], e[i] after turn i;
// the last turn comes back to the first corners themselves. False when there is no prism to build.
bool PrismCorners(const TDbPipe* pipe, std::vector<AcGePoint3d>& s, std::vector<AcGePoint3d>& e) {
    if (pipe == nullptr) return false;
    AcGePoint3d start;
    AcGePoint3d end;
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
    const double radius = 0.5 * (GetPipeDiameter(pipe) + 2.0 * GetInsulateThick(pipe));
    if (!IsFinite(start) || !IsFinite(end) || !std::isfinite(radius)) return false;
    if (start.isEqualTo(end)) return false; // no axis, no perpendicular
    AcGeVector3d axis = end - start;
    AcGeVector3d v = axis.perpVector() * -1.0;
    axis.normalize();
    v.rotateBy(kPrismStep, axis);
    s.assign(1, start + v * radius);
    e.assign(1, end + v * radius);
    for (int i = 1; i < kPrismTurns; ++i) {
        v.rotateBy(kPrismStep, axis);
        s.push_back(start + v * radius);
        e.push_back(end + v * radius);
    }
    s.push_back(s.front());
    e.push_back(e.front());
    return true;
}

void AppendUnlessHeld(AcGePoint3dArray& ring, const AcGePoint3d& p) {
    for (int i = 0; i < ring.length(); ++i)
        if (ring[i].isEqualTo(p)) return;
    ring.append(p);
}

// The block reference that places the equipment's block; false when there is no valid block.
bool PlaceEquipment(const TDbEquipment* equipment, AcDbBlockReference& ref) {
    if (equipment == nullptr) return false;
    const AcDbObjectId block = XBaseShellTool::GetEquipmentBlockId(equipment);
    if (!block.isValid()) return false;
    ref.setBlockTableRecord(block);
    ref.setPosition(equipment->GetInsertPoint());
    ref.setRotation(XBaseShellTool::GetEquipmentRotation(equipment));
    ref.setScaleFactors(equipment->GetInsertScale());
    return true;
}

} // namespace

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
    if (startRing.length() != kPrismTurns || endRing.length() != kPrismTurns) return 0;
    for (const AcGePoint3dArray* ring : {&startRing, &endRing}) {
        const AcGePoint3dArray& r = *ring;
        shell.AppendFace(MakeFace(r[0], r[1], r[2], r[3]));
        shell.AppendFace(MakeFace(r[3], r[4], r[5], r[0]));
    }
    return 1;
}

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

int XBaseShellTool::BuildEquipmentFaces(const TDbEquipment* equipment, TXShell& shell) {
    AcDbBlockReference ref;
    AcDbExtents box;
    if (!PlaceEquipment(equipment, ref) || ref.getGeomExtents(box) != Acad::eOk) return 0;
    const AcGePoint3d lo = box.minPoint();
    const AcGePoint3d hi = box.maxPoint();
    const AcGePoint3d t[4] = {{hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}};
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
    extents = box;
    return 1;
}

int XBaseShellTool::GetPointsExtents(const AcGePoint3dArray& points, AcDbExtents& extents) {
    if (points.isEmpty()) return 0;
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
    return acutAngle(origin, to);
}
