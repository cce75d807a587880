/*
 * Drives the shell collision detector with box-shaped ducts, pipes, walls and slabs whose overlaps
 * and gaps are known in advance. Detect is the entry point: it picks either the hard chain, which
 * looks for crossing faces, or the clearance chain, which also reports shells that merely come too
 * close. The later tests call the helpers under it directly, down to single faces, segments and
 * points. Settings come from a temporary registry, and a test that stores some does so before it
 * creates the detector.
 */
#include <gtest/gtest.h>

#include "detecttestutil.h"
#include "shellfixtures.h"
#include "tempregistry.h"
#include "xshellcollisiondetec.h"

namespace {

// Duct run along x: 4000 long, 400 x 400.
std::unique_ptr<XBaseShell> DuctAlongX(int subtype = 1) {
    return RunShell(kDuct, subtype, P(0, 0, 0), P(4000, 400, 400));
}

// A water pipe 100 x 100 along y through y = 0..200, its lower side at z = 1250, its left side at x.
std::unique_ptr<XBaseShell> PipeAcrossWall(double x) {
    return RunShell(kWater, -1, P(x, -500, 1250), P(x + 100, 700, 1350));
}

// A wall 4000 long, 200 thick, 3000 high, with a hole-like opening at x 1000..1600, z 1000..1600.
std::unique_ptr<XBaseShell> WallWithHole() {
    // The hole spans the full thickness, y = 0..200, so a pipe passing through meets an opening in
    // both the front and the back face.
    auto wall = shellfix::WallShell(P(0, 0, 0), P(4000, 200, 3000));
    shellfix::AddHole(*wall, P(1000, 0, 1000), P(1600, 200, 1600));
    return wall;
}

} // namespace

// ---- Detect: which chain ----

TEST(ShellCollisionDetec, RunAndAirOutletAlwaysTakeTheHardChain) {
    TempRegistry reg;
    StoreSettings({IntSetting("IsUseColRue", 1), RealSetting("DuctColDuct", 200.0)});
    XShellCollisionDetec detec;
    auto run = DuctAlongX(1);
    // An outlet 50 beside the run: within the clearance, but its faces do not cross the run's.
    auto beside = BoxShell(kDuct, 11, P(1000, 450, 0), P(1300, 750, 400));
    P pt;
    EXPECT_EQ(detec.SoftDetect(run.get(), beside.get(), &pt), 1);
    EXPECT_EQ(detec.Detect(run.get(), beside.get(), &pt), 0);
    EXPECT_EQ(detec.Detect(beside.get(), run.get(), &pt), 0);

    // An outlet reaching into the run, its port on the run's port: never connected, so it collides.
    auto into = BoxShell(kDuct, 11, P(1000, 300, 0), P(1300, 600, 400));
    // Both shells now share a port position exactly, so a port comparison on its own would call
    // them connected. Subtype 11 is what prevents it: the fitting below differs from this outlet
    // only in having subtype 2.
    shellfix::SetPorts(*into, {run->PortsRef()[0]});
    EXPECT_EQ(detec.Detect(run.get(), into.get(), &pt), 1);
    EXPECT_EQ(detec.ShellsConnected(run.get(), into.get()), 0);
    // A fitting in the same place with the same port is connected and gives nothing.
    auto fitting = BoxShell(kDuct, 2, P(1000, 300, 0), P(1300, 600, 400));
    shellfix::SetPorts(*fitting, {run->PortsRef()[0]});
    EXPECT_EQ(detec.ShellsConnected(run.get(), fitting.get()), 1);
    EXPECT_EQ(detec.Detect(run.get(), fitting.get(), &pt), 0);
}

TEST(ShellCollisionDetec, TwoBuildingShellsAreNeverTested) {
    for (int soft : {0, 1}) {
        TempRegistry reg;
        StoreSettings({IntSetting("IsUseColRue", soft)});
        XShellCollisionDetec detec;
        auto wall = WallWithHole();
        // The column really cuts through the wall: it covers y = -100..300 where the wall has
        // 0..200. HardDetect called directly therefore finds it, which shows that Detect itself
        // turns the pair away before either chain starts.
        auto column = BoxShell(kBuilding, -1, P(3000, -100, 0), P(3400, 300, 3000));
        P pt(7, 7, 7);
        EXPECT_EQ(detec.Detect(wall.get(), column.get(), &pt), 0) << soft;
        EXPECT_EQ(pt, P(7, 7, 7)) << soft; // no face was compared
        EXPECT_EQ(detec.HardDetect(wall.get(), column.get(), &pt), 1) << soft;
    }
}

