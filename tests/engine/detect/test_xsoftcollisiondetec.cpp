/*
 * Drives the clearance detector, which reports shells that come closer than a distance set for
 * their kinds. Some tests go through the shell detector with clearance checking on, so that the
 * choice of chain is covered too; others call the clearance detector's steps directly. There
 * SetKinds comes first, because it fixes the clearance and the box gap used by the later calls. A
 * pair then passes from the box test to the face pairs, and for service runs also to a comparison
 * of edges. Most expected values follow from the gap built into the shapes and the stored setting
 * plus 1.
 */
#include <gtest/gtest.h>

#include "detecttestutil.h"
#include "shellfixtures.h"
#include "tempregistry.h"
#include "xshellcollisiondetec.h"
#include "xsoftcollisiondetec.h"

namespace {

// Runs the shell detector with clearance checking on and the given settings.
int SoftCheck(XBaseShell* a, XBaseShell* b, std::vector<Setting> settings, P* pt = nullptr) {
    settings.push_back(IntSetting("IsUseColRue", 1));
    StoreSettings(settings);
    XShellCollisionDetec detec;
    P local;
    return detec.Detect(a, b, pt != nullptr ? pt : &local);
}

// FacesWithinClearance of two duct faces, with "DuctColDuct" stored in a registry of its own.
int DuctFacesWithinClearance(AcDbFace* fa, AcDbFace* fb, double setting, P& pt) {
    TempRegistry reg;
    StoreSettings({RealSetting("DuctColDuct", setting)});
    XSoftCollisionDetec soft;
    soft.SetKinds(kDuct, kDuct);
    return soft.FacesWithinClearance(fa, fb, &pt, nullptr, nullptr);
}

// The caller owns the returned face; the tests below put it straight into a unique_ptr.
AcDbFace* Rect(const P& a, const P& b, const P& c, const P& d) {
    return shellfix::Quad(a, b, c, d);
}

} // namespace

// ---- clearance and box prefilter ----

TEST(SoftCollisionDetec, KindsFixTheClearanceAndTheBoxGap) {
    TempRegistry reg;
    StoreSettings({RealSetting("DuctColCab", 100.0), RealSetting("BuildColOthers", 500.0)});
    XSoftCollisionDetec soft;
    auto duct = RunShell(kDuct, 1, P(0, 0, 0), P(4000, 400, 400));
    auto near = RunShell(kTray, 1, P(0, 490, 0), P(4000, 790, 100)); // 90 apart
    auto wallNear = BoxShell(kBuilding, -1, P(0, 490, 0), P(4000, 690, 3000));
    soft.SetKinds(kDuct, kTray);
    // The stored 100 becomes 101, and the box test uses it too, so boxes 90 apart pass.
    EXPECT_DOUBLE_EQ(soft.GetClearance(), 101.0);
    EXPECT_EQ(soft.BoxesClash(duct.get(), near.get()), 1);
    soft.SetKinds(kDuct, kBuilding);
    EXPECT_DOUBLE_EQ(soft.GetClearance(), 501.0);
    // The wall is also 90 apart and the clearance is 501, yet the boxes do not clash. With a
    // building element the larger clearance does not widen the box test.
    EXPECT_EQ(soft.BoxesClash(duct.get(), wallNear.get()), 0); // building pairs: gap 0.1
    // The shells below are still the duct and the tray. The answer changes because the clearance
    // follows the kinds set here, not the shells passed in.
    soft.SetKinds(kTray, kTray);
    EXPECT_DOUBLE_EQ(soft.GetClearance(), 0.1);
    EXPECT_EQ(soft.BoxesClash(duct.get(), near.get()), 0);
}

struct SideBySideCase {
    const char* label;
    double setting; // "DuctColCab"
    double apart;   // between the facing sides
    int expected;
};

