// The diagnostic commands' filter of checkable entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adshost.h"
#include "ads/adsrb.h"
#include "db/acdb.h"
#include "tcollisiondiagnostics.h"

TEST(CheckableFilter, NestsOneAndGroupPerClassInsideOneOrGroup) {
    resbuf* filter = BuildCheckableFilter();
    ASSERT_NE(filter, nullptr);
    std::vector<std::string> items;
    for (const resbuf* rb = filter; rb != nullptr; rb = rb->rbnext)
        items.push_back(std::to_string(rb->restype) + " " + rb->resval.rstring);
    ASSERT_EQ(items.size(), 1u + 30u * 3u + 1u);
    EXPECT_EQ(items.front(), "-4 <or");
    EXPECT_EQ(items[1], "-4 <and");
    EXPECT_EQ(items[2], "0 KIV_PIPE");
    EXPECT_EQ(items[3], "-4 and>");
    EXPECT_EQ(items[items.size() - 3], "0 INSERT");
    EXPECT_EQ(items.back(), "-4 or>");
    EXPECT_TRUE(acedHostFilterIsValid(filter));
    AcDbBlockReference insert;
    AcDbLine line;
    EXPECT_TRUE(acedHostFilterMatches(filter, &insert));
    EXPECT_FALSE(acedHostFilterMatches(filter, &line));
    acutRelRb(filter);
}
