/*
 * Checks AcGeBoundedPlane, a parallelogram spanned by two sides from a common corner, against
 * other parallelograms, segments, rays and lines. Most tests set a shape against kFloor, a square
 * of side 10 in the XY plane. Edges and corners belong to the parallelogram, so touching counts as
 * meeting, while shapes in one common plane give no intersection. Further tests repeat contacts
 * after a rotation, far from the origin, and with degenerate input.
 */
#include <limits>

#include "getestutil.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The bounded plane of a face with the vertices v0, v1, v2: corner v1, sides v1->v0 and v1->v2.
AcGeBoundedPlane Face(const AcGePoint3d& v0, const AcGePoint3d& v1, const AcGePoint3d& v2) {
    return AcGeBoundedPlane(v0, v1, v2);
}

// The square 0..10 x 0..10 in the XY plane.
const AcGeBoundedPlane kFloor = Face({10, 0, 0}, {0, 0, 0}, {0, 10, 0});

// A case with meet set to false leaves start and end at their defaults, as they are not looked at.
// For a contact at one point the two are equal.
struct PairCase {
    const char* name;
    AcGeBoundedPlane other;
    bool meet;
    AcGePoint3d start;
    AcGePoint3d end;
};

} // namespace

TEST(GeBoundedPlane, CornerSidesAndNormal) {
    const AcGePoint3d v0(10, 0, 0), v1(0, 0, 0), v2(0, 10, 0);
    const AcGeBoundedPlane face = Face(v0, v1, v2);
    ASSERT_TRUE(face.isValid());
    EXPECT_EQ(face.pointOnPlane(), v1);
    // The normal agrees with the plane through the same three points in the same order.
    EXPECT_TRUE(face.normal().isEqualTo(AcGePlane(v0, v1, v2).normal()));
    // The sense follows (v1 - v0) x (v2 - v0), here (-10, 0, 0) x (-10, 10, 0) = (0, 0, -100), so
    // it points down. Swapping v0 and v2 would turn it round.
    EXPECT_TRUE(face.normal().isEqualTo(AcGeVector3d(0, 0, -1)));
    // A parallelogram: for a triangle 0-1-2 it reaches past the hypotenuse.
    EXPECT_TRUE(face.isOn(AcGePoint3d(9, 9, 0)));
    // The fourth corner, v0 + v2 - v1, still belongs to the shape.
    EXPECT_TRUE(face.isOn(AcGePoint3d(10, 10, 0)));
    EXPECT_FALSE(face.isOn(AcGePoint3d(10.001, 5, 0)));
    EXPECT_FALSE(face.isOn(AcGePoint3d(5, 5, 0.001)));
}