TEST(SoftCollisionDetec, DuctAndTraySideBySide) {
    // The limit itself still collides: 101.0 apart at 101.0 gives 1. The extra 1 is not added to a
    // setting of zero or less; otherwise 0.2 apart would collide at setting 0.0. Such settings
    // leave only a small contact distance.
    const SideBySideCase cases[] = {
        {"101.0 apart at clearance 101.0", 100.0, 101.0, 1},
        {"101.5 apart at clearance 101.0", 100.0, 101.5, 0},
        {"0.05 apart, setting 0.0", 0.0, 0.05, 1},
        {"0.2 apart, setting 0.0", 0.0, 0.2, 0},
        {"0.05 apart, negative setting", -10.0, 0.05, 1},
    };
    for (const SideBySideCase& c : cases) {
        TempRegistry reg;
        auto duct = RunShell(kDuct, 1, P(0, 0, 0), P(4000, 400, 400));
        auto tray = RunShell(kTray, 1, P(0, 400 + c.apart, 0), P(4000, 700 + c.apart, 100));
        EXPECT_EQ(SoftCheck(duct.get(), tray.get(), {RealSetting("DuctColCab", c.setting)}), c.expected)
            << c.label;
        EXPECT_EQ(SoftCheck(tray.get(), duct.get(), {RealSetting("DuctColCab", c.setting)}), c.expected)
            << c.label << " (reversed)";
    }
}

TEST(SoftCollisionDetec, TraysNeverGetAClearanceTest) {
    // The stored 1000 would cover all these gaps if it applied to two trays. It does not, so trays
    // collide at 0.05 but not at 0.2, while a duct at the same height as the third tray, 50 above,
    // does collide.
    struct {
        const char* label;
        int kindB;
        double gap; // between the lower tray's top and the crossing run's bottom
        int expected;
    } cases[] = {
        {"trays crossing 0.05 apart", kTray, 0.05, 1},
        {"trays crossing 0.2 apart", kTray, 0.2, 0},
        {"trays crossing 50 apart", kTray, 50.0, 0},
        {"tray and duct crossing 50 apart", kDuct, 50.0, 1},
    };
    for (const auto& c : cases) {
        TempRegistry reg;
        auto lower = RunShell(kTray, 1, P(0, 0, 0), P(4000, 300, 100));
        auto upper = RunShell(c.kindB, 1, P(1000, -2000, 100 + c.gap), P(1300, 2000, 200 + c.gap));
        EXPECT_EQ(SoftCheck(lower.get(), upper.get(), {RealSetting("DuctColCab", 1000.0)}), c.expected)
            << c.label;
    }
    // Two parallel trays 1.0 apart.
    TempRegistry reg;
    auto a = RunShell(kTray, 1, P(0, 0, 0), P(4000, 300, 100));
    auto b = RunShell(kTray, 1, P(0, 301, 0), P(4000, 601, 100));
    EXPECT_EQ(SoftCheck(a.get(), b.get(), {RealSetting("DuctColCab", 1000.0)}), 0);
}

TEST(SoftCollisionDetec, PipeAlongAWallOnlyCollidesWhenItCrossesIt) {
    auto wall = shellfix::WallShell(P(0, 0, 0), P(4000, 200, 3000));
    shellfix::AddHole(*wall, P(1000, 0, 1000), P(1600, 200, 1600));
    // The parallel pipe ends at y = -50 and the wall starts at 0. Even a setting of 5000 does not
    // report it, because the box test for building pairs allows only 0.1. Once the pipe crosses,
    // the opening at x = 1000..1600 is respected just as in the hard chain.
    struct {
        const char* label;
        P lo, hi;
        double setting; // "BuildColOthers"
        int expected;
    } cases[] = {
        {"parallel, 50 from the wall", P(0, -150, 1250), P(4000, -50, 1350), 200.0, 0},
        {"parallel, 50 from the wall, large clearance", P(0, -150, 1250), P(4000, -50, 1350), 5000.0, 0},
        {"crossing beside the opening", P(2950, -500, 1250), P(3050, 700, 1350), 200.0, 1},
        {"crossing through the opening", P(1250, -500, 1250), P(1350, 700, 1350), 200.0, 0},
    };
    for (const auto& c : cases) {
        TempRegistry reg;
        auto pipe = RunShell(kWater, -1, c.lo, c.hi);
        EXPECT_EQ(SoftCheck(pipe.get(), wall.get(), {RealSetting("BuildColOthers", c.setting)}), c.expected)
            << c.label;
        EXPECT_EQ(SoftCheck(wall.get(), pipe.get(), {RealSetting("BuildColOthers", c.setting)}), c.expected)
            << c.label << " (reversed)";
    }
}

