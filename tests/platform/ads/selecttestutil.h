// Test helper of the selection tests: what acedSSGet selects, as ids.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ads/adsselset.h"

// The ids a selection in that mode finds, in order, the set freed again; empty (and the null name
// checked) unless it answers RTNORM.
inline std::vector<AcDbObjectId> SelectedIds(const char* mode, const void* pt1, const void* pt2,
                                             const resbuf* filter) {
    ads_name ss = {-1, -1};
    std::vector<AcDbObjectId> ids;
    if (acedSSGet(mode, pt1, pt2, filter, ss) != RTNORM) {
        EXPECT_EQ(ss[0], 0);
        EXPECT_EQ(ss[1], 0);
        return ids;
    }
    long n = 0;
    EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
    for (long i = 0; i < n; ++i) {
        ads_name ent;
        AcDbObjectId id;
        EXPECT_EQ(acedSSName(ss, i, ent), RTNORM);
        EXPECT_EQ(acdbGetObjectId(id, ent), Acad::eOk);
        ids.push_back(id);
    }
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    return ids;
}