struct ChainCase {
    const char* label;
    std::vector<Setting> stored;
    int expected;
};

TEST(ShellCollisionDetec, ClearanceSwitchPicksTheChain) {
    // Two duct runs side by side, 50 apart: only the clearance chain sees them.
    const ChainCase cases[] = {
        {"switch missing", {RealSetting("DuctColDuct", 200.0)}, 0},
        {"switch off", {IntSetting("IsUseColRue", 0), RealSetting("DuctColDuct", 200.0)}, 0},
        {"switch on", {IntSetting("IsUseColRue", 1), RealSetting("DuctColDuct", 200.0)}, 1},
        {"switch on, clearance missing", {IntSetting("IsUseColRue", 1)}, 1},
        {"switch on, clearance below the gap",
         {IntSetting("IsUseColRue", 1), RealSetting("DuctColDuct", 30.0)},
         0},
    };
    for (const ChainCase& c : cases) {
        // A registry for each case keeps a setting stored by one row from answering for a later
        // row that leaves it out.
        TempRegistry reg;
        StoreSettings(c.stored);
        XShellCollisionDetec detec;
        auto a = DuctAlongX(2);
        auto b = RunShell(kDuct, 2, P(0, 450, 0), P(4000, 850, 400));
        P pt;
        EXPECT_EQ(detec.Detect(a.get(), b.get(), &pt), c.expected) << c.label;
    }
}

TEST(ShellCollisionDetec, NullShellsGiveNothing) {
    TempRegistry reg;
    XShellCollisionDetec detec;
    auto a = DuctAlongX();
    P pt;
    EXPECT_EQ(detec.Detect(a.get(), nullptr, &pt), 0);
    EXPECT_EQ(detec.Detect(nullptr, a.get(), &pt), 0);
    EXPECT_EQ(detec.HardDetect(nullptr, a.get(), &pt), 0);
    EXPECT_EQ(detec.SoftDetect(a.get(), nullptr, &pt), 0);
    EXPECT_EQ(detec.FindFaceCrossing(a.get(), nullptr, &pt), 0);
    EXPECT_EQ(detec.BoxesClash(a.get(), nullptr), 0);
}

// ---- hard chain ----

TEST(ShellCollisionDetec, BoxPrefilterDecidesBeforeAnyFace) {
    TempRegistry reg;
    XShellCollisionDetec detec;
    // Crossing runs whose stored boxes say they lie apart: the box test alone turns them down.
    auto a = DuctAlongX(2);
    auto b = RunShell(kDuct, 2, P(1800, -1000, 200), P(2200, 1400, 600));
    P pt;
    // FindFaceCrossing goes by the faces and ignores the stored boxes, so this proves that the
    // runs do cross before the boxes are replaced.
    ASSERT_EQ(detec.FindFaceCrossing(a.get(), b.get(), &pt), 1);
    struct {
        double gap;
        int expected;
    } cases[] = {{0.2, 0}, {0.11, 0}, {0.09, 1}, {0.0, 1}};
    for (const auto& c : cases) {
        // Only the stored box moves, and the faces stay where they cross. Boxes up to about 0.1
        // apart still count as meeting: 0.09 lets the face test run and find the crossing, while
        // 0.11 ends the check with 0.
        b->SetExtents(AcDbExtents(P(4000 + c.gap, 0, 0), P(5000, 400, 400)));
        EXPECT_EQ(detec.BoxesClash(a.get(), b.get()), c.expected) << c.gap;
        EXPECT_EQ(detec.HardDetect(a.get(), b.get(), &pt), c.expected) << c.gap;
    }
}

