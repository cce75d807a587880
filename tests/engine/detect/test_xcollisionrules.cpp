/*
 * Runs XCollisionRules against tables of small hand-worked cases, then against seeded random
 * points where rounding matters. The only state shared between the rules and a test is the
 * registry: a TempRegistry is set up first, StoreSettings fills it, and the rules read it when
 * they are called. The other cases pass shells, faces, lines or points straight to a const rules
 * object, so they need no setup order. Most answers are an int, 1 for yes and 0 for no, and the
 * loops attach the case label so that a failure names its row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "detecttestutil.h"
#include "shellfixtures.h"
#include "tempregistry.h"
#include "xcollisionrules.h"

namespace {

// The square 0..10 x 0..10 in the plane z.
AcDbFace Square(double z = 0.0) {
    // The corners run round the square, so consecutive vertices are its edges and vertex 1 is (10,
    // 0, z). Cases that speak of edge 1-2 or of vertex 2 rely on this order.
    return AcDbFace(P(0, 0, z), P(10, 0, z), P(10, 10, z), P(0, 10, z));
}

} // namespace

// ---- settings ----

struct ClearanceCase {
    const char* label;
    // Kinds are given as plain numbers here. Going by the row labels, 2 is a tray, 4 a duct, 8
    // water and 32 a building.
    int kindA;
    int kindB;
    // Written to the registry before the call. An empty list leaves every setting missing, which
    // is not the same as a stored zero.
    std::vector<Setting> stored;
    double expected;
};

// A positive setting comes back with 1 added (150 gives 151), a missing one counts as 200 and
// gives 201, and zero or a negative value gives 0.1. Pairs that have no setting of their own also
// give 0.1. The order of the two kinds does not matter.
TEST(CollisionRules, ClearanceOfAPairOfKinds) {
    // Every setting is 500, so a pair that should have no setting would show 501 instead of 0.1 if
    // it picked one up by mistake.
    const std::vector<Setting> allStored = {
        RealSetting("DuctColCab", 500.0), RealSetting("DuctColDuct", 500.0), RealSetting("CabColPipe", 500.0),
        RealSetting("DuctColPipe", 500.0), RealSetting("BuildColOthers", 500.0)};
    // Some rows store a second setting as a decoy. Building with water stores 75 for buildings and
    // 9 for duct with water, and must give 76, which shows that the first is the one used. The
    // pair 22 and 32 adds up to 54 and still takes the building setting, while 32 and 64 add up to
    // 96 and do not.
    const ClearanceCase cases[] = {
        {"duct-tray stored", 4, 2, {RealSetting("DuctColCab", 150.0)}, 151.0},
        {"duct-tray missing", 4, 2, {}, 201.0},
        {"duct-tray zero", 4, 2, {RealSetting("DuctColCab", 0.0)}, 0.1},
        {"duct-tray negative", 2, 4, {RealSetting("DuctColCab", -30.0)}, 0.1},
        {"duct-duct", 4, 4, {RealSetting("DuctColDuct", 300.0), RealSetting("DuctColCab", 7.0)}, 301.0},
        {"tray-water", 2, 8, {RealSetting("CabColPipe", 20.0)}, 21.0},
        {"duct-water", 8, 4, {RealSetting("DuctColPipe", 10.0)}, 11.0},
        {"building-water",
         32,
         8,
         {RealSetting("BuildColOthers", 75.0), RealSetting("DuctColPipe", 9.0)},
         76.0},
        {"building-tray", 2, 32, {RealSetting("BuildColOthers", 75.0)}, 76.0},
        {"building-duct missing", 32, 4, {}, 201.0},
        {"sum 54", 22, 32, {RealSetting("BuildColOthers", 5.5)}, 6.5},
        {"tray-tray", 2, 2, allStored, 0.1},
        {"water-water", 8, 8, allStored, 0.1},
        {"building-building", 32, 32, allStored, 0.1},
        {"unclassified", -1, 4, allStored, 0.1},
        {"sum above 54", 32, 64, allStored, 0.1},
    };
    for (const ClearanceCase& c : cases) {
        // A fresh registry for each row keeps settings from leaking into the next. Without it the
        // second row would still see 150 and give 151, not the 201 of a missing setting.
        TempRegistry reg;
        StoreSettings(c.stored);
        // No row stores the IsUseColRue switch, so these results also show that GetClearance gives
        // its value without the switch being on.
        EXPECT_DOUBLE_EQ(XCollisionRules().GetClearance(c.kindA, c.kindB), c.expected) << c.label;
    }
}

// Cases for the one distance that has to cover all pairs, which follows other rules than the
// distance of a single pair.
struct MaxClearanceCase {
    const char* label;
    std::vector<Setting> stored;
    double expected;
};

// With the switch on, the result is the largest of the five settings as stored, without the added
// 1 and without the 0.1 floor. A missing setting takes part as 200, so one stored 20 with four
// missing gives 200. With the switch off or missing, the result is 0.1 whatever is stored.
TEST(CollisionRules, LargestClearanceForZoning) {
    // Five different values with the largest in second place, so taking just the first or the last
    // setting would not give 300.
    const std::vector<Setting> five = {RealSetting("DuctColCab", 50.0), RealSetting("DuctColDuct", 300.0),
                                       RealSetting("CabColPipe", 20.0), RealSetting("DuctColPipe", 10.0),
                                       RealSetting("BuildColOthers", 5.0)};
    // Takes the list by value, so each row adds its switch to a copy and the shared list stays
    // without one, as the first row needs.
    auto with = [](std::vector<Setting> settings, Setting extra) {
        settings.push_back(extra);
        return settings;
    };
    const MaxClearanceCase cases[] = {
        {"switch missing", five, 0.1},
        {"switch off", with(five, IntSetting("IsUseColRue", 0)), 0.1},
        {"switch on", with(five, IntSetting("IsUseColRue", 1)), 300.0},
        {"any non-zero switch", with(five, IntSetting("IsUseColRue", 2)), 300.0},
        {"all missing", {IntSetting("IsUseColRue", 1)}, 200.0},
        {"one stored, the rest missing",
         {IntSetting("IsUseColRue", 1), RealSetting("BuildColOthers", 20.0)},
         200.0},
        {"no margin, no floor",
         {IntSetting("IsUseColRue", 1), RealSetting("DuctColCab", -5.0), RealSetting("DuctColDuct", -1.0),
          RealSetting("CabColPipe", -9.0), RealSetting("DuctColPipe", -2.0),
          RealSetting("BuildColOthers", -3.0)},
         -1.0},
    };
    for (const MaxClearanceCase& c : cases) {
        TempRegistry reg;
        StoreSettings(c.stored);
        EXPECT_DOUBLE_EQ(XCollisionRules().GetMaxClearance(), c.expected) << c.label;
    }
}

// One rules object lives through all the changes to the registry. A value cached in the
// constructor or at the first call would fail here, for example by giving 41 again after 60 has
// been stored.
TEST(CollisionRules, ClearanceSwitchIsReadAtEveryCall) {
    TempRegistry reg;
    const XCollisionRules rules;
    // Nothing has been stored yet, and a missing switch reads as off.
    EXPECT_EQ(rules.IsUseCollisionRule(), 0);
    StoreSettings({IntSetting("IsUseColRue", 1)});
    EXPECT_EQ(rules.IsUseCollisionRule(), 1);
    StoreSettings({RealSetting("DuctColDuct", 40.0)});
    EXPECT_DOUBLE_EQ(rules.GetClearance(4, 4), 41.0);
    StoreSettings({RealSetting("DuctColDuct", 60.0)});
    EXPECT_DOUBLE_EQ(rules.GetClearance(4, 4), 61.0);
    // A switch stored as a real does not read as an integer: off.
    StoreSettings({RealSetting("IsUseColRue", 1.0)});
    EXPECT_EQ(rules.IsUseCollisionRule(), 0);
}

// ---- box prefilter ----

struct BoxCase {
    const char* label;
    AcGeVector3d offset; // of the second unit box 0..10 beyond the first
    // The distance allowed between the boxes, counted once for the pair and not once for each box.
    double gap;
    int expected;
};

// The test is made axis by axis and includes the limit. Boxes 0.2 apart with a gap of 0.1 do not
// clash; growing both boxes by the full gap would make them touch. One axis beyond the gap is
// enough to keep a pair apart, however close the other two are.
TEST(CollisionRules, BoxesClashWithinTheGap) {
    const BoxCase cases[] = {
        {"0.09 apart, gap 0.1", {10.09, 0, 0}, 0.1, 1},
        {"0.09 apart, gap 0.05", {10.09, 0, 0}, 0.05, 0},
        {"0.1 apart, gap 0.1 (grown boxes touch)", {10.1, 0, 0}, 0.1, 1},
        {"0.2 apart, gap 0.1", {10.2, 0, 0}, 0.1, 0},
        {"sharing a face, gap 0", {10, 0, 0}, 0.0, 1},
        {"sharing a face, gap 0.1", {0, 10, 0}, 0.1, 1},
        {"apart along z only", {0, 0, 10.3}, 0.5, 1},
        {"apart along z beyond the gap", {0, 0, 10.3}, 0.2, 0},
        {"diagonal, every axis within", {10.05, 10.05, -10.05}, 0.1, 1},
        {"diagonal, one axis beyond", {10.05, 10.2, 10.05}, 0.1, 0},
        {"overlapping", {5, 5, 5}, 0.1, 1},
    };
    const XCollisionRules rules;
    for (const BoxCase& c : cases) {
        auto a = BoxShell(kDuct, 1, P(0, 0, 0), P(10, 10, 10));
        // Both corners move by the offset, so the second box keeps its size. An offset of 10.09
        // puts its near face 0.09 beyond the first box's face at 10.
        auto b = BoxShell(kDuct, 1, P(0, 0, 0) + c.offset, P(10, 10, 10) + c.offset);
        EXPECT_EQ(rules.BoxesClash(a.get(), b.get(), c.gap), c.expected) << c.label;
        EXPECT_EQ(rules.BoxesClash(b.get(), a.get(), c.gap), c.expected) << c.label << " (reversed)";
    }
}

// A shell that was given no geometry has no box to compare. Even a gap of 1000 must not turn that
// into a clash, and a null shell gives the same 0.
TEST(CollisionRules, ShellWithoutABoxClashesWithNothing) {
    const XCollisionRules rules;
    auto a = BoxShell(kDuct, 1, P(0, 0, 0), P(10, 10, 10));
    XBaseShell empty;
    EXPECT_EQ(rules.BoxesClash(a.get(), &empty, 1000.0), 0);
    EXPECT_EQ(rules.BoxesClash(&empty, &empty, 0.1), 0);
    EXPECT_EQ(rules.BoxesClash(a.get(), nullptr, 0.1), 0);
}

TEST(CollisionRules, ExtentsAxesAreTheBoxSizesPlusTheGap) {
    const XCollisionRules rules;
    AcGeVector3d u, v, w;
    // Each axis vector is the box size in that direction plus the gap, added once: 4 - 1 + 0.5 =
    // 3.5 along x, 6.5 along y and 10.5 along z. The box's position plays no part.
    rules.GetExtentsAxes(AcDbExtents(P(1, 2, 3), P(4, 8, 13)), u, v, w, 0.5);
    EXPECT_EQ(u, AcGeVector3d(3.5, 0, 0));
    EXPECT_EQ(v, AcGeVector3d(0, 6.5, 0));
    EXPECT_EQ(w, AcGeVector3d(0, 0, 10.5));
}

// ---- connection ----

struct ConnectCase {
    const char* label;
    // Kind, subtype and the straight pipe flag together decide whether two shells may connect at
    // all, before their ports are compared.
    int kindA, subA, straightA;
    int kindB, subB, straightB;
    double portGap; // between a's port and b's port
    int expected;
};

// Two things must hold: the kinds can connect, and two ports lie less than 1.0 apart, so exactly
// 1.0 fails. Kinds connect as two ducts, as two trays, or as a duct of an equipment subtype with a
// straight water pipe. A duct of subtype 1 with a straight pipe fails even with a port gap of 0.
TEST(CollisionRules, ShellsConnectedThroughCoincidentPorts) {
    const ConnectCase cases[] = {
        {"air handler, straight pipe, 0.5", kDuct, 13, 0, kWater, -1, 1, 0.5, 1},
        {"air handler, straight pipe, exactly 1.0", kDuct, 13, 0, kWater, -1, 1, 1.0, 0},
        {"straight pipe first", kWater, -1, 1, kDuct, 6, 0, 0.5, 1},
        {"pipe not straight", kDuct, 13, 0, kWater, -1, 0, 0.5, 0},
        {"duct run, straight pipe", kDuct, 1, 0, kWater, -1, 1, 0.0, 0},
        {"equipment subtype decides alone", kDuct, 11, 0, kWater, 12, 1, 0.5, 1},
        {"two ducts", kDuct, 2, 0, kDuct, 5, 0, 0.9, 1},
        {"two ducts apart", kDuct, 2, 0, kDuct, 5, 0, 1.5, 0},
        {"two trays", kTray, 1, 0, kTray, 7, 0, 0.0, 1},
        {"tray and duct", kTray, 1, 0, kDuct, 1, 0, 0.0, 0},
        {"building and water", kBuilding, 16, 0, kWater, -1, 1, 0.0, 0},
    };
    const XCollisionRules rules;
    for (const ConnectCase& c : cases) {
        XBaseShell a, b;
        a.SetKind(c.kindA);
        a.SetSubType(c.subA);
        a.SetStraightPipe(c.straightA);
        b.SetKind(c.kindB);
        b.SetSubType(c.subB);
        b.SetStraightPipe(c.straightB);
        shellfix::SetPorts(a, {P(-50, 0, 0), P(100, 0, 0)});
        // Only the ports at 100 and 100 + portGap are close. The other pairs are at least 150
        // apart, so portGap alone decides the distance part.
        shellfix::SetPorts(b, {P(100 + c.portGap, 0, 0), P(300, 0, 0)});
        EXPECT_EQ(rules.ShellsConnected(&a, &b), c.expected) << c.label;
    }
}

TEST(CollisionRules, ShellsWithoutPortsAreNeverConnected) {
    const XCollisionRules rules;
    XBaseShell a, b;
    a.SetKind(kDuct);
    b.SetKind(kDuct);
    // Shows that the kinds are not what fails here: two ducts may connect, but with no ports there
    // is no pair of points to compare.
    EXPECT_EQ(rules.KindsConnectable(&a, &b), 1);
    EXPECT_EQ(rules.ShellsConnected(&a, &b), 0);
    EXPECT_EQ(rules.ShellsConnected(&a, nullptr), 0);
}

TEST(CollisionRules, ConnectableEquipmentSet) {
    const XCollisionRules rules;
    // Runs past both ends of the set and through the holes at 7, 9 and 10, so a range widened by
    // one is caught.
    for (int subtype = -1; subtype <= 25; ++subtype) {
        const bool inSet = subtype == 6 || subtype == 8 || (subtype >= 11 && subtype <= 15);
        EXPECT_EQ(rules.IsConnectableSubkind(subtype), inSet ? 1 : 0) << subtype;
    }
}

// ---- perpendicular runs ----

namespace {

// Duct run A along x, 4000 x 400 x 400 at the origin.
const P kRunLo(0, 0, 0), kRunHi(4000, 400, 400);
// Run B along y, ending in A's front face (y = 0) with its end face inside it.
const P kBranchLo(1000, -2000, 50), kBranchHi(1300, 0, 350);

} // namespace

struct PerpendicularCase {
    const char* label;
    int kindA, subA, kindB, subB;
    // Corners of run B only. Run A is the same in every row, so B alone decides whether the two
    // touch and whether they are perpendicular.
    P loB, hiB;
    int extraPortsB;
    // 0 means the pair is exempt and 1 that it is not, the reverse of what a yes or no answer
    // would suggest.
    int expected;
};

// The exemption needs all of its conditions together: both shells are runs of subtype 1, both
// ducts or both trays, at right angles, touching face to face, and without a third port. Each
// later row breaks one of these and must give 1. An end face 10 short of the other run already
// counts as not touching.
TEST(CollisionRules, PerpendicularRunsTouchingFaceToFaceAreExempt) {
    const PerpendicularCase cases[] = {
        {"two duct runs", kDuct, 1, kDuct, 1, kBranchLo, kBranchHi, 0, 0},
        {"two tray runs", kTray, 1, kTray, 1, kBranchLo, kBranchHi, 0, 0},
        {"duct run and elbow", kDuct, 1, kDuct, 2, kBranchLo, kBranchHi, 0, 1},
        {"duct and tray runs", kDuct, 1, kTray, 1, kBranchLo, kBranchHi, 0, 1},
        {"water runs", kWater, 1, kWater, 1, kBranchLo, kBranchHi, 0, 1},
        {"three ports", kDuct, 1, kDuct, 1, kBranchLo, kBranchHi, 1, 1},
        {"not touching", kDuct, 1, kDuct, 1, P(1000, -2000, 50), P(1300, -10, 350), 0, 1},
        {"parallel runs touching", kDuct, 1, kDuct, 1, P(1000, -400, 50), P(3000, 0, 350), 0, 1},
    };
    const XCollisionRules rules;
    for (const PerpendicularCase& c : cases) {
        auto a = RunShell(c.kindA, c.subA, kRunLo, kRunHi);
        auto b = RunShell(c.kindB, c.subB, c.loB, c.hiB);
        if (c.extraPortsB) {
            // Works on a copy of the port list and hands it back through SetPorts, so the shell
            // takes the extra port in by its normal way.
            AcGePoint3dArray ports = b->PortsRef();
            ports.append(P(1150, -1000, 350));
            b->SetPorts(ports);
        }
        EXPECT_EQ(rules.CheckPerpendicularRuns(a.get(), b.get()), c.expected) << c.label;
        EXPECT_EQ(rules.CheckPerpendicularRuns(b.get(), a.get()), c.expected) << c.label << " (reversed)";
    }
    // With no shells there is nothing to exempt, so the answer is 1, like that of a pair that
    // stays subject to the check.
    EXPECT_EQ(rules.CheckPerpendicularRuns(nullptr, nullptr), 1);
    EXPECT_EQ(rules.PerpendicularRunsClear(nullptr, nullptr), 1);
}

// This variant takes water runs too and compares the faces by projection, so the 50 between the
// end face and the other run does not matter. The plain variant gives 1 for the same pair, and so
// does this one once the kinds differ.
TEST(CollisionRules, SameKindPerpendicularRunsUseProjectedOverlap) {
    const XCollisionRules rules;
    auto a = RunShell(kWater, -1, kRunLo, kRunHi);
    // Ending 50 short of A's face: exempt only with projection.
    auto b = RunShell(kWater, -1, P(1000, -2000, 50), P(1300, -50, 350));
    EXPECT_EQ(rules.SameKindPerpendicularRunsClear(a.get(), b.get()), 0);
    EXPECT_EQ(rules.PerpendicularRunsClear(a.get(), b.get()), 1);
    auto tray = RunShell(kTray, 1, P(1000, -2000, 50), P(1300, -50, 350));
    EXPECT_EQ(rules.SameKindPerpendicularRunsClear(a.get(), tray.get()), 1);
}

// ---- faces ----

struct PointInFaceCase {
    const char* label;
    P point;
    // Expected result when the last argument is 1 and points on the border count as inside. The
    // next field is for 0, where they do not.
    int withEdges;
    int withoutEdges;
};

// The rows fit a comparison of areas with a small tolerance. From 0.01 above the centre, the four
// triangles to the edges add up to about 100.0002 against the face's 100, and the point passes;
// from 0.05 above they add up to about 100.005, and it fails. Near an edge, 0.0005 leaves a
// triangle of only 0.0025, which counts as on the edge, while 0.01 leaves 0.05 and is inside.
TEST(CollisionRules, PointInFaceByArea) {
    const PointInFaceCase cases[] = {
        {"centre", P(5, 5, 0), 1, 1},
        {"on an edge", P(5, 0, 0), 1, 0},
        {"on a vertex", P(10, 10, 0), 1, 0},
        {"0.0005 inside an edge", P(5, 0.0005, 0), 1, 0},
        {"0.01 inside an edge", P(5, 0.01, 0), 1, 1},
        {"outside", P(11, 5, 0), 0, 0},
        {"0.01 above the centre", P(5, 5, 0.01), 1, 1},
        {"0.05 above the centre", P(5, 5, 0.05), 0, 0},
        {"1 above the centre", P(5, 5, 1), 0, 0},
    };
    const XCollisionRules rules;
    AcDbFace square = Square();
    for (const PointInFaceCase& c : cases) {
        EXPECT_EQ(rules.IsPointInFace(c.point, &square, 1), c.withEdges) << c.label;
        EXPECT_EQ(rules.IsPointInFace(c.point, &square, 0), c.withoutEdges) << c.label;
    }
    AcDbFace triangle(P(0, 0, 0), P(10, 0, 0), P(0, 10, 0));
    EXPECT_EQ(rules.IsPointInFace(P(2, 2, 0), &triangle, 0), 1);
    EXPECT_EQ(rules.IsPointInFace(P(6, 6, 0), &triangle, 1), 0);
    EXPECT_EQ(rules.IsPointInFace(P(5, 5, 0), &triangle, 1), 1); // on the hypotenuse
    EXPECT_EQ(rules.IsPointInFace(P(5, 5, 0), nullptr, 1), 0);
    // The base is 4 along x and the height is the distance of (0, 3, 7) from the x axis, the root
    // of 9 + 49, so the area is taken in space and not in a projection.
    EXPECT_DOUBLE_EQ(rules.TriangleArea(P(0, 0, 0), P(4, 0, 0), P(0, 3, 7)), 0.5 * 4 * std::sqrt(9.0 + 49.0));
}

TEST(CollisionRules, LineInsideFaceNeedsItsMidpointStrictlyInside) {
    const XCollisionRules rules;
    AcDbFace square = Square();
    AcDbLine alongEdge(P(0, 0, 0), P(10, 0, 0));
    AcDbLine across(P(0, 5, 0), P(10, 5, 0));
    // The midpoint is (10, 5, 0), exactly on the border, so the line is rejected although its
    // first half lies inside the face.
    AcDbLine leaving(P(5, 5, 0), P(15, 5, 0));
    EXPECT_EQ(rules.IsLineInsideFace(&alongEdge, &square), 0);
    EXPECT_EQ(rules.IsLineInsideFace(&across, &square), 1);
    EXPECT_EQ(rules.IsLineInsideFace(&leaving, &square), 0);
    EXPECT_EQ(rules.IsLineInsideFace(nullptr, &square), 0);
}

TEST(CollisionRules, ProjectionAndPlanesOfAFace) {
    const XCollisionRules rules;
    AcDbFace tilted(P(0, 0, 0), P(10, 0, 0), P(10, 10, 10), P(0, 10, 10));
    // The face lies in the plane y = z, so (0, 0, 10) drops at right angles to (0, 5, 5). A
    // projection along an axis would land elsewhere.
    EXPECT_TRUE(Near(rules.ProjectPointToFacePlane(P(0, 0, 10), &tilted), P(0, 5, 5)));
    EXPECT_EQ(rules.ProjectPointToFacePlane(P(3, 4, 5), nullptr), P(0, 0, 0));

    // A triangle's bounded plane is the parallelogram at vertex 1: larger than the triangle.
    AcDbFace triangle(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0));
    AcGeBoundedPlane bounded;
    ASSERT_EQ(rules.GetFaceBoundedPlane(&triangle, bounded), 1);
    // The parallelogram spanned from vertex 1 to its two neighbours covers the whole square 0..10.
    // The point (1, 9) is therefore on the bounded plane, but beyond the triangle's diagonal.
    EXPECT_TRUE(bounded.isOn(P(1, 9, 0)));
    EXPECT_FALSE(rules.IsPointInFace(P(1, 9, 0), &triangle, 1));
    EXPECT_EQ(rules.GetFaceBoundedPlane(nullptr, bounded), 0);

    AcDbFace a = Square(), b = Square(5);
    AcDbFace wall(P(5, -5, -5), P(5, 15, -5), P(5, 15, 15), P(5, -5, 15));
    AcGeLine3d line;
    EXPECT_EQ(rules.IntersectFacePlanes(&a, &b, line), 0);
    ASSERT_EQ(rules.IntersectFacePlanes(&a, &wall, line), 1);
    // A point at y = 123 is far outside both faces, which shows that their planes are intersected
    // without limits.
    EXPECT_TRUE(line.isOn(P(5, 123, 0)));
}

TEST(CollisionRules, PointNearCurveIsInclusive) {
    const XCollisionRules rules;
    AcDbLine line(P(0, 0, 0), P(10, 0, 0));
    EXPECT_EQ(rules.IsPointNearCurve(P(5, 0.5, 0), &line, 0.5), 1);
    EXPECT_EQ(rules.IsPointNearCurve(P(5, 0.5, 0), &line, 0.49), 0);
    EXPECT_EQ(rules.IsPointNearCurve(P(10.5, 0, 0), &line, 0.49), 0); // not extended
    EXPECT_EQ(rules.IsPointNearCurve(P(5, 0, 0), nullptr, 1.0), 0);
    // A curve that cannot give its closest point is near nothing, not even the origin.
    struct NoClosestPoint : AcDbCurve {};
    NoClosestPoint curve;
    EXPECT_EQ(rules.IsPointNearCurve(P(0, 0, 0), &curve, 1e300), 0);
}

struct ChordCase {
    const char* label;
    std::vector<P> face; // vertices 0 to 3 (a triangle: three)
    AcGeLine3d line;
    std::vector<P> expected; // in any order
};

// A vertex belongs to two edges, so a line through it meets both at the same point, and that point
// must be reported once. A line lying along an edge gives the two ends of that edge, and no point
// from in between.
TEST(CollisionRules, LineFaceIntersectionsGiveEachPointOnce) {
    const std::vector<P> square = {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)};
    const ChordCase cases[] = {
        {"across the middle", square, AcGeLine3d(P(-5, 5, 0), P(20, 5, 0)), {P(0, 5, 0), P(10, 5, 0)}},
        {"through two opposite vertices",
         square,
         AcGeLine3d(P(-1, -1, 0), P(3, 3, 0)),
         {P(0, 0, 0), P(10, 10, 0)}},
        {"through vertex 1 and across",
         square,
         AcGeLine3d(P(10, 0, 0), P(5, 10, 0)),
         {P(10, 0, 0), P(5, 10, 0)}},
        {"touching vertex 2 only", square, AcGeLine3d(P(10, 10, 0), P(20, 0, 0)), {P(10, 10, 0)}},
        {"along edge 1-2", square, AcGeLine3d(P(10, 3, 0), P(10, 4, 0)), {P(10, 0, 0), P(10, 10, 0)}},
        {"along an edge, the point nearest to vertex 0 inside the edge",
         {P(0, 0, 0), P(10, -5, 0), P(10, 15, 0), P(0, 10, 0)},
         AcGeLine3d(P(10, 0, 0), P(10, 1, 0)),
         {P(10, -5, 0), P(10, 15, 0)}},
        {"through a triangle's repeated vertex",
         {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0)},
         AcGeLine3d(P(10, 10, 0), P(5, 0, 0)),
         {P(10, 10, 0), P(5, 0, 0)}},
        {"missing the face", square, AcGeLine3d(P(-5, 12, 0), P(20, 12, 0)), {}},
    };
    const XCollisionRules rules;
    for (const ChordCase& c : cases) {
        // The constructor for three points makes the fourth vertex equal to the third, so a
        // triangle has an edge of zero length. The row through the repeated vertex checks that
        // this adds no second copy.
        AcDbFace face = c.face.size() == 3 ? AcDbFace(c.face[0], c.face[1], c.face[2])
                                           : AcDbFace(c.face[0], c.face[1], c.face[2], c.face[3]);
        AcGePoint3dArray out;
        out.append(P(99, 99, 99)); // emptied first
        rules.GetLineFaceIntersections(c.line, &face, out);
        // The count catches duplicates, which the search below would not notice. It has to stop
        // the test on failure, as the search only looks for missing points.
        ASSERT_EQ(out.length(), static_cast<int>(c.expected.size())) << c.label;
        for (const P& p : c.expected) {
            const bool isVertex = std::find(c.face.begin(), c.face.end(), p) != c.face.end();
            bool found = false;
            for (const P& q : out)
                found = found || (isVertex ? q == p : Near(q, p, 1e-9)); // vertices come back exactly
            EXPECT_TRUE(found) << c.label << " misses " << Str(p);
        }
    }
    AcGePoint3dArray out;
    rules.GetLineFaceIntersections(AcGeLine3d(P(0, 0, 0), P(1, 0, 0)), nullptr, out);
    EXPECT_TRUE(out.isEmpty());
}

struct OverlapCase {
    const char* label;
    P s1, e1, s2, e2;
    double tol;
    // With 0, segments that merely meet end to end and run on from each other do not count as
    // overlapping. With 1, they do.
    int skipEndCheck;
    int expected;
    P point;
};

TEST(CollisionRules, ParallelSegmentsOverlap) {
    // The tolerance holds across the line and along it: 0.05 beside it passes and 0.2 does not,
    // and a gap from 10 to 10.08 passes. The reported point is an end of one of the segments and
    // is not moved onto the other, as (2, 0.05, 0) shows.
    const OverlapCase cases[] = {
        {"end to end, running on", P(0, 0, 0), P(10, 0, 0), P(10, 0, 0), P(20, 0, 0), 0.1, 0, 0, P()},
        {"end to end, ends not checked", P(0, 0, 0), P(10, 0, 0), P(10, 0, 0), P(20, 0, 0), 0.1, 1, 1,
         P(10, 0, 0)},
        {"overlapping", P(0, 0, 0), P(10, 0, 0), P(5, 0, 0), P(15, 0, 0), 0.1, 0, 1, P(10, 0, 0)},
        {"sharing a start, same way", P(0, 0, 0), P(10, 0, 0), P(0.05, 0, 0), P(5, 0, 0), 0.1, 0, 1,
         P(0, 0, 0)},
        {"opposite directions", P(0, 0, 0), P(10, 0, 0), P(15, 0, 0), P(5, 0, 0), 0.1, 0, 1, P(10, 0, 0)},
        {"parallel 0.05 apart", P(0, 0, 0), P(10, 0, 0), P(2, 0.05, 0), P(8, 0.05, 0), 0.1, 1, 1,
         P(2, 0.05, 0)},
        {"parallel 0.2 apart", P(0, 0, 0), P(10, 0, 0), P(2, 0.2, 0), P(8, 0.2, 0), 0.1, 1, 0, P()},
        {"gap along the line within tol", P(0, 0, 0), P(10, 0, 0), P(10.08, 0, 0), P(20, 0, 0), 0.1, 1, 1,
         P(10, 0, 0)},
        {"not parallel", P(0, 0, 0), P(10, 0, 0), P(5, -5, 0), P(5, 5, 0), 0.1, 1, 0, P()},
    };
    const XCollisionRules rules;
    for (const OverlapCase& c : cases) {
        AcDbLine l1(c.s1, c.e1), l2(c.s2, c.e2);
        // Starts at a point that no row expects, so a point left unwritten cannot pass for a
        // result.
        P out(-1, -1, -1);
        EXPECT_EQ(rules.ParallelSegmentsOverlap(&l1, &l2, c.tol, c.skipEndCheck, &out), c.expected)
            << c.label;
        if (c.expected) {
            EXPECT_EQ(out, c.point) << c.label;
        }
        // The caller may leave out the point. The answer must be the same without it.
        EXPECT_EQ(rules.ParallelSegmentsOverlap(&l1, &l2, c.tol, c.skipEndCheck, nullptr), c.expected)
            << c.label;
    }
}

// Each list must hold exactly two points: one is too few and three are too many. With two each,
// 0..10 and 5..20 overlap and the point is the end at 10.
TEST(CollisionRules, AxisSegmentsNeedTwoPointsEach) {
    const XCollisionRules rules;
    AcDbFace a = Square(), b = Square(1);
    AcGePoint3dArray pa, pb;
    pa.append(P(0, 0, 0));
    pa.append(P(10, 0, 0));
    pb.append(P(5, 0, 0));
    P out;
    EXPECT_EQ(rules.AxisSegmentsOverlap(&a, &b, pa, pb, 0.1, &out), 0);
    pb.append(P(20, 0, 0));
    EXPECT_EQ(rules.AxisSegmentsOverlap(&a, &b, pa, pb, 0.1, &out), 1);
    EXPECT_EQ(out, P(10, 0, 0));
    EXPECT_EQ(rules.AxisSegmentsOverlap(&a, nullptr, pa, pb, 0.1, &out), 0);
    pb.append(P(30, 0, 0));
    EXPECT_EQ(rules.AxisSegmentsOverlap(&a, &b, pa, pb, 0.1, &out), 0);
}

TEST(CollisionRules, FacesOverlapOnlyWhenParallel) {
    const XCollisionRules rules;
    AcDbFace a = Square(), far = Square(10);
    AcDbFace small(P(2, 2, 0), P(4, 2, 0), P(4, 4, 0), P(2, 4, 0));
    AcDbFace wall(P(5, -5, -5), P(5, 15, -5), P(5, 15, 15), P(5, -5, 15));
    EXPECT_EQ(rules.FacesOverlap(&a, &far, 0), 0);
    // With the last argument 1 the distance between parallel planes is ignored, so squares 10
    // apart overlap. It does not lift the need to be parallel, as the wall at the end shows.
    EXPECT_EQ(rules.FacesOverlap(&a, &far, 1), 1);
    EXPECT_EQ(rules.FacesOverlap(&a, &small, 0), 1); // the small one lies inside
    EXPECT_EQ(rules.FacesOverlap(&small, &a, 0), 1);
    EXPECT_EQ(rules.FacesOverlap(&a, &wall, 1), 0);
}

// ---- operations the check itself does not use ----

TEST(CollisionRules, BoundsAreInclusive) {
    const XCollisionRules rules;
    // The arguments are lower bound, value, upper bound, so the value under test is the middle
    // one.
    EXPECT_EQ(rules.IsValueBetween(1, 1, 2), 1);
    EXPECT_EQ(rules.IsValueBetween(1, 2, 2), 1);
    EXPECT_EQ(rules.IsValueBetween(1, 2.5, 2), 0);
    EXPECT_EQ(rules.IsPointBetween(P(0, 0, 0), P(1, 0, 1), P(1, 1, 1)), 1);
    EXPECT_EQ(rules.IsPointBetween(P(0, 0, 0), P(1, -0.1, 1), P(1, 1, 1)), 0);

    auto big = BoxShell(kBuilding, 16, P(0, 0, 0), P(100, 100, 100));
    // Its far face lies at x = 100, the same as that of the big box. Sharing a face still counts
    // as contained.
    auto inner = BoxShell(kWater, -1, P(10, 10, 10), P(100, 20, 20));
    auto outside = BoxShell(kWater, -1, P(10, 10, 10), P(120, 20, 20));
    P out;
    EXPECT_EQ(rules.OneBoxContainsOther(big.get(), inner.get(), out), 1);
    EXPECT_EQ(out, P(10, 10, 10));
    EXPECT_EQ(rules.OneBoxContainsOther(inner.get(), big.get(), out), 1);
    // The point is the lower corner of the contained box, whichever shell is passed first.
    EXPECT_EQ(out, P(10, 10, 10));
    EXPECT_EQ(rules.OneBoxContainsOther(big.get(), outside.get(), out), 0);
}

// Both shells must be ducts and one must have subtype 9, in either order. A tray of subtype 9
// beside a duct does not count.
TEST(CollisionRules, DuctFlangePairs) {
    const XCollisionRules rules;
    struct {
        int kindA, subA, kindB, subB, expected;
    } cases[] = {
        {kDuct, 9, kDuct, 1, 1}, {kDuct, 1, kDuct, 9, 1}, {kDuct, 1, kDuct, 2, 0}, {kTray, 9, kDuct, 1, 0}};
    for (const auto& c : cases) {
        XBaseShell a, b;
        a.SetKind(c.kindA);
        a.SetSubType(c.subA);
        b.SetKind(c.kindB);
        b.SetSubType(c.subB);
        EXPECT_EQ(rules.IsDuctFlangePair(&a, &b), c.expected);
    }
}

TEST(CollisionRules, NearestPointsLetALaterPointWinAtEqualDistance) {
    const XCollisionRules rules;
    AcGePoint3dArray points;
    // Starts at a value that no distance can have, which shows that an empty list sets it to 0 and
    // does not leave it alone.
    double d = -1.0;
    std::pair<P, P> pair;
    EXPECT_EQ(rules.GetNearestPoint(P(0, 0, 0), points, d, pair), 0);
    EXPECT_EQ(d, 0.0);
    points.append(P(3, 0, 0));
    points.append(P(0, 2, 0));
    points.append(P(0, -2, 0));
    // (0, 2, 0) and (0, -2, 0) are both 2 away, and the one added later is returned. A strict
    // comparison in the search would give the first.
    ASSERT_EQ(rules.GetNearestPoint(P(0, 0, 0), points, d, pair), 1);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(pair.first, P(0, 0, 0));
    EXPECT_EQ(pair.second, P(0, -2, 0));

    AcGePoint3dArray from;
    from.append(P(0, 1, 0));
    from.append(P(0, -1, 0));
    P outA, outB;
    // Two pairs are 1 apart, (0, 1) with (0, 2) and (0, -1) with (0, -2). As above, the later pair
    // wins.
    ASSERT_EQ(rules.GetClosestPointPair(from, points, outA, outB), 1);
    EXPECT_EQ(outA, P(0, -1, 0));
    EXPECT_EQ(outB, P(0, -2, 0));
    EXPECT_EQ(rules.GetClosestPointPair(from, AcGePoint3dArray(), outA, outB), 0);
}

TEST(CollisionRules, CollinearAndParallelCurves) {
    const XCollisionRules rules;
    AcDbLine a(P(0, 0, 0), P(10, 0, 0));
    AcDbLine onLine(P(20, 0.05, 0), P(30, 0.05, 0));
    AcDbLine offLine(P(20, 0.2, 0), P(30, 0.2, 0));
    AcDbLine crossing(P(5, -5, 0), P(5, 5, 0));
    // The lines are compared without their ends, so a gap of 10 between them does not matter. Only
    // the sideways distance counts: 0.05 passes and 0.2 does not.
    EXPECT_EQ(rules.AreLinesCollinear(&a, &onLine), 1);
    EXPECT_EQ(rules.AreLinesCollinear(&a, &offLine), 0);
    EXPECT_EQ(rules.AreLinesCollinear(&a, &crossing), 0);

    AcDbLine touching(P(10.0005, 0, 0), P(20, 0, 0));
    AcDbLine apart(P(10.01, 0, 0), P(20, 0, 0));
    // Here the ends do matter, and the tolerance is much finer: a gap of 0.0005 still counts as
    // touching, while 0.01 does not.
    EXPECT_EQ(rules.CurvesParallelOverlap(&a, &touching), 1);
    EXPECT_EQ(rules.CurvesParallelOverlap(&a, &apart), 0);
    EXPECT_EQ(rules.CurvesParallelOverlap(&a, &crossing), 0);

    AcDbFace square = Square();
    AcDbLine onEdge(P(2, 0, 0), P(8, 0, 0));
    AcDbLine besideEdge(P(2, -5, 0), P(8, -5, 0));
    EXPECT_EQ(rules.FaceEdgeOnCurve(&square, &onEdge), 1);
    EXPECT_EQ(rules.FaceEdgeOnCurve(&square, &besideEdge), 0);
}

TEST(CollisionRules, EntitiesAndFacesIntersect) {
    const XCollisionRules rules;
    AcDbFace square = Square();
    AcDbLine acrossEdges(P(-5, 5, 0), P(15, 5, 0));
    AcDbLine throughInside(P(5, 5, -5), P(5, 5, 5)); // a face meets others by its edges only
    // Lies in the plane of the square but ends before it reaches an edge, so it meets none.
    AcDbLine short_(P(2, 5, 0), P(8, 5, 0));
    EXPECT_EQ(rules.EntitiesIntersect(0, &acrossEdges, &square), 1);
    EXPECT_EQ(rules.EntitiesIntersect(0, &square, &acrossEdges), 1);
    EXPECT_EQ(rules.EntitiesIntersect(0, &throughInside, &square), 0);
    EXPECT_EQ(rules.EntitiesIntersect(0, &short_, &square), 0);
    EXPECT_EQ(rules.EntitiesIntersect(0, nullptr, &square), 0);

    AcDbFace wall(P(5, -5, -5), P(5, 15, -5), P(5, 15, 15), P(5, -5, 15));
    AcDbFace awayWall(P(50, -5, -5), P(50, 15, -5), P(50, 15, 15), P(50, -5, 15));
    AcDbFace above = Square(3);
    EXPECT_EQ(rules.FacesIntersect(&square, &wall), 1);
    EXPECT_EQ(rules.FacesIntersect(&square, &awayWall), 0);
    EXPECT_EQ(rules.FacesIntersect(&square, &above), 0);

    auto a = BoxShell(kDuct, 1, P(0, 0, 0), P(10, 10, 10));
    // Narrower than the first box in x and z but longer in y, so it passes right through the faces
    // at y = 0 and y = 10.
    auto crossingBox = BoxShell(kDuct, 1, P(5, -5, 5), P(8, 15, 8));
    auto apartBox = BoxShell(kDuct, 1, P(50, 50, 50), P(60, 60, 60));
    EXPECT_EQ(rules.ShellsHaveIntersectingFaces(a.get(), crossingBox.get()), 1);
    EXPECT_EQ(rules.ShellsHaveIntersectingFaces(a.get(), apartBox.get()), 0);
}

// The comparison is exact, without a tolerance, so TriangleArea has to round just as this formula
// does. Rewriting it in a form that is equal only on paper can fail here.
TEST(CollisionRules, TriangleAreaIsHalfTheLengthOfTheCrossProduct) {
    std::mt19937 rng(11u);
    std::uniform_real_distribution<double> coord(-1e7, 1e7), near(-1.0, 1.0);
    const XCollisionRules rules;
    for (int n = 0; n < 5000; ++n) {
        const P p0(coord(rng), coord(rng), coord(rng));
        // Every second round puts p1 within 1 of p0 while the coordinates reach 1e7. This gives
        // very thin triangles, where rounding shows most.
        const P p1 =
            n % 2 ? P(coord(rng), coord(rng), coord(rng)) : p0 + AcGeVector3d(near(rng), near(rng), 0);
        const P p2(coord(rng), coord(rng), coord(rng));
        EXPECT_EQ(rules.TriangleArea(p0, p1, p2), 0.5 * (p1 - p0).crossProduct(p2 - p0).length()) << n;
    }
}

// Ports a unit apart give what their distance gives, to the last place, at site coordinates too.
TEST(CollisionRules, PortsConnectAsTheirDistanceIsBelowOne) {
    std::mt19937 rng(5u);
    std::uniform_real_distribution<double> site(-1e7, 1e7);
    const XCollisionRules rules;
    for (int n = 0; n < 20000; ++n) {
        const P pa(site(rng), site(rng), site(rng));
        AcGeVector3d dir(site(rng), site(rng), site(rng));
        dir.normalize();
        double gap = 1.0;
        // Moves the gap by up to four of the smallest possible steps up or down from 1.0, so the
        // rounds gather right at the limit.
        for (int k = static_cast<int>(rng() % 5); k > 0; --k)
            gap = std::nextafter(gap, (rng() % 2) ? 2.0 : 0.0);
        const P pb = pa + dir * gap;
        XBaseShell a, b;
        a.SetKind(kDuct);
        b.SetKind(kDuct);
        shellfix::SetPorts(a, {pa});
        shellfix::SetPorts(b, {pb});
        // The expected value comes from the measured distance and not from gap. Near 1e7
        // neighbouring doubles are about 2e-9 apart, far more than the steps taken above, so
        // adding the offset to pa changes the real distance.
        EXPECT_EQ(rules.ShellsConnected(&a, &b), pa.distanceTo(pb) < 1.0 ? 1 : 0) << n;
    }
}
