/*
 * Checks acedTextBox, which measures a text given as a result-buffer list and writes two opposite
 * corners of its box. The tests build lists with acutBuildList, call the function and free the
 * lists with acutRelRb. They cover the width rule, the defaults for absent groups and the input
 * that is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads/adsrb.h"
#include "ed/edtextbox.h"

namespace {

struct WidthCase {
    const char* text;
    double height;
    double widthFactor;
    double width;
};

} // namespace

TEST(TextBox, HalfTheHeightForAsciiTheFullHeightForOthersTimesTheWidthFactor) {
    // The width sums over code points, not bytes: "风管500*300" at height 1.2 has two full widths of
    // 1.2 and seven halves of 0.6, 6.6 in all.
    const WidthCase cases[] = {
        {"a", 2.0, 1.0, 1.0},
        {"abcd", 1.2, 1.0, 2.4},
        {"风管", 1.2, 1.0, 2.4},
        {"风管500*300", 1.2, 1.0, 2.4 + 7 * 0.6},
        {"Φ100", 10.0, 0.5, (10.0 + 3 * 5.0) * 0.5}, // U+03A6 is above U+007F
        {"\x7f", 4.0, 1.0, 2.0},
        {"😀", 3.0, 2.0, 6.0}, // one code point of four bytes
    };
    for (const WidthCase& c : cases) {
        // A 0 ends the argument list, so the entity type goes in as RTDXF0.
        resbuf* list =
            acutBuildList(RTDXF0, "TEXT", 1, c.text, 7, "_QOM_DIM", 40, c.height, 41, c.widthFactor, 0);
        ads_point p1 = {9, 9, 9};
        ads_point p2 = {9, 9, 9};
        ASSERT_EQ(acedTextBox(list, p1, p2), RTNORM) << c.text;
        EXPECT_EQ(p1[0], 0.0);
        EXPECT_EQ(p1[1], 0.0);
        EXPECT_NEAR(p2[0], c.width, 1e-12) << c.text;
        EXPECT_EQ(p2[1], c.height) << c.text;
        EXPECT_EQ(p2[2], 0.0);
        acutRelRb(list);
    }
}

TEST(TextBox, DefaultsAndTheEmptyText) {
    // Without groups 40 and 41, two ASCII letters of 1.25 each make 2.5.
    resbuf* list = acutBuildList(1, "ab", 0);
    ads_point p1, p2;
    ASSERT_EQ(acedTextBox(list, p1, p2), RTNORM);
    EXPECT_EQ(p2[0], 2.5); // height 2.5, width factor 1
    EXPECT_EQ(p2[1], 2.5);
    acutRelRb(list);
    // An empty text is measured, not refused, but its box has no height although group 40 says 5.
    list = acutBuildList(1, "", 40, 5.0, 0);
    ASSERT_EQ(acedTextBox(list, p1, p2), RTNORM);
    EXPECT_EQ(p2[0], 0.0);
    EXPECT_EQ(p2[1], 0.0);
    acutRelRb(list);
}

TEST(TextBox, RefusesWhatItCannotMeasure) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the last list two letters of height 1e308 are 1e308 wide, and the factor 1e308 takes that
    // past the range of a double.
    resbuf* lists[] = {
        acutBuildList(RTDXF0, "TEXT", 40, 1.0, 0), // no text
        acutBuildList(1, "a", 40, 0.0, 0),
        acutBuildList(1, "a", 40, nan, 0),
        acutBuildList(1, "a", 41, -1.0, 0),
        acutBuildList(1, "\xe9t\xe9", 0),    // not UTF-8
        acutBuildList(1, "\xc0\xaf", 0),     // an over-long form
        acutBuildList(1, "\xed\xa0\x80", 0), // a surrogate
        acutBuildList(1, "ab", 40, 1e308, 41, 1e308, 0),
    };
    for (resbuf* list : lists) {
        ads_point p1 = {7, 7, 7};
        ads_point p2 = {7, 7, 7};
        EXPECT_EQ(acedTextBox(list, p1, p2), RTERROR);
        EXPECT_EQ(p1[0], 7.0);
        EXPECT_EQ(p2[0], 7.0);
        acutRelRb(list);
    }
    ads_point p1, p2;
    EXPECT_EQ(acedTextBox(nullptr, p1, p2), RTERROR);
}
