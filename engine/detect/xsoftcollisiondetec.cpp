#include "xsoftcollisiondetec.h"

#include <algorithm>
#include <cmath>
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

// Vertices 0, 1, 2, 3 and vertex 0 again: the four edges of a face as a closed ring.
void GetRing(const AcDbFace* face, AcGePoint3d ring[5]) {
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->getVertexAt(i, ring[i]);
    ring[4] = ring[0];
}

// A running minimum of distances in which an equal distance replaces the earlier entry, the
// behaviour of a map ordered by distance whose equal keys overwrite.
template <class Value> class Nearest {
public:
    void Offer(double distance, const Value& value) {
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
    bool m_found = false;
    double m_distance = 0.0;
    Value m_value{};
};

// A distance limit widened by a margin far above the rounding of the distances and intersections
// that the shortcuts below stand for, so that a shortcut never decides otherwise than the test.
double Reach(double limit) {
    return limit + 1e-6 * (1.0 + limit);
}

// The gap between two axis-aligned boxes exceeds limit (then so does every distance between a
// point of one and a point of the other).
bool BoxesFartherThan(const AcGePoint3d& loA, const AcGePoint3d& hiA, const AcGePoint3d& loB,
                      const AcGePoint3d& hiB, double limit) {
    if (!(limit >= 0.0)) return false;
    double gapSq = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double gap = std::max(loB[axis] - hiA[axis], loA[axis] - hiB[axis]);
        if (gap > 0.0) gapSq += gap * gap;
    }
    const double reach = Reach(limit);
    return gapSq > reach * reach;
}

void GetBox(const AcGePoint3d* points, int count, AcGePoint3d& lo, AcGePoint3d& hi) {
    lo = hi = points[0];
    for (int i = 1; i < count; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], points[i][axis]);
            hi[axis] = std::max(hi[axis], points[i][axis]);
        }
}

// Every point of ringA lies farther than limit from every point of ringB, so a test of the
// distances between vertices and edges of the two faces against limit fails.
bool RingsFartherThan(const AcGePoint3d ringA[5], const AcGePoint3d ringB[5], double limit) {
    AcGePoint3d loA, hiA, loB, hiB;
    GetBox(ringA, 4, loA, hiA);
    GetBox(ringB, 4, loB, hiB);
    return BoxesFartherThan(loA, hiA, loB, hiB, limit);
}

// The point lies farther than limit from the plane: its projection onto the plane is too.
bool FartherFromPlane(const AcGePlane& plane, const AcGePoint3d& p, double limit) {
    if (!plane.isValid()) return false;
    const double distance = plane.signedDistanceTo(p);
    return std::isfinite(distance) && std::fabs(distance) > Reach(limit);
}

struct PointPair {
    AcGePoint3d first;
    AcGePoint3d second;
};

} // namespace

XSoftCollisionDetec::XSoftCollisionDetec() : m_rules(new (std::nothrow) XCollisionRules) {}

XSoftCollisionDetec::~XSoftCollisionDetec() {
    delete m_rules;
}

void XSoftCollisionDetec::SetKinds(int kindA, int kindB) {
    m_kindA = kindA;
    m_kindB = kindB;
    if (m_rules != nullptr) m_clearance = m_rules->GetClearance(kindA, kindB);
}

template <class FacePairTest>
int XSoftCollisionDetec::FindFacePair(XBaseShell* a, XBaseShell* b, FacePairTest test) const {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    for (int i = 0; i < a->GetFaceCount(); ++i)
        for (int j = 0; j < b->GetFaceCount(); ++j)
            if (test(a->GetFace(i), b->GetFace(j))) return 1;
    return 0;
}

bool XSoftCollisionDetec::IsServiceSum() const {
    const long long sum = static_cast<long long>(m_kindA) + m_kindB;
    return sum == 6 || sum == 8 || sum == 10 || sum == 12;
}

bool XSoftCollisionDetec::HasClearanceSetting() const {
    const long long sum = static_cast<long long>(m_kindA) + m_kindB;
    return IsServiceSum() || sum == 34 || sum == 36 || sum == 40 || sum == 54;
}

int XSoftCollisionDetec::ShellsConnected(XBaseShell* a, XBaseShell* b) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    return m_rules->ShellsConnected(a, b);
}

