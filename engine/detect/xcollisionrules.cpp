#include "xcollisionrules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "xbaseshell.h"
#include "xchecksettings.h"
#include "xcollidedtookit.h"
#include "xfacegeometry.h"

namespace {

// Clearance of pairs without a setting, and the zoning margin with clearance checking off.
constexpr double kMinClearance = 0.1;
// Area tolerance of the point-in-face test, and the distance within which a point lies on an edge.
constexpr double kAreaTol = 0.001;
constexpr double kEdgeTol = 0.001;
// Distance below which two line ends count as one shared end.
constexpr double kSharedEndTol = 0.1;
// Distance below which two ports coincide.
constexpr double kPortTol = 1.0;
// Distance from an end point to a curve within which two parallel curves overlap.
constexpr double kCurveOverlapTol = 0.001;
// Distance below which a line's start lies on another line.
constexpr double kCollinearTol = 0.1;

// Half the root of a squared length: half the vector's length() (which is the root of its
// lengthSqrd()), worked out here instead of through the platform's call.
double HalfRootOf(double lengthSqrd) {
    return 0.5 * std::sqrt(lengthSqrd);
}

// a.distanceTo(b) < tol, tol > 0: the squared distance rules out points clearly apart without
// the root, and the root (distanceTo's own) decides the rest.
bool CloserThan(const AcGePoint3d& a, const AcGePoint3d& b, double tol) {
    const double squared = (a - b).lengthSqrd();
    const double beyond = tol * (1.0 + 1e-9);
    if (squared > beyond * beyond) return false;
    return std::sqrt(squared) < tol;
}

void GetVertices(const AcDbFace* face, AcGePoint3d v[4]) {
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->getVertexAt(i, v[i]);
}

// Port 0 - port 1 of a shell with exactly two ports.
bool GetRunDirection(const XBaseShell* shell, AcGeVector3d& dir) {
    const AcGePoint3dArray& ports = shell->PortsRef();
    if (ports.length() != 2) return false;
    dir = ports[0] - ports[1];
    return true;
}

// The grown block of a shell's world box (AcGeBoundBlock3d at the minimum less half the gap, with
// the edges GetExtentsAxes gives), as its two corners, worked out the way the block works them out
// (per axis the base plus the edge along it, the size plus the gap, on the side the edge points
// to; the other edges add zeros) without going through its object: a pair loop asks for it twice
// per pair. False for an empty box and wherever the block would hold a number that is not finite
// (such a block meets nothing).
bool GrowAxis(double mn, double mx, double gap, double half, double& lo, double& hi) {
    const double edge = mx - mn + gap;
    if (!std::isfinite(edge)) return false;
    const double base = mn - half;
    lo = edge < 0.0 ? base + edge : base + 0.0;
    hi = edge < 0.0 ? base + 0.0 : base + edge;
    return std::isfinite(lo) && std::isfinite(hi);
}

bool GetGrownBox(const AcDbExtents& box, double gap, double lo[3], double hi[3]) {
    const AcGePoint3d mn = box.minPoint();
    const AcGePoint3d mx = box.maxPoint();
    // AcDbExtents::isEmpty on the corners at hand.
    if (!(mn.x <= mx.x && mn.y <= mx.y && mn.z <= mx.z)) return false;
    const double half = gap / 2.0;
    // Every edge must be finite before any corner counts: a block with one edge that is not
    // finite is wholly invalid.
    if (!std::isfinite(mx.x - mn.x + gap) || !std::isfinite(mx.y - mn.y + gap) ||
        !std::isfinite(mx.z - mn.z + gap))
        return false;
    return GrowAxis(mn.x, mx.x, gap, half, lo[0], hi[0]) && GrowAxis(mn.y, mx.y, gap, half, lo[1], hi[1]) &&
           GrowAxis(mn.z, mx.z, gap, half, lo[2], hi[2]);
}

// ParallelSegmentsOverlap of two lines with the tolerance of its direction tests: the global one
// for lines the drawing gives, that of computed points for chords.
int SegmentsOverlap(const XCollisionRules& rules, AcDbLine& l1, AcDbLine& l2, double tol, int skipEndCheck,
                    const AcGeTol& directionTol, AcGePoint3d* out) {
    const AcGePoint3d s1 = l1.startPoint(), e1 = l1.endPoint();
    const AcGePoint3d s2 = l2.startPoint(), e2 = l2.endPoint();
    if (!(s1 - e1).isParallelTo(s2 - e2, directionTol)) return 0;

    if (!skipEndCheck) {
        // The first shared end decides: lines that run away from it in opposite directions only
        // meet end to end and do not overlap.
        const AcGePoint3d* ends1[2] = {&s1, &e1};
        const AcGePoint3d* ends2[2] = {&s2, &e2};
        const AcGePoint3d* others1[2] = {&e1, &s1};
        const AcGePoint3d* others2[2] = {&e2, &s2};
        bool decided = false;
        for (int i = 0; i < 2 && !decided; ++i)
            for (int j = 0; j < 2 && !decided; ++j) {
                if (!(ends1[i]->distanceTo(*ends2[j]) < kSharedEndTol)) continue;
                decided = true;
                const AcGeVector3d towards1 = (*ends1[i] - *others1[i]).normal();
                const AcGeVector3d towards2 = (*ends2[j] - *others2[j]).normal();
                if (!towards1.isCodirectionalTo(towards2, directionTol)) return 0;
            }
    }

    const AcGePoint3d* candidates[4] = {&s1, &e1, &s2, &e2};
    AcDbLine* others[4] = {&l2, &l2, &l1, &l1};
    for (int k = 0; k < 4; ++k) {
        if (!rules.IsPointNearCurve(*candidates[k], others[k], tol)) continue;
        if (out != nullptr) *out = *candidates[k];
        return 1;
    }
    return 0;
}

// FacesOverlap of two faces read once: only parallel faces overlap, when all four vertices of one
// (projected onto the other's plane with project 1) lie in the other.
bool OverlapFacesOverlap(const XCollisionRules& rules, const XFaceGeometry& a, const XFaceGeometry& b,
                         int project) {
    if (a.face == nullptr || b.face == nullptr) return false;
    AcGeLine3d common;
    if (a.Plane().intersectWith(b.Plane(), common)) return false;
    const XFaceGeometry* faces[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        const XFaceGeometry& from = *faces[k];
        const XFaceGeometry& into = *faces[1 - k];
        int inside = 0;
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& vertex = from.ring[i];
            const AcGePoint3d p = project == 1 ? into.Plane().closestPointTo(vertex) : vertex;
            inside += rules.IsPointInFaceVertices(p, into.ring, into.area, 1);
        }
        if (inside == 4) return true;
    }
    return false;
}

} // namespace

