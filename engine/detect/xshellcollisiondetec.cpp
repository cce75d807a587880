#include "xshellcollisiondetec.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "xbaseshell.h"
#include "xcollisionrules.h"
#include "xsoftcollisiondetec.h"

namespace {

// Box gap of the hard chain: each box grows by half of it on every side.
constexpr double kHardBoxGap = 0.1;

// The order of the two shells does not matter. Both pointers are dereferenced, so callers check
// for null first.
bool IsRunWithAirOutlet(const XBaseShell* a, const XBaseShell* b) {
    const int sa = a->GetSubType(), sb = b->GetSubType();
    return (sa == XBaseShell::kSubRun && sb == XBaseShell::kSubAirOutlet) ||
           (sa == XBaseShell::kSubAirOutlet && sb == XBaseShell::kSubRun);
}

// The boxes of the two faces lie so far apart that their bounded planes cannot meet: the
// distance shortcut of the clearance tests, asked for a gap of 1e-11 of the largest coordinate or
// extent (which it widens by 1e-6 more), where the intersection allows as slack the equal-point
// tolerance, 1e-12 of the largest length (at most twice the largest coordinate plus the extent) and
// 1e-14 of the largest coordinate (taken only while the tolerance is far below that).
bool BoundedPlanesApart(const XFaceGeometry& ga, const XFaceGeometry& gb) {
    if (!(AcGeContext::gTol.equalPoint() <= 1e-8)) return false;
    double magnitude = 0.0;
    for (const XFaceGeometry* g : {&ga, &gb})
        for (int axis = 0; axis < 3; ++axis)
            magnitude = std::max(
                {magnitude, std::fabs(g->lo[axis]), std::fabs(g->hi[axis]), g->hi[axis] - g->lo[axis]});
    const double limit = 1e-11 * magnitude;
    return std::isfinite(limit) && FacesTooFarApart(ga, gb, limit, XFaceReach::kMeet);
}

bool IsWallOrHoleOpening(const XBaseShell* shell) {
    const int subtype = shell->GetSubType();
    return subtype == XBaseShell::kSubHoleOpening || subtype == XBaseShell::kSubWallWithOpenings;
}

// Each of p1 and p2 lies in one of the faces faceAt(0) .. faceAt(count - 1), edges counting; the
// scan ends once both are found.
template <class FaceAt>
int ArePointsInFaces(const XCollisionRules& rules, int count, FaceAt faceAt, const AcGePoint3d& p1,
                     const AcGePoint3d& p2) {
    // The flags are kept apart because the points may be found in different faces: p1 in face 0
    // and p2 in face 3 still give 1. A count of 0 gives 0.
    bool in1 = false, in2 = false;
    for (int i = 0; i < count && !(in1 && in2); ++i) {
        AcDbFace* face = faceAt(i);
        if (!in1) in1 = rules.IsPointInFace(p1, face, 1) != 0;
        if (!in2) in2 = rules.IsPointInFace(p2, face, 1) != 0;
    }
    return in1 && in2 ? 1 : 0;
}

// A corner window or patch of a wall: the segment must lie in the plane of some of its faces, each
// projected end strictly inside one of the faces it is parallel to.
int IsSegmentOnPatch(const XCollisionRules& rules, XBaseShell* patch, const AcGePoint3d& p1,
                     const AcGePoint3d& p2) {
    const AcGeLine3d segmentLine(p1, p2);
    // The segment is a crossing computed from faces: its direction carries the rounding of its ends.
    const AcGePoint3d ends[2] = {p1, p2};
    const AcGeTol tol = ComputedPointTol(ends, 2, p1.distanceTo(p2));
    bool in1 = false, in2 = false;
    for (int i = 0; i < patch->GetFaceCount(); ++i) {
        AcDbFace* face = patch->GetFace(i);
        AcGeBoundedPlane bounded;
        // A segment that pierces the patch at an angle is parallel to none of the faces it passes
        // through, so those faces cannot accept it.
        if (!rules.GetFaceBoundedPlane(face, bounded) || !bounded.isParallelTo(segmentLine, tol)) continue;
        // Distance from the face plays no part, since each end is projected onto its plane first.
        // The final 0 leaves out the edges, which the other surface tests count with 1.
        if (!in1) in1 = rules.IsPointInFace(rules.ProjectPointToFacePlane(p1, face), face, 0) != 0;
        if (!in2) in2 = rules.IsPointInFace(rules.ProjectPointToFacePlane(p2, face), face, 0) != 0;
        if (in1 && in2) return 1;
    }
    return 0;
}

int IsSegmentInHole(const XCollisionRules& rules, XBaseShell* hole, const AcGePoint3d& p1,
                    const AcGePoint3d& p2, XFaceGeometryCache* cache) {
    if (cache == nullptr || hole == nullptr) return AreSegmentEndsInSubShell(hole, p1, p2);
    return cache->PointFacesOf(hole).ContainBoth(rules, p1, p2);
}

int IsSegmentInWallOpening(const XCollisionRules& rules, XBaseShell* wall, const AcGePoint3d& p1,
                           const AcGePoint3d& p2, XFaceGeometryCache* cache) {
    for (int i = 0; i < wall->GetHoleSubShellCount(); ++i)
        if (IsSegmentInHole(rules, wall->GetHoleSubShell(i), p1, p2, cache)) return 1;
    for (int i = 0; i < wall->GetSubShellCount(); ++i) {
        XBaseShell* sub = wall->GetSubShell(i);
        if (sub == nullptr) continue;
        const int subtype = sub->GetSubType();
        if (subtype == XBaseShell::kSubCornerWindow || subtype == XBaseShell::kSubWallPatch) {
            if (IsSegmentOnPatch(rules, sub, p1, p2)) return 1;
        } else if (IsSegmentOnFacePlane(sub, p1, p2)) {
            return 1;
        }
    }
    return 0;
}

// Both ends in the extra faces of a slab (edges counting), without projection.
int IsSegmentInSlabHole(const XCollisionRules& rules, XBaseShell* slab, const AcGePoint3d& p1,
                        const AcGePoint3d& p2) {
    return ArePointsInFaces(
        rules, slab->GetExtraFaceCount(), [slab](int i) { return slab->GetExtraFace(i); }, p1, p2);
}

} // namespace