TEST(SoftCollisionDetec, PerpendicularRunsTouchingFaceToFaceAreExempt) {
    for (int subtype : {1, 2}) {
        TempRegistry reg;
        auto main = RunShell(kDuct, 1, P(0, 0, 0), P(4000, 400, 400));
        // The branch ends at y = 0, exactly on the side of the main run, and its 300 x 300 end
        // lies wholly within that side. The contact is excused when both runs have subtype 1; a
        // branch of subtype 2 in the same place collides.
        auto branch = RunShell(kDuct, subtype, P(1000, -2000, 50), P(1300, 0, 350));
        EXPECT_EQ(SoftCheck(main.get(), branch.get(), {RealSetting("DuctColDuct", 200.0)}),
                  subtype == 1 ? 0 : 1)
            << subtype;
    }
}

// ---- face pairs ----

TEST(SoftCollisionDetec, CoplanarOverlappingFacesGiveAVertexWhateverTheClearance) {
    TempRegistry reg;
    XSoftCollisionDetec soft;
    soft.SetKinds(kTray, kTray); // clearance 0.1
    // The corner (10, 10) of this face lies within the other, which covers 5..15, and it is the
    // first of this face's vertices to do so. For the small square at 2..4 none does, so the
    // search turns to the small square's own vertices.
    std::unique_ptr<AcDbFace> fa(Rect(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)));
    std::unique_ptr<AcDbFace> fb(Rect(P(5, 5, 0), P(15, 5, 0), P(15, 15, 0), P(5, 15, 0)));
    std::unique_ptr<AcDbFace> inside(Rect(P(2, 2, 0), P(4, 2, 0), P(4, 4, 0), P(2, 4, 0)));
    P pt;
    ASSERT_EQ(soft.AreFacesCoplanar(fa.get(), fb.get()), 1);
    ASSERT_EQ(soft.FacesWithinClearance(fa.get(), fb.get(), &pt, nullptr, nullptr), 1);
    EXPECT_EQ(pt, P(10, 10, 0)); // the first vertex of fa inside the other face
    ASSERT_EQ(soft.FacesWithinClearance(fa.get(), inside.get(), &pt, nullptr, nullptr), 1);
    EXPECT_EQ(pt, P(2, 2, 0)); // none of fa's lies inside: the first of the other face's
    // 0.05 off the plane still counts as coplanar, but its vertices then fail the area test.
    std::unique_ptr<AcDbFace> lifted(Rect(P(5, 5, 0.05), P(15, 5, 0.05), P(15, 15, 0.05), P(5, 15, 0.05)));
    EXPECT_EQ(soft.AreFacesCoplanar(fa.get(), lifted.get()), 1);
    // The lift of 0.05 is below the clearance of 0.1, yet the answer is 0, so overlapping faces
    // taken as coplanar are not compared by the distance between their planes.
    EXPECT_EQ(soft.FacesWithinClearance(fa.get(), lifted.get(), &pt, nullptr, nullptr), 0);
}

TEST(SoftCollisionDetec, ParallelFacesSideBySideAreDecidedByTheirNearestVertex) {
    std::unique_ptr<AcDbFace> fa(Rect(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)));
    std::unique_ptr<AcDbFace> beside(Rect(P(12, 0, 1), P(22, 0, 1), P(22, 10, 1), P(12, 10, 1)));
    std::unique_ptr<AcDbFace> over(Rect(P(5, 5, 3), P(15, 5, 3), P(15, 15, 3), P(5, 15, 3)));
    struct {
        const char* label;
        AcDbFace* fb;
        double setting; // "DuctColDuct"
        int expected;
        P point;
    } cases[] = {
        {"beside, nearest vertex within", beside.get(), 1.5, 1, P(12, 0, 1)}, // sqrt(5) from fa, the last one
        {"beside, nearest vertex beyond", beside.get(), 1.0, 0, P()},
        {"over, plane distance within", over.get(), 2.5, 1, P(10, 10, 3)},
        {"over, plane distance beyond", over.get(), 1.5, 0, P()},
    };
    for (const auto& c : cases) {
        P pt;
        EXPECT_EQ(DuctFacesWithinClearance(fa.get(), c.fb, c.setting, pt), c.expected) << c.label;
        if (c.expected) {
            EXPECT_EQ(pt, c.point) << c.label << Str(pt);
        }
    }
}

