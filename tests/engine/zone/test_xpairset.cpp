/*
 * Checks a set of integer keys built from unordered pairs: the key function, growth under
 * thousands of inserts, clearing, and the keys at both ends of the range.
 */
#include <gtest/gtest.h>

#include "xpairset.h"

namespace {

TEST(PairSet, KeysAreUnorderedPairs) {
    EXPECT_EQ(XPairSet::KeyOf(3, 9), XPairSet::KeyOf(9, 3));
    EXPECT_NE(XPairSet::KeyOf(3, 9), XPairSet::KeyOf(3, 10));
    EXPECT_NE(XPairSet::KeyOf(1, 2), XPairSet::KeyOf(2, 2));
}

TEST(PairSet, HoldsWhatWasInsertedThroughGrowth) {
    XPairSet set;
    for (int a = 1; a <= 300; ++a)
        for (int b = a; b <= a + 40; b += 3)
            EXPECT_TRUE(set.Insert(XPairSet::KeyOf(b, a)));
    // For one a, b takes the values a, a + 3 and so on up to a + 39, which makes 14, so all 4200
    // keys are distinct.
    EXPECT_EQ(set.Size(), 300u * 14u);
    EXPECT_FALSE(set.Insert(XPairSet::KeyOf(1, 4)));
    EXPECT_TRUE(set.Contains(XPairSet::KeyOf(339, 300)));
    EXPECT_TRUE(set.Contains(XPairSet::KeyOf(7, 7)));
    EXPECT_FALSE(set.Contains(XPairSet::KeyOf(1, 2)));
    EXPECT_FALSE(set.Contains(XPairSet::KeyOf(300, 342)));
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(XPairSet::KeyOf(1, 4)));
}

TEST(PairSet, EveryKeyFits) { // the key of the pair (-1, -1) is all ones
    XPairSet set;
    const auto ones = XPairSet::KeyOf(-1, -1);
    EXPECT_FALSE(set.Contains(ones));
    EXPECT_TRUE(set.Insert(ones));
    EXPECT_FALSE(set.Insert(ones));
    EXPECT_TRUE(set.Contains(ones));
    // Zero and all ones must both be storable, so neither can simply stand for an empty slot.
    EXPECT_TRUE(set.Insert(0));
    EXPECT_EQ(set.Size(), 2u);
}

} // namespace