TEST(GeBoundedPlane, IntersectionOfTwoBoundedPlanes) {
    // The result is the stretch of the planes' common line that lies in both shapes. The slanted
    // face rises from z = -3 at y = 2 to z = 3 at y = 8, so it passes z = 0 at y = 5, and the
    // floor's width of 10 bounds it. Coplanar shapes have no single common line and give false
    // even where they overlap or share an edge.
    const PairCase cases[] = {
        {"crossing squares", Face({2, 5, -5}, {8, 5, -5}, {8, 5, 5}), true, {2, 5, 0}, {8, 5, 0}},
        {"crossing, sticking out on both ends",
         Face({-5, 5, -5}, {15, 5, -5}, {15, 5, 5}),
         true,
         {0, 5, 0},
         {10, 5, 0}},
        {"slanted, crossing", Face({0, 2, -3}, {0, 8, 3}, {10, 8, 3}), true, {0, 5, 0}, {10, 5, 0}},
        {"sharing an edge at 90 degrees",
         Face({0, 0, 10}, {0, 0, 0}, {0, 10, 0}),
         true,
         {0, 0, 0},
         {0, 10, 0}},
        {"standing on it", Face({2, 5, 5}, {2, 5, 0}, {8, 5, 0}), true, {2, 5, 0}, {8, 5, 0}},
        {"sharing part of an edge", Face({10, 4, 0}, {10, 4, 7}, {10, 20, 7}), true, {10, 4, 0}, {10, 10, 0}},
        {"touching at one corner",
         Face({15, 5, 0}, {10, 10, 0}, {10, 10, 5}),
         true,
         {10, 10, 0},
         {10, 10, 0}},
        {"above the square", Face({2, 5, 1}, {8, 5, 1}, {8, 5, 5}), false, {}, {}},
        {"missing by 0.001", Face({10.001, 0, -5}, {10.001, 0, 5}, {10.001, 10, 5}), false, {}, {}},
        {"coplanar, overlapping", Face({12, 2, 0}, {2, 2, 0}, {2, 12, 0}), false, {}, {}},
        {"coplanar, sharing an edge", Face({20, 0, 0}, {10, 0, 0}, {10, 10, 0}), false, {}, {}},
        {"parallel", Face({10, 0, 3}, {0, 0, 3}, {0, 10, 3}), false, {}, {}},
    };
    for (const auto& c : cases) {
        // The outcome must not depend on which of the two shapes the method is called on.
        for (int order = 0; order < 2; ++order) {
            const AcGeBoundedPlane& first = order == 0 ? kFloor : c.other;
            const AcGeBoundedPlane& second = order == 0 ? c.other : kFloor;
            AcGeLineSeg3d seg;
            EXPECT_EQ(first.intersectWith(second, seg), c.meet) << c.name << " order " << order;
            if (c.meet) {
                EXPECT_TRUE(SegmentIs(seg, c.start, c.end)) << c.name << " order " << order;
                // SegmentIs accepts either direction, so the direction is checked here: it follows
                // first normal x second normal and therefore reverses when the two are swapped. A
                // contact at one point gives a zero-length segment without direction.
                EXPECT_TRUE(seg.direction().isZeroLength() ||
                            seg.direction().isCodirectionalTo(first.normal().crossProduct(second.normal()),
                                                              AcGeTol(1e-9, 1e-9)))
                    << c.name << " order " << order;
            }
        }
    }
}

TEST(GeBoundedPlane, ContactsSurviveRotationAndFarOffsets) {
    // Faces of a box turned about a skew axis and moved away from the origin (up to coordinates of
    // a georeferenced drawing in millimetres): rounding must not lose edge or corner contacts.
    for (double offset : {0.0, 123456.789, 4.1e8}) {
        // The rotation acts first, about an axis through the origin, and the turned box is then
        // moved.
        const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(offset, -0.8 * offset, 0.03 * offset)) *
                               AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3));
        // Takes a point in the box's own coordinates to its turned and moved place, so the cases
        // below can be read as a plain box 3000 by 800 with a height of 500.
        auto tp = [&](double x, double y, double z) { return m * AcGePoint3d(x, y, z); };
        const AcGeBoundedPlane bottom(tp(3000, 0, 0), tp(0, 0, 0), tp(0, 800, 0));
        const AcGeBoundedPlane side(tp(0, 0, 500), tp(0, 0, 0), tp(3000, 0, 0));
        AcGeLineSeg3d seg;
        ASSERT_TRUE(bottom.intersectWith(side, seg)) << offset;
        // Near 4.1e8 neighbouring doubles are about 6e-8 apart, so the default tolerance of 1e-9
        // could not be met. 1e-5 leaves room for accumulated rounding.
        EXPECT_TRUE(SegmentIs(seg, tp(0, 0, 0), tp(3000, 0, 0), 1e-5)) << offset;
        ASSERT_TRUE(side.intersectWith(bottom, seg)) << offset;
        EXPECT_TRUE(SegmentIs(seg, tp(0, 0, 0), tp(3000, 0, 0), 1e-5)) << offset;

        // A tilted face whose corner sits on the far corner of the bottom, running away from it.
        const AcGeBoundedPlane corner(tp(3050, 870, 0), tp(3000, 800, 0), tp(3000, 810, 300));
        ASSERT_TRUE(bottom.intersectWith(corner, seg)) << offset;
        EXPECT_TRUE(SegmentIs(seg, tp(3000, 800, 0), tp(3000, 800, 0), 1e-5)) << offset;

        AcGePoint3d p;
        EXPECT_TRUE(bottom.intersectWith(AcGeLineSeg3d(tp(1500, 400, -5), tp(1500, 400, 5)), p)) << offset;
        // A ray in the bottom's plane meets the side's lower edge.
        EXPECT_TRUE(AcGeRay3d(tp(1500, 400, 0), tp(1400, 300, 0))
                        .intersectWith(AcGeLineSeg3d(tp(0, 0, 0), tp(3000, 0, 0)), p))
            << offset;
        EXPECT_TRUE(PointsNear(p, tp(1100, 0, 0), 1e-5)) << offset;
    }
}

