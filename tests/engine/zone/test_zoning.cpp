/*
 * Pins down how XBoxZoneContainer divides an overall box into zones and sorts shells into them.
 * The first tables check the grid itself: zone counts, settled sizes, the limit on huge grids and
 * the index range an interval covers. The fixture tests then create a grid, hand shells over with
 * a margin and read the cells back to see which zones hold them. Order matters there, because
 * AddShell enters a shell only into zones that exist at that moment. The last tests check look-up
 * by id and that the container deletes every shell handed to it exactly once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "db/dbtesting.h"
#include "xboxzonecontainer.h"
#include "zonetestutil.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Besides collecting the indexes, checks on every call that GetZoneRange returns 1 when it yields
// zones and 0 when it yields none, so the table rows need no column for the result.
std::vector<int> Range(const XBoxZoneContainer& c, double lo, double hi, double origin, double size, int n) {
    CUIntArray out;
    const int result = c.GetZoneRange(lo, hi, origin, size, n, out);
    std::vector<int> indexes;
    for (int i = 0; i < out.GetSize(); ++i)
        indexes.push_back(static_cast<int>(out[i]));
    EXPECT_EQ(result, indexes.empty() ? 0 : 1);
    return indexes;
}

// The zones (x index) of the grid's first row that hold the shell.
std::vector<int> ZonesAlongX(const XBoxZoneContainer& c, const XBaseShell* shell) {
    std::vector<int> zones;
    const XZoneCellGrid& grid = c.GetGrid();
    for (int i = 0; i < grid.GetNx(); ++i) {
        const XBoxZoneCell* cell = grid.Get(i, 0, 0);
        // There is no break after a match: a zone that held the shell twice would list its index
        // twice and fail the comparison with the expected zones.
        for (int s = 0; s < cell->GetShellCount(); ++s)
            if (cell->GetShell(s) == shell) zones.push_back(i);
    }
    return zones;
}

// Searches the whole grid, not just the first row, so 0 proves that the shell is in no zone at
// all. It counts entries, so a shell held twice by one zone counts as two.
int ZonesHolding(const XBoxZoneContainer& c, const XBaseShell* shell) {
    int count = 0;
    const XZoneCellGrid& grid = c.GetGrid();
    for (int i = 0; i < grid.GetNx(); ++i)
        for (int j = 0; j < grid.GetNy(); ++j)
            for (int k = 0; k < grid.GetNz(); ++k) {
                const XBoxZoneCell* cell = grid.Get(i, j, k);
                for (int s = 0; s < cell->GetShellCount(); ++s)
                    count += cell->GetShell(s) == shell ? 1 : 0;
            }
    return count;
}

// One row: the box's width on x and the zone size asked for, then the zone count expected and the
// size the container should report after replacing an unusable one.
struct CountCase {
    double width, size;
    int zones;
    double settledSize;
};

// GoogleTest finds this overload by argument type and uses it to name the row in a failure
// message; without it the struct would print as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "width " << c.width << ", size " << c.size;
}

class ZoneCounts : public testing::TestWithParam<CountCase> {};

TEST_P(ZoneCounts, CoverTheWidthWithUsableSizes) {
    const CountCase& c = GetParam();
    XBoxZoneContainer container(c.size, 1000, 1000);
    // The box starts at -300 so that an origin wrongly taken as 0 would show. On y and z it is 10
    // wide against zones of 1000, which leaves one zone there.
    container.CreateZones(AcGePoint3d(-300, 0, 0), AcGePoint3d(-300 + c.width, 10, 10));
    EXPECT_EQ(container.GetGrid().GetNx(), c.zones);
    EXPECT_EQ(container.GetGrid().GetNy(), 1);
    double x, y, z;
    container.GetZoneSize(x, y, z);
    EXPECT_EQ(x, c.settledSize);
    AcDbExtents last;
    container.GetGrid().Get(c.zones - 1, 0, 0)->GetExtents(last);
    // Zones keep their full size even when they overshoot the box: width 5000 with size 2000 gives
    // 3 zones ending at -300 + 6000 = 5700, though the box ends at 4700.
    EXPECT_DOUBLE_EQ(last.maxPoint().x, -300 + c.zones * c.settledSize);
}

// An exact multiple gets no spare zone (4000 / 2000 = 2), while the slightest excess does
// (4000.001 gives 3). A zero or negative width still gives one zone, and a size that is zero,
// negative, NaN or infinite is replaced by 2000.
INSTANTIATE_TEST_SUITE_P(Table, ZoneCounts,
                         testing::Values(CountCase{5000, 2000, 3, 2000}, CountCase{4000, 2000, 2, 2000},
                                         CountCase{4000.001, 2000, 3, 2000}, CountCase{0, 2000, 1, 2000},
                                         CountCase{-50, 2000, 1, 2000}, CountCase{5000, 0, 3, 2000},
                                         CountCase{5000, -5, 3, 2000}, CountCase{5000, kNaN, 3, 2000},
                                         CountCase{5000, kInf, 3, 2000}));

// The width is infinite on x and NaN on z, and each of these falls back to one zone. The y axis
// keeps its own count, 5000 / 2000 rounded up to 3, so one bad axis does not spoil the others.
TEST(ZoneCounts, NonFiniteWidthGivesOneZone) {
    XBoxZoneContainer container(2000, 2000, 2000);
    container.CreateZones(AcGePoint3d(-kInf, 0, kNaN), AcGePoint3d(5000, 5000, 5000));
    EXPECT_EQ(container.GetGrid().GetNx(), 1);
    EXPECT_EQ(container.GetGrid().GetNy(), 3);
    EXPECT_EQ(container.GetGrid().GetNz(), 1);
}

struct HugeCase {
    double wx, wy, wz, size;
};

void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << c.wx << " x " << c.wy << " x " << c.wz << ", size " << c.size;
}

class HugeGrids : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeGrids, GrowAllSizesAlikeUntilAMillionZonesCoverTheBox) {
    const HugeCase& c = GetParam();
    // The z size is half the others, so the ratio checks below can tell growth by a common factor
    // from sizes merely set equal.
    XBoxZoneContainer container(c.size, c.size, c.size / 2);
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(c.wx, c.wy, c.wz));
    const XZoneCellGrid& grid = container.GetGrid();
    // Multiplied as doubles, so that a grid far over the limit would show as a large number and
    // not overflow an int.
    const double zones = double(grid.GetNx()) * grid.GetNy() * grid.GetNz();
    EXPECT_LE(zones, 1e6);
    // The bound comes to about 121,000 zones.
    EXPECT_GT(zones, 1e6 / 1.01 / 1.01 / 1.01 / 8); // no coarser than needed, give or take the steps
    double x, y, z;
    container.GetZoneSize(x, y, z);
    // Strictly greater, because every row needs more than a million zones at the size asked for.
    // For the box 1e12 x 10 x 10, x alone would take 1e12 / 2000 = 5e8 zones, so the size must
    // grow at least 500 times, and y and z grow with it although one zone covers them.
    EXPECT_GT(x, c.size);
    EXPECT_DOUBLE_EQ(x / c.size, y / c.size);
    EXPECT_DOUBLE_EQ(x / c.size, z / (c.size / 2));
    EXPECT_GE(grid.GetNx() * x, c.wx);
    EXPECT_GE(grid.GetNz() * z, c.wz);
}

INSTANTIATE_TEST_SUITE_P(Table, HugeGrids,
                         testing::Values(HugeCase{1e9, 1e9, 1e9, 2000}, HugeCase{1e12, 10, 10, 2000},
                                         HugeCase{1e300, 1e300, 1e6, 2000},
                                         HugeCase{1e10, 1e10, 1e10, 1e-300}));

// One row: the interval lo to hi, laid over n zones of the given size starting at origin, and the
// indexes expected; an empty list means that the interval misses the grid.
struct RangeCase {
    double lo, hi, origin, size;
    int n;
    std::vector<int> zones;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "lo " << c.lo << ", hi " << c.hi << ", origin " << c.origin << ", size " << c.size << ", n "
        << c.n;
}

class ZoneRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(ZoneRanges, ClampToTheGrid) {
    const RangeCase& c = GetParam();
    // CreateZones is not called: GetZoneRange takes origin, size and count as arguments, so the
    // rows need no grid.
    XBoxZoneContainer container(2000, 2000, 2000);
    EXPECT_EQ(Range(container, c.lo, c.hi, c.origin, c.size, c.n), c.zones);
}

// With size 10 and 3 zones, 5 to 25 gives indexes 0 to 2; 5 to 30 would reach index 3 and is cut
// to 2. An interval starting at 30 or ending at -10 is wholly outside and must give nothing, not
// the nearest zone. Infinite ends are clamped, whereas a NaN, an inverted interval or a count of 0
// gives nothing. In the last row the quotient 1e300 / 1e-300 overflows a double.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneRanges,
    testing::Values(RangeCase{5, 25, 0, 10, 3, {0, 1, 2}}, RangeCase{5, 30, 0, 10, 3, {0, 1, 2}},
                    RangeCase{-5, 5, 0, 10, 3, {0}}, RangeCase{-15, 15, 0, 10, 3, {0, 1}},
                    RangeCase{-50, 100, 0, 2000, 2, {0}}, RangeCase{25, 29, 0, 10, 3, {2}},
                    RangeCase{-kInf, kInf, 0, 10, 3, {0, 1, 2}}, RangeCase{30, 40, 0, 10, 3, {}},
                    RangeCase{-25, -10, 0, 10, 3, {}}, RangeCase{25, 5, 0, 10, 3, {}},
                    RangeCase{kNaN, 5, 0, 10, 3, {}}, RangeCase{5, kNaN, 0, 10, 3, {}},
                    RangeCase{5, 25, kNaN, 10, 3, {}}, RangeCase{5, 25, 0, 10, 0, {}},
                    RangeCase{1e300, 1e301, 0, 1e-300, 3, {}}));

class ZoningTest : public testing::Test {
protected:
    // Declared before the container and so destroyed after it: the container deletes its shells
    // while the drawing that gave them their ids still exists.
    ZoneScene scene;
    XBoxZoneContainer container{2000, 2000, 2000};

    // Adds a duct from x0 to x1 with margin h, lying at 100 to 200 on y and z and thus in the
    // first row that ZonesAlongX reads. The container owns the shell from then on, so tests must
    // not delete it.
    XBaseShell* AddDuct(double x0, double x1, double h) {
        XBaseShell* shell = scene.Box(XBaseShell::kDuct, 1, {x0, 100, 100}, {x1, 200, 200});
        container.AddShell(shell, h);
        return shell;
    }
};

TEST_F(ZoningTest, ShellEntersEveryZoneOfItsGrownBox) {
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(5000, 1000, 1000));
    EXPECT_EQ(ZonesAlongX(container, AddDuct(1900, 2100, 0)), (std::vector<int>{0, 1}));
    // The margin alone brings in zone 0: 2100 - 150 = 1950 lies below the border at 2000. The next
    // line adds the same box without a margin and gets zone 1 only.
    EXPECT_EQ(ZonesAlongX(container, AddDuct(2100, 2200, 150)), (std::vector<int>{0, 1}));
    EXPECT_EQ(ZonesAlongX(container, AddDuct(2100, 2200, 0)), (std::vector<int>{1}));
}

TEST_F(ZoningTest, GrownBoxPastTheGridKeepsTheZonesInside) {
    // The width is a multiple of the zone size, so the last zone ends with the overall box.
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 2000, 2000));
    // Grown by 100.5 the box reaches 4000.5 on x and 2050.5 on y and z, past the grid on all three
    // axes. It must stay in zone 1 and not be dropped because one end lies outside.
    XBaseShell* top = scene.Box(XBaseShell::kDuct, 1, {3000, 1850, 1850}, {3900, 1950, 1950});
    container.AddShell(top, 100.5);
    EXPECT_EQ(ZonesAlongX(container, top), (std::vector<int>{1}));
    XBaseShell* low = AddDuct(-2500, 500, 100.5);
    EXPECT_EQ(ZonesAlongX(container, low), (std::vector<int>{0}));
    EXPECT_EQ(ZonesHolding(container, AddDuct(5000, 6000, 0)), 0); // wholly outside
}

TEST_F(ZoningTest, UnusableMarginsCountAsNone) {
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 1000, 1000));
    // Taken literally, -500 would turn the box inside out (2600 to 1700) and an infinite margin
    // would reach all three zones; as no margin, 2100 to 2200 stays in zone 1.
    for (double h : {-500.0, kNaN, kInf, -kInf})
        EXPECT_EQ(ZonesAlongX(container, AddDuct(2100, 2200, h)), (std::vector<int>{1})) << h;
}

TEST_F(ZoningTest, BuildingShellsGetNoMargin) {
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 1000, 1000));
    // With the margin of 100 the wall would start at 1950 and enter zone 0 as well.
    XBaseShell* wall = scene.Box(XBaseShell::kBuilding, -1, {2050, 0, 0}, {2200, 500, 500});
    container.AddShell(wall, 100);
    EXPECT_EQ(ZonesAlongX(container, wall), (std::vector<int>{1}));
}

TEST_F(ZoningTest, EmptyBoxOrNoGridEntersNoZone) {
    XBaseShell* early = AddDuct(100, 200, 0); // before the grid exists
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 1000, 1000));
    // Built by hand because scene.Box would give it geometry; without any, its box is empty, and
    // the margin of 10 must not turn that into a real one.
    XBaseShell* empty = new XBaseShell;
    empty->SetKind(XBaseShell::kDuct);
    empty->SetId(scene.NewId());
    container.AddShell(empty, 10);
    EXPECT_EQ(ZonesHolding(container, early), 0);
    EXPECT_EQ(ZonesHolding(container, empty), 0);
    EXPECT_EQ(container.FindShell(IdOf(early)), early); // registered all the same
    EXPECT_EQ(container.FindShell(IdOf(empty)), empty);
}

TEST_F(ZoningTest, InvertedOverallBoxKeepsItsMinimumAsTheGridOrigin) {
    // Given upside down on x, the overall box is the empty box; the grid still starts at min.
    container.CreateZones(AcGePoint3d(5000, 0, 0), AcGePoint3d(0, 1000, 1000));
    // The single zone runs from 5000 to 7000, which is why the duct at 5100 is inside and the one
    // at 100 is not.
    EXPECT_EQ(container.GetGrid().GetNx(), 1);
    EXPECT_EQ(ZonesAlongX(container, AddDuct(5100, 5200, 0)), (std::vector<int>{0}));
    EXPECT_EQ(ZonesHolding(container, AddDuct(100, 200, 0)), 0); // before the origin
}

TEST_F(ZoningTest, SameIdTwiceKeepsBothInTheirZonesAndFindsTheLater) {
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 1000, 1000));
    XBaseShell* first = AddDuct(100, 200, 0);
    XBaseShell* second = scene.Box(XBaseShell::kDuct, 1, {4100, 100, 100}, {4200, 200, 200});
    // Set before the hand-over, so that both shells reach the container under one id. The look-up
    // then answers with the later one, but the earlier stays in its zone.
    second->SetId(first->GetId());
    container.AddShell(second, 0);
    EXPECT_EQ(container.FindShell(IdOf(first)), second);
    EXPECT_EQ(ZonesAlongX(container, first), (std::vector<int>{0}));
    EXPECT_EQ(ZonesAlongX(container, second), (std::vector<int>{2}));
}

// The look-up table by id: ids in sequence and ids far apart, shells added after a look-up, an id
// registered again, ids next to and between the registered ones.
TEST_F(ZoningTest, FindShellAnswersForEveryRegisteredIdAlsoAfterLaterShells) {
    for (const Adesk::IntPtr gap : {Adesk::IntPtr{0}, Adesk::IntPtr{100000}}) {
        // Deletes the shells of the previous round, so pointers from one gap must not be used in
        // the next.
        container.Clear();
        container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 1000, 1000));
        std::vector<XBaseShell*> shells;
        for (int n = 0; n < 3; ++n) {
            // NewId uses up an id that no shell gets, and the next one is raised past it by the
            // gap. The number just before each duct's id therefore stays unregistered, which the
            // look-ups by id minus one below rely on.
            acdbTestOnlyRaiseNextObjectId(scene.NewId().asOldId() + 1 + gap);
            shells.push_back(AddDuct(100, 200, 0));
        }
        for (XBaseShell* shell : shells)
            EXPECT_EQ(container.FindShell(IdOf(shell)), shell) << gap;
        EXPECT_EQ(container.FindShell(IdOf(shells[0]) - 1), nullptr) << gap;
        EXPECT_EQ(container.FindShell(IdOf(shells[1]) - 1), nullptr) << gap;
        EXPECT_EQ(container.FindShell(IdOf(shells[2]) + 1), nullptr) << gap;

        // Added after look-ups have already run, so a table prepared for those must take in the
        // new shell and the replaced id.
        XBaseShell* later = AddDuct(300, 400, 0);
        XBaseShell* again = scene.Box(XBaseShell::kDuct, 1, {500, 100, 100}, {600, 200, 200});
        again->SetId(shells[1]->GetId());
        container.AddShell(again, 0);
        EXPECT_EQ(container.FindShell(IdOf(later)), later) << gap;
        EXPECT_EQ(container.FindShell(IdOf(shells[1])), again) << gap;
        EXPECT_EQ(container.FindShell(IdOf(shells[0])), shells[0]) << gap;
    }
    container.Clear();
    EXPECT_EQ(container.FindShell(1), nullptr);
}

TEST_F(ZoningTest, TheSameShellHandedOverAgainEntersNoZoneAgain) {
    container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 1000, 1000));
    XBaseShell* duct = AddDuct(1900, 2100, 0);
    // A margin of 2000 would stretch the duct to -100 to 4100 and into zone 2 if the second
    // hand-over counted.
    container.AddShell(duct, 2000);
    // Each zone holds it once (a zone holding it twice would test it against itself), and the wider
    // margin of the second hand-over reaches no further zone.
    EXPECT_EQ(ZonesAlongX(container, duct), (std::vector<int>{0, 1}));
}

// Hand-overs of one test: a shell is named by its index; -1 gives it a null id, a repeated index
// hands the same pointer again, and ids may repeat.
struct OwnershipCase {
    // Also becomes part of the test's name, so it must be unique within the table.
    const char* name;
    int shells;
    // Must name every shell at least once: one never handed over would not be deleted, and its
    // count would stay 0.
    std::vector<int> handOvers;
    std::vector<int> sharedId; // indexes of shells that take the id of shell 0
    std::vector<int> invalid;  // indexes of shells without a valid id
};

void PrintTo(const OwnershipCase& c, std::ostream* os) {
    *os << c.name;
}

class Ownership : public testing::TestWithParam<OwnershipCase> {};

TEST_P(Ownership, EveryShellIsDeletedOnceAtClearAndDestruction) {
    const OwnershipCase& c = GetParam();
    for (bool byClear : {true, false}) {
        ZoneScene scene;
        // Sized once and never grown, because each shell keeps a pointer to its element. It is
        // declared outside the container's block, as the shells write to it when the container
        // deletes them.
        std::vector<int> deaths(static_cast<size_t>(c.shells), 0);
        std::vector<CountingShell*> shells;
        for (int i = 0; i < c.shells; ++i) {
            auto* shell = new CountingShell(&deaths[static_cast<size_t>(i)]);
            shellfix::AddBox(*shell, {100.0 * i, 0, 0}, {100.0 * i + 50, 50, 50});
            shell->SetKind(XBaseShell::kDuct);
            shell->SetId(scene.NewId());
            shells.push_back(shell);
        }
        for (int i : c.sharedId)
            shells[static_cast<size_t>(i)]->SetId(shells[0]->GetId());
        for (int i : c.invalid)
            shells[static_cast<size_t>(i)]->SetId(AcDbObjectId::kNull);
        {
            XBoxZoneContainer container(2000, 2000, 2000);
            // A box of 1000 with zones of 2000 gives a single zone, so all shells of a row share
            // it.
            container.CreateZones(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 1000));
            for (int i : c.handOvers)
                container.AddShell(shells[static_cast<size_t>(i)], 10);
            if (byClear) {
                // Read before Clear, which deletes the shell.
                const int firstId = IdOf(shells[0]);
                container.Clear();
                // The second Clear, and the destructor after it, must find nothing left to delete;
                // otherwise a count would reach 2.
                container.Clear();
                EXPECT_EQ(container.FindShell(firstId), nullptr);
            }
        }
        for (int d : deaths)
            EXPECT_EQ(d, 1) << (byClear ? "Clear" : "destructor");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Ownership,
                         testing::Values(OwnershipCase{"distinct", 3, {0, 1, 2}, {}, {}},
                                         OwnershipCase{"repeated id", 3, {0, 1, 2}, {1, 2}, {}},
                                         OwnershipCase{"invalid id", 2, {0, 1}, {}, {1}},
                                         OwnershipCase{"same pointer twice", 2, {0, 1, 0, 1, 1}, {}, {}},
                                         OwnershipCase{"all at once", 4, {0, 1, 1, 2, 3, 3}, {1}, {3}}),
                         [](const testing::TestParamInfo<OwnershipCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in test
                             // names, so "same pointer twice" becomes "same_pointer_twice".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// A null shell must not be counted, and clearing a container that holds nothing must work, also
// twice.
TEST(Ownership, NullShellIsIgnored) {
    XBoxZoneContainer container(2000, 2000, 2000);
    container.AddShell(nullptr, 0);
    EXPECT_EQ(container.GetShellCount(), 0);
    container.Clear();
    container.Clear();
}

} // namespace
