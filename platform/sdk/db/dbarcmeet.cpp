#include "db/dbarcmeet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "db/dbgeomutil.h"

using namespace AcDbGeomUtil;

namespace {

// A common point with its place along the first operand (line parameter or angle from the start).
using Hits = std::vector<std::pair<double, AcGePoint3d>>;

// Normals within this of each other count as one plane direction.
constexpr double kParallel = 1e-12;

double sizeOf(const AcDbArcGeom& arc) {
    return std::max(magnitude(arc.centre), arc.radius);
}

// A straight piece as a base point, a unit direction and a length (0 for a point).
struct Ray {
    AcGePoint3d base;
    AcGeVector3d dir;
    double length = 0.0;
    bool infinite = false;

    explicit Ray(const AcDbArcMeet::Straight& s)
        : base(s.start), dir(unit(s.end - s.start)), length(AcDbGeomUtil::length(s.end - s.start)),
          infinite(s.infinite) {}
    Ray(const AcGePoint3d& b, const AcGeVector3d& d) : base(b), dir(d), infinite(true) {}

    AcGePoint3d at(double t) const { return base + dir * t; }
    double size() const { return std::max(magnitude(base), magnitude(at(length))); }
    bool holds(double t, double tol) const { return infinite || (t >= -tol && t <= length + tol); }
};

// The parameters t where the line of ray, lying in the arc's plane (within tol), meets the arc's
// whole circle: none, one (tangent) or two, in increasing order.
std::vector<double> inPlaneCrossings(const Ray& ray, const AcDbArcGeom& arc, double tol) {
    const double tc = (arc.centre - ray.base).dotProduct(ray.dir);
    AcGeVector3d w = ray.at(tc) - arc.centre;
    w -= arc.normal * w.dotProduct(arc.normal);
    const double d = length(w), r = arc.radius;
    if (d > r + tol) return {};
    if (std::fabs(d - r) <= tol) return {tc};
    const double half = std::sqrt((r - d) * (r + d));
    return {tc - half, tc + half};
}

// The parameters where the ray meets the arc's whole circle.
std::vector<double> circleCrossings(const Ray& ray, const AcDbArcGeom& arc, double tol) {
    const double slope = ray.dir.dotProduct(arc.normal);
    const double height = (ray.base - arc.centre).dotProduct(arc.normal);
    if (std::fabs(slope) <= kParallel) {
        if (std::fabs(height) > tol) return {};
        return inPlaneCrossings(ray, arc, tol);
    }
    return {-height / slope};
}

// p, or the end within tol of it.
AcGePoint3d snapped(const AcGePoint3d& p, const std::vector<AcGePoint3d>& ends, double tol) {
    for (const AcGePoint3d& e : ends)
        if (p.distanceTo(e) <= tol) return e;
    return p;
}

std::vector<AcGePoint3d> endsOf(const Ray& ray) {
    if (ray.infinite) return {};
    return {ray.base, ray.at(ray.length)};
}

std::vector<AcGePoint3d> endsOf(const AcDbArcGeom& arc) {
    if (arc.isFull()) return {};
    return {arc.pointAt(arc.start), arc.pointAt(arc.start + arc.sweep)};
}

// Whether p lies on the arc, within tol of its circle and within its sweep; param is its angle.
bool onArc(const AcDbArcGeom& arc, const AcGePoint3d& p, double tol, double& param) {
    AcGePoint3d q;
    if (arc.getClosestPointTo(p, true, q) != Acad::eOk || p.distanceTo(q) > tol) return false;
    return arc.paramAt(q, param);
}

void append(Hits& hits, AcGePoint3dArray& out) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits)
        out.append(hit.second);
}

// Common points of a straight piece and an arc, keyed by the line parameter (lineFirst) or the
// angle on the arc.
Hits straightArcHits(const AcDbArcMeet::Straight& piece, const AcDbArcGeom& arc, bool lineFirst) {
    const Ray ray(piece);
    const double tol = pointTolerance(std::max({ray.size(), sizeOf(arc), ray.length}));
    std::vector<AcGePoint3d> ends = endsOf(ray);
    const std::vector<AcGePoint3d> arcEnds = endsOf(arc);
    ends.insert(ends.end(), arcEnds.begin(), arcEnds.end());
    Hits hits;
    double param = 0.0;
    if (!ray.infinite && ray.length <= tol) {
        if (onArc(arc, ray.base, tol, param)) hits.emplace_back(lineFirst ? 0.0 : param, ray.base);
        return hits;
    }
    for (const double t : circleCrossings(ray, arc, tol)) {
        if (!ray.holds(t, tol)) continue;
        const AcGePoint3d p = snapped(ray.at(ray.infinite ? t : std::clamp(t, 0.0, ray.length)), ends, tol);
        if (onArc(arc, p, tol, param)) hits.emplace_back(lineFirst ? t : param, p);
    }
    return hits;
}

