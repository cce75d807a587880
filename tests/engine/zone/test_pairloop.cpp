/*
 * Checks which pairs of shells the zone cells test, in what order, and which pairs are exempt.
 * Each scene creates its zones, adds shells, links them through their ports and then runs the
 * detection, in that order. The resulting records are read back as pairs of ids and compared with
 * the expected pairs. The cases cover pairs that share several zones, flanges, runs joined by an
 * elbow, and the depth to which links are followed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "xboxzonecontainer.h"
#include "xcollisionsign.h"
#include "zonetestutil.h"

namespace {

using Pair = std::pair<int, int>;
using P = AcGePoint3d;

// The element ids of every record, in record order (smaller id first).
std::vector<Pair> RecordPairs(const XBoxZoneContainer& c) {
    std::vector<Pair> pairs;
    for (int i = 0; i < c.GetCollisionCount(); ++i) {
        AcDbObjectId a, b;
        AcGePoint3d point;
        int kindA = 0, kindB = 0;
        c.GetCollision(i)->Get(a, b, point, kindA, kindB);
        // The ids are not sorted here, so a comparison with PairOf holds only as long as the
        // record itself hands out the smaller id first.
        pairs.emplace_back(static_cast<int>(a.asOldId()), static_cast<int>(b.asOldId()));
    }
    return pairs;
}

Pair PairOf(const XBaseShell* a, const XBaseShell* b) {
    return {std::min(IdOf(a), IdOf(b)), std::max(IdOf(a), IdOf(b))};
}

// Shared scene with zones 1000 wide. Shells are added with a margin of 0.05, and a test must
// create its zones before it adds them.
class PairLoop : public testing::Test {
protected:
    ZoneScene scene;
    XBoxZoneContainer container{1000, 1000, 1000};

    XBaseShell* Add(int kind, int subtype, const P& lo, const P& hi) {
        XBaseShell* shell = scene.Box(kind, subtype, lo, hi);
        container.AddShell(shell, 0.05);
        return shell;
    }
    XBaseShell* Add(int kind, int subtype, const P& lo, const P& hi, std::initializer_list<P> ports) {
        XBaseShell* shell = scene.Box(kind, subtype, lo, hi, ports);
        container.AddShell(shell, 0.05);
        return shell;
    }
    // Linking comes first because the detection needs the links to decide which pairs are exempt.
    void Run() {
        container.LinkConnectedShells();
        container.DetectCollisions(1);
    }
};

TEST_F(PairLoop, PairsOfOneZoneComeInTheOrderTheShellsWereAdded) {
    // The size must be set before the zones are created. At 10000 the box of 1200 becomes a single
    // zone, so only the order of adding is left to order the pairs.
    container.SetZoneSize(10000, 10000, 10000);
    container.CreateZones(P(-600, -600, -600), P(600, 600, 600));
    XBaseShell* duct = Add(XBaseShell::kDuct, 1, {-500, -100, -100}, {500, 100, 100});
    XBaseShell* tray = Add(XBaseShell::kCableTray, 1, {-100, -500, -50}, {100, 500, 50});
    XBaseShell* pipe = Add(XBaseShell::kWater, -1, {-30, -30, -500}, {30, 30, 500});
    Run();
    EXPECT_EQ(RecordPairs(container),
              (std::vector<Pair>{PairOf(duct, tray), PairOf(duct, pipe), PairOf(tray, pipe)}));
}

TEST_F(PairLoop, EachPairIsDecidedOnceInTheFirstZoneThatHoldsBoth) {
    container.CreateZones(P(0, 0, 0), P(4000, 1000, 1000));
    // Two ducts running through each other over zones 1 to 3; the same element again in zone 3.
    XBaseShell* p = Add(XBaseShell::kDuct, 1, {1200, 100, 100}, {3800, 300, 300});
    XBaseShell* q = Add(XBaseShell::kDuct, 1, {1200, 200, 200}, {3800, 400, 400});
    XBaseShell* again = scene.Box(XBaseShell::kDuct, 1, {3100, 100, 100}, {3300, 300, 300});
    // The third box shares p's id and would collide with q in zone 3. Pairs are remembered by id,
    // so the decision made in zone 1 already covers it and no second record appears.
    again->SetId(p->GetId());
    container.AddShell(again, 0.05);
    // A crossing added later, but in zone 0.
    XBaseShell* r = Add(XBaseShell::kDuct, 1, {100, 100, 100}, {900, 300, 300});
    XBaseShell* s = Add(XBaseShell::kCableTray, 1, {400, 0, 150}, {600, 500, 250});
    Run();
    // The pair r and s comes first although it was added last, because zone 0 is handled before
    // zone 1.
    EXPECT_EQ(RecordPairs(container), (std::vector<Pair>{PairOf(r, s), PairOf(p, q)}));
    EXPECT_EQ(container.IsPairChecked(q, p), 1);
    EXPECT_EQ(container.IsPairChecked(again, q), 1);
    EXPECT_EQ(container.IsPairChecked(r, p), 0); // no zone holds both
}

// Along each axis in turn: a crossing that lies in zone 1 only, added first, and two ducts running
// through each other over zones 0 to 2, added next. The long pair is decided in zone 0, so its
// record comes first.
class FirstSharedZone : public PairLoop, public testing::WithParamInterface<int> {};

TEST_P(FirstSharedZone, OrdersTheRecords) {
    const int axis = GetParam();
    // Places a length along the tested axis and the other two values on the axes after it, in
    // turn. For axis 1, at(1400, 150, 0) is x = 0, y = 1400, z = 150.
    const auto at = [axis](double along, double v, double w) {
        double c[3];
        c[axis] = along;
        c[(axis + 1) % 3] = v;
        c[(axis + 2) % 3] = w;
        return P(c[0], c[1], c[2]);
    };
    P lo(0, 0, 0), hi(1000, 1000, 1000);
    // Three zones along the tested axis and one along each of the others.
    hi[axis] = 3000;
    container.CreateZones(lo, hi);
    XBaseShell* r = Add(XBaseShell::kDuct, 1, at(1100, 100, 100), at(1900, 300, 300));
    XBaseShell* s = Add(XBaseShell::kWater, -1, at(1400, 150, 0), at(1600, 250, 500));
    XBaseShell* p = Add(XBaseShell::kDuct, 1, at(200, 100, 100), at(2800, 300, 300));
    XBaseShell* q = Add(XBaseShell::kDuct, 1, at(200, 200, 200), at(2800, 400, 400));
    Run();
    const std::vector<Pair> pairs = RecordPairs(container);
    // More than two records are expected, since r and s also meet the long ducts in zone 1. Hence
    // only the first record and the count of two chosen pairs are checked.
    ASSERT_GE(pairs.size(), 2u);
    EXPECT_EQ(pairs.front(), PairOf(p, q)) << "axis " << axis;
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), PairOf(p, q)), 1);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), PairOf(r, s)), 1);
}

INSTANTIATE_TEST_SUITE_P(Axes, FirstSharedZone, testing::Values(0, 1, 2));

TEST_F(PairLoop, LoneShellAndEmptyZonesDecideNothing) {
    container.CreateZones(P(0, 0, 0), P(3000, 1000, 1000));
    XBaseShell* lone = Add(XBaseShell::kDuct, 1, {100, 100, 100}, {900, 300, 300});
    Run();
    EXPECT_EQ(container.GetCollisionCount(), 0);
    // A shell is not paired with itself.
    EXPECT_EQ(container.IsPairChecked(lone, lone), 0);
    // A cell without owner records nothing, not even for two shells that collide.
    auto twin = shellfix::BoxShell(XBaseShell::kDuct, 1, {100, 100, 100}, {900, 300, 300});
    twin->SetId(scene.NewId());
    // This cell has no container set, so it has nowhere to store a record or a checked pair, even
    // though its two shells fill the same box.
    XBoxZoneCell orphan;
    orphan.AddShell(lone);
    orphan.AddShell(twin.get());
    orphan.DetectCollisions();
    EXPECT_EQ(orphan.GetContainer(), nullptr);
    EXPECT_EQ(container.GetCollisionCount(), 0);
    EXPECT_EQ(container.IsPairChecked(lone, twin.get()), 0);
}

TEST_F(PairLoop, NullRecordIsIgnored) {
    container.AddCollision(nullptr);
    EXPECT_EQ(container.GetCollisionCount(), 0);
    // Creating marks with no records must work and leave the map empty.
    container.CreateCollisionMarks(1);
    XBoxZoneContainer::MarkMap marks;
    container.GetMarkMap(marks);
    EXPECT_TRUE(marks.empty());
}

TEST_F(PairLoop, PairChecksGoEitherWayAndIgnoreNull) {
    XBaseShell* a = scene.Box(XBaseShell::kDuct, 1, {0, 0, 0}, {1, 1, 1});
    XBaseShell* b = scene.Box(XBaseShell::kDuct, 1, {0, 0, 0}, {1, 1, 1});
    container.AddShell(a, 0);
    container.AddShell(b, 0);
    // The pair is set as (b, a) and asked for as (a, b), so the order of the arguments must not
    // matter.
    container.SetPairChecked(b, a);
    container.SetPairChecked(nullptr, a);
    EXPECT_EQ(container.IsPairChecked(a, b), 1);
    EXPECT_EQ(container.IsPairChecked(a, nullptr), 0);
    EXPECT_EQ(container.IsPairChecked(a, a), 0);
}

struct FlangeCase {
    const char* name;
    int kind, subtype;
};

void PrintTo(const FlangeCase& c, std::ostream* os) {
    *os << c.name;
}

class Flanges : public PairLoop, public testing::WithParamInterface<FlangeCase> {};

// The boxes cross just as in the control test below, so 0 records come from the flange subtype.
// The pair must still be marked as checked, whatever the kind of the other shell.
TEST_P(Flanges, AreNeverTestedButStillMarked) {
    const FlangeCase& c = GetParam();
    container.CreateZones(P(0, 0, 0), P(1000, 1000, 1000));
    XBaseShell* flange = Add(XBaseShell::kDuct, XBaseShell::kSubFlange, {100, 100, 100}, {900, 300, 300});
    XBaseShell* other = Add(c.kind, c.subtype, {400, 0, 150}, {600, 500, 250});
    Run();
    EXPECT_EQ(container.GetCollisionCount(), 0) << c.name;
    EXPECT_EQ(container.IsPairChecked(flange, other), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Flanges,
                         testing::Values(FlangeCase{"duct", XBaseShell::kDuct, 1},
                                         FlangeCase{"flange", XBaseShell::kDuct, XBaseShell::kSubFlange},
                                         FlangeCase{"tray", XBaseShell::kCableTray, 1},
                                         FlangeCase{"wall", XBaseShell::kBuilding, -1}));

TEST_F(PairLoop, CrossingWithoutFlangeIsRecorded) { // the control of the flange cases
    container.CreateZones(P(0, 0, 0), P(1000, 1000, 1000));
    Add(XBaseShell::kDuct, 1, {100, 100, 100}, {900, 300, 300});
    Add(XBaseShell::kCableTray, 1, {400, 0, 150}, {600, 500, 250});
    Run();
    EXPECT_EQ(container.GetCollisionCount(), 1);
}

// Two duct runs at a corner joined by an elbow; with clearance checking on, runs this close collide
// unless they count as connected.
struct ElbowCase {
    const char* name;
    bool linked;   // the elbow's ports meet both runs
    bool touching; // the second run's box meets the first's
    // Expected number of records for the two runs alone; pairs with the elbow are not counted.
    int records;
};

void PrintTo(const ElbowCase& c, std::ostream* os) {
    *os << c.name;
}

class Elbow : public PairLoop, public testing::WithParamInterface<ElbowCase> {};

// The runs have no port in common, so only the elbow can connect them. Being connected exempts
// them while their boxes stay apart, but not once the boxes meet: the linked touching row still
// expects a record.
TEST_P(Elbow, JoinsRunsWhoseBoxesDoNotMeet) {
    const ElbowCase& c = GetParam();
    scene.UseClearances(true);
    container.CreateZones(P(-100, -100, -100), P(1600, 1600, 500));
    // The first run ends at x = 1000, y = 400. Touching puts the second run's corner exactly
    // there; apart leaves gaps of 50 in x and 100 in y.
    const double y0 = c.touching ? 400 : 500, x0 = c.touching ? 1000 : 1050;
    const P corner(1250, y0, 200);
    XBaseShell* first =
        Add(XBaseShell::kDuct, 1, {0, 0, 0}, {1000, 400, 400}, {P(0, 200, 200), P(1000, 200, 200)});
    // Without a link the elbow's second port lies 7 away from the second run's port, too far to
    // match.
    Add(XBaseShell::kDuct, 2, {1000, 0, 0}, {1500, y0, 400},
        {P(1000, 200, 200), c.linked ? corner : P(1250, y0 + 7, 200)});
    XBaseShell* second =
        Add(XBaseShell::kDuct, 1, {x0, y0, 0}, {x0 + 400, 1500, 400}, {corner, P(1250, 1500, 200)});
    Run();
    const std::vector<Pair> pairs = RecordPairs(container);
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), PairOf(first, second)), c.records) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, Elbow,
                         testing::Values(ElbowCase{"linked apart", true, false, 0},
                                         ElbowCase{"unlinked apart", false, false, 1},
                                         ElbowCase{"linked touching", true, true, 1}));

// A chain of ducts d0 - d1 - ... - dN linked only through their ports; d0 and dN lie close together,
// the others far away. The search expands seven shells: dN is found while it is listed by d0..d6.
class SearchLimit : public PairLoop, public testing::WithParamInterface<int> {};

TEST_P(SearchLimit, ExpandsSevenShells) {
    const int n = GetParam();
    scene.UseClearances(true);
    container.CreateZones(P(-100, -100, -100), P(2000 + 2000.0 * n, 600, 600));
    std::vector<XBaseShell*> chain;
    for (int i = 0; i <= n; ++i) {
        // Neighbours share one port: the next port of shell i, at 50001 + i, is the link port of
        // shell i + 1. The ports lie far from the boxes, so they affect the links but not the
        // geometry.
        const P link(50000.0 + i, 0, 0), next(50001.0 + i, 0, 0);
        const bool last = i == n;
        // The first duct spans 0 to 400 and the last 500 to 900, a gap of 100. Those between start
        // at 4000 and are 2000 apart.
        const double x = i == 0 ? 0 : (last ? 500 : 2000.0 * (i + 1));
        chain.push_back(Add(XBaseShell::kDuct, 1, {x, 0, 0}, {x + 400, 400, 400},
                            {i == 0 ? P(-1, -1, -1) : link, last ? P(-2, -2, -2) : next}));
    }
    Run();
    const std::vector<Pair> pairs = RecordPairs(container);
    const bool tested = std::count(pairs.begin(), pairs.end(), PairOf(chain.front(), chain.back())) == 1;
    // With n = 7 the last duct is listed by d6, the seventh shell expanded, so the pair is exempt.
    // With n = 8 only d7 lists it, which would take an eighth step, so the pair is tested and
    // recorded.
    EXPECT_EQ(tested, n > 7) << n;
    XBoxZoneCell cell;
    // The cell holds no shells itself; the search goes through the container, whose links must
    // already have been made by Run.
    cell.SetContainer(&container);
    EXPECT_EQ(cell.IsConnectedById(chain.front()->GetId(), chain.back()->GetId()), n > 7 ? 0 : 1);
}

// The values 7 and 8 sit on either side of the limit, so a change of one step fails a case.
INSTANTIATE_TEST_SUITE_P(Table, SearchLimit, testing::Values(1, 2, 7, 8, 9));

TEST_F(PairLoop, DuctAndTrayAreNeverExemptByTheirPorts) {
    scene.UseClearances(true);
    container.CreateZones(P(0, 0, 0), P(2000, 1000, 1000));
    // Both shells have this port, yet a duct and a tray do not count as connected. Their boxes are
    // 100 apart, so the record comes from the clearance.
    const P shared(700, 200, 200);
    Add(XBaseShell::kDuct, 1, {0, 0, 0}, {600, 400, 400}, {P(0, 200, 200), shared});
    Add(XBaseShell::kCableTray, 1, {700, 0, 0}, {1300, 400, 400}, {shared, P(1300, 200, 200)});
    Run();
    EXPECT_EQ(container.GetCollisionCount(), 1);
}

TEST_F(PairLoop, InvalidIdsAreNeverConnected) {
    XBoxZoneCell cell;
    cell.SetContainer(&container);
    XBaseShell* duct = scene.Box(XBaseShell::kDuct, 1, {0, 0, 0}, {1, 1, 1});
    container.AddShell(duct, 0);
    EXPECT_EQ(cell.IsConnectedById(duct->GetId(), AcDbObjectId::kNull), 0);
    // An id that no shell in the container has gives 0, just as the null id does.
    EXPECT_EQ(cell.IsConnectedById(AcDbObjectId().setFromOldId(999999999), duct->GetId()), 0);
}

} // namespace
