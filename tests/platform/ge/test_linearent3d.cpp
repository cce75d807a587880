/*
 * Checks the linear entities AcGeLineSeg3d, AcGeRay3d and AcGeLine3d: closest points, distances,
 * direction tests and intersections. The three differ in their bounds: a segment stops at both
 * ends, a ray at its start, a line nowhere, and results have to respect that. Tables of cases run
 * through one loop per test, and the intersection table is tried in both orders. The last tests
 * cover zero-length, non-finite and huge input, where the results must stay defined.
 */
#include <limits>

#include "getestutil.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PointOnSegmentCase {
    const char* name;
    AcGePoint3d query;
    AcGePoint3d expected;
};

} // namespace

TEST(GeLineSeg, ClosestPointStaysWithinTheSegment) {
    const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const PointOnSegmentCase cases[] = {
        {"inside", {4, 3, -2}, {4, 0, 0}},
        {"before start", {-5, 1, 0}, {0, 0, 0}},
        {"beyond end", {12, -1, 7}, {10, 0, 0}},
        {"on the segment", {7.5, 0, 0}, {7.5, 0, 0}},
    };
    // The query is projected onto the line and then held within the ends: (12, -1, 7) projects to
    // x = 12 and is taken back to 10.
    for (const auto& c : cases) {
        EXPECT_TRUE(PointsNear(seg.closestPointTo(c.query), c.expected)) << c.name;
        EXPECT_NEAR(seg.distanceTo(c.query), c.query.distanceTo(c.expected), 1e-12) << c.name;
    }
    // The ends come back exactly as given.
    EXPECT_EQ(seg.closestPointTo(AcGePoint3d(30, 4, 0)), seg.endPoint());
}

TEST(GeLinearEnt, RayAndLineBounds) {
    const AcGePoint3d behind(-5, 2, 0);
    // The query at x = -5 lies behind the base. The ray answers with its start, while the line
    // below goes on to (-5, 0, 0). The direction of length 3 has no effect on the point.
    EXPECT_TRUE(PointsNear(AcGeRay3d(AcGePoint3d(0, 0, 0), AcGeVector3d(3, 0, 0)).closestPointTo(behind),
                           AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(PointsNear(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(3, 0, 0)).closestPointTo(behind),
                           AcGePoint3d(-5, 0, 0)));
    const AcGeRay3d through(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 4));
    EXPECT_TRUE(through.direction().isEqualTo(AcGeVector3d::kZAxis));
    // The second point given to the constructor sets the direction only. The ray runs on beyond
    // it, but it does not reach 1e-6 behind its start, as the next check shows.
    EXPECT_TRUE(through.isOn(AcGePoint3d(1, 1, 100)));
    EXPECT_FALSE(through.isOn(AcGePoint3d(1, 1, 1 - 1e-6)));
}

TEST(GeLineSeg, EndsMidPointAndLength) {
    const AcGeLineSeg3d seg(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3));
    EXPECT_EQ(seg.midPoint(), AcGePoint3d(2.5, 4, 3));
    // The ends differ by (3, 4, 0), which has length 5, hence the unit direction (0.6, 0.8, 0).
    EXPECT_DOUBLE_EQ(seg.length(), 5.0);
    EXPECT_TRUE(seg.direction().isEqualTo(AcGeVector3d(0.6, 0.8, 0)));
    AcGePoint3d p;
    EXPECT_TRUE(seg.hasEndPoint(p));
    EXPECT_EQ(p, AcGePoint3d(4, 6, 3));
    // A ray has no end and a line has no start, so both report false.
    EXPECT_FALSE(AcGeRay3d().hasEndPoint(p));
    EXPECT_FALSE(AcGeLine3d().hasStartPoint(p));
}

namespace {

// The points a0, a1 and b0, b1 are the ends of the two segments, onA and onB the expected closest
// pair.
struct ClosestPairCase {
    const char* name;
    AcGePoint3d a0, a1, b0, b1;
    AcGePoint3d onA;
    AcGePoint3d onB;
};

} // namespace