// ---- settings ----

int XCollisionRules::IsUseCollisionRule() const {
    int value = 0;
    if (!GetCollisionRegInt(value, "IsUseColRue", HKEY_CURRENT_USER)) return 0;
    return value;
}

double XCollisionRules::GetClearance(int kindA, int kindB) const {
    const int setting = XCheckSettings::SettingOfSum(static_cast<long long>(kindA) + kindB);
    return XCheckSettings::ClearanceOf(setting >= 0 ? XCheckSettings::ReadSetting(setting) : 0.0);
}

double XCollisionRules::GetMaxClearance() const {
    if (IsUseCollisionRule() == 0) return kMinClearance;
    double largest = XCheckSettings::ReadSetting(0);
    for (int i = 1; i < XCheckSettings::kSettingCount; ++i) {
        const double value = XCheckSettings::ReadSetting(i);
        if (value > largest) largest = value;
    }
    return largest;
}

// ---- shells ----

int XCollisionRules::BoxesClash(XBaseShell* a, XBaseShell* b, double gap) const {
    if (a == nullptr || b == nullptr) return 0;
    double loA[3], hiA[3], loB[3], hiB[3];
    if (!GetGrownBox(a->ExtentsRef(), gap, loA, hiA) || !GetGrownBox(b->ExtentsRef(), gap, loB, hiB))
        return 0;
    // AcGeBoundBlock3d::isDisjoint on the two blocks.
    const double slack = AcGeContext::gTol.equalPoint();
    for (int i = 0; i < 3; ++i)
        if (loB[i] - hiA[i] > slack || loA[i] - hiB[i] > slack) return 0;
    return 1;
}

