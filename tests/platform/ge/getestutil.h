// Point comparisons for the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "ge/acge.h"

// The bound itself passes. A NaN coordinate makes the comparison false and so ends in the failure
// message.
inline ::testing::AssertionResult PointsNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Used where coordinates are so large that an exact position can't sensibly be compared.
inline bool IsFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The segment runs between a and b, in either direction.
inline ::testing::AssertionResult SegmentIs(const AcGeLineSeg3d& s, const AcGePoint3d& a,
                                            const AcGePoint3d& b, double tol = 1e-9) {
    const AcGePoint3d p = s.startPoint(), q = s.endPoint();
    // The ends are matched as pairs: a segment with both ends at a fails unless b is within tol
    // too. A zero-length segment passes when a and b are the same point.
    if ((PointsNear(p, a, tol) && PointsNear(q, b, tol)) || (PointsNear(p, b, tol) && PointsNear(q, a, tol)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "segment (" << p.x << ", " << p.y << ", " << p.z << ")-(" << q.x
                                         << ", " << q.y << ", " << q.z << ")";
}