TEST(ShellCollisionDetec, ConnectedPortsAreNoCollision) {
    TempRegistry reg;
    XShellCollisionDetec detec;
    // An air handling unit with a straight water pipe reaching 100 into it.
    auto unit = BoxShell(kDuct, 13, P(0, 0, 0), P(1000, 1000, 1000));
    auto pipe = RunShell(kWater, -1, P(900, 450, 450), P(3000, 550, 550));
    // The port is copied once, and the unit's second port is then placed at a chosen distance from
    // it. The first port given to the unit is far from the pipe, so the match has to come from the
    // second one.
    const P pipePort = pipe->PortsRef()[0];
    struct {
        double portGap;
        // Ports 0.5 apart are joined and ports exactly 1.0 apart are not, so the distance must
        // stay below 1.0. Without a joint the pipe's sides cut the unit's face at x = 1000 and the
        // pair collides.
        int expected;
    } cases[] = {{0.5, 0}, {1.0, 1}, {0.0, 0}, {1.5, 1}};
    for (const auto& c : cases) {
        shellfix::SetPorts(*unit, {P(500, 500, 1000), pipePort + AcGeVector3d(c.portGap, 0, 0)});
        P pt;
        EXPECT_EQ(detec.Detect(unit.get(), pipe.get(), &pt), c.expected) << c.portGap;
        EXPECT_EQ(detec.Detect(pipe.get(), unit.get(), &pt), c.expected) << c.portGap;
    }
}

TEST(ShellCollisionDetec, CrossingPerpendicularRunsStillCollide) {
    TempRegistry reg;
    XShellCollisionDetec detec;
    auto a = DuctAlongX(1);
    // The runs share z = 200..400, so they pass into each other and do not just touch. Being
    // perpendicular runs of subtype 1 is no excuse for that.
    auto b = RunShell(kDuct, 1, P(1800, -1000, 200), P(2200, 1400, 600));
    P pt;
    EXPECT_EQ(detec.Detect(a.get(), b.get(), &pt), 1);
}

struct WallCase {
    const char* label;
    double pipeX; // left side of the pipe
    bool withHole;
    int expected;
};

TEST(ShellCollisionDetec, WallIsCrossedFreelyOnlyThroughItsOpenings) {
    // The hole covers x = 1000..1600 and the pipe is 100 wide. At 1250 it lies inside, and at 1000
    // it shares the hole's edge, which is still allowed. At 1550 it reaches 1650, so 50 of it runs
    // through solid wall and the whole crossing counts.
    const WallCase cases[] = {
        {"through the hole", 1250, true, 0},       {"in the hole, touching its edge", 1000, true, 0},
        {"beside the hole", 2950, true, 1},        {"half in the hole", 1550, true, 1},
        {"wall without openings", 1250, false, 1},
    };
    for (const WallCase& c : cases) {
        TempRegistry reg;
        XShellCollisionDetec detec;
        auto wall = c.withHole ? WallWithHole() : shellfix::WallShell(P(0, 0, 0), P(4000, 200, 3000));
        auto pipe = PipeAcrossWall(c.pipeX);
        P pt;
        EXPECT_EQ(detec.Detect(pipe.get(), wall.get(), &pt), c.expected) << c.label;
        if (c.expected) {
            // The first crossing: the pipe's lower side through the wall's front face.
            EXPECT_TRUE(Near(pt, P(c.pipeX + 50, 0, 1250))) << c.label << Str(pt);
        }
        EXPECT_EQ(detec.Detect(wall.get(), pipe.get(), &pt), c.expected) << c.label << " (reversed)";
    }
}

TEST(ShellCollisionDetec, DoorsPatchesAndCornerWindowsOfAWall) {
    for (int subtype : {23, 24, 25}) {
        TempRegistry reg;
        XShellCollisionDetec detec;
        auto wall = shellfix::WallShell(P(0, 0, 0), P(4000, 200, 3000));
        shellfix::AddOpening(*wall, subtype, P(1000, 0, 1000), P(1600, 200, 1600));
        P pt;
        // The temporary pipe lives until the end of the full expression, so the raw pointer stays
        // valid during Detect. The second pipe shows that an opening excuses only what passes
        // through it, not every crossing of its wall.
        EXPECT_EQ(detec.Detect(PipeAcrossWall(1250).get(), wall.get(), &pt), 0) << subtype;
        EXPECT_EQ(detec.Detect(PipeAcrossWall(2950).get(), wall.get(), &pt), 1) << subtype;
    }
}

