/*
 * Checks lines, arcs and circles as curves with a parameter: from parameter to point and back,
 * closest points, extents and transforms. A line's parameter is a length, while an arc's or
 * circle's is an angle in radians. The curves stand alone on the stack without a database. Points
 * are mostly compared through near, and closest wraps the closest-point call. Degenerate, huge and
 * non-finite input must give a usable answer or an error status.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/acdb.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Lets the tests state angles in degrees, while the curves take radians.
double deg(double degrees) {
    return degrees * kPi / 180.0;
}

::testing::AssertionResult near(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9) {
    // With a NaN coordinate the distance is NaN and this comparison is false, so an unusable point
    // counts as a failure and gets printed.
    if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

AcGePoint3d closest(const AcDbCurve& curve, const AcGePoint3d& p, bool extend = false) {
    // Starts as NaN so that a call which reports success without writing the point is caught by
    // the later comparison.
    AcGePoint3d q(kNaN, kNaN, kNaN);
    EXPECT_EQ(curve.getClosestPointTo(p, q, extend), Acad::eOk);
    return q;
}

} // namespace

TEST(DbLine, ParameterIsTheDistanceFromTheStart) {
    // The differences are 3 and 4, so the length is 5 and the parameter 2.5 is the midpoint (2.5,
    // 3, 0).
    const AcDbLine line(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0)); // length 5
    double start = -1, end = -1, param = -1;
    EXPECT_EQ(line.getStartParam(start), Acad::eOk);
    EXPECT_EQ(line.getEndParam(end), Acad::eOk);
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 5.0);
    AcGePoint3d p;
    ASSERT_EQ(line.getPointAtParam(2.5, p), Acad::eOk);
    EXPECT_TRUE(near(p, AcGePoint3d(2.5, 3, 0)));
    ASSERT_EQ(line.getPointAtParam(end + 1e-14, p), Acad::eOk); // rounding past the end is the end
    // Compared exactly: the parameter is pulled back to the end, and the point does not lie
    // slightly beyond it.
    EXPECT_EQ(p, AcGePoint3d(4, 5, 0));
    EXPECT_EQ(line.getPointAtParam(5.1, p), Acad::eInvalidInput);
    EXPECT_EQ(line.getPointAtParam(-0.1, p), Acad::eInvalidInput);
    EXPECT_EQ(line.getPointAtParam(kNaN, p), Acad::eInvalidInput);

    ASSERT_EQ(line.getParamAtPoint(AcGePoint3d(2.5, 3, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 2.5, 1e-12);
    // A distance of 0.001 from the line is already too far to count as on it.
    EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(2.5, 3, 0.001), param), Acad::eInvalidInput);
    // This point is the start plus twice (3, 4), so its parameter would be 10, beyond the end at
    // 5.
    EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(7, 9, 0), param), Acad::eInvalidInput); // on the extension
}

TEST(DbLine, ClosestPointStaysOnTheSegmentUnlessExtended) {
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    struct Case {
        AcGePoint3d given;
        bool extend;
        AcGePoint3d expected;
    };
    // The perpendicular foot is taken first, so (4, 3, 7) gives (4, 0, 0). For (15, -2, 0) the
    // foot at x = 15 is past the end: it is pulled back to 10, or kept when extending.
    const Case cases[] = {
        {{4, 3, 7}, false, {4, 0, 0}},   {{-5, 2, 0}, false, {0, 0, 0}}, {{15, -2, 0}, false, {10, 0, 0}},
        {{15, -2, 0}, true, {15, 0, 0}}, {{-5, 2, 0}, true, {-5, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(closest(line, c.given, c.extend), c.expected))
            << c.given.x << " extend " << c.extend;
}

TEST(DbLine, DegenerateLinesGiveAnswersWithoutHarm) {
    const AcDbLine point(AcGePoint3d(2, 2, 2), AcGePoint3d(2, 2, 2));
    double end = -1, param = -1;
    point.getEndParam(end);
    EXPECT_EQ(end, 0.0);
    // Start and end coincide, so the line has no direction to extend along; the single point is
    // the answer even with extend set.
    EXPECT_EQ(closest(point, AcGePoint3d(9, 9, 9), true), AcGePoint3d(2, 2, 2));
    AcGePoint3d p;
    EXPECT_EQ(point.getPointAtParam(0.0, p), Acad::eOk);
    EXPECT_EQ(point.getParamAtPoint(AcGePoint3d(2, 2, 2), param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    EXPECT_EQ(point.getClosestPointTo(AcGePoint3d(kNaN, 0, 0), p), Acad::eInvalidInput);

    // Far from the origin and huge: the answers stay finite or are refused.
    const AcDbLine far(AcGePoint3d(1e300, 0, 0), AcGePoint3d(-1e300, 1e300, 0));
    // Squaring a coordinate of 1e300 overflows a double, so an error is allowed here. An answer
    // reported as eOk has to be finite.
    const Acad::ErrorStatus es = far.getClosestPointTo(AcGePoint3d(0, 0, 0), p);
    if (es == Acad::eOk) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    const AcDbLine wide(AcGePoint3d(1e150, 0, 0), AcGePoint3d(1e150, 3e150, 0));
    // The tolerance of 1e136 is relative to coordinates of 1e150, about 1e-14 of their size; the
    // default 1e-9 would be far below the spacing of doubles there.
    EXPECT_TRUE(near(closest(wide, AcGePoint3d(0, 1e150, 0)), AcGePoint3d(1e150, 1e150, 0), 1e136));
}

TEST(DbArc, ArcAcrossAngleZeroRunsThroughIt) {
    // From 350 to 10 degrees about (10, 0, 0), radius 5: the arc crosses the X axis at (15, 0, 0).
    const AcDbArc arc(AcGePoint3d(10, 0, 0), 5.0, deg(350), deg(10));
    double start = 0, end = 0, param = 0;
    arc.getStartParam(start);
    arc.getEndParam(end);
    EXPECT_NEAR(start, deg(350), 1e-12);
    // The end angle of 10 degrees is below the start, so a full turn is added and the parameters
    // run upwards from 350 to 370.
    EXPECT_NEAR(end, deg(370), 1e-12);
    AcGePoint3d p;
    ASSERT_EQ(arc.getPointAtParam(deg(360), p), Acad::eOk);
    EXPECT_TRUE(near(p, AcGePoint3d(15, 0, 0)));
    ASSERT_EQ(arc.getParamAtPoint(AcGePoint3d(15, 0, 0), param), Acad::eOk);
    EXPECT_NEAR(param, deg(360), 1e-12);
    arc.getEndPoint(p);
    // The end point must come back as 370 degrees and not as the equivalent 10, which lies outside
    // the parameter range.
    ASSERT_EQ(arc.getParamAtPoint(p, param), Acad::eOk);
    EXPECT_NEAR(param, end, 1e-9);
    EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(5, 0, 0), param),
              Acad::eInvalidInput);                                  // on the circle, off the arc
    EXPECT_EQ(arc.getPointAtParam(deg(10), p), Acad::eInvalidInput); // 10 degrees is 370 here

    // The height of 3 is dropped first; seen from the centre, the point then lies at angle zero,
    // which is on the arc.
    EXPECT_TRUE(near(closest(arc, AcGePoint3d(30, 0, 3)), AcGePoint3d(15, 0, 0)));
    // Seen from an angle of 100 degrees, off the arc: the end at 10 degrees is the nearer end.
    const AcGePoint3d at100(10 + 8 * std::cos(deg(100)), 8 * std::sin(deg(100)), 0);
    // From 100 degrees it is 90 back to the end at 10 and 110 to the start at 350.
    const AcGePoint3d end10(10 + 5 * std::cos(deg(10)), 5 * std::sin(deg(10)), 0);
    EXPECT_TRUE(near(closest(arc, at100), end10));
    // With extend set the whole circle counts, so the answer stays at 100 degrees.
    EXPECT_TRUE(
        near(closest(arc, at100, true), AcGePoint3d(10 + 5 * std::cos(deg(100)), 5 * std::sin(deg(100)), 0)));

    AcDbExtents box;
    ASSERT_EQ(arc.getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(10 + 5 * std::cos(deg(10)), -5 * std::sin(deg(10)), 0)));
    // The largest x, 15, is reached at angle zero inside the arc; a box around the two end points
    // alone would stop at about 14.92.
    EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(15, 5 * std::sin(deg(10)), 0)));
}

TEST(DbArc, EightEqualStepsReachTheEnd) {
    const AcDbArc arc(AcGePoint3d(0, 0, 0), 3.0, deg(300), deg(45));
    double p0 = 0, p1 = 0;
    arc.getStartParam(p0);
    arc.getEndParam(p1);
    // The arc runs from 300 to 405 degrees, so one step is 13.125 degrees. Eight steps added to
    // the start may round to slightly more than the end, and that last parameter must still be
    // accepted.
    const double step = (p1 - p0) / 8.0;
    AcGePoint3d p, end;
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(arc.getPointAtParam(p0 + i * step, p), Acad::eOk) << i;
    arc.getEndPoint(end);
    // After the loop p holds the point of the last step, i = 8.
    EXPECT_TRUE(near(p, end));
}

TEST(DbArc, AnyNormalKeepsPointsParametersAndClosestPointsConsistent) {
    // Covers normals along, against and across the z axis, one tilted only slightly from it, and
    // some that are not of unit length. The arc must normalise them and choose its zero direction
    // the same way in its calls.
    const AcGeVector3d normals[] = {AcGeVector3d(0, 0, 1),    AcGeVector3d(0, 0, -1),
                                    AcGeVector3d(1, 0, 0),    AcGeVector3d(1, 1, 1),
                                    AcGeVector3d(0, 0.01, 1), AcGeVector3d(-2, 5, -0.5)};
    const AcGePoint3d centre(100, -50, 20);
    const double radius = 7.0;
    for (const AcGeVector3d& normal : normals) {
        const AcDbArc arc(centre, normal, radius, deg(300), deg(120));
        const AcGeVector3d n = arc.normal();
        EXPECT_NEAR(n.length(), 1.0, 1e-12);
        EXPECT_NEAR(n.dotProduct(normal.normal()), 1.0, 1e-12);
        // From 300 to 120 degrees the arc passes zero, so its end parameter is 480. The values
        // include both ends and the crossing at 360.
        for (const double t : {deg(300), deg(350), deg(360), deg(400), deg(480)}) {
            AcGePoint3d p;
            ASSERT_EQ(arc.getPointAtParam(t, p), Acad::eOk);
            EXPECT_NEAR(p.distanceTo(centre), radius, 1e-9);
            // Zero along the normal means that the point lies in the plane of the arc.
            EXPECT_NEAR((p - centre).dotProduct(n), 0.0, 1e-9);
            double back = 0;
            ASSERT_EQ(arc.getParamAtPoint(p, back), Acad::eOk);
            EXPECT_NEAR(back, t, 1e-9);
            // A point off the plane and outside the circle, in the direction of p, comes back to p.
            const AcGePoint3d off = centre + (p - centre) * 2.0 + n * 4.0;
            EXPECT_TRUE(near(closest(arc, off), p));
        }
        // The arc runs counter-clockwise about its normal.
        AcGePoint3d a, b;
        arc.getPointAtParam(deg(310), a);
        arc.getPointAtParam(deg(320), b);
        // The cross product of an earlier with a later direction points along the normal exactly
        // when the turn is counter-clockwise.
        EXPECT_GT((a - centre).crossProduct(b - centre).dotProduct(n), 0.0);
    }
}

TEST(DbArc, AngleZeroOfANegativeZNormalPointsAlongMinusX) {
    // The zero direction is minus x here, so the start is 1 - 2 = -1 in x. A quarter turn
    // counter-clockwise about minus z leads from there to plus y, which gives (1, 4, 3).
    const AcDbArc arc(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, -1), 2.0, 0.0, kPi / 2);
    AcGePoint3d s, e;
    arc.getStartPoint(s);
    arc.getEndPoint(e);
    EXPECT_TRUE(near(s, AcGePoint3d(-1, 2, 3)));
    EXPECT_TRUE(near(e, AcGePoint3d(1, 4, 3)));
}

TEST(DbArc, TransformMovesTurnsMirrorsAndRefusesNonUniformScale) {
    AcDbArc arc(AcGePoint3d(1, 0, 0), 2.0, 0.0, kPi / 2);
    // The turn is about the origin, so the centre moves from (1, 0, 0) to (0, 1, 0) and both
    // angles grow by 90 degrees.
    ASSERT_EQ(arc.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
    EXPECT_TRUE(near(arc.center(), AcGePoint3d(0, 1, 0)));
    EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);

    // A mirror in the YZ plane: the arc keeps its points, end for end.
    AcDbArc mirrored(AcGePoint3d(0, 0, 0), 1.0, deg(10), deg(80));
    AcGePoint3d s0, e0, s1, e1;
    mirrored.getStartPoint(s0);
    mirrored.getEndPoint(e0);
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    // Start stays start and end stays end, yet mirroring reverses the sense of the turn. As an arc
    // runs counter-clockwise about its normal, the normal has to flip to keep the same points.
    ASSERT_EQ(mirrored.transformBy(mirror), Acad::eOk);
    mirrored.getStartPoint(s1);
    mirrored.getEndPoint(e1);
    EXPECT_TRUE(near(s1, mirror * s0));
    EXPECT_TRUE(near(e1, mirror * e0));
    AcGePoint3d mid;
    // Half of the 70 degree sweep from the start. This proves that the arc still takes the short
    // way between its ends; the middle at 45 degrees lands on its mirror image.
    mirrored.getPointAtParam(mirrored.startAngle() + deg(35), mid);
    EXPECT_TRUE(near(mid, AcGePoint3d(-std::cos(deg(45)), std::sin(deg(45)), 0)));

    AcGeMatrix3d stretch;
    stretch.entry[0][0] = 2.0;
    EXPECT_EQ(arc.transformBy(stretch), Acad::eCannotScaleNonUniformly);
    // The refused stretch must leave the arc unchanged.
    EXPECT_DOUBLE_EQ(arc.radius(), 2.0);
    // Stretching along the normal keeps a flat arc circular.
    AcGeMatrix3d lift;
    lift.entry[2][2] = 3.0;
    EXPECT_EQ(arc.transformBy(lift), Acad::eOk);
    EXPECT_EQ(arc.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    // The lift along z did not touch the radius of 2, so the scaling by 2 alone brings it to 4.
    EXPECT_DOUBLE_EQ(arc.radius(), 4.0);
    AcGeMatrix3d bad;
    // This entry is in the translation column, so non-finite values are refused there too.
    bad.entry[0][3] = kNaN;
    EXPECT_EQ(arc.transformBy(bad), Acad::eInvalidInput);
}

TEST(DbArc, DegenerateArcsGiveAnswersWithoutHarm) {
    const AcDbArc point(AcGePoint3d(3, 3, 3), 0.0, 1.0, 2.0);
    EXPECT_EQ(closest(point, AcGePoint3d(9, 0, 0)), AcGePoint3d(3, 3, 3));
    double param = 0;
    EXPECT_EQ(point.getParamAtPoint(AcGePoint3d(3, 3, 3), param), Acad::eOk);
    // With radius zero the same point belongs to the whole range of parameters; the start, 1.0, is
    // the one returned.
    EXPECT_EQ(param, 1.0);
    AcDbExtents box;
    ASSERT_EQ(point.getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(3, 3, 3)));

    // Invalid values are refused and leave the defaults.
    AcDbArc bad(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 0), -1.0, kNaN, 1e300);
    EXPECT_EQ(bad.normal(), AcGeVector3d::kZAxis);
    EXPECT_EQ(bad.radius(), 0.0);
    EXPECT_EQ(bad.startAngle(), 0.0);
    // 1e300 is finite and so not refused like the NaN. It is reduced to one turn, and the test
    // asks just for the range because the exact remainder has no meaning at that size.
    EXPECT_GE(bad.endAngle(), 0.0);
    EXPECT_LT(bad.endAngle(), 2 * kPi);
    EXPECT_EQ(bad.setNormal(AcGeVector3d(kNaN, 0, 1)), Acad::eInvalidInput);
    EXPECT_EQ(bad.setRadius(std::numeric_limits<double>::infinity()), Acad::eInvalidInput);

    // Equal angles make a full turn; the point on the axis takes the start.
    const AcDbArc full(AcGePoint3d(0, 0, 0), 1.0, deg(90), deg(90));
    double end = 0;
    full.getEndParam(end);
    // 90 plus a full turn of 360.
    EXPECT_NEAR(end, deg(450), 1e-12);
    // A point on the axis is equally far from the whole circle, so a fixed choice is needed; the
    // start at 90 degrees is (0, 1, 0).
    EXPECT_TRUE(near(closest(full, AcGePoint3d(0, 0, 5)), AcGePoint3d(0, 1, 0)));
}

TEST(DbCircle, ParameterRunsOnceAroundFromTheStart) {
    const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    double start = -1, end = -1, param = -1;
    circle.getStartParam(start);
    circle.getEndParam(end);
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 2 * kPi);
    AcGePoint3d s, e, p;
    circle.getStartPoint(s);
    circle.getEndPoint(e);
    // Compared exactly, so the end must not differ from the start by the rounding of the sine of a
    // full turn.
    EXPECT_EQ(s, e);
    EXPECT_TRUE(near(s, AcGePoint3d(2, 0, 0)));
    ASSERT_EQ(circle.getParamAtPoint(s, param), Acad::eOk);
    // The start point fits both 0 and a full turn; the lower one is returned.
    EXPECT_EQ(param, 0.0);
    ASSERT_EQ(circle.getParamAtPoint(AcGePoint3d(0, -2, 0), param), Acad::eOk);
    EXPECT_NEAR(param, deg(270), 1e-12);
    // 450 degrees is reduced to 90, giving (0, 2, 0). An arc, in contrast, refuses a parameter
    // outside its range.
    ASSERT_EQ(circle.getPointAtParam(deg(450), p), Acad::eOk); // periodic
    EXPECT_TRUE(near(p, AcGePoint3d(0, 2, 0)));
    // The centre is 2 away from the circle, so it has no parameter.
    EXPECT_EQ(circle.getParamAtPoint(AcGePoint3d(0, 0, 0), param), Acad::eInvalidInput);

    EXPECT_TRUE(near(closest(circle, AcGePoint3d(-5, 0, 9)), AcGePoint3d(-2, 0, 0)));
    EXPECT_TRUE(near(closest(circle, AcGePoint3d(0, 0, 9)), s)); // on the axis: the start
}

TEST(DbCircle, ExtentsAndTransformFollowTheNormal) {
    AcDbCircle circle(AcGePoint3d(1, 1, 1), AcGeVector3d::kXAxis, 2.0);
    AcDbExtents box;
    ASSERT_EQ(circle.getGeomExtents(box), Acad::eOk);
    // The normal is x, so the circle is flat in x and the box has no thickness there; y and z run
    // from 1 - 2 to 1 + 2.
    EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(1, -1, -1)));
    EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(1, 3, 3)));

    const AcDbCircle tilted(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 1), 1.0);
    ASSERT_EQ(tilted.getGeomExtents(box), Acad::eOk);
    // On an axis the half width is the radius times the square root of 1 minus the squared normal
    // component. The unit normal has a squared component of 0.5 in y and z and 0 in x, giving
    // about 0.707 and 1.
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(-1, -h, -h)));
    EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(1, h, h)));

    // This turns the normal from x to y, and the two scalings below depend on it.
    ASSERT_EQ(circle.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
    EXPECT_TRUE(near(circle.center(), AcGePoint3d(-1, 1, 1)));
    EXPECT_TRUE(circle.normal().isEqualTo(AcGeVector3d::kYAxis, AcGeTol(1e-12, 1e-12)));
    AcGeMatrix3d squash;
    squash.entry[1][1] = 0.5;
    EXPECT_EQ(circle.transformBy(squash), Acad::eOk); // along the normal: still a circle
    // Clears the factor in y first, so that the next call tests a squash in x alone. That
    // direction lies in the plane of the circle and would make it an ellipse.
    squash.setToIdentity();
    squash.entry[0][0] = 0.5;
    EXPECT_EQ(circle.transformBy(squash), Acad::eCannotScaleNonUniformly);
    EXPECT_STREQ(circle.isA()->dxfName(), "CIRCLE");
}