int XCollisionRules::ShellsConnected(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || !KindsConnectable(a, b)) return 0;
    const AcGePoint3dArray& portsA = a->PortsRef();
    const AcGePoint3dArray& portsB = b->PortsRef();
    for (const AcGePoint3d& pa : portsA)
        for (const AcGePoint3d& pb : portsB)
            if (CloserThan(pa, pb, kPortTol)) return 1;
    return 0;
}

int XCollisionRules::KindsConnectable(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    const int ka = a->GetKind(), kb = b->GetKind();
    if (ka == kb) return 1;
    const bool ductWithWater = (ka == XBaseShell::kWater && kb == XBaseShell::kDuct) ||
                               (ka == XBaseShell::kDuct && kb == XBaseShell::kWater);
    if (!ductWithWater) return 0;
    // HVAC equipment of the set connects to a straight water pipe, in either order.
    if (IsConnectableSubkind(a->GetSubType())) return b->IsStraightPipe() != 0 ? 1 : 0;
    return IsConnectableSubkind(b->GetSubType()) && a->IsStraightPipe() != 0 ? 1 : 0;
}

int XCollisionRules::IsConnectableSubkind(int subtype) const {
    switch (subtype) {
    case 6:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return 1;
    default:
        return 0;
    }
}

int XCollisionRules::CheckPerpendicularRuns(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 1;
    const bool bothRuns = a->GetSubType() == XBaseShell::kSubRun && b->GetSubType() == XBaseShell::kSubRun;
    if (!bothRuns || a->GetKind() != b->GetKind()) return 1;
    if (a->GetKind() != XBaseShell::kDuct && a->GetKind() != XBaseShell::kCableTray) return 1;
    return PerpendicularRunsClear(a, b);
}

int XCollisionRules::PerpendicularRunsClear(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 1;
    AcGeVector3d dirA, dirB;
    if (!GetRunDirection(a, dirA) || !GetRunDirection(b, dirB)) return 1;
    if (!dirA.isPerpendicularTo(dirB)) return 1;
    return ShellsHaveOverlappingFaces(a, b, 0) ? 0 : 1;
}

int XCollisionRules::ShellsHaveOverlappingFaces(XBaseShell* a, XBaseShell* b, int project) const {
    if (a == nullptr || b == nullptr) return 0;
    // Every face meets every face of the other shell: its plane and area are worked out once.
    std::vector<XFaceGeometry> facesA, facesB;
    GetFaceGeometries(a, facesA);
    GetFaceGeometries(b, facesB);
    for (const XFaceGeometry& fa : facesA)
        for (const XFaceGeometry& fb : facesB)
            if (OverlapFacesOverlap(*this, fa, fb, project)) return 1;
    return 0;
}

int XCollisionRules::IsServiceKind(int kind) const {
    return kind == XBaseShell::kCableTray || kind == XBaseShell::kDuct || kind == XBaseShell::kWater ? 1 : 0;
}

// ---- faces ----

double XCollisionRules::TriangleArea(const AcGePoint3d& p0, const AcGePoint3d& p1,
                                     const AcGePoint3d& p2) const {
    return HalfRootOf((p1 - p0).crossProduct(p2 - p0).lengthSqrd());
}