TEST(GeBoundedPlane, LinearEntityThroughTheParallelogram) {
    AcGePoint3d p;
    // The segment climbs from z = -1 to z = 1 and passes z = 0 halfway, at (4, 4, 0).
    EXPECT_TRUE(kFloor.intersectWith(AcGeLineSeg3d(AcGePoint3d(3, 4, -1), AcGePoint3d(5, 4, 1)), p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(4, 4, 0)));
    // A line extends both ways: its base is above the floor and its direction points up, yet it
    // meets the floor behind the base, exactly at a corner.
    EXPECT_TRUE(kFloor.intersectWith(AcGeLine3d(AcGePoint3d(10, 10, 7), AcGeVector3d(0, 0, 1)), p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(10, 10, 0)));
    EXPECT_FALSE(kFloor.intersectWith(AcGeLine3d(AcGePoint3d(10.01, 5, 7), AcGeVector3d(0, 0, 1)), p));
    // The segment ends at z = 0.5, so only its extension would reach the floor.
    EXPECT_FALSE(kFloor.intersectWith(AcGeLineSeg3d(AcGePoint3d(3, 4, 1), AcGePoint3d(5, 4, 0.5)), p));
    // The ray starts above and points away. The next check turns it round and it meets.
    EXPECT_FALSE(kFloor.intersectWith(AcGeRay3d(AcGePoint3d(3, 4, 1), AcGeVector3d(0, 0, 1)), p));
    EXPECT_TRUE(kFloor.intersectWith(AcGeRay3d(AcGePoint3d(3, 4, 1), AcGeVector3d(0, 0, -1)), p));
    // In the plane: no single point.
    EXPECT_FALSE(kFloor.intersectWith(AcGeLineSeg3d(AcGePoint3d(-1, 5, 0), AcGePoint3d(11, 5, 0)), p));
    // A zero-length segment meets it where its point lies in it.
    EXPECT_TRUE(kFloor.intersectWith(AcGeLineSeg3d(AcGePoint3d(0, 3, 0), AcGePoint3d(0, 3, 0)), p));
    EXPECT_FALSE(kFloor.intersectWith(AcGeLineSeg3d(AcGePoint3d(-1, 3, 0), AcGePoint3d(-1, 3, 0)), p));
}

