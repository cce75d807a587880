/*
 * Reads a face's four vertices once, derives area and box from them, and leaves both planes until
 * a test asks for them. FacesTooFarApart then rules out pairs by box gap and, for projections, by
 * plane distance as well; a null face or an invalid plane answers false, leaving the pair to the
 * full test.
 */
#include "xfacegeometry.h"

#include <algorithm>
#include <cmath>

#include "xbaseshell.h"
#include "xcollisionrules.h"
#include "xfacegeometrycache.h"

namespace {

// limit widened far beyond the rounding of the distances it stands for.
double Widened(double limit) {
    // Limit 0 becomes 0.000001 and limit 200 becomes 200.000201, so a zero limit still gets a
    // margin.
    return limit + 1e-6 * (1.0 + limit);
}

// The squared gap between the boxes of two faces, 0 where they overlap on every axis.
double BoxGapSquared(const XFaceGeometry& a, const XFaceGeometry& b) {
    double gapSq = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        // At most one of the two differences is positive. Gaps of 3 in x and 4 in y with overlap
        // in z add up to 25.
        const double gap = std::max(b.lo[axis] - a.hi[axis], a.lo[axis] - b.hi[axis]);
        if (gap > 0.0) gapSq += gap * gap;
    }
    return gapSq;
}

// Every vertex of from lies farther than the widened limit from the plane of onto.
bool VerticesFartherFromPlane(const XFaceGeometry& from, const XFaceGeometry& onto, double widened) {
    if (!onto.Plane().isValid()) return false;
    for (int i = 0; i < 4; ++i) {
        const double distance = onto.Plane().signedDistanceTo(from.ring[i]);
        // Written as a negation so that a NaN distance also answers false.
        if (!(std::isfinite(distance) && std::fabs(distance) > widened)) return false;
    }
    return true;
}

} // namespace

XFaceGeometry::XFaceGeometry(AcDbFace* f) {
    Set(f);
}

void XFaceGeometry::Set(AcDbFace* f) {
    face = f;
    // Planes built for the previous face would otherwise be returned for the new ring.
    m_plane.reset();
    m_bounded.reset();
    if (face == nullptr) return;
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->getVertexAt(i, ring[i]);
    ring[4] = ring[0];
    area = XCollisionRules().FaceArea(ring);
    SetBox();
}

const AcGePlane& XFaceGeometry::Plane() const {
    if (!m_plane) {
        if (face != nullptr)
            m_plane.emplace(ring[0], ring[1], ring[2]);
        else
            m_plane.emplace();
    }
    return *m_plane;
}

const AcGeBoundedPlane& XFaceGeometry::Bounded() const {
    if (!m_bounded) {
        if (face != nullptr)
            m_bounded.emplace(ring[0], ring[1], ring[2]); // corner at vertex 1, sides to vertices 0 and 2
        else
            m_bounded.emplace();
    }
    return *m_bounded;
}

void XFaceGeometry::SetBox() {
    // Vertices (0,0), (10,0), (10,5) give the corner (0,5); for a triangle it lies outside the
    // face and can widen the box.
    const AcGePoint3d fourth = ring[0] + (ring[2] - ring[1]);
    lo = hi = fourth;
    for (int i = 0; i < 4; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], ring[i][axis]);
            hi[axis] = std::max(hi[axis], ring[i][axis]);
        }
}

void GetFaceGeometries(const XBaseShell* shell, std::vector<XFaceGeometry>& out) {
    const int count = shell->GetFaceCount();
    out.clear();
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.emplace_back(shell->GetFace(i));
}

const std::vector<XFaceGeometry>& FaceGeometriesOf(const XBaseShell* shell, XFaceGeometryCache* cache,
                                                   std::vector<XFaceGeometry>& scratch) {
    // Without a cache the result refers to scratch, which must outlive its use.
    if (cache != nullptr) return cache->FacesOf(shell);
    GetFaceGeometries(shell, scratch);
    return scratch;
}

bool FacesTooFarApart(const XFaceGeometry& a, const XFaceGeometry& b, double limit, XFaceReach reach) {
    if (a.face == nullptr || b.face == nullptr || !(limit >= 0.0)) return false;
    const double widened = Widened(limit);
    if (!(BoxGapSquared(a, b) > widened * widened)) return false;
    if (reach == XFaceReach::kMeet) return true;
    // One vertex of either face near the other's plane is enough to need the real test, so both
    // directions are checked.
    return VerticesFartherFromPlane(a, b, widened) && VerticesFartherFromPlane(b, a, widened);
}
