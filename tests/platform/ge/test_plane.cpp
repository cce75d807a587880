/*
 * Exercises planes made from three points or from a point and a normal: distances, closest points,
 * coefficients, and where they meet other planes, lines, rays and segments. Each test builds its
 * own small geometry, so expected values can be worked out by hand. Planes without a usable normal
 * go through one table and one loop of assertions, which together fix what an invalid plane must
 * answer. A last test covers rotation and projection of vectors.
 */
#include <limits>

#include "getestutil.h"

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Serves both as bad input and as the distance expected when no finite distance exists.
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(GePlane, ThroughThreePoints) {
    const AcGePlane plane(AcGePoint3d(1, 2, 3), AcGePoint3d(3, 2, 3), AcGePoint3d(1, 2, 7));
    ASSERT_TRUE(plane.isValid());
    EXPECT_EQ(plane.pointOnPlane(), AcGePoint3d(1, 2, 3));
    // (p1 - p0) x (p2 - p0) = (2, 0, 0) x (0, 0, 4) points along -y.
    EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d(0, -1, 0)));
    const AcGePoint3d p(5, 10, -4);
    // The plane is y = 2 with normal (0, -1, 0), so p at y = 10 gives (10 - 2) * -1 = -8. Only the
    // sign depends on the order of the three points; the foot of the perpendicular is p with y set
    // to 2.
    EXPECT_DOUBLE_EQ(plane.signedDistanceTo(p), -8.0);
    EXPECT_DOUBLE_EQ(plane.distanceTo(p), 8.0);
    EXPECT_TRUE(PointsNear(plane.closestPointTo(p), AcGePoint3d(5, 2, -4)));
    EXPECT_TRUE(PointsNear(p.orthoProject(plane), AcGePoint3d(5, 2, -4)));
    EXPECT_TRUE(plane.isOn(AcGePoint3d(-40, 2, 9)));
    double a, b, c, d;
    plane.getCoefficients(a, b, c, d);
    // Holds only if the coefficients come from the unit normal: -1 * 10 + 2 = -8. The raw cross
    // product has length 8 and would give -64.
    EXPECT_DOUBLE_EQ(a * p.x + b * p.y + c * p.z + d, -8.0);
}

TEST(GePlane, IntersectionOfTwoPlanes) {
    // The normal has length 2 on purpose; the results below must not depend on its length.
    const AcGePlane floor(AcGePoint3d(3, 4, 0), AcGeVector3d(0, 0, 2));
    const AcGePlane wall(AcGePoint3d(5, 100, 7), AcGeVector3d(-1, 0, 0));
    AcGeLine3d line;
    ASSERT_TRUE(floor.intersectWith(wall, line));
    EXPECT_TRUE(line.direction().isParallelTo(AcGeVector3d::kYAxis));
    // The floor fixes z = 0 and the wall fixes x = 5, which leaves y free.
    EXPECT_TRUE(line.isOn(AcGePoint3d(5, -33, 0)));
    // The base point is the point of the line nearest to the first plane's origin.
    EXPECT_TRUE(PointsNear(line.pointOnLine(), AcGePoint3d(5, 4, 0)));

    // A slant plane through the line x = z = 0.
    const AcGePlane slant(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 1));
    ASSERT_TRUE(floor.intersectWith(slant, line));
    EXPECT_TRUE(line.isOn(AcGePoint3d(0, 17, 0)));
    EXPECT_TRUE(line.direction().isParallelTo(AcGeVector3d::kYAxis));

    // Both planes face down while the floor faces up, so opposite normals must still count as
    // parallel. Coplanar planes share more than a line, hence intersectWith returns false for them
    // as well.
    const AcGePlane lifted(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, -1));
    const AcGePlane sameFloor(AcGePoint3d(-9, 9, 0), AcGeVector3d(0, 0, -1));
    EXPECT_FALSE(floor.intersectWith(lifted, line));
    EXPECT_FALSE(floor.intersectWith(sameFloor, line));
    EXPECT_TRUE(floor.isParallelTo(lifted));
    EXPECT_FALSE(floor.isCoplanarTo(lifted));
    EXPECT_TRUE(floor.isCoplanarTo(sameFloor));
    // Tilted by far more than the tolerance: the planes meet, far away but at a finite place.
    const AcGePlane tilted(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 1e-9, 1));
    // With z = 0 the tilted plane gives 1e-9 * y = 5, so the line runs near y = 5e9. A parallel
    // test that is too generous would lose it.
    ASSERT_TRUE(floor.intersectWith(tilted, line));
    EXPECT_TRUE(IsFinite(line.pointOnLine()));
    EXPECT_NEAR(line.pointOnLine().z, 0.0, 1e-6);
}

