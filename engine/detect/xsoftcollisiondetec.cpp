#include "xsoftcollisiondetec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "xbaseshell.h"
#include "xcollisionrules.h"
#include "xshellcollisiondetec.h"

namespace {

// Box gap of the pairs whose boxes do not grow by the clearance.
constexpr double kNarrowBoxGap = 0.1;
// Distance below which a vertex lies in the plane of the other face.
constexpr double kCoplanarTol = 0.1;
// Distance within which two chords on the common line of two faces meet.
constexpr double kChordTol = 0.1;

// A running minimum of distances in which an equal distance replaces the earlier entry, the
// behaviour of a map ordered by distance whose equal keys overwrite.
template <class Value> class Nearest {
public:
    // Offers at distances 3, 2, 2 and 5 leave 2 with the value of the third offer, so the order of
    // the calling loops decides which point is reported on a tie.
    void Offer(double distance, const Value& value) {
        // A NaN kept as the first entry would make every later comparison false and so shut out
        // the real distances.
        if (std::isnan(distance)) return;
        if (m_found && !(distance <= m_distance)) return;
        m_found = true;
        m_distance = distance;
        m_value = value;
    }
    bool Found() const { return m_found; }
    double Distance() const { return m_distance; }
    const Value& Get() const { return m_value; }

private:
    // A separate flag is needed because 0.0 is a valid nearest distance and cannot stand for an
    // empty state.
    bool m_found = false;
    double m_distance = 0.0;
    Value m_value{};
};

// The nearest points of two edges, first on the edge of one face and second on the edge of the
// other.
struct PointPair {
    AcGePoint3d first;
    AcGePoint3d second;
};

// The squared gap between the boxes of the segments a0-a1 and b0-b1 (a point is a segment of no
// length): no point of one segment lies closer than it to a point of the other.
double SegmentBoxGapSquared(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0,
                            const AcGePoint3d& b1) {
    double gapSq = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double gap = std::max(std::min(b0[axis], b1[axis]) - std::max(a0[axis], a1[axis]),
                                    std::min(a0[axis], a1[axis]) - std::max(b0[axis], b1[axis]));
        if (gap > 0.0) gapSq += gap * gap;
    }
    return gapSq;
}

} // namespace

XSoftCollisionDetec::XSoftCollisionDetec() : m_rules(new (std::nothrow) XCollisionRules) {}

XSoftCollisionDetec::~XSoftCollisionDetec() = default;

void XSoftCollisionDetec::UseSettings(const XCheckSettings& settings) {
    m_hasSettings = true;
    m_settings = settings;
}

void XSoftCollisionDetec::SetKinds(int kindA, int kindB) {
    m_kindA = kindA;
    m_kindB = kindB;
    if (m_hasSettings)
        m_clearance = m_settings.GetClearance(kindA, kindB);
    else if (m_rules != nullptr)
        m_clearance = m_rules->GetClearance(kindA, kindB);
}

bool XSoftCollisionDetec::IsServiceSum() const {
    // Widening before the addition keeps the sum of two large kinds from overflowing. Only the sum
    // counts, so kinds 2 and 4 are treated like 3 and 3.
    const long long sum = static_cast<long long>(m_kindA) + m_kindB;
    return sum == 6 || sum == 8 || sum == 10 || sum == 12;
}

// Wider than IsServiceSum: the sums added here get the distance search, but neither boxes grown by
// the clearance nor the final edge scan.
bool XSoftCollisionDetec::HasClearanceSetting() const {
    const long long sum = static_cast<long long>(m_kindA) + m_kindB;
    return IsServiceSum() || sum == 34 || sum == 36 || sum == 40 || sum == 54;
}

int XSoftCollisionDetec::ShellsConnected(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    return m_rules->ShellsConnected(a, b);
}