TEST(GeBoundedPlane, ParallelToALinearEntityWithTheGlobalTolerance) {
    EXPECT_TRUE(kFloor.isParallelTo(AcGeLineSeg3d(AcGePoint3d(0, 0, 5), AcGePoint3d(3, 4, 5))));
    // A slope of 1e-13 is below the tolerance of 1e-12 and passes as parallel. 1e-9 on the next
    // line does not.
    EXPECT_TRUE(kFloor.isParallelTo(AcGeLine3d(AcGePoint3d(0, 0, 5), AcGeVector3d(1, 0, 1e-13))));
    EXPECT_FALSE(kFloor.isParallelTo(AcGeLine3d(AcGePoint3d(0, 0, 5), AcGeVector3d(1, 0, 1e-9))));
    EXPECT_FALSE(kFloor.isParallelTo(AcGeLineSeg3d(AcGePoint3d(0, 0, 5), AcGePoint3d(0, 0, 6))));
    // A zero-length segment has no direction, so it is not parallel to the floor.
    EXPECT_FALSE(kFloor.isParallelTo(AcGeLineSeg3d(AcGePoint3d(1, 1, 5), AcGePoint3d(1, 1, 5))));
    // This face's normal points up and the floor's points down. Opposite normals still count as
    // parallel.
    EXPECT_TRUE(kFloor.isParallelTo(Face({0, 0, 4}, {1, 1, 4}, {0, 1, 4})));
    // Coplanar concerns the planes alone, not whether the shapes overlap.
    EXPECT_TRUE(kFloor.isCoplanarTo(Face({0, 0, 0}, {-1, -1, 0}, {0, 5, 0})));
    EXPECT_FALSE(kFloor.isCoplanarTo(Face({0, 0, 4}, {1, 1, 4}, {0, 1, 4})));
}

TEST(GeBoundedPlane, DegenerateParallelogramsMeetNothing) {
    // None of these has a usable normal. In the last one a side of 2e300 still fits a double, but
    // its square does not.
    const AcGeBoundedPlane cases[] = {
        Face({10, 0, 0}, {0, 0, 0}, {20, 0, 0}), // collinear
        Face({0, 0, 0}, {0, 0, 0}, {0, 10, 0}),  // a side of equal points
        Face({3, 3, 3}, {3, 3, 3}, {3, 3, 3}),   // a single point
        Face({kNaN, 0, 0}, {0, 0, 0}, {0, 10, 0}),
        Face({1e300, 0, 0}, {-1e300, 0, 0}, {0, 1e300, 1e300}), // sides overflow
    };
    for (const auto& bp : cases) {
        AcGeLineSeg3d seg;
        AcGePoint3d p;
        EXPECT_FALSE(bp.isValid());
        EXPECT_TRUE(bp.normal().isZeroLength());
        EXPECT_FALSE(bp.intersectWith(kFloor, seg));
        EXPECT_FALSE(kFloor.intersectWith(bp, seg));
        EXPECT_FALSE(bp.intersectWith(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1)), p));
        EXPECT_FALSE(bp.isParallelTo(kFloor));
        EXPECT_FALSE(bp.isParallelTo(AcGeLine3d()));
        // An invalid shape contains nothing, not even its own corner.
        EXPECT_FALSE(bp.isOn(bp.pointOnPlane()));
    }
}

TEST(GeBoundedPlane, HugeCoordinatesStayFinite) {
    // Doubles of this size are 0.125 apart, so the comparison below allows a full unit.
    const double big = 1e15;
    const AcGeBoundedPlane floor = Face({big + 1000, big, 0}, {big, big, 0}, {big, big + 1000, 0});
    const AcGeBoundedPlane wall =
        Face({big + 200, big + 500, -500}, {big + 800, big + 500, -500}, {big + 800, big + 500, 500});
    AcGeLineSeg3d seg;
    ASSERT_TRUE(floor.intersectWith(wall, seg));
    EXPECT_TRUE(
        SegmentIs(seg, AcGePoint3d(big + 200, big + 500, 0), AcGePoint3d(big + 800, big + 500, 0), 1.0));
    // A line that meets the floor's plane just inside an edge, coming in at a steep slant.
    AcGePoint3d p;
    // The line drops 1 while moving 0.001 in X, which is less than the spacing of doubles here.
    // The meeting point's X therefore rounds onto the edge itself and must still count as inside.
    EXPECT_TRUE(floor.intersectWith(AcGeLine3d(AcGePoint3d(big, big + 10, 1), AcGeVector3d(1e-3, 0, -1)), p));
    EXPECT_TRUE(IsFinite(p));
}