int XCollisionRules::IsPointInFace(const AcGePoint3d& p, AcDbFace* face, int edgesCount) const {
    if (face == nullptr) return 0;
    AcGePoint3d c[4];
    GetVertices(face, c);
    return IsPointInFaceVertices(p, c, FaceArea(c), edgesCount);
}

double XCollisionRules::FaceArea(const AcGePoint3d c[4]) const {
    return TriangleArea(c[0], c[1], c[2]) + TriangleArea(c[0], c[3], c[2]);
}

int XCollisionRules::IsPointInFaceVertices(const AcGePoint3d& p, const AcGePoint3d c[4], double area,
                                           int edgesCount) const {
    // A face without area (coincident or collinear vertices, or a vertex that is not a number)
    // contains no point: the area sum of the test would otherwise let every point in.
    if (!(area > 0.0)) return 0;
    // The area test first: it is the cheaper one and decides most points; both must pass. The sum
    // only grows as its terms are added (in the order of the full sum), so once it exceeds the
    // face's area by the tolerance the point is outside whatever the remaining terms are. A term
    // that alone exceeds it does so already by its squared doubled area, which needs no root; the
    // bound sits a billionth above, far beyond the rounding of the root, so both ways agree.
    const double bound = 2.0 * (area + kAreaTol) * (1.0 + 1e-9);
    const double boundSq = bound * bound;
    const AcGePoint3d* terms[4][3] = {
        {&c[0], &p, &c[1]}, {&c[0], &p, &c[3]}, {&c[1], &p, &c[2]}, {&c[2], &p, &c[3]}};
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const AcGePoint3d& p0 = *terms[i][0];
        const AcGePoint3d& p1 = *terms[i][1];
        const AcGePoint3d& p2 = *terms[i][2];
        const double doubledSq = (p1 - p0).crossProduct(p2 - p0).lengthSqrd();
        if (doubledSq > boundSq) return 0;
        // TriangleArea of the term, from the square already at hand.
        const double term = HalfRootOf(doubledSq);
        sum = i == 0 ? term : sum + term;
        if (!(sum - area < kAreaTol)) return 0;
    }
    if (!(std::fabs(sum - area) < kAreaTol)) return 0;
    if (edgesCount != 0) return 1;
    for (int i = 0; i < 4; ++i) {
        AcDbLine edge(c[i], c[(i + 1) % 4]);
        if (IsPointNearCurve(p, &edge, kEdgeTol)) return 0;
    }
    return 1;
}

int XCollisionRules::IsLineInsideFace(AcDbLine* line, AcDbFace* face) const {
    if (line == nullptr || face == nullptr) return 0;
    const AcGePoint3d s = line->startPoint(), e = line->endPoint();
    const AcGePoint3d mid = MidpointOf(s, e);
    return IsPointInFace(s, face, 1) && IsPointInFace(e, face, 1) && IsPointInFace(mid, face, 0) ? 1 : 0;
}

AcGePoint3d XCollisionRules::ProjectPointToFacePlane(const AcGePoint3d& p, AcDbFace* face) const {
    AcGePlane plane;
    if (!GetFacePlane(face, plane)) return AcGePoint3d::kOrigin;
    return plane.closestPointTo(p);
}

int XCollisionRules::IsPointNearCurve(const AcGePoint3d& p, AcDbCurve* curve, double tol) const {
    if (curve == nullptr) return 0;
    AcGePoint3d closest;
    if (curve->getClosestPointTo(p, closest, false) != Acad::eOk) return 0;
    return p.distanceTo(closest) <= tol ? 1 : 0;
}

int XCollisionRules::GetFacePlane(AcDbFace* face, AcGePlane& out) const {
    if (face == nullptr) return 0;
    AcGePoint3d v[4];
    GetVertices(face, v);
    out.set(v[0], v[1], v[2]);
    return 1;
}

