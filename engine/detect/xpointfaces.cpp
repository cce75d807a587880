#include "xpointfaces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "xbaseshell.h"
#include "xcollisionrules.h"

namespace {

// The area tolerance of the point-in-face test and the factor of its term bound.
constexpr double kAreaTol = 0.001;
constexpr double kBoundFactor = 1.0 + 1e-9;
// The smallest sine between the sides at vertex 0 for which a reach is worked out.
constexpr double kMinSine = 1e-6;
// Widening of every bound: far beyond the rounding of the quantities it rests on.
constexpr double kWiden = 1.0 + 1e-6;

double Reach(const AcGePoint3d c[4], double area) {
    const double infinite = std::numeric_limits<double>::infinity();
    const double bound = 2.0 * (area + kAreaTol) * kBoundFactor;
    const AcGeVector3d u = c[1] - c[0], v = c[3] - c[0];
    const double lu = u.length(), lv = v.length(), cross = u.crossProduct(v).length();
    if (!(lu > 0.0 && lv > 0.0 && cross >= kMinSine * lu * lv)) return infinite;
    const double inPlane = bound * (lu + lv) / cross;
    const double offPlane = bound / std::max(lu, lv);
    const double radius = std::sqrt(inPlane * inPlane + offPlane * offPlane);
    return std::isfinite(radius) ? radius * kWiden + 1e-6 : infinite;
}

// The axis along which all four vertices have one coordinate, exactly; -1 for none.
int FlatAxis(const AcGePoint3d c[4]) {
    for (int axis = 0; axis < 3; ++axis)
        if (c[0][axis] == c[1][axis] && c[0][axis] == c[2][axis] && c[0][axis] == c[3][axis]) return axis;
    return -1;
}

// The corners of a face lying in a plane across a world axis, in ring order, without the vertex a
// three-point face repeats (vertex 3 equal to vertex 2 or to vertex 0); empty when another pair of
// neighbouring vertices coincides.
std::vector<AcGePoint3d> Corners(const AcGePoint3d c[4]) {
    std::vector<AcGePoint3d> corners(c, c + 4);
    if (c[3] == c[2] || c[3] == c[0]) corners.pop_back();
    for (size_t i = 0; i < corners.size(); ++i)
        if (corners[i] == corners[(i + 1) % corners.size()]) return {};
    return corners;
}

} // namespace

// The tight box of a face in a plane across a world axis whose corners make a convex polygon.
//
// There the test's four terms are the triangles from p to the polygon's edges (an edge of a
// repeated vertex gives 0), |e_i| dist(p, L_i) / 2 with L_i the edge's line, which lies in the
// plane. With q the projection of p onto the plane and h its height above it, dist(p, L_i)^2 =
// dist(q, L_i)^2 + h^2, so the sum S(p) is at least S(q). S(q) is the face's area for q in the
// polygon and grows, convex along any ray, by at least g = (shortest edge) * min sin(angle / 2)
// per unit of distance beyond it (the derivative across an edge is that edge's length, at a corner
// at least the shorter edge times the sine of half its angle). So a point that passes, S(p) < area
// + t, lies within t / g of the polygon in the plane; and then, with every dist(q, L_i) at most D =
// the polygon's diameter + t / g, S(p) - S(q) >= P h^2 / (4 (D + |h|)) (P the perimeter) bounds
// its height by 2 t / P + sqrt(4 t^2 / P^2 + 4 t D / P). t is the tolerance 0.001 widened by far
// more than the rounding of the sums.
bool XPointFaces::TightBox(Face& face) {
    const int axis = FlatAxis(face.ring);
    if (axis < 0) return false;
    const std::vector<AcGePoint3d> corners = Corners(face.ring);
    const size_t n = corners.size();
    if (n < 3) return false;
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    double perimeter = 0.0, shortest = std::numeric_limits<double>::infinity(), sine = 1.0, diameter = 0.0;
    double turn = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const AcGePoint3d& prev = corners[(i + n - 1) % n];
        const AcGePoint3d& here = corners[i];
        const AcGePoint3d& next = corners[(i + 1) % n];
        const double ax = prev[ua] - here[ua], ay = prev[va] - here[va];
        const double bx = next[ua] - here[ua], by = next[va] - here[va];
        const double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
        const double cross = bx * ay - by * ax;
        // Every corner turns the same way, clearly: a convex polygon.
        if (!(std::fabs(cross) > 1e-9 * la * lb) || (turn != 0.0 && (cross > 0.0) != (turn > 0.0)))
            return false;
        turn = cross;
        const double cosine = (ax * bx + ay * by) / (la * lb);
        sine = std::min(sine, std::sqrt(std::max(0.0, (1.0 - cosine) / 2.0)));
        perimeter += lb;
        shortest = std::min(shortest, lb);
        for (const AcGePoint3d& other : corners)
            diameter = std::max(diameter, std::sqrt((here - other).lengthSqrd()));
    }
    sine = sine * (1.0 - 1e-6) - 1e-9;
    if (!(sine > 1e-6 && shortest > 0.0 && std::isfinite(perimeter) && std::isfinite(diameter))) return false;
    const double tolerance = (kAreaTol + 1e-9 * (1.0 + face.area + perimeter * (diameter + 1.0))) * kWiden;
    const double apart = tolerance / (shortest * sine) * kWiden;
    if (!(apart <= 1.0)) return false;
    const double reach = diameter + apart;
    const double k = 2.0 * tolerance / perimeter;
    const double height = (k + std::sqrt(k * k + 4.0 * tolerance * reach / perimeter)) * kWiden;
    if (!std::isfinite(height)) return false;
    double magnitude = 0.0;
    for (const AcGePoint3d& c : corners)
        for (int a = 0; a < 3; ++a)
            magnitude = std::max(magnitude, std::fabs(c[a]));
    const double slack = 1e-6 + 1e-12 * magnitude;
    for (int a = 0; a < 3; ++a) {
        double lo = corners[0][a], hi = corners[0][a];
        for (const AcGePoint3d& c : corners) {
            lo = std::min(lo, c[a]);
            hi = std::max(hi, c[a]);
        }
        const double grow = (a == axis ? height : apart) + slack;
        face.lo[a] = lo - grow;
        face.hi[a] = hi + grow;
    }
    return true;
}