int XSoftCollisionDetec::BoxesClash(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    // The boxes must grow by the clearance where it applies across a gap. With a clearance of 50,
    // shells 40 apart would otherwise be dropped here before their faces are measured.
    return m_rules->BoxesClash(a, b, IsServiceSum() ? m_clearance : kNarrowBoxGap);
}

int XSoftCollisionDetec::FindCollisionPoint(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    return HasClearanceSetting() ? FindFacePairWithinClearance(a, b, pt)
                                 : FindFacePairCrossingOnLine(a, b, pt);
}

int XSoftCollisionDetec::FindFacePairWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    const std::vector<XFaceGeometry>& facesA = FaceGeometriesOf(a, m_cache, m_geometryA);
    const std::vector<XFaceGeometry>& facesB = FaceGeometriesOf(b, m_cache, m_geometryB);
    for (const XFaceGeometry& ga : facesA)
        for (const XFaceGeometry& gb : facesB)
            if (FacesWithinClearance(ga, gb, pt, a, b)) return 1;
    // Runs crossing one above the other pass every test above (no vertex over the other face, every
    // vertex far from the other's edges); the distance between the edges finds them. This is
    // the scan of FindFacePairEdgesWithinClearance on the faces read above.
    if (!IsServiceSum()) return 0;
    for (const XFaceGeometry& ga : facesA)
        for (const XFaceGeometry& gb : facesB)
            if (FaceEdgesWithinClearance(ga, gb, pt)) return 1;
    return 0;
}

// Runs the edge scan by itself, whatever the sum of the kinds, and reads the faces anew into the
// shared geometry members.
int XSoftCollisionDetec::FindFacePairEdgesWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    GetFaceGeometries(a, m_geometryA);
    GetFaceGeometries(b, m_geometryB);
    for (const XFaceGeometry& ga : m_geometryA)
        for (const XFaceGeometry& gb : m_geometryB)
            if (FaceEdgesWithinClearance(ga, gb, pt)) return 1;
    return 0;
}

int XSoftCollisionDetec::FindFacePairCrossingOnLine(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    for (int i = 0; i < a->GetFaceCount(); ++i)
        for (int j = 0; j < b->GetFaceCount(); ++j)
            if (FacesCrossOnLine(a->GetFace(i), b->GetFace(j), pt)) return 1;
    return 0;
}

// Each face cuts a chord from the line common to both planes, and the faces cross where the chords
// meet within kChordTol. Planes without a common line, such as parallel ones, give 0. The
// clearance is not used here.
int XSoftCollisionDetec::FacesCrossOnLine(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcGeLine3d common;
    if (!m_rules->IntersectFacePlanes(fa, fb, common)) return 0;
    m_rules->GetLineFaceIntersections(common, fa, m_chordA);
    m_rules->GetLineFaceIntersections(common, fb, m_chordB);
    return m_rules->AxisSegmentsOverlap(fa, fb, m_chordA, m_chordB, kChordTol, pt);
}

// ---- the face operations: adapters over the geometry forms ----

int XSoftCollisionDetec::FacesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, XBaseShell* a,
                                              XBaseShell* b) const {
    // The temporary geometries live until the call returns, so the references stay valid
    // throughout.
    return FacesWithinClearance(XFaceGeometry(fa), XFaceGeometry(fb), pt, a, b);
}