TEST(ShellCollisionDetec, SlabIsCrossedFreelyOnlyThroughItsHoles) {
    struct {
        const char* label;
        bool withHole;
        double pipeX;
        int expected;
    } cases[] = {
        {"through the hole", true, 1050, 0},
        {"beside the hole", true, 2050, 1},
        {"no extra faces", false, 1050, 1},
    };
    for (const auto& c : cases) {
        TempRegistry reg;
        XShellCollisionDetec detec;
        auto slab = shellfix::SlabShell(P(0, 0, 3000), P(4000, 4000, 3200));
        // The hole leaves 50 free around the pipe, which covers 1050..1150 in both x and y.
        // Without this call the slab has no extra faces, and the same pipe collides.
        if (c.withHole) shellfix::AddSlabHole(*slab, 1000, 1000, 1200, 1200, 3000, 3200);
        auto pipe = RunShell(kWater, -1, P(c.pipeX, 1050, 2000), P(c.pipeX + 100, 1150, 4000));
        P pt;
        EXPECT_EQ(detec.Detect(pipe.get(), slab.get(), &pt), c.expected) << c.label;
        EXPECT_EQ(detec.Detect(slab.get(), pipe.get(), &pt), c.expected) << c.label << " (reversed)";
    }
}

// ---- face crossing ----

TEST(ShellCollisionDetec, FacesMeetingAlongAnEdgeCrossOnlyWithABuildingElement) {
    XShellCollisionDetec detec;
    AcDbFace floor(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0));
    AcDbFace side(P(10, 0, 0), P(10, 10, 0), P(10, 10, 10), P(10, 0, 10));
    AcDbFace through(P(5, -5, -5), P(5, 15, -5), P(5, 15, 5), P(5, -5, 5));
    AcDbFace away(P(20, 0, 0), P(20, 10, 0), P(20, 10, 10), P(20, 0, 10));
    P pt;
    AcGeLineSeg3d seg;
    // The two faces share just the edge at x = 10. With 0 as the fourth argument this contact is a
    // crossing and the whole edge, 10 long, is the segment; with 1 it is not. A face that passes
    // right through, as below, crosses under both values.
    ASSERT_EQ(detec.FacesCross(&floor, &side, &pt, 0, &seg), 1);
    EXPECT_TRUE(Near(pt, P(10, 5, 0)));
    EXPECT_TRUE(Near(seg.midPoint(), P(10, 5, 0)));
    EXPECT_NEAR(seg.length(), 10.0, 1e-9);
    EXPECT_EQ(detec.FacesCross(&floor, &side, &pt, 1, nullptr), 0);

    ASSERT_EQ(detec.FacesCross(&floor, &through, &pt, 1, &seg), 1);
    EXPECT_TRUE(Near(pt, P(5, 5, 0)));
    // The point and the segment are optional outputs: both may be null and the answer stays the
    // same.
    EXPECT_EQ(detec.FacesCross(&floor, &through, nullptr, 0, nullptr), 1);
    EXPECT_EQ(detec.FacesCross(&floor, &away, &pt, 0, nullptr), 0);
    EXPECT_EQ(detec.FacesCross(&floor, nullptr, &pt, 0, nullptr), 0);
    EXPECT_EQ(detec.Midpoint(P(1, 2, 3), P(3, 6, -3)), P(2, 4, 0));
}

// ---- shell-surface tests ----

TEST(ShellCollisionDetec, CrossingHostPrefersWallsAndHoleOpenings) {
    // Subtypes 16 and 19 and the extra-faces flag are what make a shell a host here. Their rank
    // decides, not their position: a wall beats a slab even when the slab is passed first. With no
    // host in the pair the result is null.
    XBaseShell plain, wall, hole, slab;
    wall.SetSubType(16);
    hole.SetSubType(19);
    slab.SetHasExtraFaces(1);
    EXPECT_EQ(GetCrossingHost(&wall, &hole), &wall);
    EXPECT_EQ(GetCrossingHost(&plain, &hole), &hole);
    EXPECT_EQ(GetCrossingHost(&slab, &wall), &wall);
    EXPECT_EQ(GetCrossingHost(&slab, &plain), &slab);
    EXPECT_EQ(GetCrossingHost(&plain, &slab), &slab);
    EXPECT_EQ(GetCrossingHost(&plain, &plain), nullptr);
}

