// Helpers shared by the AcGe sources of the platform library; not part of the SDK surface (acge.h
// does not include this header).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "ge/point3d.h"

namespace acge_internal {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

inline bool isFinite(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool isFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A distance that is not a finite number (non-finite input, overflow) reads as +infinity, so that
// it fails every "closer than" test and orders well as a map key.
inline double finiteOrInfinity(double d) {
    return std::isfinite(d) ? d : kInfinity;
}

// Largest absolute coordinate of a point.
inline double magnitudeOf(const AcGePoint3d& p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

// The distance slack of a compound construction (intersections): the equal-point tolerance, but
// never below the rounding noise of the numbers involved: 1e-12 of the largest length (extent) and
// 1e-14 (some 50 units in the last place) of the largest coordinate (magnitude). So a shared edge or
// corner still counts for long edges and for drawings far from the world origin.
inline double pointSlack(const AcGeTol& tol, double extent, double magnitude) {
    return std::max({tol.equalPoint(), 1e-12 * extent, 1e-14 * magnitude});
}

inline double clampTo(double t, double lo, double hi) {
    return std::min(std::max(t, lo), hi);
}

} // namespace acge_internal
