// Internal to the database stand-in: small numeric helpers of the curve and face classes.
//
// Lengths are computed without overflow for huge coordinates; tolerances grow with the size of the
// numbers so that rounding far from the origin does not turn a point on a curve into one off it.
#pragma once

#include <algorithm>
#include <cmath>

#include "ge/matrix3d.h"

namespace AcDbGeomUtil {

constexpr double kTwoPi = 6.283185307179586476925286766559;

inline bool isFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

inline bool isFinite(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool isFinite(const AcGeMatrix3d& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m.entry[r][c])) return false;
    return true;
}

// Largest absolute coordinate.
inline double magnitude(const AcGeVector3d& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

inline double magnitude(const AcGePoint3d& p) {
    return magnitude(p.asVector());
}

// Length of v; scaled first so that squaring a huge component does not overflow.
inline double length(const AcGeVector3d& v) {
    const double m = magnitude(v);
    if (!(m > 0.0) || !std::isfinite(m)) return m;
    const AcGeVector3d s = v / m;
    return m * std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
}

// Unit vector along v; the zero vector when v has no finite, non-zero length.
inline AcGeVector3d unit(const AcGeVector3d& v) {
    const double len = length(v);
    if (!(len > 0.0) || !std::isfinite(len)) return {0.0, 0.0, 0.0};
    return v / len;
}

// The normal to keep for v: v itself when it is of unit length within the global tolerance (so a
// normal read back from a file keeps its digits and a second save writes the same text), else the
// unit vector along v; the zero vector when v has no finite, non-zero length.
inline AcGeVector3d unitNormal(const AcGeVector3d& v) {
    if (isFinite(v) && v.isUnitLength()) return v;
    return unit(v);
}

// Slack for a parameter range [a, b]: a parameter computed as a + n * (b - a) / n may miss b by a
// few units in the last place.
inline double paramTolerance(double a, double b) {
    return 1e-10 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Distance within which a point counts as lying on a curve of that size.
inline double pointTolerance(double size) {
    return std::max(AcGeContext::gTol.equalPoint(), 1e-12 * size);
}

// The angle in [0, 2 pi); NaN stays NaN.
inline double normalizeAngle(double angle) {
    double a = std::fmod(angle, kTwoPi);
    if (a < 0.0) a += kTwoPi;
    return a < kTwoPi ? a : 0.0;
}

// X axis of the plane coordinate system of a unit normal (the host's arbitrary axis rule): world Y
// x normal when the normal lies within 1/64 of the world Z axis, else world Z x normal.
inline AcGeVector3d arbitraryXAxis(const AcGeVector3d& normal) {
    constexpr double kNear = 1.0 / 64.0;
    if (std::fabs(normal.x) < kNear && std::fabs(normal.y) < kNear)
        return unit(AcGeVector3d::kYAxis.crossProduct(normal));
    return unit(AcGeVector3d::kZAxis.crossProduct(normal));
}

} // namespace AcDbGeomUtil