// A failed allocation leaves a null member instead of throwing, which is why the methods test
// these pointers and answer 0 without them.
XShellCollisionDetec::XShellCollisionDetec()
    : m_soft(new (std::nothrow) XSoftCollisionDetec), m_rules(new (std::nothrow) XCollisionRules) {}

// The soft tester goes before the rules object, as its owner deletes them.
XShellCollisionDetec::~XShellCollisionDetec() {
    m_soft.reset();
    m_rules.reset();
}

void XShellCollisionDetec::UseSettings(const XCheckSettings& settings) {
    m_hasSettings = true;
    m_settings = settings;
    if (m_soft != nullptr) m_soft->UseSettings(settings);
}

void XShellCollisionDetec::KeepFaceGeometry() {
    if (m_cache == nullptr) m_cache.reset(new (std::nothrow) XFaceGeometryCache);
    if (m_soft != nullptr) m_soft->UseFaceGeometryCache(m_cache.get());
}

void XShellCollisionDetec::ForgetShell(const XBaseShell* shell) {
    if (m_cache != nullptr && shell != nullptr) m_cache->Forget(shell);
}

int XShellCollisionDetec::Detect(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr) return 0;
    if (IsRunWithAirOutlet(a, b)) return HardDetect(a, b, pt);
    if (a->GetKind() == XBaseShell::kBuilding && b->GetKind() == XBaseShell::kBuilding) return 0;
    if (m_rules == nullptr) return 0;
    const int useRule = m_hasSettings ? m_settings.IsUseCollisionRule() : m_rules->IsUseCollisionRule();
    return useRule == 0 ? HardDetect(a, b, pt) : SoftDetect(a, b, pt);
}

