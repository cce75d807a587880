// Test helpers of selection sets: the ids a set holds, and the ids a selection picks.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "ads/adsselset.h"
#include "db/acdb.h"

// The ids of the set's members, in its order; a member that does not resolve fails the test.
inline std::vector<AcDbObjectId> SelectionSetIds(const ads_name ss) {
    std::vector<AcDbObjectId> ids;
    long n = 0;
    EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
    for (long i = 0; i < n; ++i) {
        ads_name ent;
        AcDbObjectId id;
        EXPECT_EQ(acedSSName(ss, i, ent), RTNORM);
        EXPECT_EQ(acdbGetObjectId(id, ent), Acad::eOk);
        ids.push_back(id);
    }
    return ids;
}

// The ids acedSSGet selects in that mode, in order, the set freed again; empty (and the name left
// null) unless it answers RTNORM.
inline std::vector<AcDbObjectId> SelectIds(const char* mode, const void* pt1, const void* pt2,
                                           const resbuf* filter = nullptr) {
    ads_name ss = {-1, -1};
    if (acedSSGet(mode, pt1, pt2, filter, ss) != RTNORM) {
        EXPECT_EQ(ss[0], 0);
        EXPECT_EQ(ss[1], 0);
        return {};
    }
    std::vector<AcDbObjectId> ids = SelectionSetIds(ss);
    EXPECT_EQ(acedSSFree(ss), RTNORM);
    return ids;
}