TEST(GePlane, LinearEntitiesMeetingThePlane) {
    const AcGePlane floor(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));
    AcGePoint3d p;
    // z goes from -2 to 2, so the crossing is halfway, at the midpoint (2, 3, 0).
    EXPECT_TRUE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, -2), AcGePoint3d(3, 5, 2)), p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(2, 3, 0)));
    // Here z = 2 - t reaches 0 at t = 2, beyond the segment's end at t = 1. The next segment ends
    // exactly on the plane, and that counts as a meeting.
    EXPECT_FALSE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 2), AcGePoint3d(3, 5, 1)), p));
    EXPECT_TRUE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, 1, 2), AcGePoint3d(3, 5, 0)), p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(3, 5, 0)));
    // Ray and line share the same data and reach z = 0 at t = -1. That is behind the ray's start
    // but still on the line.
    EXPECT_FALSE(floor.intersectWith(AcGeRay3d(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 1, 1)), p));
    EXPECT_TRUE(floor.intersectWith(AcGeLine3d(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 1, 1)), p));
    EXPECT_TRUE(PointsNear(p, AcGePoint3d(0, -1, 0)));
    // Lying in the plane or parallel to it: no single point.
    EXPECT_FALSE(floor.intersectWith(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0)), p));
    EXPECT_FALSE(floor.intersectWith(AcGeLine3d(AcGePoint3d(0, 0, 3), AcGeVector3d(1, 1, 0)), p));
    // The two slopes, 1e-13 and 1e-9, lie on either side of the default tolerance.
    EXPECT_TRUE(floor.isParallelTo(AcGeLine3d(AcGePoint3d(0, 0, 3), AcGeVector3d(1, 1, 1e-13))));
    EXPECT_FALSE(floor.isParallelTo(AcGeLine3d(AcGePoint3d(0, 0, 3), AcGeVector3d(1, 1, 1e-9))));
    // A zero-length segment meets the plane where its point lies on it.
    EXPECT_TRUE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(4, 4, 0), AcGePoint3d(4, 4, 0)), p));
    EXPECT_FALSE(floor.intersectWith(AcGeLineSeg3d(AcGePoint3d(4, 4, 1), AcGePoint3d(4, 4, 1)), p));
}

namespace {

// One way to build a plane without a direction; the name is printed when a check on it fails.
struct DegeneratePlaneCase {
    const char* name;
    AcGePlane plane;
};

} // namespace

TEST(GePlane, DegeneratePlanesAreInvalidAndMeetNothing) {
    const DegeneratePlaneCase cases[] = {
        {"collinear points", AcGePlane(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(3, 3, 3))},
        {"two equal points", AcGePlane(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0))},
        {"all equal", AcGePlane(AcGePoint3d(2, 2, 2), AcGePoint3d(2, 2, 2), AcGePoint3d(2, 2, 2))},
        {"last equal to the first",
         AcGePlane(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0))},
        {"zero normal", AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 0))},
        {"NaN point", AcGePlane(AcGePoint3d(kNaN, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0))},
        {"infinite normal", AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(kInf, 0, 0))},
    };
    const AcGePlane floor;
    const AcGePoint3d p(1, 2, 3);
    for (const auto& c : cases) {
        const AcGePlane& pl = c.plane;
        EXPECT_FALSE(pl.isValid()) << c.name;
        EXPECT_TRUE(pl.normal().isZeroLength()) << c.name;
        // No distance can be measured from an invalid plane. Infinity keeps such a plane from
        // looking near in a comparison, and the closest point is the query point itself.
        EXPECT_EQ(pl.distanceTo(p), kInf) << c.name;
        EXPECT_EQ(pl.closestPointTo(p), p) << c.name;
        EXPECT_FALSE(pl.isOn(pl.pointOnPlane())) << c.name;
        AcGeLine3d line;
        AcGePoint3d hit;
        // Tried in both orders, because either operand may be the invalid one.
        EXPECT_FALSE(pl.intersectWith(floor, line)) << c.name;
        EXPECT_FALSE(floor.intersectWith(pl, line)) << c.name;
        EXPECT_FALSE(pl.intersectWith(AcGeLine3d(p, AcGeVector3d::kZAxis), hit)) << c.name;
        EXPECT_FALSE(pl.isParallelTo(floor)) << c.name;
        // Even compared with itself an invalid plane is not coplanar, so the validity test must
        // come before any shortcut for equal planes.
        EXPECT_FALSE(pl.isCoplanarTo(pl)) << c.name;
    }
    // A valid plane and a point that is not finite.
    EXPECT_EQ(floor.distanceTo(AcGePoint3d(0, kNaN, 0)), kInf);
    // Now the query point is the bad one, so the plane's own point is returned; a NaN result would
    // fail this comparison.
    EXPECT_EQ(floor.closestPointTo(AcGePoint3d(0, kNaN, 0)), floor.pointOnPlane());
}

TEST(GeVector, RotateByAndOrthoProject) {
    AcGeVector3d v(1, 0, 0);
    // A quarter turn about an axis of length 5, which must not scale the result. The cosine of a
    // rounded pi / 2 is not exactly 0, hence the explicit tolerance.
    v.rotateBy(std::acos(0.0), AcGeVector3d(0, 0, 5));
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0), AcGeTol(1e-12, 1e-12)));
    EXPECT_EQ(AcGeVector3d(1, 2, 3).rotateBy(1.0, AcGeVector3d(0, 0, 0)), AcGeVector3d(1, 2, 3));
    // The part along the normal is 12 / 16 * (0, 0, 4) = (0, 0, 3), which is taken away. A zero
    // normal would make that a division by zero, so the vector must come back unchanged.
    EXPECT_EQ(AcGeVector3d(1, 2, 3).orthoProject(AcGeVector3d(0, 0, 4)), AcGeVector3d(1, 2, 0));
    EXPECT_EQ(AcGeVector3d(1, 2, 3).orthoProject(AcGeVector3d(0, 0, 0)), AcGeVector3d(1, 2, 3));
}
