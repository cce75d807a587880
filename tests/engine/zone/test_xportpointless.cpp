/*
 * Checks how 3D points become integer keys in hundredths of a unit and how points are ordered
 * through those keys. The first tests fix the rounding and the range of coordinates that have a
 * key. The ordering tests build on that: two points count as one position when neither sorts
 * before the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "xportpointless.h"

namespace {

struct KeyCase {
    AcGePoint3d point;
    std::int64_t x, y, z;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
}

class PortKeys : public testing::TestWithParam<KeyCase> {};

// The rows fit adding half a hundredth and cutting toward zero: 0.996 gives 100.1 and so 100,
// while -89.1 gives -8909.5 and so -8909, not -8910.
TEST_P(PortKeys, RoundToHundredthsTowardZero) {
    const KeyCase& c = GetParam();
    XPortKey key;
    ASSERT_TRUE(XPortKey::Make(c.point, key));
    EXPECT_EQ(key.x, c.x);
    EXPECT_EQ(key.y, c.y);
    EXPECT_EQ(key.z, c.z);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortKeys,
    testing::Values(KeyCase{{0.996, 2, 3}, 100, 200, 300}, KeyCase{{1.004, 2, 3}, 100, 200, 300},
                    KeyCase{{1, 2, 3}, 100, 200, 300}, KeyCase{{1.25, 2, 3}, 125, 200, 300},
                    KeyCase{{1.2449, 2, 3}, 124, 200, 300}, KeyCase{{-0.014, 0.004, 0}, 0, 0, 0},
                    KeyCase{{-89.1, 0, 0}, -8909, 0, 0},
                    // Beyond 32 bits: 25 km and 30 km from the origin.
                    KeyCase{{25e6, -30e6, 25e6 + 0.01}, 2500000000LL, -2999999999LL, 2500000001LL},
                    KeyCase{{1e15, -1e15, 0}, 100000000000000000LL, -100000000000000000LL, 0}));

TEST(PortKeys, NonFiniteOrFarCoordinatesHaveNoKey) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    XPortKey key;
    key.x = 7;
    for (const AcGePoint3d& p : {AcGePoint3d(nan, 0, 0), AcGePoint3d(0, inf, 0), AcGePoint3d(0, 0, -inf),
                                 AcGePoint3d(1.0001e15, 0, 0), AcGePoint3d(0, 0, -2e15)}) {
        EXPECT_FALSE(XPortKey::Make(p, key));
        EXPECT_EQ(key.x, 7); // left as it was
    }
}

TEST(PortPointLess, SamePositionExactlyWhenKeysMatch) {
    const XPortPointLess less;
    const auto same = [&](const AcGePoint3d& a, const AcGePoint3d& b) { return !less(a, b) && !less(b, a); };
    EXPECT_TRUE(same({0.996, 2, 3}, {1.004, 2, 3}));
    // Run together, the digits of both points read 1234, so the coordinates have to be compared
    // one by one.
    EXPECT_FALSE(same({1, 23, 4}, {12, 3, 4}));
    // Only 0.0051 apart, yet the keys are 125 and 124, whereas 0.996 and 1.004 share the key 100.
    EXPECT_FALSE(same({1.25, 2, 3}, {1.2449, 2, 3}));
    // 2^32 hundredths apart: one position under 32-bit keys, two under 64-bit ones.
    EXPECT_FALSE(same({0, 0, 0}, {42949672.96, 0, 0}));
    EXPECT_TRUE(less({0, 0, 0}, {42949672.96, 0, 0}));
    EXPECT_TRUE(less({1, 9, 9}, {2, 0, 0}));
    EXPECT_TRUE(less({1, 2, 9}, {1, 3, 0}));
}

// NaN compares false with everything, so comparing raw coordinates would make it equivalent to
// many different points and break the strict weak ordering that sorted containers need.
TEST(PortPointLess, PointsWithoutKeySortLastAndAlike) {
    const XPortPointLess less;
    const AcGePoint3d nan(std::nan(""), 0, 0), far(0, 3e15, 0), near(1e14, 1e14, 1e14);
    EXPECT_TRUE(less(near, nan));
    EXPECT_FALSE(less(nan, near));
    EXPECT_FALSE(less(nan, far));
    EXPECT_FALSE(less(far, nan));
}

} // namespace
