/*
 * Turns a polygon segment, given by its two ends and an included angle, into a circle in plane
 * coordinates and derives points and chord counts from it. ArcOf comes first: when it answers
 * true, the Arc it filled goes to PointOnArc, ChordCount or ArcExtremes, with the same plane, p
 * and q where they take them. IsNearlyStraight decides for both ArcOf and DrawnBulge when a
 * segment is only its chord. NewellNormal and PlaneOf give a ring in space its plane. No state is
 * kept between calls.
 */
#include "kiv_core/kivpolygeom.h"

#include <algorithm>
#include <cmath>

namespace KivPolyGeom {

namespace {

double Wrap(double a) {
    // fmod keeps the sign of a, so a negative remainder is moved up one turn: -pi/2 becomes 3pi/2.
    double w = std::fmod(a, kTwoPi);
    if (w < 0.0) w += kTwoPi;
    return w;
}

} // namespace

bool IsNearlyStraight(double chord, double angle, double flatness) {
    const double within = flatness > kLeastSagitta ? flatness : kLeastSagitta;
    const double sagitta = chord / 2.0 * std::fabs(std::tan(angle / 4.0));
    const double radius = chord / (2.0 * std::fabs(std::sin(angle / 2.0)));
    // The negated comparison makes a sagitta that is NaN count as straight too.
    return !std::isfinite(radius) || !(sagitta > within);
}

double DrawnBulge(double chord, double angle) {
    if (angle == 0.0 || IsNearlyStraight(chord, angle, kLeastSagitta)) return 0.0;
    return std::tan(angle / 4.0);
}

bool ArcOf(const Plane& plane, const AcGePoint3d& p, const AcGePoint3d& q, double angle, double tolerance, Arc& arc) {
    return ArcOf(plane, p, q, angle, tolerance, kLeastSagitta, arc);
}

bool ArcOf(const Plane& plane, const AcGePoint3d& p, const AcGePoint3d& q, double angle, double tolerance,
           double flatness, Arc& arc) {
    if (angle == 0.0 || !std::isfinite(angle) || std::fabs(angle) >= kTwoPi) return false;
    const double pu = plane.U(p), pv = plane.V(p);
    const double qu = plane.U(q), qv = plane.V(q);
    const double du = qu - pu, dv = qv - pv;
    const double chord = std::hypot(du, dv);
    if (!(chord >= tolerance) || !std::isfinite(chord)) return false;
    if (IsNearlyStraight(chord, angle, flatness)) return false;
    const double bulge = std::tan(angle / 4.0);
    // Centre: the chord's midpoint moved along the chord's left normal.
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    // (-dv, du) is the left normal, as long as the chord. For p (0,0), q (2,0) and a quarter turn,
    // k is 0.5 and the centre (1,1); beyond a half turn k changes sign and the centre crosses the
    // chord.
    arc.cu = (pu + qu) / 2.0 - dv * k;
    arc.cv = (pv + qv) / 2.0 + du * k;
    arc.radius = chord / (2.0 * std::fabs(std::sin(angle / 2.0)));
    arc.start = std::atan2(pv - arc.cv, pu - arc.cu);
    arc.sweep = angle;
    return std::isfinite(arc.cu) && std::isfinite(arc.cv) && std::isfinite(arc.radius);
}

AcGePoint3d PointOnArc(const Plane& plane, const Arc& arc, const AcGePoint3d& p, const AcGePoint3d& q, double t) {
    const AcGeVector3d normal = plane.x.crossProduct(plane.y);
    // Height runs linearly with t, so ends at different heights give a helix-like rise rather than
    // a jump.
    const double h = (p - plane.origin).dotProduct(normal) * (1.0 - t) + (q - plane.origin).dotProduct(normal) * t;
    const double a = arc.start + arc.sweep * t;
    const double u = arc.cu + arc.radius * std::cos(a);
    const double v = arc.cv + arc.radius * std::sin(a);
    return plane.origin + plane.x * u + plane.y * v + normal * h;
}

int ChordCount(const Arc& arc, double tolerance, int maxChords) {
    const double sweep = std::fabs(arc.sweep);
    if (!(tolerance > 0.0) || !(arc.radius > 0.0)) return maxChords;
    const double ratio = 1.0 - tolerance / arc.radius;
    if (ratio <= -1.0) return 1;
    // Half the angle of a chord whose sagitta is the tolerance.
    const double half = std::acos(ratio);
    if (!(half > 0.0)) return maxChords;
    // Radius 10, tolerance 1 and a quarter turn give 1.74, so 2 chords. The small subtraction
    // stops rounding just above a whole number from adding a chord.
    double n = std::ceil(sweep / (2.0 * half) - 1e-9);
    if (!(n >= 1.0)) n = 1.0;
    if (n > maxChords) return maxChords;
    return static_cast<int>(n);
}

void ArcExtremes(const Plane& plane, const Arc& arc, const AcGePoint3d& p, const AcGePoint3d& q,
                 std::vector<AcGePoint3d>& points) {
    for (int axis = 0; axis < 3; ++axis) {
        const double xa = plane.x[axis], ya = plane.y[axis];
        if (xa == 0.0 && ya == 0.0) continue;
        // A world coordinate varies as xa cos(a) + ya sin(a) round the circle, so it peaks at
        // atan2(ya, xa) and is least half a turn on.
        const double t0 = std::atan2(ya, xa);
        for (double candidate : {t0, t0 + kPi}) {
            // How far along the sweep the candidate angle lies.
            const double along = arc.sweep > 0.0 ? Wrap(candidate - arc.start) : Wrap(arc.start - candidate);
            if (along > std::fabs(arc.sweep)) continue;
            points.push_back(PointOnArc(plane, arc, p, q, along / std::fabs(arc.sweep)));
        }
    }
}

AcGeVector3d NewellNormal(const std::vector<AcGePoint3d>& ring) {
    if (ring.size() < 3) return AcGeVector3d(0.0, 0.0, 0.0);
    const AcGePoint3d& o = ring.front();
    AcGeVector3d n(0.0, 0.0, 0.0);
    for (size_t i = 0; i < ring.size(); ++i) {
        // Taking points relative to the first keeps precision far from the world origin. The sum
        // is twice the area vector, so a counter-clockwise unit square gives (0,0,2) before
        // scaling.
        const AcGeVector3d a = ring[i] - o;
        const AcGeVector3d b = ring[(i + 1) % ring.size()] - o;
        n += a.crossProduct(b);
    }
    const double length = n.length();
    if (!(length > 0.0) || !std::isfinite(length)) return AcGeVector3d(0.0, 0.0, 0.0);
    return n / length;
}

Plane PlaneOf(const AcGeVector3d& normal, const AcGePoint3d& origin) {
    constexpr double kNear = 1.0 / 64.0;
    // Near the world Z axis, Z x normal would almost vanish, so Y is used instead. The normal must
    // already have unit length, since y is not rescaled.
    AcGeVector3d x = (std::fabs(normal.x) < kNear && std::fabs(normal.y) < kNear)
                         ? AcGeVector3d::kYAxis.crossProduct(normal)
                         : AcGeVector3d::kZAxis.crossProduct(normal);
    x /= x.length();
    Plane plane;
    plane.origin = origin;
    plane.x = x;
    plane.y = normal.crossProduct(x);
    return plane;
}

} // namespace KivPolyGeom
