#include "kiv_core/kivtriangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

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

// DropCollinear on a linked ring: the same vertices go, one by one, each the first flat corner in
// the ring's order under the tolerance of the ring as it then stands. A corner changes only with its
// neighbours and the tolerance only shrinks, so the flat corners are kept in order (a few of them no
// longer flat, passed over when met) and only the neighbours of a dropped vertex are looked at again.
void DropCollinearLinked(Ring& ring) {
    const size_t n = ring.size();
    if (n < 3) return;
    std::vector<size_t> next(n), prev(n);
    for (size_t i = 0; i < n; ++i) {
        next[i] = (i + 1) % n;
        prev[i] = (i + n - 1) % n;
    }
    // The vertices by their largest coordinate, largest first: the first one still in the ring
    // gives the tolerance.
    std::vector<double> extent(n);
    std::vector<size_t> bySize(n);
    for (size_t i = 0; i < n; ++i) {
        extent[i] = std::max(std::fabs(ring[i].u), std::fabs(ring[i].v));
        bySize[i] = i;
    }
    std::sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) { return extent[a] > extent[b]; });
    std::vector<char> alive(n, 1);
    size_t largest = 0;
    auto tolerance = [&] {
        while (!alive[bySize[largest]]) ++largest;
        const double size = std::max(0.0, extent[bySize[largest]]);
        return std::max(1e-12, size * size * 1e-12);
    };
    auto flat = [&](size_t v, double tol) {
        return std::fabs(Cross(ring[prev[v]], ring[v], ring[next[v]])) <= tol;
    };
    std::set<size_t> candidates;
    const double first = tolerance();
    for (size_t v = 0; v < n; ++v)
        if (flat(v, first)) candidates.insert(v);
    size_t count = n;
    while (count >= 3 && !candidates.empty()) {
        const double tol = tolerance();
        auto it = candidates.begin();
        while (it != candidates.end() && !flat(*it, tol)) it = candidates.erase(it);
        if (it == candidates.end()) break;
        const size_t v = *it;
        candidates.erase(it);
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
        alive[v] = 0;
        --count;
        if (count < 3) break;
        const double after = tolerance();
        for (const size_t w : {prev[v], next[v]}) {
            if (flat(w, after))
                candidates.insert(w);
            else
                candidates.erase(w);
        }
    }
    Ring kept;
    kept.reserve(count);
    for (size_t i = 0; i < n; ++i)
        if (alive[i]) kept.push_back(ring[i]);
    ring.swap(kept);
}