TEST(ShellCollisionDetec, PatchAllowsSegmentsLyingInItsFacesStrictlyInside) {
    auto wall = shellfix::WallShell(P(0, 0, 0), P(4000, 200, 3000));
    // A patch of two faces side by side in the wall's front plane.
    auto* patch = new XBaseShell;
    patch->SetKind(kBuilding);
    patch->SetSubType(25);
    patch->AppendFace(shellfix::Quad(P(1000, 0, 1000), P(1300, 0, 1000), P(1300, 0, 1600), P(1000, 0, 1600)));
    patch->AppendFace(shellfix::Quad(P(1300, 0, 1000), P(1600, 0, 1000), P(1600, 0, 1600), P(1300, 0, 1600)));
    // The patch is handed to the wall and not deleted here. The null sub-shell added after it must
    // not disturb the answers.
    wall->AddSubShell(patch);
    wall->AddSubShell(nullptr);
    struct {
        const char* label;
        P p1, p2;
        int expected;
    } cases[] = {
        {"ends in both faces", P(1100, 0, 1200), P(1500, 0, 1200), 1},
        {"in front of the faces, parallel", P(1100, -30, 1200), P(1500, -30, 1300), 1},
        {"an end on the patch's edge", P(1000, 0, 1200), P(1500, 0, 1200), 0},
        {"an end outside", P(1100, 0, 1200), P(1700, 0, 1200), 0},
        {"parallel to no face", P(1100, -50, 1200), P(1500, 50, 1300), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSegmentOnShellSurface(wall.get(), c.p1, c.p2), c.expected) << c.label;
}

TEST(ShellCollisionDetec, SegmentEndsAndFacePlanes) {
    XBaseShell sub;
    sub.AppendFace(shellfix::Quad(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)));
    sub.AppendFace(shellfix::Quad(P(10, 0, 0), P(20, 0, 0), P(20, 10, 0), P(10, 10, 0)));
    // One face for each end is enough. The point must lie in the face itself, so an end 3 above
    // the plane fails even though it is over the face.
    EXPECT_EQ(AreSegmentEndsInSubShell(&sub, P(5, 5, 0), P(15, 5, 0)), 1);
    EXPECT_EQ(AreSegmentEndsInSubShell(&sub, P(5, 5, 0), P(25, 5, 0)), 0);
    EXPECT_EQ(AreSegmentEndsInSubShell(&sub, P(5, 5, 3), P(15, 5, 0)), 0); // no projection
    EXPECT_EQ(AreSegmentEndsInSubShell(nullptr, P(5, 5, 0), P(15, 5, 0)), 0);

    // Projected onto the plane of face 0 first: only the ends count, not the direction.
    EXPECT_EQ(IsSegmentOnFacePlane(&sub, P(5, 5, 3), P(15, 5, -40)), 1);
    EXPECT_EQ(IsSegmentOnFacePlane(&sub, P(5, 5, 3), P(25, 5, -40)), 0);
    XBaseShell empty;
    EXPECT_EQ(IsSegmentOnFacePlane(&empty, P(5, 5, 0), P(6, 5, 0)), 0);

    auto holeOpening = BoxShell(kBuilding, 19, P(0, 0, 0), P(600, 200, 600));
    // The opening is passed as the host itself, without a wall around it. The segment runs through
    // its depth, from the front at y = 0 to the back at y = 200.
    EXPECT_EQ(IsSegmentOnShellSurface(holeOpening.get(), P(100, 0, 300), P(100, 200, 300)), 1);
    XBaseShell plain;
    EXPECT_EQ(IsSegmentOnShellSurface(&plain, P(0, 0, 0), P(1, 0, 0)), 0);
    EXPECT_EQ(IsSegmentOnShellSurface(nullptr, P(0, 0, 0), P(1, 0, 0)), 0);
}

TEST(ShellCollisionDetec, PointInFacesProjectsUnlessOnPlane) {
    AcDbFace first(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0));
    AcDbFace second(P(10, 0, 0), P(20, 0, 0), P(20, 10, 0), P(10, 10, 0));
    const std::vector<AcDbFace*> faces = {&first, &second};
    // With false the point is first dropped onto the face's plane, so (5, 5, 5) is tested as (5,
    // 5, 0). With true it must already be on the plane. Being inside one face of the list is
    // enough, and an empty list contains nothing.
    EXPECT_EQ(IsPointInFaces(faces, P(5, 5, 5), false), 1);
    EXPECT_EQ(IsPointInFaces(faces, P(5, 5, 5), true), 0);
    EXPECT_EQ(IsPointInFaces(faces, P(15, 5, 0), true), 1);
    EXPECT_EQ(IsPointInFaces(faces, P(25, 5, 0), false), 0);
    EXPECT_EQ(IsPointInFaces({}, P(5, 5, 0), true), 0);
}