int XSoftCollisionDetec::ParallelFaces(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const {
    return ParallelFaces(XFaceGeometry(fa), XFaceGeometry(fb), pt);
}

int XSoftCollisionDetec::AreFacesCoplanar(AcDbFace* fa, AcDbFace* fb) const {
    return AreFacesCoplanar(XFaceGeometry(fa), XFaceGeometry(fb));
}

int XSoftCollisionDetec::FindVertexInsideFace(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const {
    return FindVertexInsideFace(XFaceGeometry(fa), XFaceGeometry(fb), pt);
}

int XSoftCollisionDetec::EdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const {
    return EdgesWithinClearance(XFaceGeometry(fa), XFaceGeometry(fb), pt);
}

int XSoftCollisionDetec::FaceEdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const {
    return FaceEdgesWithinClearance(XFaceGeometry(fa), XFaceGeometry(fb), pt);
}

int XSoftCollisionDetec::ProjectionWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const {
    return ProjectionWithinClearance(XFaceGeometry(fa), XFaceGeometry(fb), pt);
}

int XSoftCollisionDetec::NonParallelWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const {
    return NonParallelWithinClearance(XFaceGeometry(fa), XFaceGeometry(fb), pt);
}

// ---- the geometry forms; each gives 0 for a missing face or rules object ----

double XSoftCollisionDetec::SkipBeyondSquared() const {
    if (!m_shortcuts || !(m_clearance >= 0.0)) return std::numeric_limits<double>::infinity();
    const double widened = m_clearance + 1e-6 * (1.0 + m_clearance);
    return widened * widened;
}

bool XSoftCollisionDetec::TooFarApart(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                      XFaceReach reach) const {
    return m_shortcuts && FacesTooFarApart(ga, gb, m_clearance, reach);
}

int XSoftCollisionDetec::FacesWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                              AcGePoint3d* pt, XBaseShell* a, XBaseShell* b) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    AcGeLineSeg3d common;
    if (!TooFarApart(ga, gb, XFaceReach::kMeet) && ga.Bounded().intersectWith(gb.Bounded(), common)) {
        // Meeting bounded planes suffice; a crossing in an allowed place of a host is no collision.
        const AcGePoint3d s = common.startPoint(), e = common.endPoint();
        if (pt != nullptr) *pt = MidpointOf(s, e);
        XBaseShell* host = GetCrossingHost(a, b);
        if (host == nullptr) return 1;
        return IsSegmentOnShellSurface(host, s, e, m_cache) ? 0 : 1;
    }
    // Faces whose boxes and planes lie apart fail both branches below (the projection tests ask
    // the same; faces farther than a clearance of at least 0.1 from each other's plane are not
    // coplanar): no need to tell which branch it is.
    if (m_clearance >= kCoplanarTol && TooFarApart(ga, gb, XFaceReach::kProjections)) return 0;
    if (ga.Bounded().isParallelTo(gb.Bounded())) return ParallelFaces(ga, gb, pt);
    return NonParallelWithinClearance(ga, gb, pt);
}

int XSoftCollisionDetec::ParallelFaces(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                       AcGePoint3d* pt) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    // Coplanar faces either overlap, which a vertex inside the other face usually shows, or lie
    // side by side, where the edges give the gap. The edge test runs only when no vertex is
    // inside, so it never replaces the point of a vertex that was found.
    if (AreFacesCoplanar(ga, gb)) return FindVertexInsideFace(ga, gb, pt) || EdgesWithinClearance(ga, gb, pt);
    return ProjectionWithinClearance(ga, gb, pt);
}

int XSoftCollisionDetec::AreFacesCoplanar(const XFaceGeometry& ga, const XFaceGeometry& gb) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    for (int i = 0; i < 3; ++i)
        if (!(ga.Plane().distanceTo(gb.ring[i]) < kCoplanarTol)) return 0;
    return 1;
}

int XSoftCollisionDetec::FindVertexInsideFace(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                              AcGePoint3d* pt) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    const XFaceGeometry* faces[2] = {&ga, &gb};
    // Both directions are needed: a small face within a large one has its vertices inside, while
    // the large face has none inside the small one. The vertices of ga go first, so they win when
    // both directions would hit.
    for (int k = 0; k < 2; ++k) {
        const XFaceGeometry& into = *faces[1 - k];
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& v = faces[k]->ring[i];
            // The stored ring and area spare a fresh read of the face for each vertex.
            if (!m_rules->IsPointInFaceVertices(v, into.ring, into.area, 1)) continue;
            if (pt != nullptr) *pt = v;
            return 1;
        }
    }
    return 0;
}