// The ends of `from` that lie on both arcs, keyed by their angle on a.
void endsOnBoth(const AcDbArcGeom& from, const AcDbArcGeom& a, const AcDbArcGeom& b, double tol, Hits& hits) {
    double onA = 0.0, onB = 0.0;
    for (const AcGePoint3d& e : endsOf(from))
        if (onArc(a, e, tol, onA) && onArc(b, e, tol, onB)) hits.emplace_back(onA, e);
}

// Candidates where two circles of one plane meet (none, one or two), without the sweeps.
std::vector<AcGePoint3d> coplanarCircles(const AcDbArcGeom& a, const AcDbArcGeom& b, double d,
                                         const AcGeVector3d& towardB, double tol) {
    const double r1 = a.radius, r2 = b.radius;
    if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) return {};
    const double along = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    if (std::fabs(d - (r1 + r2)) <= tol || std::fabs(d - std::fabs(r1 - r2)) <= tol)
        return {a.centre + towardB * (along >= 0.0 ? r1 : -r1)};
    const double across = std::sqrt(std::max(0.0, (r1 - along) * (r1 + along)));
    const AcGeVector3d side = a.normal.crossProduct(towardB);
    const AcGePoint3d foot = a.centre + towardB * along;
    return {foot - side * across, foot + side * across};
}

// Candidates where two circles of crossing planes meet: on the line of the two planes.
std::vector<AcGePoint3d> crossingCircles(const AcDbArcGeom& a, const AcDbArcGeom& b,
                                         const AcGeVector3d& cross, double tol) {
    // Relative to a's centre: a's plane is n1 . y = 0, b's is n2 . y = e.
    const AcGeVector3d& n1 = a.normal;
    const AcGeVector3d& n2 = b.normal;
    const double e = n2.dotProduct(b.centre - a.centre);
    const double c2 = cross.dotProduct(cross);
    const AcGeVector3d y0 = (n2 - n1 * n1.dotProduct(n2)) * (e / c2);
    const Ray line(a.centre + y0, unit(cross));
    std::vector<AcGePoint3d> points;
    for (const double t : inPlaneCrossings(line, a, tol))
        points.push_back(line.at(t));
    return points;
}

} // namespace

void AcDbArcMeet::straightWithArc(const Straight& line, const AcDbArcGeom& arc, AcGePoint3dArray& out) {
    Hits hits = straightArcHits(line, arc, true);
    append(hits, out);
}

void AcDbArcMeet::arcWithStraight(const AcDbArcGeom& arc, const Straight& line, AcGePoint3dArray& out) {
    Hits hits = straightArcHits(line, arc, false);
    append(hits, out);
}

void AcDbArcMeet::arcWithArc(const AcDbArcGeom& a, const AcDbArcGeom& b, AcGePoint3dArray& out) {
    const double tol = pointTolerance(std::max(sizeOf(a), sizeOf(b)));
    Hits hits;
    const AcGeVector3d cross = a.normal.crossProduct(b.normal);
    std::vector<AcGePoint3d> candidates;
    if (length(cross) <= kParallel) {
        if (std::fabs((b.centre - a.centre).dotProduct(a.normal)) > tol) return;
        AcGeVector3d w = b.centre - a.centre;
        w -= a.normal * w.dotProduct(a.normal);
        const double d = length(w);
        if (d <= tol) {
            // Concentric: one circle gives the ends of each arc lying on the other, else nothing.
            if (std::fabs(a.radius - b.radius) > tol) return;
            endsOnBoth(a, a, b, tol, hits);
            endsOnBoth(b, a, b, tol, hits);
            append(hits, out);
            return;
        }
        candidates = coplanarCircles(a, b, d, w / d, tol);
    } else {
        candidates = crossingCircles(a, b, cross, tol);
    }
    std::vector<AcGePoint3d> ends = endsOf(a);
    const std::vector<AcGePoint3d> bEnds = endsOf(b);
    ends.insert(ends.end(), bEnds.begin(), bEnds.end());
    for (const AcGePoint3d& c : candidates) {
        const AcGePoint3d p = snapped(c, ends, tol);
        double onA = 0.0, onB = 0.0;
        if (onArc(a, p, tol, onA) && onArc(b, p, tol, onB)) hits.emplace_back(onA, p);
    }
    append(hits, out);
}
