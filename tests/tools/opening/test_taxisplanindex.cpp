/*
 * Checks that TAxisPlanIndex, brought up to date from a TMepAxisMap, answers a plan box with the
 * places of the axes that may reach it. Places count from 0 in the order of adding, so the axis
 * with Id(2) is place 1. The index sees additions to the map only after Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "taxisplanindex.h"

namespace {

using P = AcGePoint3d;
using Box = TAxisPlanIndex::Box;

AcDbObjectId Id(Adesk::IntPtr n) {
    AcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

std::vector<int> Near(const TAxisPlanIndex& index, const Box& box) {
    // The 99 put in beforehand would show up in the result if Near added to the list instead of
    // replacing it.
    std::vector<int> places{99};
    index.Near(box, places);
    return places;
}

} // namespace

TEST(TAxisPlanIndex, GivesTheAxesThatMayReachABoxInTheMapsOrder) {
    TMepAxisMap axes;
    axes.Add(new AcDbLine(P(5000, 5000, 0), P(5100, 5000, 0)), Id(1));
    axes.Add(new AcDbLine(P(0, 0, 0), P(100, 0, 0)), Id(2));
    axes.Add(new AcDbLine(P(-1e160, 0, 0), P(0, 0, 0)), Id(3)); // beyond every cell
    axes.Add(new AcDbLine(P(NAN, 0, 0), P(0, 0, 0)), Id(4));    // no box to go by
    TAxisPlanIndex index(1000.0, 0.0, 0.0);
    index.Update(axes);
    // Places 2 and 3, the oversized axis and the one with NAN, belong to every answer, since
    // leaving out a possible hit would be worse than naming one too many.
    const struct {
        const char* what;
        Box box;
        std::vector<int> places;
    } cases[] = {
        {"near the short axis", {50, -10, 60, 10}, {1, 2, 3}},
        {"in its cell but apart from it", {50, 500, 60, 510}, {2, 3}},
        {"near the far one", {5050, 4990, 5060, 5010}, {0, 2, 3}},
        {"too wide for the cells", {-1e12, -1e12, 1e12, 1e12}, {0, 1, 2, 3}},
        {"not a number", {NAN, 0, 10, 10}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Near(index, c.box), c.places) << c.what;
    // An axis added later is found once the index has caught up with the map.
    axes.Add(new AcDbLine(P(55, -500, 0), P(55, 500, 0)), Id(5));
    // The new axis passes through this box at x 55, yet it stays out until Update runs.
    EXPECT_EQ(Near(index, cases[0].box), (std::vector<int>{1, 2, 3}));
    index.Update(axes);
    EXPECT_EQ(Near(index, cases[0].box), (std::vector<int>{1, 2, 3, 4}));
}