TEST(SoftCollisionDetec, NonParallelFacesAreDecidedByProjectionsElseByEdges) {
    std::unique_ptr<AcDbFace> fa(Rect(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)));
    // Upright at y = 12: above the floor's plane (no vertex projects inside), or reaching below it.
    std::unique_ptr<AcDbFace> above(Rect(P(0, 12, 1), P(10, 12, 1), P(10, 12, 11), P(0, 12, 11)));
    // The corners (10, 10, 0) and (0, 10, 0) of the floor project onto this face at z = 0, 2.0
    // away. The face above starts at z = 1, so the same projections miss it and its edges have to
    // decide.
    std::unique_ptr<AcDbFace> across(Rect(P(0, 12, -5), P(10, 12, -5), P(10, 12, 5), P(0, 12, 5)));
    struct {
        const char* label;
        AcDbFace* fb;
        double setting;
        int expected;
        P point;
    } cases[] = {
        {"edges within", above.get(), 1.5, 1, P()},               // sqrt(5)
        {"edges beyond", above.get(), 1.0, 0, P()},               // 2.24 > 2.0
        {"projection within", across.get(), 1.5, 1, P(0, 12, 0)}, // 2.0, the later of two
        {"projection beyond", across.get(), 0.5, 0, P()},
    };
    for (const auto& c : cases) {
        P pt;
        EXPECT_EQ(DuctFacesWithinClearance(fa.get(), c.fb, c.setting, pt), c.expected) << c.label;
        // The point is not checked for the edge rule: the nearest edges are parallel, so no single
        // pair of points is the closest.
        if (c.expected && c.fb == across.get()) {
            EXPECT_EQ(pt, c.point) << c.label << Str(pt);
        }
    }
}

TEST(SoftCollisionDetec, MeetingBoundedPlanesGiveTheirMidpointUnlessAHostAllowsIt) {
    TempRegistry reg;
    XSoftCollisionDetec soft;
    soft.SetKinds(kWater, kBuilding);
    auto wall = shellfix::WallShell(P(0, 0, 0), P(4000, 200, 3000));
    shellfix::AddHole(*wall, P(1000, 0, 1000), P(1600, 200, 1600));
    std::unique_ptr<AcDbFace> inHole(
        Rect(P(1250, -500, 1250), P(1350, -500, 1250), P(1350, 700, 1250), P(1250, 700, 1250)));
    std::unique_ptr<AcDbFace> beside(
        Rect(P(2950, -500, 1250), P(3050, -500, 1250), P(3050, 700, 1250), P(2950, 700, 1250)));
    // Face 2 has to be the wall's front, in the plane y = 0. The expected point depends on that
    // order of faces. The pointer belongs to the wall.
    AcDbFace* front = wall->GetFace(2);
    P pt;
    EXPECT_EQ(soft.FacesWithinClearance(inHole.get(), front, &pt, nullptr, wall.get()), 0);
    EXPECT_EQ(soft.FacesWithinClearance(beside.get(), front, &pt, nullptr, wall.get()), 1);
    EXPECT_TRUE(Near(pt, P(3000, 0, 1250)));
    // These are the same two faces as in the first check. A face alone knows nothing of the
    // opening, so without the host shell the meeting counts.
    EXPECT_EQ(soft.FacesWithinClearance(inHole.get(), front, &pt, nullptr, nullptr), 1); // no host
}

TEST(SoftCollisionDetec, ChordsOnTheCommonLineOverlapOrComeWithinATenth) {
    // A square cut along its diagonal (through two of its vertices) by upright faces in the plane x = y.
    std::unique_ptr<AcDbFace> square(Rect(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)));
    auto upright = [](double from, double to) {
        return std::unique_ptr<AcDbFace>(
            Rect(P(from, from, -5), P(to, to, -5), P(to, to, 5), P(from, from, 5)));
    };
    // The square's chord runs from (0, 0) to (10, 10). Starting at 10.05 leaves a gap of 0.05
    // times the square root of 2, about 0.07, which is still a hit; 10.2 leaves about 0.28, which
    // is not. The chord ends at vertices, where two edges meet the line at the same point.
    struct {
        const char* label;
        double from, to;
        int expected;
    } cases[] = {
        {"overlapping chords", 5, 15, 1},
        {"chords 0.07 apart", 10.05, 20, 1},
        {"chords 0.28 apart", 10.2, 20, 0},
        {"same chord", 0, 10, 1},
    };
    TempRegistry reg;
    XSoftCollisionDetec soft;
    soft.SetKinds(kTray, kTray);
    for (const auto& c : cases) {
        auto fb = upright(c.from, c.to);
        P pt;
        EXPECT_EQ(soft.FacesCrossOnLine(square.get(), fb.get(), &pt), c.expected) << c.label;
        EXPECT_EQ(soft.FacesCrossOnLine(fb.get(), square.get(), &pt), c.expected) << c.label << " (reversed)";
    }
    // Parallel planes have no common line, so there are no chords to compare.
    std::unique_ptr<AcDbFace> parallel(Rect(P(0, 0, 1), P(10, 0, 1), P(10, 10, 1), P(0, 10, 1)));
    P pt;
    EXPECT_EQ(soft.FacesCrossOnLine(square.get(), parallel.get(), &pt), 0);
}

