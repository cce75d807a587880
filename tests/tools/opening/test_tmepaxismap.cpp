/*
 * Checks that TMepAxisMap lists axis lines with their element ids in the order of adding, and
 * turns away a null line or a repeat of the same ends under the same id.
 */
#include <gtest/gtest.h>

#include "tmepaxismap.h"

namespace {

using P = AcGePoint3d;

AcDbObjectId Id(Adesk::IntPtr n) {
    AcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

} // namespace

TEST(TMepAxisMap, KeepsTheOrderOfAddingAndEachAxisOnce) {
    TMepAxisMap axes;
    auto* first = new AcDbLine(P(0, 0, 0), P(10, 0, 0));
    auto* second = new AcDbLine(P(0, 5, 0), P(10, 5, 0));
    // Id 9 goes in before id 3, so a list sorted by id would fail the checks below.
    EXPECT_TRUE(axes.Add(second, Id(9)));
    EXPECT_TRUE(axes.Add(first, Id(3)));
    EXPECT_FALSE(axes.Add(new AcDbLine(P(0, 5, 0), P(10, 5, 0)), Id(9))); // a repeat: deleted
    EXPECT_TRUE(axes.Add(new AcDbLine(P(0, 5, 0), P(10, 5, 0)), Id(4)));  // another element's
    // Swapping start and end makes a different axis, even for the same element.
    EXPECT_TRUE(axes.Add(new AcDbLine(P(10, 5, 0), P(0, 5, 0)), Id(9)));  // other ends
    EXPECT_FALSE(axes.Add(nullptr, Id(1)));
    ASSERT_EQ(axes.Length(), 4);
    EXPECT_EQ(axes[0].first, second);
    EXPECT_EQ(axes[0].second, Id(9));
    EXPECT_EQ(axes[1].first, first);
    EXPECT_EQ(axes[2].second, Id(4));
    EXPECT_EQ(axes[3].first->startPoint(), P(10, 5, 0));
    axes.Clear();
    EXPECT_EQ(axes.Length(), 0);
    EXPECT_TRUE(axes.Add(new AcDbLine(P(0, 5, 0), P(10, 5, 0)), Id(9))); // nothing held any more
}
