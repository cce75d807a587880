#include "kiv_core/kivtriangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kiv_core/kivpolygeom.h"
#include "kiv_core/qzgepoly2d.h"

using namespace KivPolyGeom;

namespace KivTriangulate {

namespace {

// A vertex of the ring being cut: plane coordinates and the point it came from.
struct Vertex {
    double u = 0.0, v = 0.0;
    AcGePoint3d point;
};
using Ring = std::vector<Vertex>;

double Cross(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

double SignedArea(const Ring& ring) {
    double area = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vertex& a = ring[i];
        const Vertex& b = ring[(i + 1) % ring.size()];
        area += a.u * b.v - b.u * a.v;
    }
    return area / 2.0;
}

bool Finite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The distinct points of a polygon as a ring (the closing repeat dropped).
std::vector<AcGePoint3d> RingPoints(const QZGePoly2D& poly, bool& finite) {
    std::vector<AcGePoint3d> points;
    finite = true;
    for (int i = 0; i < poly.Length(); ++i) {
        const AcGePoint3d p = poly[i]->AsPoint();
        if (!Finite(p)) finite = false;
        if (!points.empty() && p.distanceTo(points.back()) <= QZGePoly2D::kNodeTolerance) continue;
        points.push_back(p);
    }
    while (points.size() > 1 && points.front().distanceTo(points.back()) <= QZGePoly2D::kNodeTolerance)
        points.pop_back();
    return points;
}

// Area tolerance of a ring of that size: below it three points count as on one line.
double AreaTolerance(const Ring& ring) {
    double size = 0.0;
    for (const Vertex& v : ring) size = std::max({size, std::fabs(v.u), std::fabs(v.v)});
    return std::max(1e-12, size * size * 1e-12);
}

void DropCollinear(Ring& ring) {
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        const double tolerance = AreaTolerance(ring);
        for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            const Vertex& a = ring[(i + ring.size() - 1) % ring.size()];
            const Vertex& c = ring[(i + 1) % ring.size()];
            if (std::fabs(Cross(a, ring[i], c)) > tolerance) continue;
            ring.erase(ring.begin() + static_cast<long>(i));
            changed = true;
            break;
        }
    }
}

Ring ToRing(const std::vector<AcGePoint3d>& points, const Plane& plane) {
    Ring ring;
    for (const AcGePoint3d& p : points) ring.push_back({plane.U(p), plane.V(p), p});
    DropCollinear(ring);
    return ring;
}

bool InTriangle(const Vertex& p, const Vertex& a, const Vertex& b, const Vertex& c, double tolerance) {
    return Cross(a, b, p) >= -tolerance && Cross(b, c, p) >= -tolerance && Cross(c, a, p) >= -tolerance;
}

bool SamePlace(const Vertex& a, const Vertex& b) {
    return a.u == b.u && a.v == b.v;
}

bool Inside(const Ring& ring, double u, double v) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vertex& a = ring[i];
        const Vertex& b = ring[j];
        if ((a.v > v) != (b.v > v) && u < (b.u - a.u) * (v - a.v) / (b.v - a.v) + a.u) inside = !inside;
    }
    return inside;
}

bool SegmentsCross(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool RingsCross(const Ring& a, const Ring& b) {
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    return false;
}

// The hole lies inside the outline and apart from the holes taken so far.
bool HoleFits(const Ring& hole, const Ring& outline, const std::vector<Ring>& taken) {
    for (const Vertex& v : hole)
        if (!Inside(outline, v.u, v.v)) return false;
    if (RingsCross(hole, outline)) return false;
    for (const Ring& other : taken) {
        if (RingsCross(hole, other)) return false;
        if (Inside(other, hole.front().u, hole.front().v) || Inside(hole, other.front().u, other.front().v))
            return false;
    }
    return true;
}

// The inside of the ring's corner at vertex i (counter-clockwise ring) holds the direction to b.
bool OpensTowards(const Ring& ring, size_t i, const Vertex& b) {
    const Vertex& prev = ring[(i + ring.size() - 1) % ring.size()];
    const Vertex& a = ring[i];
    const Vertex& next = ring[(i + 1) % ring.size()];
    if (Cross(prev, a, next) >= 0.0) return Cross(prev, a, b) > 0.0 && Cross(a, next, b) > 0.0;
    return Cross(prev, a, b) > 0.0 || Cross(a, next, b) > 0.0;
}

// Joins a hole (clockwise) to the ring (counter-clockwise) by a bridge from the hole's rightmost
// vertex to a ring vertex it sees.
void Bridge(Ring& ring, const Ring& hole) {
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (hole[i].u > hole[m].u || (hole[i].u == hole[m].u && hole[i].v < hole[m].v)) m = i;
    const Vertex& hm = hole[m];
    // The nearest ring edge that a ray from hm towards +u meets.
    double best = std::numeric_limits<double>::infinity();
    size_t edge = ring.size();
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vertex& a = ring[i];
        const Vertex& b = ring[(i + 1) % ring.size()];
        if ((a.v > hm.v) == (b.v > hm.v) && a.v != hm.v && b.v != hm.v) continue;
        if (a.v == b.v) continue;
        const double t = (hm.v - a.v) / (b.v - a.v);
        if (t < 0.0 || t > 1.0) continue;
        const double u = a.u + t * (b.u - a.u);
        if (u < hm.u || u >= best) continue;
        best = u;
        edge = i;
    }
    if (edge == ring.size()) return;
    const Vertex& a = ring[edge];
    const Vertex& b = ring[(edge + 1) % ring.size()];
    size_t p = a.u > b.u ? edge : (edge + 1) % ring.size();
    const Vertex hit{best, hm.v, AcGePoint3d()};
    // A reflex vertex inside the triangle (hm, hit, P) may block the view; take the one nearest in angle.
    const double tolerance = AreaTolerance(ring);
    double bestAngle = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vertex& prev = ring[(i + ring.size() - 1) % ring.size()];
        const Vertex& next = ring[(i + 1) % ring.size()];
        if (i == p || Cross(prev, ring[i], next) > 0.0) continue;
        if (!InTriangle(ring[i], hm, hit, ring[p], tolerance) && !InTriangle(ring[i], hm, ring[p], hit, tolerance))
            continue;
        const double angle = std::fabs(std::atan2(ring[i].v - hm.v, ring[i].u - hm.u));
        if (angle < bestAngle) {
            bestAngle = angle;
            p = i;
        }
    }
    // A vertex that bridges already stands in the ring more than once: take the copy whose corner
    // opens towards the hole.
    for (size_t i = 0; i < ring.size(); ++i)
        if (SamePlace(ring[i], ring[p]) && OpensTowards(ring, i, hm)) {
            p = i;
            break;
        }
    Ring joined(ring.begin(), ring.begin() + static_cast<long>(p) + 1);
    for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
    joined.push_back(ring[p]);
    joined.insert(joined.end(), ring.begin() + static_cast<long>(p) + 1, ring.end());
    ring.swap(joined);
}