// ---- runs crossing one above the other ----

TEST(SoftCollisionDetec, CrossingRunFacesAreWithinClearanceByTheirEdges) {
    // The top face of a duct along x and the bottom face of a duct along y, 100.0 above it.
    std::unique_ptr<AcDbFace> top(
        Rect(P(0, 1800, 400), P(4000, 1800, 400), P(4000, 2200, 400), P(0, 2200, 400)));
    std::unique_ptr<AcDbFace> bottom(
        Rect(P(1800, 0, 500), P(2200, 0, 500), P(2200, 4000, 500), P(1800, 4000, 500)));
    // The faces are 100 apart: setting 100 allows 101 and reaches, while 98 allows 99 and just
    // misses.
    for (double setting : {100.0, 98.0}) {
        TempRegistry reg;
        StoreSettings({RealSetting("DuctColDuct", setting)});
        XSoftCollisionDetec soft;
        soft.SetKinds(kDuct, kDuct);
        P pt;
        // No vertex lies over the other face and every vertex is far from the other's edges.
        EXPECT_EQ(soft.FacesWithinClearance(top.get(), bottom.get(), &pt, nullptr, nullptr), 0) << setting;
        const int expected = setting == 100.0 ? 1 : 0;
        EXPECT_EQ(soft.FaceEdgesWithinClearance(top.get(), bottom.get(), &pt), expected) << setting;
        EXPECT_EQ(soft.FaceEdgesWithinClearance(bottom.get(), top.get(), &pt), expected) << setting;
        if (expected) {
            // The point is halfway between the two edges, at z = (400 + 500) / 2.
            EXPECT_DOUBLE_EQ(pt.z, 450.0);
        }
    }
}

struct CrossingRunsCase {
    const char* label;
    int kindA;
    int kindB;
    std::vector<Setting> stored;
    int expected;
};

TEST(SoftCollisionDetec, RunsCrossingOneAboveTheOther) {
    // All pairs are 100 apart, so the setting plus 1 decides: 201 and 151 reach, 99 and 51 do not.
    // With no setting stored, the fallback still reaches 100. The first kind is the lower run.
    const CrossingRunsCase cases[] = {
        {"ducts, clearance 201", kDuct, kDuct, {RealSetting("DuctColDuct", 200.0)}, 1},
        {"ducts, clearance 99", kDuct, kDuct, {RealSetting("DuctColDuct", 98.0)}, 0},
        {"ducts, setting missing", kDuct, kDuct, {}, 1},
        {"duct over a tray", kTray, kDuct, {RealSetting("DuctColCab", 150.0)}, 1},
        {"water under a duct", kWater, kDuct, {RealSetting("DuctColPipe", 150.0)}, 1},
        {"water under a tray", kWater, kTray, {RealSetting("CabColPipe", 50.0)}, 0},
    };
    for (const CrossingRunsCase& c : cases) {
        TempRegistry reg;
        // 400 x 400, 4000 long, crossing at right angles centred on each other, 100.0 between them.
        auto lower = RunShell(c.kindA, 1, P(0, 1800, 0), P(4000, 2200, 400));
        auto upper = RunShell(c.kindB, 1, P(1800, 0, 500), P(2200, 4000, 900));
        for (int reversed = 0; reversed < 2; ++reversed) {
            P pt(-1, -1, -1);
            XBaseShell* a = reversed ? upper.get() : lower.get();
            XBaseShell* b = reversed ? lower.get() : upper.get();
            ASSERT_EQ(SoftCheck(a, b, c.stored, &pt), c.expected) << c.label << " reversed " << reversed;
            if (!c.expected) continue;
            EXPECT_DOUBLE_EQ(pt.z, 450.0) << c.label;
            // Several pairs of edges cross at the same distance, so the test accepts a point
            // anywhere over the shared square, 1800..2200 in x and y, instead of fixing one
            // corner.
            EXPECT_TRUE(pt.x >= 1800 - 1e-9 && pt.x <= 2200 + 1e-9) << c.label << Str(pt);
            EXPECT_TRUE(pt.y >= 1800 - 1e-9 && pt.y <= 2200 + 1e-9) << c.label << Str(pt);
        }
    }
}