// The pointers are tested again because this can be called without Detect. Only the last step
// receives pt, so a pair rejected earlier leaves it untouched.
int XShellCollisionDetec::HardDetect(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    if (ShellsConnected(a, b)) return 0;
    if (!BoxesClash(a, b)) return 0;
    if (!m_rules->CheckPerpendicularRuns(a, b)) return 0;
    return FindFaceCrossing(a, b, pt);
}

int XShellCollisionDetec::SoftDetect(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_soft == nullptr || m_rules == nullptr) return 0;
    // Must precede the box and face steps: it sets the kinds and clearance they work with, and
    // without it the pair would be judged by the values of an earlier pair.
    m_soft->SetKinds(a->GetKind(), b->GetKind());
    if (m_soft->ShellsConnected(a, b)) return 0;
    if (!m_soft->BoxesClash(a, b)) return 0;
    if (!m_rules->CheckPerpendicularRuns(a, b)) return 0;
    return m_soft->FindCollisionPoint(a, b, pt);
}

int XShellCollisionDetec::ShellsConnected(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    // Answering 0 before the ports are looked at lets HardDetect go on to the boxes and faces of
    // such a pair. The soft tester's version has no such exception.
    if (IsRunWithAirOutlet(a, b)) return 0;
    return m_rules->ShellsConnected(a, b);
}

int XShellCollisionDetec::BoxesClash(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    // With the gap of 0.1, boxes 0.08 apart on an axis overlap there by 0.02 once grown, while
    // boxes 0.12 apart stay 0.02 apart.
    return m_rules->BoxesClash(a, b, kHardBoxGap);
}

int XShellCollisionDetec::FindFaceCrossing(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    const int bothService =
        m_rules->IsServiceKind(a->GetKind()) && m_rules->IsServiceKind(b->GetKind()) ? 1 : 0;
    XBaseShell* host = GetCrossingHost(a, b);
    const std::vector<XFaceGeometry>& facesA = FaceGeometriesOf(a, m_cache.get(), m_geometryA);
    const std::vector<XFaceGeometry>& facesB = FaceGeometriesOf(b, m_cache.get(), m_geometryB);
    AcGeLineSeg3d segment;
    for (const XFaceGeometry& ga : facesA)
        for (const XFaceGeometry& gb : facesB) {
            if (!FacesCross(ga, gb, pt, bothService, &segment)) continue;
            // A crossing in a hole or opening of the host is allowed; the scan goes on.
            if (host == nullptr ||
                !IsSegmentOnShellSurface(host, segment.startPoint(), segment.endPoint(), m_cache.get()))
                return 1;
        }
    return 0;
}

int XShellCollisionDetec::FacesCross(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, int bothService,
                                     AcGeLineSeg3d* seg) const {
    return FacesCross(XFaceGeometry(fa), XFaceGeometry(fb), pt, bothService, seg);
}

int XShellCollisionDetec::FacesCross(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt,
                                     int bothService, AcGeLineSeg3d* seg) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    if (m_shortcuts && BoundedPlanesApart(ga, gb)) return 0;
    AcGeLineSeg3d common;
    if (!ga.Bounded().intersectWith(gb.Bounded(), common)) return 0;
    const AcGePoint3d s = common.startPoint(), e = common.endPoint();
    // The point tests on the vertices and areas the geometry holds (IsPointInFace reads the same
    // from the face).
    const XCollisionRules& rules = *m_rules;
    const auto inFace = [&rules](const AcGePoint3d& p, const XFaceGeometry& g, int edgesCount) {
        return rules.IsPointInFaceVertices(p, g.ring, g.area, edgesCount) != 0;
    };
    if (bothService) {
        // IsLineInsideFace: both ends in the face, edges counting, and the midpoint strictly inside.
        const AcGePoint3d mid = MidpointOf(s, e);
        if (!inFace(s, ga, 1) || !inFace(e, ga, 1) || !inFace(mid, ga, 0)) return 0;
        if (!inFace(s, gb, 1) || !inFace(e, gb, 1) || !inFace(mid, gb, 0)) return 0;
    } else {
        if (!inFace(s, ga, 1) || !inFace(e, ga, 1) || !inFace(s, gb, 1) || !inFace(e, gb, 1)) return 0;
    }
    if (seg != nullptr) *seg = common;
    if (pt != nullptr) *pt = Midpoint(s, e);
    return 1;
}