int XSoftCollisionDetec::BoxesClash(XBaseShell* a, XBaseShell* b) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    return m_rules->BoxesClash(a, b, IsServiceSum() ? m_clearance : kNarrowBoxGap);
}

int XSoftCollisionDetec::FindCollisionPoint(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    return HasClearanceSetting() ? FindFacePairWithinClearance(a, b, pt)
                                 : FindFacePairCrossingOnLine(a, b, pt);
}

int XSoftCollisionDetec::FindFacePairWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    PrepareFaces(a, m_geometryA);
    PrepareFaces(b, m_geometryB);
    for (const FaceGeometry& ga : m_geometryA)
        for (const FaceGeometry& gb : m_geometryB)
            if (FacesWithinClearance(ga, gb, pt, a, b)) return 1;
    // Runs crossing one above the other pass every test above (no vertex over the other face, every
    // vertex far from the other's edges); the distance between the edges finds them. This is
    // the scan of FindFacePairEdgesWithinClearance on the rings read above.
    if (!IsServiceSum()) return 0;
    for (const FaceGeometry& ga : m_geometryA)
        for (const FaceGeometry& gb : m_geometryB)
            if (ga.face != nullptr && gb.face != nullptr && FaceEdgesWithinClearance(ga.ring, gb.ring, pt))
                return 1;
    return 0;
}

int XSoftCollisionDetec::FindFacePairEdgesWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    return FindFacePair(a, b,
                        [&](AcDbFace* fa, AcDbFace* fb) { return FaceEdgesWithinClearance(fa, fb, pt); });
}

int XSoftCollisionDetec::FindFacePairCrossingOnLine(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    return FindFacePair(a, b, [&](AcDbFace* fa, AcDbFace* fb) { return FacesCrossOnLine(fa, fb, pt); });
}

int XSoftCollisionDetec::FacesCrossOnLine(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcGeLine3d common;
    if (!m_rules->IntersectFacePlanes(fa, fb, common)) return 0;
    m_rules->GetLineFaceIntersections(common, fa, m_chordA);
    m_rules->GetLineFaceIntersections(common, fb, m_chordB);
    return m_rules->AxisSegmentsOverlap(fa, fb, m_chordA, m_chordB, kChordTol, pt);
}

void XSoftCollisionDetec::Prepare(AcDbFace* face, FaceGeometry& out) const {
    out.face = face;
    if (face != nullptr) {
        GetRing(face, out.ring);
        out.area = m_rules->FaceArea(out.ring);
        const AcGePoint3d corners[5] = {out.ring[0], out.ring[1], out.ring[2], out.ring[3],
                                        out.ring[0] + (out.ring[2] - out.ring[1])};
        GetBox(corners, 5, out.lo, out.hi);
    }
    m_rules->GetFacePlane(face, out.plane);
    m_rules->GetFaceBoundedPlane(face, out.bounded);
}

void XSoftCollisionDetec::PrepareFaces(XBaseShell* shell, std::vector<FaceGeometry>& out) const {
    out.resize(static_cast<size_t>(shell->GetFaceCount()));
    for (size_t i = 0; i < out.size(); ++i)
        Prepare(shell->GetFace(static_cast<int>(i)), out[i]);
}

template <class GeometryTest>
int XSoftCollisionDetec::OnGeometry(AcDbFace* fa, AcDbFace* fb, GeometryTest test) const {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    FaceGeometry ga, gb;
    Prepare(fa, ga);
    Prepare(fb, gb);
    return test(ga, gb);
}

int XSoftCollisionDetec::FacesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, XBaseShell* a,
                                              XBaseShell* b) {
    return OnGeometry(fa, fb, [&](const FaceGeometry& ga, const FaceGeometry& gb) {
        return FacesWithinClearance(ga, gb, pt, a, b);
    });
}