TEST(GeLinearEnt, ClosestPointsOfTwoSegments) {
    // In "skew, beyond the end of a" the lines come closest at x = 5, but a stops at x = 1. The
    // pair is then (1, 0, 0) and (5, 0, 3), at a distance of 5. In "antiparallel" the end of a is
    // 2.83 from b and its start only 2, so the start is taken. The start of b is also 2 away from
    // a, but the ends of a come first.
    const ClosestPairCase cases[] = {
        {"skew, crossing in plan", {0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}, {5, 0, 0}, {5, 0, 3}},
        {"skew, beyond the end of a", {0, 0, 0}, {1, 0, 0}, {5, -5, 3}, {5, 5, 3}, {1, 0, 0}, {5, 0, 3}},
        {"skew, both clamped", {0, 0, 0}, {1, 0, 0}, {5, 2, 3}, {5, 5, 3}, {1, 0, 0}, {5, 2, 3}},
        {"crossing", {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, {5, 5, 0}, {5, 5, 0}},
        // Parallel: the first closest pair among the ends (end of a against b) is taken.
        {"parallel, overlapping", {0, 0, 0}, {10, 0, 0}, {4, 1, 0}, {20, 1, 0}, {10, 0, 0}, {10, 1, 0}},
        {"parallel, apart along", {0, 0, 0}, {10, 0, 0}, {13, 4, 0}, {20, 4, 0}, {10, 0, 0}, {13, 4, 0}},
        {"antiparallel", {0, 0, 0}, {10, 0, 0}, {8, 0, 2}, {-3, 0, 2}, {0, 0, 0}, {0, 0, 2}},
        {"zero-length a", {3, 3, 0}, {3, 3, 0}, {0, 0, 0}, {10, 0, 0}, {3, 3, 0}, {3, 0, 0}},
        {"zero-length b", {0, 0, 0}, {10, 0, 0}, {12, 1, 0}, {12, 1, 0}, {10, 0, 0}, {12, 1, 0}},
        {"both zero-length", {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {1, 1, 1}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        const AcGeLineSeg3d a(c.a0, c.a1), b(c.b0, c.b1);
        AcGePoint3d onB;
        // The point on the entity called is returned, the one on the argument goes to the second
        // parameter.
        const AcGePoint3d onA = a.closestPointTo(b, onB);
        EXPECT_TRUE(PointsNear(onA, c.onA)) << c.name;
        EXPECT_TRUE(PointsNear(onB, c.onB)) << c.name;
        EXPECT_NEAR(a.distanceTo(b), c.onA.distanceTo(c.onB), 1e-9) << c.name;
        // Seen from the other side the distance is the same.
        EXPECT_NEAR(b.distanceTo(a), c.onA.distanceTo(c.onB), 1e-9) << c.name;
    }
}

TEST(GeLinearEnt, ClosestPointsOfMixedKinds) {
    const AcGeLine3d line(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    const AcGeLineSeg3d seg(AcGePoint3d(-50, -5, 2), AcGePoint3d(-50, 5, 2));
    AcGePoint3d onSeg;
    // The line has no bounds, so it follows the segment out to x = -50.
    EXPECT_TRUE(PointsNear(line.closestPointTo(seg, onSeg), AcGePoint3d(-50, 0, 0)));
    EXPECT_TRUE(PointsNear(onSeg, AcGePoint3d(-50, 0, 2)));

    const AcGeRay3d ray(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    AcGePoint3d onRay;
    // The ray stops at the origin, so its start is closest, and the segment answers with the point
    // nearest to that start.
    EXPECT_TRUE(PointsNear(seg.closestPointTo(ray, onRay), AcGePoint3d(-50, 0, 2)));
    EXPECT_TRUE(PointsNear(onRay, AcGePoint3d(0, 0, 0)));

    // Two parallel lines: this line's base point and its foot on the other.
    AcGePoint3d onOther;
    EXPECT_TRUE(
        PointsNear(AcGeLine3d(AcGePoint3d(7, 0, 0), AcGeVector3d(2, 0, 0))
                       .closestPointTo(AcGeLine3d(AcGePoint3d(0, 3, 0), AcGeVector3d(-1, 0, 0)), onOther),
                   AcGePoint3d(7, 0, 0)));
    EXPECT_TRUE(PointsNear(onOther, AcGePoint3d(7, 3, 0)));
}

namespace {

// Both flags are false for a direction that is neither, and also for a zero vector.
struct DirectionCase {
    const char* name;
    AcGeVector3d other;
    bool parallel;
    bool perpendicular;
};

} // namespace

TEST(GeLinearEnt, DirectionTestsUseTheGlobalTolerance) {
    const AcGeLineSeg3d x(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    // The limit of 1e-12 holds for both tests: a deviation of 1e-13 from parallel or perpendicular
    // is accepted, one of 1e-9 is not. The lengths of the vectors do not matter.
    const DirectionCase cases[] = {
        {"same", {2, 0, 0}, true, false},
        {"opposite", {-2, 0, 0}, true, false},
        {"off by 1e-13", {1, 1e-13, 0}, true, false},
        {"off by 1e-9", {1, 1e-9, 0}, false, false},
        {"perpendicular", {0, 3, 4}, false, true},
        {"nearly perpendicular", {1e-13, 1, 0}, false, true},
        {"not quite perpendicular", {1e-9, 1, 0}, false, false},
        {"zero", {0, 0, 0}, false, false},
    };
    for (const auto& c : cases) {
        const AcGeLine3d other(AcGePoint3d(1, 2, 3), c.other);
        EXPECT_EQ(x.isParallelTo(other), c.parallel) << c.name;
        EXPECT_EQ(x.isPerpendicularTo(other), c.perpendicular) << c.name;
    }
    // Colinear asks for parallel directions, of either sense, and for a common line: 1e-6 to the
    // side is already too far.
    EXPECT_TRUE(x.isColinearTo(AcGeLine3d(AcGePoint3d(-7, 0, 0), AcGeVector3d(-1, 0, 0))));
    EXPECT_FALSE(x.isColinearTo(AcGeLine3d(AcGePoint3d(-7, 1e-6, 0), AcGeVector3d(-1, 0, 0))));
    // The zero-length segment lies on x but has no direction, so it is not colinear.
    EXPECT_FALSE(x.isColinearTo(AcGeLineSeg3d(AcGePoint3d(2, 0, 0), AcGePoint3d(2, 0, 0))));
}

namespace {

// The expected point is left at its default where meet is false, as it is not compared then.
struct MeetCase {
    const char* name;
    AcGePoint3d a0, a1, b0, b1;
    bool meet;
    AcGePoint3d point;
};

} // namespace

TEST(GeLinearEnt, IntersectionOfTwoSegments) {
    // Segments meet only in a single point. Colinear ones that touch end to end share one,
    // overlapping ones share a whole stretch and give false. A gap of 1e-11 still counts as
    // contact, one of 1e-6 does not. A zero-length segment meets the other where its point lies on
    // it.
    const MeetCase cases[] = {
        {"crossing", {0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, true, {5, 5, 0}},
        {"skew by 1e-3", {0, 0, 0}, {10, 10, 0}, {0, 10, 1e-3}, {10, 0, 1e-3}, false, {}},
        {"T at an end", {0, 0, 0}, {10, 0, 0}, {4, 0, 0}, {4, 5, 0}, true, {4, 0, 0}},
        {"short of the other by 1e-11", {0, 0, 0}, {10, 0, 0}, {4, 1e-11, 0}, {4, 5, 0}, true, {4, 0, 0}},
        {"short of the other by 1e-6", {0, 0, 0}, {10, 0, 0}, {4, 1e-6, 0}, {4, 5, 0}, false, {}},
        {"lines would cross beyond an end", {0, 0, 0}, {3, 0, 0}, {4, -1, 0}, {4, 5, 0}, false, {}},
        {"colinear end to end", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {15, 0, 0}, true, {10, 0, 0}},
        {"colinear, reversed, end to end", {0, 0, 0}, {10, 0, 0}, {15, 0, 0}, {10, 0, 0}, true, {10, 0, 0}},
        {"colinear overlapping", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}, false, {}},
        {"colinear apart", {0, 0, 0}, {10, 0, 0}, {11, 0, 0}, {15, 0, 0}, false, {}},
        {"parallel", {0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false, {}},
        {"zero-length on the other", {0, 0, 0}, {10, 0, 0}, {6, 0, 0}, {6, 0, 0}, true, {6, 0, 0}},
        {"zero-length off the other", {0, 0, 0}, {10, 0, 0}, {6, 0.5, 0}, {6, 0.5, 0}, false, {}},
    };
    for (const auto& c : cases) {
        const AcGeLineSeg3d a(c.a0, c.a1), b(c.b0, c.b1);
        // Which segment is asked must change neither the answer nor the point.
        for (int order = 0; order < 2; ++order) {
            const AcGeLineSeg3d& first = order == 0 ? a : b;
            const AcGeLineSeg3d& second = order == 0 ? b : a;
            AcGePoint3d p(-1, -1, -1);
            EXPECT_EQ(first.intersectWith(second, p), c.meet) << c.name << " order " << order;
            if (c.meet) {
                EXPECT_TRUE(PointsNear(p, c.point)) << c.name << " order " << order;
            }
        }
    }
}

TEST(GeLinearEnt, RaysAndLinesMeetWithinTheirBounds) {
    const AcGeLineSeg3d seg(AcGePoint3d(0, -5, 0), AcGePoint3d(0, 5, 0));
    AcGePoint3d p;
    EXPECT_TRUE(AcGeRay3d(AcGePoint3d(-3, 0, 0), AcGeVector3d(1, 0, 0)).intersectWith(seg, p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(0, 0, 0)));
    // Turned round, the ray leads away from the segment. The line on the next row has the same
    // direction but also extends backwards, so it meets.
    EXPECT_FALSE(AcGeRay3d(AcGePoint3d(-3, 0, 0), AcGeVector3d(-1, 0, 0)).intersectWith(seg, p));
    EXPECT_TRUE(AcGeLine3d(AcGePoint3d(-3, 0, 0), AcGeVector3d(-1, 0, 0)).intersectWith(seg, p));
    // A ray starting on the segment meets it at its start.
    EXPECT_TRUE(AcGeRay3d(AcGePoint3d(0, 2, 0), AcGeVector3d(1, 1, 0)).intersectWith(seg, p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(0, 2, 0)));
    // Colinear rays pointing away from each other share only their common start.
    const AcGeRay3d right(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(right.intersectWith(AcGeRay3d(AcGePoint3d(1, 1, 1), AcGeVector3d(-1, 0, 0)), p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(1, 1, 1)));
    // Rays with the same start and sense share all their points, so there is no single one to
    // report.
    EXPECT_FALSE(right.intersectWith(AcGeRay3d(AcGePoint3d(1, 1, 1), AcGeVector3d(2, 0, 0)), p));
}

TEST(GeLinearEnt, DegenerateAndNonFiniteInputGiveDefinedResults) {
    const AcGeLineSeg3d point(AcGePoint3d(2, 2, 2), AcGePoint3d(2, 2, 2));
    EXPECT_TRUE(point.isDegenerate());
    EXPECT_TRUE(point.direction().isZeroLength());
    EXPECT_EQ(point.closestPointTo(AcGePoint3d(9, 9, 9)), AcGePoint3d(2, 2, 2));
    // Without a direction it is not even parallel to itself.
    EXPECT_FALSE(point.isParallelTo(point));
    const AcGeRay3d stuck(AcGePoint3d(1, 0, 0), AcGeVector3d(0, 0, 0));
    EXPECT_TRUE(stuck.isDegenerate());
    // A ray without direction acts as its start point: from (1, 0, 0) to (1, 0, 4) is 4.
    EXPECT_DOUBLE_EQ(stuck.distanceTo(AcGePoint3d(1, 0, 4)), 4.0);

    const AcGeLineSeg3d bad(AcGePoint3d(kNaN, 0, 0), AcGePoint3d(1, 0, 0));
    const AcGeLineSeg3d good(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // The value must survive the two failed intersections, which are not to write to the output.
    AcGePoint3d p(5, 5, 5);
    EXPECT_FALSE(bad.isValid());
    EXPECT_FALSE(bad.intersectWith(good, p));
    EXPECT_FALSE(good.intersectWith(bad, p));
    EXPECT_EQ(p, AcGePoint3d(5, 5, 5));
    // The query equals the segment's finite end, yet an invalid segment contains nothing.
    EXPECT_FALSE(bad.isOn(AcGePoint3d(1, 0, 0)));
    // The distance is infinite instead of NaN, so comparing it with a finite distance gives a
    // definite order.
    EXPECT_EQ(bad.distanceTo(AcGePoint3d(1, 0, 0)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(good.distanceTo(bad), std::numeric_limits<double>::infinity());
    EXPECT_EQ(good.distanceTo(AcGePoint3d(kNaN, 1, 1)), std::numeric_limits<double>::infinity());
    // A NaN query can't be projected, and the answer falls back to the segment's start.
    EXPECT_EQ(good.closestPointTo(AcGePoint3d(kNaN, 1, 1)), AcGePoint3d(0, 0, 0));
    EXPECT_FALSE(good.isParallelTo(bad));
}

TEST(GeLinearEnt, HugeCoordinatesStayFinite) {
    const double big = 1e15;
    const AcGeLineSeg3d a(AcGePoint3d(big, big, 0), AcGePoint3d(big + 1000, big, 0));
    const AcGeLineSeg3d b(AcGePoint3d(big + 500, big - 500, 0), AcGePoint3d(big + 500, big + 500, 0));
    AcGePoint3d p;
    ASSERT_TRUE(a.intersectWith(b, p));
    // Doubles near 1e15 are 0.125 apart, so the crossing is checked to one unit.
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(big + 500, big, 0), 1.0));
    // The base is 2e15 from the segment in X, and over that length the slope of 1e-9 adds up to
    // 2e6 in Y. The points are checked for being finite, not for their place.
    const AcGeLine3d far(AcGePoint3d(-big, big, big), AcGeVector3d(1, 1e-9, 0));
    AcGePoint3d onFar;
    EXPECT_TRUE(IsFinite(a.closestPointTo(far, onFar)));
    EXPECT_TRUE(IsFinite(onFar));
}