AcGePoint3d XShellCollisionDetec::Midpoint(const AcGePoint3d& p1, const AcGePoint3d& p2) const {
    return MidpointOf(p1, p2);
}

// ---- shell-surface tests ----

XBaseShell* GetCrossingHost(XBaseShell* a, XBaseShell* b) {
    // Openings on either side go before extra faces on either side: if a has extra faces and b is
    // a wall with openings, b is the host.
    if (a != nullptr && IsWallOrHoleOpening(a)) return a;
    if (b != nullptr && IsWallOrHoleOpening(b)) return b;
    if (a != nullptr && a->HasExtraFaces()) return a;
    if (b != nullptr && b->HasExtraFaces()) return b;
    return nullptr;
}

int IsSegmentOnShellSurface(XBaseShell* host, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    return IsSegmentOnShellSurface(host, p1, p2, nullptr);
}

int IsSegmentOnShellSurface(XBaseShell* host, const AcGePoint3d& p1, const AcGePoint3d& p2,
                            XFaceGeometryCache* cache) {
    if (host == nullptr) return 0;
    const XCollisionRules rules;
    if (host->GetSubType() == XBaseShell::kSubWallWithOpenings)
        return IsSegmentInWallOpening(rules, host, p1, p2, cache);
    if (host->GetSubType() == XBaseShell::kSubHoleOpening) return IsSegmentOnFacePlane(host, p1, p2);
    if (host->HasExtraFaces()) return IsSegmentInSlabHole(rules, host, p1, p2);
    return 0;
}

int AreSegmentEndsInSubShell(XBaseShell* sub, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    if (sub == nullptr) return 0;
    const XCollisionRules rules;
    return ArePointsInFaces(
        rules, sub->GetFaceCount(), [sub](int i) { return sub->GetFace(i); }, p1, p2);
}

int IsSegmentOnFacePlane(XBaseShell* shell, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    // Face 0 supplies the plane for the projection, so nothing can be tested without it.
    if (shell == nullptr || shell->GetFace(0) == nullptr) return 0;
    const XCollisionRules rules;
    AcGePlane plane;
    rules.GetFacePlane(shell->GetFace(0), plane);
    // The ends are moved once and then tested against every face: with face 0 in the plane z = 0,
    // an end at (1,1,5) is tested as (1,1,0).
    const AcGePoint3d q1 = plane.closestPointTo(p1), q2 = plane.closestPointTo(p2);
    return ArePointsInFaces(
        rules, shell->GetFaceCount(), [shell](int i) { return shell->GetFace(i); }, q1, q2);
}

int IsPointInFaces(const std::vector<AcDbFace*>& faces, const AcGePoint3d& p, bool onPlane) {
    if (faces.empty()) return 0;
    const XCollisionRules rules;
    // One projection serves the whole list, so unless onPlane is set the faces should share the
    // plane of faces[0]. The check for an empty list above keeps this read valid.
    const AcGePoint3d q = onPlane ? p : rules.ProjectPointToFacePlane(p, faces[0]);
    for (AcDbFace* face : faces)
        if (rules.IsPointInFace(q, face, 1)) return 1;
    return 0;
}
