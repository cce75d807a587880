/*
 * Checks how a zero-terminated argument list becomes a linked chain of result buffers, which lists
 * are refused, and what a fresh buffer holds. The tests follow rbnext from the head and read the
 * union member that fits the group code. One acutRelRb call on the head gives the whole chain
 * back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ads/adsrb.h"

namespace {

// Counts by following rbnext, so a null chain gives 0.
int Length(const resbuf* rb) {
    int n = 0;
    for (; rb != nullptr; rb = rb->rbnext)
        ++n;
    return n;
}

} // namespace

TEST(ResultBuffers, BuildListKeepsEveryPairInOrderWithItsValue) {
    ads_point p = {1.0, 2.0, 3.0};
    ads_name name = {42, 7};
    char text[] = "lay_collision_data";
    // The code before a value decides how that argument is read. RTLB and RTLE carry no value, so
    // the 0 after RTLE ends the list. That makes ten buffers: eight pairs and the two brackets.
    resbuf* rb = acutBuildList(RTDXF0, "3DSOLID", 8, text, 62, 1, 40, 2.5, 10, p, 90, 70000, -1, name, RTLB,
                               1000, "x", RTLE, 0);
    text[0] = 'L'; // the chain holds its own copy
    ASSERT_EQ(Length(rb), 10);
    const resbuf* r = rb;
    EXPECT_EQ(r->restype, 0); // RTDXF0 stands for group 0
    EXPECT_STREQ(r->resval.rstring, "3DSOLID");
    r = r->rbnext;
    EXPECT_EQ(r->restype, 8);
    EXPECT_STREQ(r->resval.rstring, "lay_collision_data");
    r = r->rbnext;
    EXPECT_EQ(r->restype, 62);
    EXPECT_EQ(r->resval.rint, 1);
    r = r->rbnext;
    EXPECT_EQ(r->resval.rreal, 2.5);
    r = r->rbnext;
    EXPECT_EQ(r->resval.rpoint[2], 3.0);
    r = r->rbnext;
    EXPECT_EQ(r->resval.rlong, 70000);
    r = r->rbnext;
    EXPECT_EQ(r->resval.rlname[0], 42);
    EXPECT_EQ(r->resval.rlname[1], 7);
    r = r->rbnext;
    EXPECT_EQ(r->restype, RTLB);
    r = r->rbnext;
    EXPECT_STREQ(r->resval.rstring, "x");
    EXPECT_EQ(r->rbnext->restype, RTLE);
    EXPECT_EQ(acutRelRb(rb), RTNORM);
}

TEST(ResultBuffers, EmptyAndRefusedListsAreNull) {
    EXPECT_EQ(acutBuildList(0), nullptr);
    // 1004 (binary chunk) has no value kind here: nothing of the list survives.
    EXPECT_EQ(acutBuildList(RTSTR, "a", 1004, "b", 0), nullptr);
    EXPECT_EQ(acutBuildList(12345, 0), nullptr);
    EXPECT_EQ(acutRelRb(nullptr), RTNORM);
}

TEST(ResultBuffers, NullTextsBecomeEmptyAndNewBuffersStartAtZero) {
    // The cast sends a null of the text pointer type through the variadic call.
    resbuf* rb = acutBuildList(RTSTR, static_cast<const char*>(nullptr), 0);
    ASSERT_NE(rb, nullptr);
    EXPECT_STREQ(rb->resval.rstring, "");
    acutRelRb(rb);
    resbuf* one = acutNewRb(RTREAL);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->restype, RTREAL);
    EXPECT_EQ(one->resval.rreal, 0.0);
    EXPECT_EQ(one->rbnext, nullptr);
    acutRelRb(one);
    EXPECT_EQ(acutNewRb(12345), nullptr);
}