int XSoftCollisionDetec::EdgesWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                              AcGePoint3d* pt) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    if (TooFarApart(ga, gb, XFaceReach::kMeet)) return 0;
    const XFaceGeometry* faces[2] = {&ga, &gb};
    Nearest<AcGePoint3d> nearest;
    const double skipSq = SkipBeyondSquared();
    // Every point of fa's ring against every edge of fb's, then the other way round.
    for (int k = 0; k < 2; ++k) {
        const AcGePoint3d* points = faces[k]->ring;
        const AcGePoint3d* edges = faces[1 - k]->ring;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j) {
                if (SegmentBoxGapSquared(points[i], points[i], edges[j], edges[j + 1]) > skipSq) continue;
                // An edge with a coordinate that is not a number has no nearest point (the
                // platform gives the point itself back).
                const AcGeLineSeg3d edge(edges[j], edges[j + 1]);
                if (edge.isValid())
                    nearest.Offer(points[i].distanceTo(edge.closestPointTo(points[i])), points[i]);
            }
    }
    if (!nearest.Found() || !(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = nearest.Get();
    return 1;
}

int XSoftCollisionDetec::FaceEdgesWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                                  AcGePoint3d* pt) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    if (TooFarApart(ga, gb, XFaceReach::kMeet)) return 0;
    Nearest<PointPair> nearest;
    const double skipSq = SkipBeyondSquared();
    for (int i = 0; i < 4; ++i) {
        const AcGeLineSeg3d edgeA(ga.ring[i], ga.ring[i + 1]);
        for (int j = 0; j < 4; ++j) {
            if (SegmentBoxGapSquared(ga.ring[i], ga.ring[i + 1], gb.ring[j], gb.ring[j + 1]) > skipSq)
                continue;
            PointPair pair;
            pair.first = edgeA.closestPointTo(AcGeLineSeg3d(gb.ring[j], gb.ring[j + 1]), pair.second);
            nearest.Offer(pair.first.distanceTo(pair.second), pair);
        }
    }
    if (!nearest.Found() || !(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = MidpointOf(nearest.Get().first, nearest.Get().second);
    return 1;
}

int XSoftCollisionDetec::ProjectionWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                                   AcGePoint3d* pt) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    if (TooFarApart(ga, gb, XFaceReach::kProjections)) return 0;
    const XFaceGeometry* faces[2] = {&ga, &gb};
    for (int k = 0; k < 2; ++k) {
        const XFaceGeometry& onto = *faces[1 - k];
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& v = faces[k]->ring[i];
            // The orthogonal projection onto the other face's plane (ProjectPointToFacePlane).
            const AcGePoint3d projection = onto.Plane().closestPointTo(v);
            if (!m_rules->IsPointInFaceVertices(projection, onto.ring, onto.area, 1)) continue;
            // The first vertex over the other face decides by the distance between the planes.
            if (pt != nullptr) *pt = projection;
            return v.distanceTo(projection) <= m_clearance ? 1 : 0;
        }
    }
    return EdgesWithinClearance(ga, gb, pt);
}

int XSoftCollisionDetec::NonParallelWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb,
                                                    AcGePoint3d* pt) const {
    if (ga.face == nullptr || gb.face == nullptr || m_rules == nullptr) return 0;
    if (TooFarApart(ga, gb, XFaceReach::kProjections)) return 0;
    const XFaceGeometry* faces[2] = {&ga, &gb};
    Nearest<AcGePoint3d> nearest;
    for (int k = 0; k < 2; ++k) {
        const XFaceGeometry& onto = *faces[1 - k];
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& v = faces[k]->ring[i];
            const AcGePoint3d projection = onto.Plane().closestPointTo(v);
            if (m_rules->IsPointInFaceVertices(projection, onto.ring, onto.area, 1))
                nearest.Offer(v.distanceTo(projection), projection);
        }
    }
    if (!nearest.Found()) return EdgesWithinClearance(ga, gb, pt);
    if (!(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = nearest.Get();
    return 1;
}