int XCollisionRules::GetFaceBoundedPlane(AcDbFace* face, AcGeBoundedPlane& out) const {
    if (face == nullptr) return 0;
    AcGePoint3d v[4];
    GetVertices(face, v);
    out.set(v[0], v[1], v[2]); // corner at vertex 1, sides to vertices 0 and 2
    return 1;
}

int XCollisionRules::IntersectFacePlanes(AcDbFace* a, AcDbFace* b, AcGeLine3d& out) const {
    AcGePlane planeA, planeB;
    if (!GetFacePlane(a, planeA) || !GetFacePlane(b, planeB)) return 0;
    return planeA.intersectWith(planeB, out) ? 1 : 0;
}

void XCollisionRules::GetLineFaceIntersections(const AcGeLine3d& line, AcDbFace* face,
                                               AcGePoint3dArray& out) const {
    out.removeAll();
    if (face == nullptr) return;
    AcGePoint3d v[4];
    GetVertices(face, v);
    const AcGePoint3d q = line.closestPointTo(v[0]);
    const AcGeVector3d dir = line.direction();
    // Both rays append to out; afterwards every point is made a vertex when it is one (within the
    // tolerance of computed points) and a point equal to an earlier one is dropped, so that a line
    // through a vertex, found by two edges or by both rays, gives that vertex once.
    face->intersectWith(AcGeRay3d(q, dir), out);
    face->intersectWith(AcGeRay3d(q, -dir), out);
    const AcGePoint3d reach[5] = {v[0], v[1], v[2], v[3], q};
    const AcGeTol tol = ComputedPointTol(reach, 5, 0.0);
    int kept = 0;
    for (int i = 0; i < out.length(); ++i) {
        AcGePoint3d p = out[i];
        for (const AcGePoint3d& vertex : v)
            if (p.isEqualTo(vertex, tol)) {
                p = vertex;
                break;
            }
        bool seen = false;
        for (int j = 0; j < kept && !seen; ++j)
            seen = out[j].isEqualTo(p, tol);
        if (!seen) out[kept++] = p;
    }
    out.setLogicalLength(kept);
}

int XCollisionRules::ParallelSegmentsOverlap(AcDbLine* l1, AcDbLine* l2, double tol, int skipEndCheck,
                                             AcGePoint3d* out) const {
    if (l1 == nullptr || l2 == nullptr) return 0;
    return SegmentsOverlap(*this, *l1, *l2, tol, skipEndCheck, AcGeContext::gTol, out);
}

int XCollisionRules::AxisSegmentsOverlap(AcDbFace* a, AcDbFace* b, const AcGePoint3dArray& pa,
                                         const AcGePoint3dArray& pb, double tol, AcGePoint3d* out) const {
    if (a == nullptr || b == nullptr || pa.length() != 2 || pb.length() != 2) return 0;
    AcDbLine chordA(pa[0], pa[1]), chordB(pb[0], pb[1]);
    // The chords are computed from the faces: their directions carry the rounding of their ends.
    const AcGePoint3d ends[4] = {pa[0], pa[1], pb[0], pb[1]};
    const double shorter = std::min(pa[0].distanceTo(pa[1]), pb[0].distanceTo(pb[1]));
    return SegmentsOverlap(*this, chordA, chordB, tol, 1, ComputedPointTol(ends, 4, shorter), out);
}

int XCollisionRules::FacesOverlap(AcDbFace* a, AcDbFace* b, int project) const {
    if (a == nullptr || b == nullptr) return 0;
    return OverlapFacesOverlap(*this, XFaceGeometry(a), XFaceGeometry(b), project) ? 1 : 0;
}

void XCollisionRules::GetExtentsAxes(const AcDbExtents& box, AcGeVector3d& u, AcGeVector3d& v,
                                     AcGeVector3d& w, double gap) const {
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    u = AcGeVector3d::kXAxis * (hi.x - lo.x + gap);
    v = AcGeVector3d::kYAxis * (hi.y - lo.y + gap);
    w = AcGeVector3d::kZAxis * (hi.z - lo.z + gap);
}

