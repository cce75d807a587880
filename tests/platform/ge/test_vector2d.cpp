/*
 * Pins down the arithmetic, angles and tolerance rules of 2D vectors and points. Pairs of values
 * just inside and just outside the default tolerance show where a comparison changes its answer,
 * and zero vectors show what happens without a direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ge/acge.h"

TEST(GeVector2d, ArithmeticLengthAndAngles) {
    const AcGeVector2d v(3, 4);
    EXPECT_DOUBLE_EQ(v.length(), 5.0);
    EXPECT_EQ(v + AcGeVector2d(1, 1), AcGeVector2d(4, 5));
    EXPECT_EQ(2.0 * v - v, v);
    EXPECT_TRUE(v.normal().isEqualTo(AcGeVector2d(0.6, 0.8)));
    EXPECT_DOUBLE_EQ(v.dotProduct(AcGeVector2d(-4, 3)), 0.0);
    EXPECT_EQ(v.perpVector(), AcGeVector2d(-4, 3));
    const double pi = std::acos(-1.0);
    EXPECT_DOUBLE_EQ(AcGeVector2d(0, 2).angle(), pi / 2);
    // angle() runs counterclockwise from 0 upwards, so this is 3 * pi / 2 and not -pi / 2.
    // angleTo() below gives the smaller angle without a sign.
    EXPECT_DOUBLE_EQ(AcGeVector2d(0, -2).angle(), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(AcGeVector2d(1, 0).angleTo(AcGeVector2d(0, -1)), pi / 2);
    EXPECT_DOUBLE_EQ(AcGeVector2d(0, 0).angle(), 0.0);
    AcGeVector2d r(1, 0);
    r.rotateBy(pi / 2);
    EXPECT_TRUE(r.isEqualTo(AcGeVector2d(0, 1), AcGeTol(1e-12, 1e-12)));
}

TEST(GeVector2d, DirectionTestsUseTheTolerance) {
    const AcGeVector2d x(1, 0);
    // Opposite directions count as parallel. What matters is the deviation relative to length:
    // 1e-13 / 5 = 2e-14 passes, 1e-9 / 5 = 2e-10 does not.
    EXPECT_TRUE(x.isParallelTo(AcGeVector2d(-5, 1e-13)));
    EXPECT_FALSE(x.isParallelTo(AcGeVector2d(-5, 1e-9)));
    EXPECT_TRUE(x.isCodirectionalTo(AcGeVector2d(5, 0)));
    EXPECT_FALSE(x.isCodirectionalTo(AcGeVector2d(-5, 0)));
    EXPECT_TRUE(x.isPerpendicularTo(AcGeVector2d(1e-13, 3)));
    EXPECT_FALSE(x.isPerpendicularTo(AcGeVector2d(1e-9, 1)));
    EXPECT_FALSE(x.isParallelTo(AcGeVector2d(0, 0)));
    EXPECT_TRUE(AcGeVector2d(1e-13, 0).isZeroLength());
    EXPECT_TRUE(AcGeVector2d(0, 0).normal().isZeroLength());
}

TEST(GePoint2d, DistanceEqualityAndArrays) {
    const AcGePoint2d p(1, 2), q(4, 6);
    EXPECT_DOUBLE_EQ(p.distanceTo(q), 5.0);
    EXPECT_EQ(q - p, AcGeVector2d(3, 4));
    EXPECT_EQ(p + AcGeVector2d(3, 4), q);
    EXPECT_TRUE(p.isEqualTo(AcGePoint2d(1 + 1e-11, 2)));
    EXPECT_FALSE(p.isEqualTo(AcGePoint2d(1 + 1e-9, 2)));
    // The first tolerance value is the one for points: 0.05 is within 0.1.
    EXPECT_TRUE(p.isEqualTo(AcGePoint2d(1.05, 2), AcGeTol(0.1, 1e-12)));
    AcGePoint2d r(2, 1);
    // The offset (1, 0) from the centre (1, 1) turns into (-1, 0), giving (0, 1).
    r.rotateBy(std::acos(-1.0), AcGePoint2d(1, 1));
    EXPECT_TRUE(r.isEqualTo(AcGePoint2d(0, 1), AcGeTol(1e-12, 1e-12)));
    AcGePoint2dArray ring;
    ring.append(p);
    ring.append(q);
    EXPECT_EQ(ring.length(), 2);
    EXPECT_TRUE(ring.contains(q));
}
