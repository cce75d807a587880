/*
 * Checks AcGeBoundBlock3d: its overlap test, the extents it derives from edges or corners, and its
 * handling of values that are not finite. Blocks count as disjoint only when a real gap separates
 * them, so touching ones are not. The overlap cases grow both boxes by half a gap per side, which
 * turns the test into one for a minimum clearance.
 */
#include <limits>

#include "getestutil.h"

namespace {

// The world box [min, max] grown by gap/2 on every side, built as the collision rules build it:
// corner min - gap/2, edges along the world axes of the box's size + gap.
AcGeBoundBlock3d Grown(const AcGePoint3d& min, const AcGePoint3d& max, double gap) {
    // For 0..10 and a gap of 0.1 the base is at -0.05 and the edge is 10.1 long, so the block
    // spans -0.05..10.05.
    const AcGePoint3d base = min - AcGeVector3d(gap / 2, gap / 2, gap / 2);
    return AcGeBoundBlock3d(base, AcGeVector3d::kXAxis * (max.x - min.x + gap),
                            AcGeVector3d::kYAxis * (max.y - min.y + gap),
                            AcGeVector3d::kZAxis * (max.z - min.z + gap));
}

// The box is given before growing. The gap applies to it and to the fixed box alike, so two facing
// sides close in by the whole gap.
struct BlockCase {
    const char* name;
    AcGePoint3d min;
    AcGePoint3d max;
    double gap;
    bool disjoint;
};

} // namespace

TEST(GeBoundBlock, DisjointOnlyWhenSeparated) {
    // Against the box 0..10 on every axis.
    const BlockCase cases[] = {
        {"overlapping", {5, 5, 5}, {15, 15, 15}, 0.0, false},
        {"inside", {2, 2, 2}, {3, 3, 3}, 0.0, false},
        {"sharing a face", {10, 0, 0}, {20, 10, 10}, 0.0, false},
        {"sharing an edge", {10, 10, 0}, {20, 20, 10}, 0.0, false},
        {"sharing a corner", {10, 10, 10}, {20, 20, 20}, 0.0, false},
        {"0.09 apart", {10.09, 0, 0}, {20, 10, 10}, 0.0, true},
        {"0.09 apart, gap 0.1", {10.09, 0, 0}, {20, 10, 10}, 0.1, false},
        {"0.09 apart, gap 0.05", {10.09, 0, 0}, {20, 10, 10}, 0.05, true},
        {"0.09 apart, gap 0.09", {10.09, 0, 0}, {20, 10, 10}, 0.09, false},
        {"apart on one axis only", {0, 0, 10.5}, {10, 10, 20}, 0.0, true},
        {"below", {0, -20, 0}, {10, -1, 10}, 0.0, true},
    };
    const AcGePoint3d min(0, 0, 0), max(10, 10, 10);
    for (const auto& c : cases) {
        const AcGeBoundBlock3d a = Grown(min, max, c.gap), b = Grown(c.min, c.max, c.gap);
        EXPECT_EQ(a.isDisjoint(b), c.disjoint) << c.name;
        EXPECT_EQ(b.isDisjoint(a), c.disjoint) << c.name;
    }
}

TEST(GeBoundBlock, EdgeVectorsOfAnySign) {
    AcGePoint3d lo, hi;
    // Negative edges reach from the base in the minus direction.
    AcGeBoundBlock3d(AcGePoint3d(10, 10, 10), AcGeVector3d(-4, 0, 0), AcGeVector3d(0, 3, 0),
                     AcGeVector3d(0, 0, -2))
        .getMinMaxPoints(lo, hi);
    EXPECT_EQ(lo, AcGePoint3d(6, 10, 8));
    EXPECT_EQ(hi, AcGePoint3d(10, 13, 10));
    // Corners in any order.
    const AcGeBoundBlock3d corners(AcGePoint3d(5, -1, 7), AcGePoint3d(-5, 1, 3));
    EXPECT_EQ(corners.minPoint(), AcGePoint3d(-5, -1, 3));
    EXPECT_EQ(corners.maxPoint(), AcGePoint3d(5, 1, 7));
    // General edges: the axis-aligned hull of the parallelepiped.
    AcGeBoundBlock3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0), AcGeVector3d(-1, 1, 0),
                     AcGeVector3d(0, 0, 1))
        .getMinMaxPoints(lo, hi);
    EXPECT_EQ(lo, AcGePoint3d(-1, 0, 0));
    EXPECT_EQ(hi, AcGePoint3d(1, 2, 1));
}

TEST(GeBoundBlock, NonFiniteBlocksAreDisjointFromEverything) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AcGeBoundBlock3d box(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 10));
    const AcGeBoundBlock3d bad(AcGePoint3d(nan, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                               AcGeVector3d::kZAxis);
    // Each edge is finite, but the far corner at 2e308 is beyond the range of a double, so the
    // block as a whole is invalid.
    const AcGeBoundBlock3d overflow(AcGePoint3d(0, 0, 0), AcGeVector3d(1e308, 0, 0),
                                    AcGeVector3d(1e308, 0, 0), AcGeVector3d::kZAxis);
    EXPECT_FALSE(bad.isValid());
    EXPECT_TRUE(box.isDisjoint(bad));
    EXPECT_TRUE(bad.isDisjoint(box));
    EXPECT_FALSE(overflow.isValid());
    EXPECT_TRUE(box.isDisjoint(overflow));
    // Huge but finite coordinates compare as usual.
    const AcGeBoundBlock3d far(AcGePoint3d(1e15, 1e15, 0), AcGePoint3d(1e15 + 8, 1e15 + 8, 8));
    EXPECT_FALSE(
        far.isDisjoint(AcGeBoundBlock3d(AcGePoint3d(1e15 + 8, 1e15, 0), AcGePoint3d(1e15 + 16, 1e15, 0))));
    EXPECT_TRUE(far.isDisjoint(box));
}