// ---- operations the check itself does not use ----

int XCollisionRules::EntitiesIntersect(int, AcDbEntity* a, AcDbEntity* b) const {
    if (a == nullptr || b == nullptr) return 0;
    AcGePoint3dArray points;
    b->intersectWith(a, AcDb::kOnBothOperands, points);
    return points.isEmpty() ? 0 : 1;
}

int XCollisionRules::FaceEdgeOnCurve(AcDbFace* face, AcDbCurve* curve) const {
    if (face == nullptr || curve == nullptr) return 0;
    AcGePoint3d v[4];
    GetVertices(face, v);
    for (int i = 0; i < 4; ++i) {
        AcGePoint3d c1, c2;
        if (curve->getClosestPointTo(v[i], c1) != Acad::eOk) continue;
        if (curve->getClosestPointTo(v[(i + 1) % 4], c2) != Acad::eOk) continue;
        AcDbLine edge(v[i], v[(i + 1) % 4]);
        AcDbLine span(c1, c2);
        if (CurvesParallelOverlap(&edge, &span)) return 1;
    }
    return 0;
}

int XCollisionRules::CurvesParallelOverlap(AcDbCurve* first, AcDbCurve* second) const {
    if (first == nullptr || second == nullptr) return 0;
    AcGePoint3d s1, e1, s2, e2;
    if (first->getStartPoint(s1) != Acad::eOk || first->getEndPoint(e1) != Acad::eOk) return 0;
    if (second->getStartPoint(s2) != Acad::eOk || second->getEndPoint(e2) != Acad::eOk) return 0;
    if (!(e1 - s1).isParallelTo(e2 - s2)) return 0;
    return IsPointNearCurve(s1, second, kCurveOverlapTol) || IsPointNearCurve(e1, second, kCurveOverlapTol) ||
                   IsPointNearCurve(s2, first, kCurveOverlapTol) ||
                   IsPointNearCurve(e2, first, kCurveOverlapTol)
               ? 1
               : 0;
}

int XCollisionRules::OneBoxContainsOther(XBaseShell* a, XBaseShell* b, AcGePoint3d& out) const {
    if (a == nullptr || b == nullptr) return 0;
    const AcGePoint3d aMin = a->ExtentsRef().minPoint(), aMax = a->ExtentsRef().maxPoint();
    const AcGePoint3d bMin = b->ExtentsRef().minPoint(), bMax = b->ExtentsRef().maxPoint();
    if (IsPointBetween(aMin, bMin, aMax) && IsPointBetween(aMin, bMax, aMax)) {
        out = bMin;
        return 1;
    }
    if (IsPointBetween(bMin, aMin, bMax) && IsPointBetween(bMin, aMax, bMax)) {
        out = aMin;
        return 1;
    }
    return 0;
}

int XCollisionRules::IsPointBetween(const AcGePoint3d& lo, const AcGePoint3d& p,
                                    const AcGePoint3d& hi) const {
    return IsValueBetween(lo.x, p.x, hi.x) && IsValueBetween(lo.y, p.y, hi.y) &&
                   IsValueBetween(lo.z, p.z, hi.z)
               ? 1
               : 0;
}

int XCollisionRules::IsValueBetween(double lo, double x, double hi) const {
    return lo <= x && x <= hi ? 1 : 0;
}

int XCollisionRules::IsDuctFlangePair(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    if (a->GetKind() != XBaseShell::kDuct || b->GetKind() != XBaseShell::kDuct) return 0;
    return a->GetSubType() == XBaseShell::kSubFlange || b->GetSubType() == XBaseShell::kSubFlange ? 1 : 0;
}

