/*
 * Checks the direction tests of AcGeVector3d against the global tolerance, and the composition and
 * inverse of AcGeMatrix3d.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ge/matrix3d.h"

TEST(GeVector, ParallelAndPerpendicularUseTheGlobalTolerance) {
    const AcGeVector3d x(1, 0, 0);
    EXPECT_TRUE(x.isParallelTo(AcGeVector3d(-3, 0, 0)));
    EXPECT_TRUE(x.isCodirectionalTo(AcGeVector3d(3, 0, 0)));
    EXPECT_FALSE(x.isCodirectionalTo(AcGeVector3d(-3, 0, 0)));
    EXPECT_TRUE(x.isPerpendicularTo(AcGeVector3d(0, 5, 5)));
    // sin of the angle 1e-9 is far above the equal-vector tolerance 1e-12.
    EXPECT_FALSE(x.isParallelTo(AcGeVector3d(1, 1e-9, 0)));
    EXPECT_TRUE(x.isParallelTo(AcGeVector3d(1, 1e-13, 0)));
    // A zero vector has no direction, so it is parallel to nothing.
    EXPECT_FALSE(x.isParallelTo(AcGeVector3d(0, 0, 0)));
}

TEST(GeMatrix, TranslationRotationAndInverse) {
    // The right factor acts first: (1, 0, 0) turns 90 degrees into (0, 1, 0), then moves to (10,
    // 1, 0). The other order would give (0, 11, 0).
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                           AcGeMatrix3d::rotation(std::acos(0.0), AcGeVector3d::kZAxis);
    const AcGePoint3d p = m * AcGePoint3d(1, 0, 0);
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    const AcGePoint3d back = m.inverse() * p;
    EXPECT_TRUE(back.isEqualTo(AcGePoint3d(1, 0, 0), AcGeTol(1e-9, 1e-9)));
}