void XPointFaces::Set(const XBaseShell* shell) {
    const XCollisionRules rules;
    m_faces.clear();
    m_bounded = true;
    const double huge = std::numeric_limits<double>::max();
    m_lo.set(huge, huge, huge);
    m_hi.set(-huge, -huge, -huge);
    for (int i = 0; i < shell->GetFaceCount(); ++i) {
        AcDbFace* source = shell->GetFace(i);
        if (source == nullptr) continue; // a missing face contains no point
        Face face;
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            source->getVertexAt(k, face.ring[k]);
        face.area = rules.FaceArea(face.ring);
        if (face.area > 0.0) {
            face.tight = TightBox(face);
            if (!face.tight) face.radius = Reach(face.ring, face.area);
        }
        m_faces.push_back(face);
        if (!(face.area > 0.0)) continue;
        if (face.tight) {
            for (int axis = 0; axis < 3; ++axis) {
                m_lo[axis] = std::min(m_lo[axis], face.lo[axis]);
                m_hi[axis] = std::max(m_hi[axis], face.hi[axis]);
            }
            continue;
        }
        if (!std::isfinite(face.radius)) {
            m_bounded = false;
            continue;
        }
        // The box is the reach grown by far more than the rounding of its corners.
        for (int axis = 0; axis < 3; ++axis) {
            const double c = face.ring[0][axis];
            const double slack = 1e-6 + 1e-9 * std::fabs(c);
            m_lo[axis] = std::min(m_lo[axis], c - face.radius - slack);
            m_hi[axis] = std::max(m_hi[axis], c + face.radius + slack);
        }
    }
}

bool XPointFaces::OutsideBox(const AcGePoint3d& p) const {
    if (!m_bounded) return false;
    for (int axis = 0; axis < 3; ++axis)
        if (p[axis] < m_lo[axis] || p[axis] > m_hi[axis]) return true;
    return false;
}

bool XPointFaces::Contains(const XCollisionRules& rules, const Face& face, const AcGePoint3d& p) const {
    if (face.tight) {
        for (int axis = 0; axis < 3; ++axis)
            if (p[axis] < face.lo[axis] || p[axis] > face.hi[axis]) return false;
    } else {
        // The same differences as the area test's first terms.
        for (int axis = 0; axis < 3; ++axis)
            if (std::fabs(p[axis] - face.ring[0][axis]) > face.radius) return false;
    }
    return rules.IsPointInFaceVertices(p, face.ring, face.area, 1) != 0;
}

int XPointFaces::ContainBoth(const XCollisionRules& rules, const AcGePoint3d& p1,
                             const AcGePoint3d& p2) const {
    if (OutsideBox(p1) || OutsideBox(p2)) return 0;
    bool in1 = false, in2 = false;
    for (size_t i = 0; i < m_faces.size() && !(in1 && in2); ++i) {
        if (!in1) in1 = Contains(rules, m_faces[i], p1);
        if (!in2) in2 = Contains(rules, m_faces[i], p2);
    }
    return in1 && in2 ? 1 : 0;
}