TEST(SoftCollisionDetec, BuildingPairsKeepTheirFaceRule) {
    // A beam 0.05 above a crossing duct: its boxes meet within 0.1, but no face pair is within the
    // clearance by the face rule, and the edge scan is only for pairs of service runs.
    TempRegistry reg;
    auto duct = RunShell(kDuct, 1, P(0, 1800, 0), P(4000, 2200, 400));
    auto beam = BoxShell(kBuilding, -1, P(1800, 0, 400.05), P(2200, 4000, 800));
    EXPECT_EQ(SoftCheck(duct.get(), beam.get(), {RealSetting("BuildColOthers", 200.0)}), 0);
    // These are the same two boxes with the beam replaced by a duct. The pair now collides, so the
    // kind alone, not the geometry, kept the beam out.
    auto upperDuct = RunShell(kDuct, 1, P(1800, 0, 400.05), P(2200, 4000, 800));
    EXPECT_EQ(SoftCheck(duct.get(), upperDuct.get(), {RealSetting("DuctColDuct", 200.0)}), 1);
}

TEST(SoftCollisionDetec, SideBySidePairsKeepThePointOfTheFaceRule) {
    TempRegistry reg;
    StoreSettings({RealSetting("DuctColCab", 100.0)});
    auto duct = RunShell(kDuct, 1, P(0, 0, 0), P(4000, 400, 400));
    auto tray = RunShell(kTray, 1, P(0, 450, 0), P(4000, 750, 100));
    XSoftCollisionDetec soft;
    soft.SetKinds(kDuct, kTray);
    // The scan and the direct call write to separate points, so a point left over from one cannot
    // make the comparison pass.
    P viaScan, viaFaces;
    ASSERT_EQ(soft.FindFacePairWithinClearance(duct.get(), tray.get(), &viaScan), 1);
    // The first face pair of the scan (both bottoms, coplanar) decides alone.
    ASSERT_EQ(
        soft.FacesWithinClearance(duct->GetFace(0), tray->GetFace(0), &viaFaces, duct.get(), tray.get()), 1);
    EXPECT_EQ(viaScan, viaFaces);
    // The duct ends at y = 400 and the tray starts at 450, so the gap of 50 is within the
    // clearance of 101. The point is on the tray, not halfway across the gap as it is for crossing
    // runs.
    EXPECT_EQ(viaScan, P(0, 450, 0)); // the tray's vertex nearest to the duct's edge, the later one
}

TEST(SoftCollisionDetec, MissingShellsOrFacesGiveNothing) {
    TempRegistry reg;
    XSoftCollisionDetec soft;
    // The kinds are set so that a clearance is in force and the zeros below come from the missing
    // argument. The null is tried in first place for some calls and in second place for others.
    soft.SetKinds(kDuct, kDuct);
    std::unique_ptr<AcDbFace> fa(Rect(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)));
    P pt;
    auto duct = RunShell(kDuct, 1, P(0, 0, 0), P(4000, 400, 400));
    EXPECT_EQ(soft.FindCollisionPoint(duct.get(), nullptr, &pt), 0);
    EXPECT_EQ(soft.ShellsConnected(nullptr, duct.get()), 0);
    EXPECT_EQ(soft.BoxesClash(duct.get(), nullptr), 0);
    EXPECT_EQ(soft.FacesWithinClearance(fa.get(), nullptr, &pt, nullptr, nullptr), 0);
    EXPECT_EQ(soft.FacesCrossOnLine(nullptr, fa.get(), &pt), 0);
    EXPECT_EQ(soft.EdgesWithinClearance(fa.get(), nullptr, &pt), 0);
    EXPECT_EQ(soft.FaceEdgesWithinClearance(nullptr, fa.get(), &pt), 0);
}
