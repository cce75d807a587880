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

// True when every point of ringA lies farther than limit from every point of ringB: the gap between
// their axis-aligned boxes exceeds it. Distances between points of the two faces (vertices, points of
// edges) are at least that gap, so a test of such distances against limit may be skipped. A small
// margin keeps rounding of the exact distances from ever deciding otherwise.
bool RingsFartherThan(const AcGePoint3d ringA[5], const AcGePoint3d ringB[5], double limit) {
    if (!(limit >= 0.0)) return false;
    double gapSq = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        double loA = ringA[0][axis], hiA = loA, loB = ringB[0][axis], hiB = loB;
        for (int i = 1; i < 4; ++i) {
            loA = std::min(loA, ringA[i][axis]);
            hiA = std::max(hiA, ringA[i][axis]);
            loB = std::min(loB, ringB[i][axis]);
            hiB = std::max(hiB, ringB[i][axis]);
        }
        const double gap = std::max(loB - hiA, loA - hiB);
        if (gap > 0.0) gapSq += gap * gap;
    }
    const double reach = limit + 1e-6 * (1.0 + limit);
    return gapSq > reach * reach;
}

struct PointPair {
    AcGePoint3d first;
    AcGePoint3d second;
};

AcGePoint3d MidpointOf(const AcGePoint3d& p1, const AcGePoint3d& p2) {
    return AcGePoint3d((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0, (p1.z + p2.z) / 2.0);
}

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
    for (int i = 0; i < a->GetFaceCount(); ++i)
        for (int j = 0; j < b->GetFaceCount(); ++j)
            if (FacesWithinClearance(a->GetFace(i), b->GetFace(j), pt, a, b)) return 1;
    // Runs crossing one above the other pass every test above (no vertex over the other face, every
    // vertex far from the other's edges); the distance between the edges finds them.
    if (IsServiceSum()) return FindFacePairEdgesWithinClearance(a, b, pt);
    return 0;
}

int XSoftCollisionDetec::FindFacePairEdgesWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    for (int i = 0; i < a->GetFaceCount(); ++i)
        for (int j = 0; j < b->GetFaceCount(); ++j)
            if (FaceEdgesWithinClearance(a->GetFace(i), b->GetFace(j), pt)) return 1;
    return 0;
}

int XSoftCollisionDetec::FindFacePairCrossingOnLine(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt) {
    if (a == nullptr || b == nullptr || m_rules == nullptr) return 0;
    for (int i = 0; i < a->GetFaceCount(); ++i)
        for (int j = 0; j < b->GetFaceCount(); ++j)
            if (FacesCrossOnLine(a->GetFace(i), b->GetFace(j), pt)) return 1;
    return 0;
}

int XSoftCollisionDetec::FacesCrossOnLine(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcGeLine3d common;
    if (!m_rules->IntersectFacePlanes(fa, fb, common)) return 0;
    m_rules->GetLineFaceIntersections(common, fa, m_chordA);
    m_rules->GetLineFaceIntersections(common, fb, m_chordB);
    return m_rules->AxisSegmentsOverlap(fa, fb, m_chordA, m_chordB, kChordTol, pt);
}

int XSoftCollisionDetec::FacesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, XBaseShell* a,
                                              XBaseShell* b) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcGeBoundedPlane planeA, planeB;
    m_rules->GetFaceBoundedPlane(fa, planeA);
    m_rules->GetFaceBoundedPlane(fb, planeB);
    AcGeLineSeg3d common;
    if (planeA.intersectWith(planeB, common)) {
        // Meeting bounded planes suffice; a crossing in an allowed place of a host is no collision.
        const AcGePoint3d s = common.startPoint(), e = common.endPoint();
        if (pt != nullptr) *pt = MidpointOf(s, e);
        XBaseShell* host = GetCrossingHost(a, b);
        if (host == nullptr) return 1;
        return IsSegmentOnShellSurface(host, s, e) ? 0 : 1;
    }
    if (planeA.isParallelTo(planeB)) return ParallelFaces(fa, fb, pt);
    return NonParallelWithinClearance(fa, fb, pt);
}

int XSoftCollisionDetec::ParallelFaces(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    if (AreFacesCoplanar(fa, fb)) return FindVertexInsideFace(fa, fb, pt) || EdgesWithinClearance(fa, fb, pt);
    return ProjectionWithinClearance(fa, fb, pt);
}

int XSoftCollisionDetec::AreFacesCoplanar(AcDbFace* fa, AcDbFace* fb) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcGePlane plane;
    m_rules->GetFacePlane(fa, plane);
    for (Adesk::UInt16 i = 0; i < 3; ++i) {
        AcGePoint3d v;
        fb->getVertexAt(i, v);
        if (!(plane.distanceTo(v) < kCoplanarTol)) return 0;
    }
    return 1;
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

int XSoftCollisionDetec::EdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr) return 0;
    AcGePoint3d rings[2][5];
    GetRing(fa, rings[0]);
    GetRing(fb, rings[1]);
    if (RingsFartherThan(rings[0], rings[1], m_clearance)) return 0;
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
    if (fa == nullptr || fb == nullptr) return 0;
    AcGePoint3d ringA[5], ringB[5];
    GetRing(fa, ringA);
    GetRing(fb, ringB);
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
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcDbFace* faces[2] = {fa, fb};
    for (int k = 0; k < 2; ++k) {
        AcDbFace* from = faces[k];
        AcDbFace* onto = faces[1 - k];
        // The plane of the other face, built once: what ProjectPointToFacePlane builds per vertex.
        AcGePlane plane;
        m_rules->GetFacePlane(onto, plane);
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d v;
            from->getVertexAt(i, v);
            const AcGePoint3d projection = plane.closestPointTo(v);
            if (!m_rules->IsPointInFace(projection, onto, 1)) continue;
            // The first vertex over the other face decides by the distance between the planes.
            if (pt != nullptr) *pt = projection;
            return v.distanceTo(projection) <= m_clearance ? 1 : 0;
        }
    }
    return EdgesWithinClearance(fa, fb, pt);
}

int XSoftCollisionDetec::NonParallelWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) {
    if (fa == nullptr || fb == nullptr || m_rules == nullptr) return 0;
    AcDbFace* faces[2] = {fa, fb};
    Nearest<AcGePoint3d> nearest;
    for (int k = 0; k < 2; ++k) {
        AcDbFace* from = faces[k];
        AcDbFace* onto = faces[1 - k];
        // The plane of the other face, built once: what ProjectPointToFacePlane builds per vertex.
        AcGePlane plane;
        m_rules->GetFacePlane(onto, plane);
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d v;
            from->getVertexAt(i, v);
            const AcGePoint3d projection = plane.closestPointTo(v);
            if (m_rules->IsPointInFace(projection, onto, 1))
                nearest.Offer(v.distanceTo(projection), projection);
        }
    }
    if (!nearest.Found()) return EdgesWithinClearance(fa, fb, pt);
    if (!(nearest.Distance() <= m_clearance)) return 0;
    if (pt != nullptr) *pt = nearest.Get();
    return 1;
}
