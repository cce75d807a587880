// The cell's helpers that the pair loop does not use, and the container's DrawBox.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "xboxzonecontainer.h"
#include "zonetestutil.h"

namespace {

using P = AcGePoint3d;

// A point on a face counts as inside: (0, 10, 5) lies on the low x bound and the high y bound. The
// other two points miss by 0.001 on one axis, so a tolerance that wide would break the test.
TEST(CellHelpers, PointInsideCountsTheBounds) {
    XBoxZoneCell cell;
    cell.SetExtents(P(0, 0, 0), P(10, 10, 10));
    EXPECT_EQ(cell.IsPointInside(P(0, 10, 5)), 1);
    EXPECT_EQ(cell.IsPointInside(P(5, 5, 10.001)), 0);
    EXPECT_EQ(cell.IsPointInside(P(-0.001, 5, 5)), 0);
}

// One row of the table: the kind both runs share, the two end ports of each run, and the 0 or 1
// the helper must return.
struct RunPairCase {
    const char* name;
    int kind;
    P a0, a1, b0, b1;
    int disjoint;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RunPairCase.
void PrintTo(const RunPairCase& c, std::ostream* os) {
    *os << c.name;
}

class CollinearRuns : public testing::TestWithParam<RunPairCase> {};

TEST_P(CollinearRuns, NeedOneLineAndNoCommonStretch) {
    const RunPairCase& c = GetParam();
    XBaseShell a, b;
    // Both shells get the same attributes, so rows differ only in kind and port positions. Water
    // takes subtype -1 and the straight-pipe flag; the other kinds, building included, take
    // subtype 1.
    for (XBaseShell* s : {&a, &b}) {
        s->SetKind(c.kind);
        s->SetSubType(c.kind == XBaseShell::kWater ? -1 : 1);
        s->SetStraightPipe(c.kind == XBaseShell::kWater ? 1 : 0);
    }
    shellfix::SetPorts(a, {c.a0, c.a1});
    shellfix::SetPorts(b, {c.b0, c.b1});
    XBoxZoneCell cell;
    EXPECT_EQ(cell.IsCollinearDisjointRuns(&a, &b), c.disjoint);
}

// The first row leaves a gap from 10 to 20 on one line and gives 1, and so does the second with
// b's ports swapped. Sharing just the point x = 10 gives 0, as does an offset of 1 in y. The
// building row repeats the coordinates of the first, so there the kind alone decides.
INSTANTIATE_TEST_SUITE_P(
    Table, CollinearRuns,
    testing::Values(
        RunPairCase{
            "ducts in line apart", XBaseShell::kDuct, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, 1},
        RunPairCase{
            "trays reversed", XBaseShell::kCableTray, {0, 0, 0}, {10, 0, 0}, {30, 0, 0}, {20, 0, 0}, 1},
        RunPairCase{"pipes touching", XBaseShell::kWater, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {30, 0, 0}, 0},
        RunPairCase{"overlapping", XBaseShell::kDuct, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {30, 0, 0}, 0},
        RunPairCase{"side by side", XBaseShell::kDuct, {0, 0, 0}, {10, 0, 0}, {20, 1, 0}, {30, 1, 0}, 0},
        RunPairCase{"crossing", XBaseShell::kDuct, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 10, 0}, 0},
        RunPairCase{"building", XBaseShell::kBuilding, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, 0}));

TEST(CellHelpers, EquipmentPairs) {
    XBaseShell a, b;
    a.SetKind(XBaseShell::kDuct);
    b.SetKind(XBaseShell::kDuct);
    XBoxZoneCell cell;
    const std::set<int> connectable{6, 8, 11, 12, 13, 14, 15};
    // Running from -1 to 26 also covers the codes between the connectable ones, so a plain range
    // test from 6 to 15 would fail at 7, 9 and 10.
    for (int code = -1; code <= 26; ++code)
        EXPECT_EQ(cell.IsConnectableSubkind(code), connectable.count(code) ? 1 : 0) << code;
    a.SetSubType(13);
    b.SetSubType(6);
    EXPECT_EQ(cell.IsConnectableDuctPair(&a, &b), 1);
    b.SetSubType(1);
    EXPECT_EQ(cell.IsConnectableDuctPair(&a, &b), 0);
    a.SetSubType(11);
    EXPECT_EQ(cell.IsDuctOutletPair(&a, &b), 1);
    EXPECT_EQ(cell.IsDuctOutletPair(&b, &a), 1);
    // The subtypes stay 11 and 1, so the 0 comes from the changed kind.
    b.SetKind(XBaseShell::kCableTray);
    EXPECT_EQ(cell.IsDuctOutletPair(&a, &b), 0);
    EXPECT_EQ(cell.IsDuctOutletPair(&a, nullptr), 0);
}

TEST(CellHelpers, FlangesLinkTheDuctsAtTheirPorts) {
    ZoneScene scene;
    XBoxZoneCell cell;
    // Ducts ending at either face of a flange 50 long, and one farther away.
    XBaseShell* left =
        scene.Box(XBaseShell::kDuct, 1, {0, 0, 0}, {1000, 400, 400}, {P(0, 200, 200), P(1000, 200, 200)});
    XBaseShell* flange = scene.Box(XBaseShell::kDuct, 9, {1000, 0, 0}, {1050, 400, 400},
                                   {P(1000, 200, 200), P(1050, 200, 200)});
    XBaseShell* right = scene.Box(XBaseShell::kDuct, 1, {1050, 0, 0}, {2000, 400, 400},
                                  {P(1050, 200, 200), P(2000, 200, 200)});
    XBaseShell* far = scene.Box(XBaseShell::kDuct, 1, {1200, 0, 0}, {2000, 400, 400},
                                {P(1200, 200, 200), P(2000, 200, 200)});
    for (XBaseShell* s : {left, flange, right, far})
        cell.AddShell(s);
    cell.LinkFlangesToDucts();
    std::vector<int> linked;
    cell.GetLinksTo(IdOf(flange), linked);
    // The flange lists itself too. The shell far is absent because its nearest port lies 150
    // beyond the flange face at x = 1050.
    EXPECT_EQ(linked, (std::vector<int>{IdOf(left), IdOf(flange), IdOf(right)}));
    // One duct ends at 1000 and the other starts at 1050, so they have no port in common; the
    // flange that both link to is what joins them.
    EXPECT_EQ(cell.ShareLinkedShell(left, right), 1);
    EXPECT_EQ(cell.ShareLinkedShell(left, far), 0);
    EXPECT_EQ(cell.HaveCommonId({1, 2}, {}), 0);
    EXPECT_EQ(cell.HaveCommonId({1, 2}, {3, 2}), 1);
    for (XBaseShell* s : {left, flange, right, far})
        delete s;
}

TEST(DrawBox, TwelveEdgesOfOneZone) {
    ZoneScene scene;
    XBoxZoneContainer container(10, 20, 30);
    AcDbBlockTableRecord* space = nullptr;
    std::set<std::pair<std::vector<double>, std::vector<double>>> edges;
    container.DrawBox(P(1, 2, 3), P(11, 22, 33), 3);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(scene.Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* line = AcDbLine::cast(entity)) {
            EXPECT_EQ(line->colorIndex(), 3);
            std::vector<double> a{line->startPoint().x, line->startPoint().y, line->startPoint().z};
            std::vector<double> b{line->endPoint().x, line->endPoint().y, line->endPoint().z};
            // Putting the lesser end first makes a line and its reverse the same set entry, and
            // keeps the differences taken below positive.
            if (b < a) std::swap(a, b);
            edges.insert({a, b});
        }
        entity->close();
    }
    // The caller owns the iterator that newIterator returns.
    delete it;
    space->close();
    ASSERT_EQ(edges.size(), 12u);
    for (const auto& edge : edges) { // each edge runs along one axis over one zone size
        int axes = 0;
        for (int c = 0; c < 3; ++c)
            if (edge.first[c] != edge.second[c]) {
                ++axes;
                EXPECT_DOUBLE_EQ(edge.second[c] - edge.first[c], c == 0 ? 10 : (c == 1 ? 20 : 30));
            }
        EXPECT_EQ(axes, 1);
    }
}

} // namespace