Ring ToRing(const std::vector<AcGePoint3d>& points, const Plane& plane, bool linked) {
    Ring ring;
    for (const AcGePoint3d& p : points) ring.push_back({plane.U(p), plane.V(p), p});
    if (linked)
        DropCollinearLinked(ring);
    else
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

// The vertices of a ring in a k-d tree, so that the ear test looks only at those near the ear.
// Each node keeps the box of its vertices and how many of them are still in the ring.
class EarIndex {
public:
    explicit EarIndex(const Ring& ring) : m_ring(ring), m_leafOf(ring.size()), m_alive(ring.size(), 1) {
        m_order.resize(ring.size());
        for (size_t i = 0; i < ring.size(); ++i) m_order[i] = i;
        Build(0, ring.size(), -1);
    }

    void Remove(size_t v) {
        m_alive[v] = 0;
        for (long node = m_leafOf[v]; node >= 0; node = m_nodes[static_cast<size_t>(node)].parent)
            --m_nodes[static_cast<size_t>(node)].alive;
    }

    // Whether a vertex still in the ring and not at the place of a, b or c lies in the closed
    // triangle abc (counter-clockwise): the ear test of every vertex, on the vertices near it.
    bool AnyInside(const Vertex& a, const Vertex& b, const Vertex& c) const {
        Query q{a, b, c, {}};
        const double umin = std::min({a.u, b.u, c.u}), umax = std::max({a.u, b.u, c.u});
        const double vmin = std::min({a.v, b.v, c.v}), vmax = std::max({a.v, b.v, c.v});
        // A vertex whose computed test passes lies within a small part of the triangle's size of
        // it, however the rounding falls: a sixteenth leaves ample room.
        const double pad = std::max(umax - umin, vmax - vmin) / 16.0;
        q.box = {umin - pad, vmin - pad, umax + pad, vmax + pad};
        return Search(0, q);
    }

private:
    struct Box {
        double umin, vmin, umax, vmax;
    };
    struct Node {
        Box box;
        size_t lo, hi;
        long left = -1, right = -1, parent = -1;
        size_t alive = 0;
    };
    struct Query {
        const Vertex &a, &b, &c;
        Box box;
    };
    // Far above the rounding of a corner test, relative to the sizes it multiplies.
    static constexpr double kRounding = 1e-13;
    static constexpr size_t kLeaf = 8;

    long Build(size_t lo, size_t hi, long parent) {
        const long id = static_cast<long>(m_nodes.size());
        m_nodes.push_back({});
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (size_t i = lo; i < hi; ++i) {
            const Vertex& p = m_ring[m_order[i]];
            box = {std::min(box.umin, p.u), std::min(box.vmin, p.v), std::max(box.umax, p.u),
                   std::max(box.vmax, p.v)};
        }
        m_nodes.back().box = box;
        m_nodes.back().lo = lo;
        m_nodes.back().hi = hi;
        m_nodes.back().parent = parent;
        m_nodes.back().alive = hi - lo;
        if (hi - lo <= kLeaf) {
            for (size_t i = lo; i < hi; ++i) m_leafOf[m_order[i]] = id;
            return id;
        }
        const size_t mid = lo + (hi - lo) / 2;
        const bool alongU = box.umax - box.umin >= box.vmax - box.vmin;
        std::nth_element(m_order.begin() + static_cast<long>(lo), m_order.begin() + static_cast<long>(mid),
                         m_order.begin() + static_cast<long>(hi), [&](size_t x, size_t y) {
                             return alongU ? m_ring[x].u < m_ring[y].u : m_ring[x].v < m_ring[y].v;
                         });
        const long left = Build(lo, mid, id);
        const long right = Build(mid, hi, id);
        m_nodes[static_cast<size_t>(id)].left = left;
        m_nodes[static_cast<size_t>(id)].right = right;
        return id;
    }

    // Whether no vertex in the box can pass the test: the box lies beyond the padded bounds, or
    // wholly outside one side of the triangle by more than the rounding of the side's test could
    // make up (the test is linear in the point, so the box's corners bound it).
    static bool Outside(const Box& box, const Query& q) {
        if (box.umax < q.box.umin || box.umin > q.box.umax || box.vmax < q.box.vmin || box.vmin > q.box.vmax)
            return true;
        const Vertex* corners[3] = {&q.a, &q.b, &q.c};
        for (int e = 0; e < 3; ++e) {
            const Vertex& p = *corners[e];
            const Vertex& r = *corners[(e + 1) % 3];
            double most = -INFINITY, reach = 0.0;
            for (const double u : {box.umin, box.umax})
                for (const double v : {box.vmin, box.vmax}) {
                    most = std::max(most, (r.u - p.u) * (v - p.v) - (r.v - p.v) * (u - p.u));
                    reach = std::max(reach, std::fabs(u - p.u) + std::fabs(v - p.v));
                }
            if (most < -kRounding * (std::fabs(r.u - p.u) + std::fabs(r.v - p.v)) * reach) return true;
        }
        return false;
    }

    bool Search(long id, const Query& q) const {
        const Node& node = m_nodes[static_cast<size_t>(id)];
        if (node.alive == 0 || Outside(node.box, q)) return false;
        if (node.left < 0) {
            for (size_t i = node.lo; i < node.hi; ++i) {
                const size_t k = m_order[i];
                if (!m_alive[k]) continue;
                const Vertex& p = m_ring[k];
                if (SamePlace(p, q.a) || SamePlace(p, q.b) || SamePlace(p, q.c)) continue;
                if (InTriangle(p, q.a, q.b, q.c, 0.0)) return true;
            }
            return false;
        }
        return Search(node.left, q) || Search(node.right, q);
    }

    const Ring& m_ring;
    std::vector<size_t> m_order;
    std::vector<long> m_leafOf;
    std::vector<char> m_alive;
    std::vector<Node> m_nodes;
};

// ClipEars on a linked ring with the ear test through the index: the same ears in the same order.
// The ring's order is kept (a removed vertex leaves the others in place), so the vertex at an index
// of the plain form is found by walking from the first.
void ClipEarsIndexed(const Ring& ring, std::vector<Triangle>& triangles) {
    const double tolerance = AreaTolerance(ring);
    size_t count = ring.size();
    if (count < 3) return;
    std::vector<size_t> next(count), prev(count);
    for (size_t i = 0; i < count; ++i) {
        next[i] = (i + 1) % count;
        prev[i] = (i + count - 1) % count;
    }
    EarIndex index(ring);
    // The vertices whose corner is convex (beyond the tolerance), in the ring's order, which is that
    // of their indexes: only these can be ears, and a corner changes only with its neighbours.
    std::set<size_t> convex;
    auto sortCorner = [&](size_t v) {
        if (Cross(ring[prev[v]], ring[v], ring[next[v]]) > tolerance)
            convex.insert(v);
        else
            convex.erase(v);
    };
    for (size_t v = 0; v < count; ++v) sortCorner(v);
    auto unlink = [&](size_t v) {
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
        index.Remove(v);
        convex.erase(v);
        --count;
        sortCorner(prev[v]);
        sortCorner(next[v]);
    };
    auto isEar = [&](size_t v) { return !index.AnyInside(ring[prev[v]], ring[v], ring[next[v]]); };
    auto at = [&](size_t head, size_t steps) {
        for (; steps > 0; --steps) head = next[head];
        return head;
    };
    size_t head = 0;
    size_t start = 0;
    // The plain form's start index once a vertex without area went and it was left unchanged
    // (it may then pass the ring's end); otherwise the index of start.
    bool startIsIndex = false;
    size_t startIndex = 0;
    while (count >= 3) {
        // The first ear from start on, in the ring's order: the convex corners from start's index
        // up, then from the lowest.
        size_t ear = ring.size();
        auto corner = convex.lower_bound(start);
        for (size_t k = 0; k < convex.size() && ear == ring.size(); ++k, ++corner) {
            if (corner == convex.end()) corner = convex.begin();
            if (isEar(*corner)) ear = *corner;
        }
        size_t v = start;
        if (ear == ring.size()) {
            size_t s = startIndex;
            if (!startIsIndex) {
                s = 0;
                for (size_t w = head; w != start; w = next[w]) ++s;
            }
            size_t flat = ring.size();
            v = head;
            for (size_t i = 0; i < count && flat == ring.size(); ++i, v = next[v])
                if (std::fabs(Cross(ring[prev[v]], ring[v], ring[next[v]])) <= tolerance) flat = v;
            if (flat == ring.size()) return;
            if (flat == head) head = next[flat];
            unlink(flat);
            startIsIndex = true;
            startIndex = s;
            start = at(head, s % count);
            continue;
        }
        triangles.push_back({ring[prev[ear]].point, ring[ear].point, ring[next[ear]].point});
        const bool first = ear == head;
        const size_t before = prev[ear];
        if (first) head = next[ear];
        unlink(ear);
        start = first ? head : before;
        startIsIndex = false;
    }
}

int TriangulateRings(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes,
                     std::vector<Triangle>& triangles, bool indexed) {
    bool finite = true;
    const std::vector<AcGePoint3d> points = RingPoints(outline, finite);
    if (!finite || points.size() < 3) return 0;
    const AcGeVector3d normal = NewellNormal(points);
    if (normal.isZeroLength()) return 0;
    const Plane plane = PlaneOf(normal, points.front());
    Ring ring = ToRing(points, plane, indexed);
    if (ring.size() < 3 || SignedArea(ring) <= 0.0) return 0;

    std::vector<Ring> cut;
    for (const QZGePoly2D* hole : holes) {
        if (hole == nullptr) continue;
        bool holeFinite = true;
        Ring h = ToRing(RingPoints(*hole, holeFinite), plane, indexed);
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
    if (indexed)
        ClipEarsIndexed(ring, triangles);
    else
        ClipEars(ring, triangles);
    return static_cast<int>(triangles.size() - before);
}

} // namespace

int Triangulate(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes,
                std::vector<Triangle>& triangles) {
    return TriangulateRings(outline, holes, triangles, true);
}

int TriangulatePlain(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes,
                     std::vector<Triangle>& triangles) {
    return TriangulateRings(outline, holes, triangles, false);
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