bool IsEar(const Ring& ring, size_t i, double tolerance) {
    const size_t n = ring.size();
    const Vertex& a = ring[(i + n - 1) % n];
    const Vertex& b = ring[i];
    const Vertex& c = ring[(i + 1) % n];
    if (Cross(a, b, c) <= tolerance) return false;
    for (size_t k = 0; k < n; ++k) {
        const Vertex& p = ring[k];
        if (SamePlace(p, a) || SamePlace(p, b) || SamePlace(p, c)) continue;
        if (InTriangle(p, a, b, c, 0.0)) return false;
    }
    return true;
}

void ClipEars(Ring ring, std::vector<Triangle>& triangles) {
    const double tolerance = AreaTolerance(ring);
    // The search goes on from the last ear, so that a convex run is cut in one pass.
    size_t start = 0;
    while (ring.size() >= 3) {
        const size_t n = ring.size();
        size_t ear = n;
        for (size_t k = 0; k < n && ear == n; ++k)
            if (IsEar(ring, (start + k) % n, tolerance)) ear = (start + k) % n;
        if (ear == n) {
            // No clean ear (rounding on a degenerate ring): drop a vertex that makes no area, else stop.
            for (size_t i = 0; i < n && ear == n; ++i)
                if (std::fabs(Cross(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n])) <= tolerance) ear = i;
            if (ear == n) return;
            ring.erase(ring.begin() + static_cast<long>(ear));
            continue;
        }
        const Vertex& a = ring[(ear + n - 1) % n];
        const Vertex& b = ring[ear];
        const Vertex& c = ring[(ear + 1) % n];
        triangles.push_back({a.point, b.point, c.point});
        ring.erase(ring.begin() + static_cast<long>(ear));
        start = ear == 0 ? 0 : ear - 1;
    }
}

} // namespace

int Triangulate(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes,
                std::vector<Triangle>& triangles) {
    bool finite = true;
    const std::vector<AcGePoint3d> points = RingPoints(outline, finite);
    if (!finite || points.size() < 3) return 0;
    const AcGeVector3d normal = NewellNormal(points);
    if (normal.isZeroLength()) return 0;
    const Plane plane = PlaneOf(normal, points.front());
    Ring ring = ToRing(points, plane);
    if (ring.size() < 3 || SignedArea(ring) <= 0.0) return 0;

    std::vector<Ring> cut;
    for (const QZGePoly2D* hole : holes) {
        if (hole == nullptr) continue;
        bool holeFinite = true;
        Ring h = ToRing(RingPoints(*hole, holeFinite), plane);
        if (!holeFinite || h.size() < 3) continue;
        if (SignedArea(h) > 0.0) std::reverse(h.begin(), h.end());
        if (HoleFits(h, ring, cut)) cut.push_back(h);
    }
    // Rightmost holes first, so that each bridge meets the ring as joined so far.
    std::sort(cut.begin(), cut.end(), [](const Ring& a, const Ring& b) {
        auto right = [](const Ring& r) {
            double u = r.front().u;
            for (const Vertex& v : r) u = std::max(u, v.u);
            return u;
        };
        return right(a) > right(b);
    });
    for (const Ring& h : cut) Bridge(ring, h);

    const size_t before = triangles.size();
    ClipEars(ring, triangles);
    return static_cast<int>(triangles.size() - before);
}

int TriangulateCurved(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes, double tolerance,
                      std::vector<Triangle>& triangles) {
    QZGePoly2D flat(outline.GetFlag());
    outline.Disperse1(flat, tolerance);
    std::vector<QZGePoly2D> flatHoles;
    flatHoles.reserve(holes.size());
    for (const QZGePoly2D* hole : holes) {
        if (hole == nullptr) continue;
        flatHoles.emplace_back(hole->GetFlag());
        hole->Disperse1(flatHoles.back(), tolerance);
    }
    std::vector<const QZGePoly2D*> pointers;
    for (const QZGePoly2D& hole : flatHoles) pointers.push_back(&hole);
    return Triangulate(flat, pointers, triangles);
}

} // namespace KivTriangulate
