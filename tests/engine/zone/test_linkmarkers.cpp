/*
 * Checks how a container links shells through their ports and how it marks collisions in the
 * drawing. The linking tests add shells with chosen ports, run the link step and read back the ids
 * each shell lists. The marker tests lay out zones first, then add two crossings and run the
 * check, which yields records and one solid per record; the mark map leads from a solid's id to
 * its record. Progress output is compared as text, so the transcript is cleared just before the
 * call under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db/db3dsolid.h"
#include "xboxzonecontainer.h"
#include "xcollisionsign.h"
#include "zonetestutil.h"

namespace {

using P = AcGePoint3d;

std::vector<int> Connected(const XBaseShell* shell) {
    std::vector<int> ids;
    shell->GetConnectedIds(ids);
    return ids;
}

class Linking : public testing::Test {
protected:
    ZoneScene scene;
    XBoxZoneContainer container{2000, 2000, 2000};

    // All shells get the same box and a margin of 0, so only kind and ports can tell them apart.
    // No zones are created, as linking works without them.
    XBaseShell* Add(int kind, std::initializer_list<P> ports) {
        XBaseShell* shell = scene.Box(kind, 1, {0, 0, 0}, {10, 10, 10}, ports);
        container.AddShell(shell, 0);
        return shell;
    }
};

TEST_F(Linking, ShellsOfOneKindWhosePortKeysMatchListEachOther) {
    // The x value is 2^32 hundredths (42949672.96 x 100 = 4294967296). The expected lists still
    // keep d1 and d3 apart, so a wrapped coordinate must not link two shells.
    const P far(42949672.96, 5, 5); // the same 32-bit key as (0, 5, 5)
    XBaseShell* d1 = Add(XBaseShell::kDuct, {P(0, 5, 5), P(1000, 5, 5)});
    // Taken to hundredths, 1000.004 and 4.996 become 1000.00 and 5.00, which is the second port of
    // d1.
    XBaseShell* d2 = Add(XBaseShell::kDuct, {P(1000.004, 4.996, 5), P(2000, 5, 5)});
    XBaseShell* d3 = Add(XBaseShell::kDuct, {far, P(2000, 5, 5)});
    XBaseShell* tray = Add(XBaseShell::kCableTray, {P(1000, 5, 5), P(0, 5, 5)});
    XBaseShell* pipe = Add(XBaseShell::kWater, {P(1000, 5, 5)});
    XBaseShell* odd = Add(XBaseShell::kDuct, {P(NAN, 5, 5), P(2e15, 0, 0), P(0, 0, INFINITY)});
    hostcontrol::ClearTranscript();
    container.LinkConnectedShells();
    EXPECT_EQ(Connected(d1), (std::vector<int>{IdOf(d1), IdOf(d2)}));
    EXPECT_EQ(Connected(d2), (std::vector<int>{IdOf(d1), IdOf(d2), IdOf(d3)}));
    // Links are direct only: d1 and d3 both list d2 but not each other. The order follows the
    // ports: the first port of d3 yields just itself, the second adds d2.
    EXPECT_EQ(Connected(d3), (std::vector<int>{IdOf(d3), IdOf(d2)}));
    EXPECT_EQ(Connected(tray), (std::vector<int>{IdOf(tray)})); // duct ports are another map
    EXPECT_TRUE(Connected(pipe).empty());
    // A port that is not finite or far too large gives no entry at all, so this duct does not even
    // list itself.
    EXPECT_TRUE(Connected(odd).empty());
    EXPECT_EQ(hostcontrol::Transcript(), "[meter] \"正在收集信息请稍候...\" 0..6\n[meter] restored\n");
}

// A water shell is not linked even though it has a port, and a duct without ports has nothing to
// offer, so the step must end before it opens a meter.
TEST_F(Linking, NothingToLinkShowsNoMeter) {
    Add(XBaseShell::kWater, {P(0, 0, 0)});
    Add(XBaseShell::kDuct, {});
    hostcontrol::ClearTranscript();
    container.LinkConnectedShells();
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

// Two crossings in a grid of three zones along x.
class Markers : public testing::Test {
protected:
    ZoneScene scene;
    XBoxZoneContainer container{2000, 2000, 2000};

    void SetUp() override {
        container.CreateZones(P(0, 0, 0), P(6000, 1000, 1000));
        // The crossing at x = 4000, in the third zone, is added before the one at x = 100 in the
        // first. Order of adding and order of zones therefore differ, which the record order test
        // relies on.
        for (double x : {4000.0, 100.0}) {
            container.AddShell(scene.Box(XBaseShell::kDuct, 1, {x, 100, 100}, {x + 800, 300, 300}), 0.05);
            container.AddShell(scene.Box(XBaseShell::kCableTray, 1, {x + 300, 0, 150}, {x + 500, 500, 250}),
                               0.05);
        }
    }

    // The solids come back open for read, so the caller must pass them to CloseAll. Ids that no
    // longer open, such as those of erased solids, are left out.
    std::vector<AcDb3dSolid*> OpenMarkers() {
        std::vector<AcDb3dSolid*> solids;
        XBoxZoneContainer::MarkMap map;
        container.GetMarkMap(map);
        for (const auto& entry : map) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenAcDbEntity(entity, entry.first, AcDb::kForRead) == Acad::eOk)
                solids.push_back(AcDb3dSolid::cast(entity));
        }
        return solids;
    }
    static void CloseAll(const std::vector<AcDb3dSolid*>& solids) {
        for (AcDb3dSolid* solid : solids)
            solid->close();
    }
};

TEST_F(Markers, OneMarkerPerRecordAtItsPointInZoneOrder) {
    hostcontrol::ClearTranscript();
    container.DetectCollisions(1);
    ASSERT_EQ(container.GetCollisionCount(), 2);
    EXPECT_LT(container.GetCollision(0)->GetPoint().x, 1000); // zone 0 first
    XBoxZoneContainer::MarkMap map;
    container.GetMarkMap(map);
    ASSERT_EQ(map.size(), 2u);
    // The map must point at the container's own record, not at a copy.
    EXPECT_EQ(map.begin()->second, container.GetCollision(0));
    for (const auto& entry : map) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(entity, entry.first, AcDb::kForRead), Acad::eOk);
        auto* solid = AcDb3dSolid::cast(entity);
        ASSERT_NE(solid, nullptr);
        EXPECT_STREQ(solid->layer(), "lay_collision_data");
        EXPECT_EQ(solid->colorIndex(), 1);
        EXPECT_EQ(solid->visibility(), AcDb::kVisible);
        AcDbExtents box;
        solid->getGeomExtents(box);
        const P centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
        EXPECT_TRUE(centre.isEqualTo(entry.second->GetPoint(), AcGeTol(1e-6, 1e-6)));
        EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 400.0, 1e-9);
        solid->close();
    }
    // The first meter runs over the three zones, the second over the two records.
    EXPECT_EQ(hostcontrol::Transcript(), "[meter] \"正在进行碰撞检查请稍候...\" 0..3\n[meter] restored\n"
                                         "[meter] \"检查中...\" 0..2\n[meter] restored\n");
}

TEST_F(Markers, HiddenMarkersAndErasing) {
    // With 0 the markers are still created, only invisible.
    container.DetectCollisions(0);
    std::vector<AcDb3dSolid*> solids = OpenMarkers();
    ASSERT_EQ(solids.size(), 2u);
    for (AcDb3dSolid* solid : solids)
        EXPECT_EQ(solid->visibility(), AcDb::kInvisible);
    // An object open for read cannot be opened for write, so the solids must be closed before the
    // erasing below.
    CloseAll(solids);
    // A solid on the layer that is no marker of this container goes too; a line on it stays.
    XCollisionSign other;
    other.Set(scene.NewId(), scene.NewId(), P(9, 9, 9), 2, 4);
    const AcDbObjectId stray = other.CreateMarker(1);
    const AcDbObjectId line =
        AddTestEntity(scene.Db(), new AcDbLine(P(0, 0, 0), P(1, 1, 1)), "lay_collision_data");
    container.EraseCollisionMarks();
    EXPECT_TRUE(OpenMarkers().empty());
    EXPECT_TRUE(stray.isErased());
    EXPECT_FALSE(line.isErased());
    EXPECT_EQ(container.GetCollisionCount(), 2); // the records stay
}

TEST_F(Markers, MarkMapCopyKeepsOtherEntries) {
    container.DetectCollisions(1);
    XCollisionSign outsider;
    XBoxZoneContainer::MarkMap map;
    const AcDbObjectId keep = scene.NewId();
    map[keep] = &outsider;
    XBoxZoneContainer::MarkMap mine;
    container.GetMarkMap(mine);
    // This entry starts with the wrong record under one of the container's own marker ids. The
    // call must replace it and leave the unrelated id alone: two markers plus that one make 3.
    map[mine.begin()->first] = &outsider;
    container.GetMarkMap(map);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map[keep], &outsider);
    EXPECT_EQ(map[mine.begin()->first], mine.begin()->second);
}

TEST_F(Markers, NoWorkingDrawingGivesRecordsWithoutMarkers) {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    container.DetectCollisions(1);
    // The working database is a global setting, so it is put back right after the call.
    acdbHostApplicationServices()->setWorkingDatabase(working);
    EXPECT_EQ(container.GetCollisionCount(), 2);
    XBoxZoneContainer::MarkMap map;
    container.GetMarkMap(map);
    EXPECT_TRUE(map.empty());
}

TEST_F(Markers, ClearForgetsTheCheck) {
    container.DetectCollisions(1);
    container.Clear();
    // A second call on an already empty container must do no harm.
    container.Clear();
    hostcontrol::ClearTranscript();
    container.DetectCollisions(1);
    EXPECT_EQ(container.GetCollisionCount(), 0);
    XBoxZoneContainer::MarkMap map;
    container.GetMarkMap(map);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(container.GetGrid().GetNx(), 0);
    // Unlike linking, the check shows both meters even with no zones and no records, each with the
    // range 0..0.
    EXPECT_EQ(hostcontrol::Transcript(), "[meter] \"正在进行碰撞检查请稍候...\" 0..0\n[meter] restored\n"
                                         "[meter] \"检查中...\" 0..0\n[meter] restored\n");
}

} // namespace