int XSoftCollisionDetec::FacesWithinClearance(const FaceGeometry& ga, const FaceGeometry& gb, AcGePoint3d* pt,
                                              XBaseShell* a, XBaseShell* b) {
    if (ga.face == nullptr || gb.face == nullptr) return 0;
    // Bounded planes whose boxes lie apart do not meet; the intersection need not be built.
    AcGeLineSeg3d common;
    if (!FartherThanClearance(ga, gb) && ga.bounded.intersectWith(gb.bounded, common)) {
        // Meeting bounded planes suffice; a crossing in an allowed place of a host is no collision.
        const AcGePoint3d s = common.startPoint(), e = common.endPoint();
        if (pt != nullptr) *pt = MidpointOf(s, e);
        XBaseShell* host = GetCrossingHost(a, b);
        if (host == nullptr) return 1;
        return IsSegmentOnShellSurface(host, s, e) ? 0 : 1;
    }
    if (ga.bounded.isParallelTo(gb.bounded)) return ParallelFaces(ga, gb, pt);
    return NonParallelWithinClearance(ga, gb, pt);
}

int XSoftCollisionDetec::ParallelFaces(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    return OnGeometry(
        fa, fb, [&](const FaceGeometry& ga, const FaceGeometry& gb) { return ParallelFaces(ga, gb, pt); });
}

int XSoftCollisionDetec::ParallelFaces(const FaceGeometry& ga, const FaceGeometry& gb, AcGePoint3d* pt) {
    if (AreFacesCoplanar(ga, gb.face))
        return FindVertexInsideFace(ga.face, gb.face, pt) || EdgesWithinClearance(ga.ring, gb.ring, pt);
    return ProjectionWithinClearance(ga, gb, pt);
}

int XSoftCollisionDetec::AreFacesCoplanar(AcDbFace* fa, AcDbFace* fb) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    FaceGeometry ga;
    Prepare(fa, ga);
    return AreFacesCoplanar(ga, fb);
}

int XSoftCollisionDetec::AreFacesCoplanar(const FaceGeometry& ga, AcDbFace* fb) const {
    for (Adesk::UInt16 i = 0; i < 3; ++i) {
        AcGePoint3d v;
        fb->getVertexAt(i, v);
        if (!(ga.plane.distanceTo(v) < kCoplanarTol)) return 0;
    }
    return 1;
}

// The boxes of the two faces (their bounded planes included) lie farther apart than the clearance.
bool XSoftCollisionDetec::FartherThanClearance(const FaceGeometry& ga, const FaceGeometry& gb) const {
    return BoxesFartherThan(ga.lo, ga.hi, gb.lo, gb.hi, m_clearance);
}

// Whether the projection tests of a face pair must fail: every vertex lies farther than the
// clearance from the other face's plane, so a vertex over the other face is too far, and the two
// faces lie too far apart for the edge test that follows when none is over it.
bool XSoftCollisionDetec::ProjectionsBeyondClearance(const FaceGeometry& ga, const FaceGeometry& gb) const {
    if (!FartherThanClearance(ga, gb)) return false;
    const FaceGeometry* faces[2] = {&ga, &gb};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 4; ++i)
            if (!FartherFromPlane(faces[1 - k]->plane, faces[k]->ring[i], m_clearance)) return false;
    return true;
}

int XSoftCollisionDetec::FindVertexInsideFace(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcDbFace* faces[2] = {fa, fb};
    for (int k = 0; k < 2; ++k) {
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d v;
            faces[k]->getVertexAt(i, v);
            if (!m_rules->IsPointInFace(v, faces[1 - k], 1)) continue;
            if (pt != nullptr) *pt = v;
            return 1;
        }
    }
    return 0;
}

template <class RingTest> int XSoftCollisionDetec::OnRings(AcDbFace* fa, AcDbFace* fb, RingTest test) const {
    if (fa == nullptr || fb == nullptr) return 0;
    AcGePoint3d ringA[5], ringB[5];
    GetRing(fa, ringA);
    GetRing(fb, ringB);
    return test(ringA, ringB);
}

int XSoftCollisionDetec::EdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    return OnRings(fa, fb, [&](const AcGePoint3d* ringA, const AcGePoint3d* ringB) {
        return EdgesWithinClearance(ringA, ringB, pt);
    });
}