int XCollisionRules::GetNearestPoint(const AcGePoint3d& p, const AcGePoint3dArray& points, double& d,
                                     std::pair<AcGePoint3d, AcGePoint3d>& out) const {
    d = 0.0;
    if (points.isEmpty()) return 0;
    int nearest = 0;
    double best = p.distanceTo(points[0]);
    for (int i = 1; i < points.length(); ++i) {
        const double dist = p.distanceTo(points[i]);
        if (dist <= best) { // a later point wins at equal distance
            best = dist;
            nearest = i;
        }
    }
    d = best;
    out = {p, points[nearest]};
    return 1;
}

int XCollisionRules::GetClosestPointPair(const AcGePoint3dArray& pa, const AcGePoint3dArray& pb,
                                         AcGePoint3d& outA, AcGePoint3d& outB) const {
    bool found = false;
    double best = 0.0;
    for (const AcGePoint3d& p : pa) {
        double d = 0.0;
        std::pair<AcGePoint3d, AcGePoint3d> pair;
        if (!GetNearestPoint(p, pb, d, pair)) continue;
        if (found && !(d <= best)) continue; // a later pair wins at equal distance
        found = true;
        best = d;
        outA = pair.first;
        outB = pair.second;
    }
    return found ? 1 : 0;
}

int XCollisionRules::SameKindPerpendicularRunsClear(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || a->GetKind() != b->GetKind()) return 1;
    AcGeVector3d dirA, dirB;
    if (!GetRunDirection(a, dirA) || !GetRunDirection(b, dirB)) return 1;
    if (!dirA.isPerpendicularTo(dirB)) return 1;
    return ShellsHaveOverlappingFaces(a, b, 1) ? 0 : 1;
}

int XCollisionRules::AreLinesCollinear(AcDbLine* a, AcDbLine* b) const {
    if (a == nullptr || b == nullptr) return 0;
    const AcGePoint3d sa = a->startPoint(), ea = a->endPoint();
    if (!(ea - sa).isParallelTo(b->endPoint() - b->startPoint())) return 0;
    return AcGeLine3d(sa, ea).distanceTo(b->startPoint()) < kCollinearTol ? 1 : 0;
}

int XCollisionRules::ShellsHaveIntersectingFaces(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    for (int i = 0; i < a->GetFaceCount(); ++i)
        for (int j = 0; j < b->GetFaceCount(); ++j)
            if (FacesIntersect(a->GetFace(i), b->GetFace(j))) return 1;
    return 0;
}

int XCollisionRules::FacesIntersect(AcDbFace* a, AcDbFace* b) const {
    AcGeLine3d common;
    if (!IntersectFacePlanes(a, b, common)) return 0;
    AcGePoint3dArray onA, onB;
    GetLineFaceIntersections(common, a, onA);
    GetLineFaceIntersections(common, b, onB);
    return !onA.isEmpty() && !onB.isEmpty() ? 1 : 0;
}

AcGePoint3d MidpointOf(const AcGePoint3d& p1, const AcGePoint3d& p2) {
    return AcGePoint3d((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0, (p1.z + p2.z) / 2.0);
}

AcGeTol ComputedPointTol(const AcGePoint3d* points, int count, double length) {
    const AcGeTol& global = AcGeContext::gTol;
    double magnitude = 0.0, extent = 0.0;
    for (int i = 0; i < count; ++i) {
        magnitude =
            std::max({magnitude, std::fabs(points[i].x), std::fabs(points[i].y), std::fabs(points[i].z)});
        extent = std::max(extent, points[i].distanceTo(points[0]));
    }
    // Points that are not finite get the global tolerance, which they fail anyway.
    if (!std::isfinite(magnitude) || !std::isfinite(extent)) return global;
    const double point = std::max({global.equalPoint(), 1e-12 * extent, 1e-14 * magnitude});
    double vector = global.equalVector();
    if (length > 0.0 && std::isfinite(length)) vector = std::max(vector, 2.0 * point / length);
    return AcGeTol(point, vector);
}