int XSoftCollisionDetec::EdgesWithinClearance(const AcGePoint3d ringA[5], const AcGePoint3d ringB[5],
                                              AcGePoint3d* pt) const {
    if (RingsFartherThan(ringA, ringB, m_clearance)) return 0;
    const AcGePoint3d* rings[2] = {ringA, ringB};
    Nearest<AcGePoint3d> nearest;
    // Every point of fa's ring against every edge of fb's, then the other way round.
    for (int k = 0; k < 2; ++k) {
        const AcGePoint3d* points = rings[k];
        const AcGePoint3d* edges = rings[1 - k];
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j) {
                const AcGePoint3d c = AcGeLineSeg3d(edges[j], edges[j + 1]).closestPointTo(points[i]);
                nearest.Offer(points[i].distanceTo(c), points[i]);
            }
    }
    if (!nearest.Found() || !(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = nearest.Get();
    return 1;
}

int XSoftCollisionDetec::FaceEdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    return OnRings(fa, fb, [&](const AcGePoint3d* ringA, const AcGePoint3d* ringB) {
        return FaceEdgesWithinClearance(ringA, ringB, pt);
    });
}

int XSoftCollisionDetec::FaceEdgesWithinClearance(const AcGePoint3d ringA[5], const AcGePoint3d ringB[5],
                                                  AcGePoint3d* pt) const {
    if (RingsFartherThan(ringA, ringB, m_clearance)) return 0;
    Nearest<PointPair> nearest;
    for (int i = 0; i < 4; ++i) {
        const AcGeLineSeg3d edgeA(ringA[i], ringA[i + 1]);
        for (int j = 0; j < 4; ++j) {
            PointPair pair;
            pair.first = edgeA.closestPointTo(AcGeLineSeg3d(ringB[j], ringB[j + 1]), pair.second);
            nearest.Offer(pair.first.distanceTo(pair.second), pair);
        }
    }
    if (!nearest.Found() || !(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = MidpointOf(nearest.Get().first, nearest.Get().second);
    return 1;
}

int XSoftCollisionDetec::ProjectionWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    return OnGeometry(fa, fb, [&](const FaceGeometry& ga, const FaceGeometry& gb) {
        return ProjectionWithinClearance(ga, gb, pt);
    });
}

int XSoftCollisionDetec::ProjectionWithinClearance(const FaceGeometry& ga, const FaceGeometry& gb,
                                                   AcGePoint3d* pt) {
    if (ProjectionsBeyondClearance(ga, gb)) return 0;
    const FaceGeometry* faces[2] = {&ga, &gb};
    for (int k = 0; k < 2; ++k) {
        const FaceGeometry& from = *faces[k];
        const FaceGeometry& onto = *faces[1 - k];
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& v = from.ring[i];
            // The orthogonal projection onto the other face's plane (ProjectPointToFacePlane).
            const AcGePoint3d projection = onto.plane.closestPointTo(v);
            if (!m_rules->IsPointInFaceVertices(projection, onto.ring, onto.area, 1)) continue;
            // The first vertex over the other face decides by the distance between the planes.
            if (pt != nullptr) *pt = projection;
            return v.distanceTo(projection) <= m_clearance ? 1 : 0;
        }
    }
    return EdgesWithinClearance(ga.ring, gb.ring, pt);
}

int XSoftCollisionDetec::NonParallelWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    return OnGeometry(fa, fb, [&](const FaceGeometry& ga, const FaceGeometry& gb) {
        return NonParallelWithinClearance(ga, gb, pt);
    });
}

int XSoftCollisionDetec::NonParallelWithinClearance(const FaceGeometry& ga, const FaceGeometry& gb,
                                                    AcGePoint3d* pt) {
    if (ProjectionsBeyondClearance(ga, gb)) return 0;
    const FaceGeometry* faces[2] = {&ga, &gb};
    Nearest<AcGePoint3d> nearest;
    for (int k = 0; k < 2; ++k) {
        const FaceGeometry& from = *faces[k];
        const FaceGeometry& onto = *faces[1 - k];
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& v = from.ring[i];
            const AcGePoint3d projection = onto.plane.closestPointTo(v);
            if (m_rules->IsPointInFaceVertices(projection, onto.ring, onto.area, 1))
                nearest.Offer(v.distanceTo(projection), projection);
        }
    }
    if (!nearest.Found()) return EdgesWithinClearance(ga.ring, gb.ring, pt);
    if (!(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = nearest.Get();
    return 1;
}
