/*
 * Calls the insertion itself, without the command around it, and checks both outcomes. A made
 * opening is followed through its links: from the wall's list to the opening, from there to its
 * anonymous block, and on to the outline polyline and the extended data. A refused one is checked
 * by its absence: no entity, no list entry, no block, and the wall closed again. The helpers open
 * an object, copy out what they need and close it, since an object left open would make a later
 * open for write fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/adsrb.h"
#include "db/dbpolyline.h"
#include "db/dbregapptable.h"
#include "holeinsert.h"
#include "host/codecs/kivcodecs.h"
#include "host/control/hostcontrol.h"
#include "host/drawing/drawingfile.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdptrlist.h"
#include "openingfixtures.h"

using namespace openingfix;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The whole transcript is compared with these, so they have to match byte for byte, the leading
// line break included.
const char* const kDoesNotFit = "\n不能插到该墙上(宽度或高度超出墙体)!";
const char* const kInterferes = "\n插入后, 该墙上的门窗将发生干涉! 拒绝插入!";

// The openings of model space.
std::vector<AcDbObjectId> Openings(AcDbDatabase* db) {
    std::vector<AcDbObjectId> openings;
    // Picks by the class known to the id, without opening anything, and so sees openings that no
    // wall lists; the tests set this against OpeningList, which reads the wall's side.
    for (const AcDbObjectId& id : BlockEntityIds(db->currentSpaceId()))
        if (id.objectClass() == TDbOpening::desc()) openings.push_back(id);
    return openings;
}

std::vector<AcDbObjectId> OpeningList(AcDbObjectId wallId) {
    std::vector<AcDbObjectId> ids;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, wallId, AcDb::kForRead) != Acad::eOk) return ids;
    const TDPtrList<AcDbSoftPointerId>& list = TDbWall::cast(entity)->GetOpeningIdList();
    for (int i = 0; i < list.Length(); ++i)
        ids.push_back(*list[i]);
    entity->close();
    return ids;
}

// The extended data of an object as text: "code value" items joined by "; ".
std::string XDataOf(AcDbObjectId id, const char* app) {
    AcDbObject* object = nullptr;
    // A text that cannot be extended data, so that an object that does not open is told from one
    // without data.
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return "<not open>";
    // xData hands out a chain of its own that the caller frees with acutRelRb, which is why the
    // object can be closed before the chain is read.
    resbuf* chain = object->xData(app);
    object->close();
    std::string text;
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
        if (!text.empty()) text += "; ";
        text += std::to_string(rb->restype) + " ";
        // Code 1040 holds a real; the other codes met here, 1001 and 1005, hold strings. A chain
        // with integer codes would need a branch of its own, as the union would be read as a
        // pointer.
        if (rb->restype == 1040)
            text += std::to_string(rb->resval.rreal);
        else
            text += rb->resval.rstring;
    }
    acutRelRb(chain);
    return text;
}

class HoleInsertTest : public ::testing::Test {
protected:
    void SetUp() override { hostcontrol::ClearTranscript(); }
    void TearDown() override { hostcontrol::ClearTranscript(); }

    // Every object opened by the insertion is closed again: the wall opens for write.
    static void ExpectClosed(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        // An open for write fails while the object is open elsewhere, even for read, so success
        // shows that the insertion let go of it.
        ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->close();
    }

    TestDocument doc;
};

// A door 1000 wide at the point (at x 3000 it takes 2500 .. 3500) in the wall.
AcDbObjectId AddDoor(AcDbDatabase* db, AcDbObjectId wallId, const P& at = P(3000, 0, 0)) {
    // The kind is left at its default and SetWallId is not called: being in the wall's list is
    // enough for the clash check to see the door.
    auto* door = new TDbOpening;
    door->SetPosition(TADSGePoint3d(at));
    door->SetWidth(1000);
    door->SetHeight(2100);
    const AcDbObjectId doorId = AddTestEntity(db, door);
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, wallId, AcDb::kForWrite) != Acad::eOk) return doorId;
    TDbWall::cast(entity)->AddOpeningId(doorId);
    entity->close();
    return doorId;
}

// The anonymous blocks of the drawing that are still there.
int AnonymousBlocks(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
    AcDbSymbolTableIterator* it = nullptr;
    // By default the iterator passes over erased records, so a block that was made and erased
    // again is not counted. The caller owns the iterator and deletes it.
    table->newIterator(it);
    int count = 0;
    for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* record = nullptr;
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbBlockTableRecord::cast(record)->isAnonymous()) ++count;
        record->close();
    }
    delete it;
    table->close();
    return count;
}

} // namespace

TEST_F(HoleInsertTest, ARectangularOpeningWithItsOutlineBlock) {
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    // 600 by 360 about (3000, 5, 1500) spans x 2700 to 3300 and z 1320 to 1680; the numbers
    // expected below follow from these. The 5 in y puts the centre off the wall's axis to show
    // where it is kept.
    InsertHole(wall, TADSGePoint3d(3000, 5, 1500), 600, 360, false);
    EXPECT_EQ(hostcontrol::Transcript(), "");
    ExpectClosed(wall);

    const std::vector<AcDbObjectId> openings = Openings(doc.Db());
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(OpeningList(wall), openings);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, openings[0], AcDb::kForRead), Acad::eOk);
    const TDbOpening* opening = TDbOpening::cast(entity);
    EXPECT_EQ(opening->GetKind(), 2);
    EXPECT_NEAR(opening->GetWidth(), 600, 1e-9);
    EXPECT_NEAR(opening->GetHeight(), 360, 1e-9);
    EXPECT_EQ(opening->GetStateWord() & 0x800, 0x800);
    // The centre as given, the bottom of the outline as elevation.
    EXPECT_NEAR(opening->GetPosition().AsPoint().distanceTo(P(3000, 5, 1320)), 0.0, 1e-9);
    EXPECT_EQ(opening->GetWallId(), wall);
    const AcDbObjectId blockId = opening->GetOutlineBlockId();
    entity->close();

    // The block: its origin the outline's bottom centre on the side plane (y 120), the outline
    // alone in it on its layer, the extended data with the size and the outline's handle.
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(block->isAnonymous());
    // The centre's y of 5 is gone here: the block stands on the wall's side, 120 from its axis,
    // while the opening keeps the 5.
    EXPECT_NEAR(block->origin().distanceTo(P(3000, 120, 1320)), 0.0, 1e-9);
    block->close();
    EXPECT_EQ(GetBlockDefinitionId("*U1"), blockId);
    const std::vector<AcDbObjectId> inBlock = BlockEntityIds(blockId);
    ASSERT_EQ(inBlock.size(), 1u);
    // Width, height, then the outline's handle under code 1005, with which the block's data leads
    // to the polyline in it.
    EXPECT_EQ(XDataOf(blockId, "_KIV"),
              "1001 _KIV; 1040 600.000000; 1040 360.000000; 1005 " + HandleText(inBlock[0]));
    ASSERT_EQ(acdbOpenAcDbEntity(entity, inBlock[0], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(entity->layer(), "_KIV_BOUNDARY");
    const AcDbPolyline* outline = AcDbPolyline::cast(entity);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->numVerts(), 4u);
    EXPECT_TRUE(outline->isClosed());
    // Lower toward the wall's start, lower toward its end, upper toward its end, upper toward its start.
    const P corners[4] = {P(2700, 120, 1320), P(3300, 120, 1320), P(3300, 120, 1680), P(2700, 120, 1680)};
    for (unsigned int i = 0; i < 4; ++i) {
        P corner;
        outline->getPointAt(i, corner);
        EXPECT_NEAR(corner.distanceTo(corners[i]), 0.0, 1e-6) << i;
    }
    entity->close();
    // Nothing else is left in model space: the wall and the opening.
    EXPECT_EQ(BlockEntityIds(doc.Db()->currentSpaceId()).size(), 2u);

    // A second opening finds "_KIV" registered.
    InsertHole(wall, TADSGePoint3d(1000, 0, 1500), 600, 360, false);
    EXPECT_EQ(Openings(doc.Db()).size(), 2u);
    EXPECT_TRUE(acdbIsRegApp(doc.Db(), "_KIV"));
    EXPECT_EQ(GetBlockDefinitionId("*U2").isNull(), false);
    // One block per opening: two insertions, and no third name.
    EXPECT_TRUE(GetBlockDefinitionId("*U3").isNull());
}

TEST_F(HoleInsertTest, TheFitIsCheckedAtTheEndsTheBottomAndTheTop) {
    // An opening of 120 reaches 60 from its centre, so on a wall 3000 high a centre at 2940 ends
    // at exactly 3000 and fits, and 2950 ends at 3010 and does not. Along the wall of 6000 the
    // limits are 60 and 5940 in the same way. With the base at 3000 the top is 6000: 5950 + 60 =
    // 6010 is too high.
    struct Case {
        const char* what;
        double base, x, z, w, h;
        bool fits;
    } cases[] = {
        {"room above", 0, 3000, 2940, 120, 120, true},
        {"too high", 0, 3000, 2950, 120, 120, false},
        {"room below", 0, 3000, 60, 120, 120, true},
        {"too low", 0, 3000, 50, 120, 120, false},
        {"room at the start", 0, 60, 1500, 120, 120, true},
        {"too near the start", 0, 50, 1500, 120, 120, false},
        {"room at the end", 0, 5940, 1500, 120, 120, true},
        {"too near the end", 0, 5950, 1500, 120, 120, false},
        {"a wall standing at 3000", 3000, 3000, 4500, 600, 360, true},
        {"its top is base + height", 3000, 3000, 5950, 120, 120, false},
        {"below its base", 3000, 3000, 2000, 120, 120, false},
    };
    for (const Case& c : cases) {
        TestDocument local;
        hostcontrol::ClearTranscript();
        const AcDbObjectId wall = AddWall(local.Db(), P(0, 0, c.base), P(6000, 0, c.base), 3000, c.base);
        InsertHole(wall, TADSGePoint3d(c.x, 0, c.z), c.w, c.h, false);
        EXPECT_EQ(hostcontrol::Transcript(), c.fits ? "" : kDoesNotFit) << c.what;
        EXPECT_EQ(Openings(local.Db()).size(), c.fits ? 1u : 0u) << c.what;
        EXPECT_EQ(BlockEntityIds(local.Db()->currentSpaceId()).size(), c.fits ? 2u : 1u) << c.what;
        ExpectClosed(wall);
    }
}

TEST_F(HoleInsertTest, AnExactFitPassesWhereverTheWallStandsAndWhicheverWayItRuns) {
    // The fits at their limits along a wall turned by 0.7, from the origin and from site
    // coordinates: the centre and the wall's ends carry the rounding of their coordinates.
    struct Case {
        const char* what;
        double along, z, w, h;
    } cases[] = {
        {"room at the start", 60, 1500, 120, 120},    {"room at the end", 5940, 1500, 120, 120},
        {"the wall's length", 3000, 1500, 6000, 120}, {"room above", 3000, 2940, 120, 120},
        {"room below", 3000, 60, 120, 120},
    };
    // A unit vector, so along is the distance from the wall's start: 60 is half the opening, 5940
    // leaves the same at the end.
    const V3 u(std::cos(0.7), std::sin(0.7), 0);
    // Near 1e7 neighbouring doubles are about 1.9e-9 apart, so a distance meant to be 60 can come
    // out a little below it; a fit check without a tolerance could refuse these cases.
    for (const V3& at : {V3(0, 0, 0), V3(9.99e6, -7.3e6, 0)}) {
        for (const Case& c : cases) {
            TestDocument local;
            hostcontrol::ClearTranscript();
            const AcDbObjectId wall = AddWall(local.Db(), P(0, 0, 0) + at, P(0, 0, 0) + at + u * 6000);
            InsertHole(wall, TADSGePoint3d(P(0, 0, c.z) + at + u * c.along), c.w, c.h, false);
            EXPECT_EQ(hostcontrol::Transcript(), "") << c.what << " at " << at.x;
            EXPECT_EQ(OpeningList(wall).size(), 1u) << c.what << " at " << at.x;
        }
    }
}

TEST_F(HoleInsertTest, ARoundOpeningIsACircleOfFortyArcs) {
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    InsertHole(wall, TADSGePoint3d(3000, 0, 1500), 480, 480, true);
    const std::vector<AcDbObjectId> openings = Openings(doc.Db());
    ASSERT_EQ(openings.size(), 1u);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, openings[0], AcDb::kForRead), Acad::eOk);
    const AcDbObjectId blockId = TDbOpening::cast(entity)->GetOutlineBlockId();
    EXPECT_NEAR(TDbOpening::cast(entity)->GetWidth(), 480, 1e-6);
    EXPECT_NEAR(TDbOpening::cast(entity)->GetHeight(), 480, 1e-6);
    entity->close();
    ASSERT_EQ(acdbOpenAcDbEntity(entity, BlockEntityIds(blockId).at(0), AcDb::kForRead), Acad::eOk);
    const AcDbPolyline* outline = AcDbPolyline::cast(entity);
    ASSERT_EQ(outline->numVerts(), 40u);
    double bulge = 0.0;
    outline->getBulgeAt(7, bulge);
    // A bulge is the tangent of a quarter of the arc's angle: 360° / 40 = 9°, and tan 2.25° =
    // 0.0393. Its sign gives the turning direction, which is left open here.
    EXPECT_NEAR(std::fabs(bulge), std::tan(2 * kPi / 40 / 4), 1e-9);
    // The fortieth node lies at the centre + r toward the wall's start.
    P last;
    outline->getPointAt(39, last);
    // r is 240, so x is 3000 - 240 = 2760, at the height of the centre and on the side plane y
    // 120.
    EXPECT_NEAR(last.distanceTo(P(2760, 120, 1500)), 0.0, 1e-6);
    entity->close();

    // An arc wall (a quarter turn clockwise about (3000, 0), through (-1242.6, 0)) gets the rectangle.
    TestDocument arcDoc;
    TDbWall* arcWall = NewWall(P(0, -3000, 0), P(0, 3000, 0));
    arcWall->SetArc(-kPi / 2);
    const AcDbObjectId arcId = AddTestEntity(arcDoc.Db(), arcWall);
    // The point lies on the wall's axis: the radius is 3000 / sin 45° = 4242.6, and 3000 - 4242.6
    // = -1242.6.
    InsertHole(arcId, TADSGePoint3d(-1242.6, 0, 1500), 480, 480, true);
    ASSERT_EQ(Openings(arcDoc.Db()).size(), 1u) << hostcontrol::Transcript();
    ASSERT_EQ(acdbOpenAcDbEntity(entity, Openings(arcDoc.Db())[0], AcDb::kForRead), Acad::eOk);
    const AcDbObjectId arcBlock = TDbOpening::cast(entity)->GetOutlineBlockId();
    entity->close();
    ASSERT_EQ(acdbOpenAcDbEntity(entity, BlockEntityIds(arcBlock).at(0), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(AcDbPolyline::cast(entity)->numVerts(), 4u);
    entity->close();
}

TEST_F(HoleInsertTest, TheOutlineIsTurnedToTheWallsFrameInTheBlock) {
    // A wall along y: its angle is 90 degrees, the outline stands on the plane x = -120 and is
    // turned back by -90 degrees about the vertical through its bottom centre.
    const AcDbObjectId wall = AddWall(doc.Db(), P(0, 0, 0), P(0, 6000, 0));
    InsertHole(wall, TADSGePoint3d(0, 3000, 1500), 600, 360, false);
    const AcDbObjectId blockId = GetBlockDefinitionId("*U1");
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    const P base = block->origin();
    block->close();
    // x -120 is the left side looking along the wall, as y 120 is for a wall along x.
    EXPECT_NEAR(base.distanceTo(P(-120, 3000, 1320)), 0.0, 1e-9);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, BlockEntityIds(blockId).at(0), AcDb::kForRead), Acad::eOk);
    const AcDbPolyline* outline = AcDbPolyline::cast(entity);
    for (unsigned int i = 0; i < 4; ++i) {
        P corner;
        outline->getPointAt(i, corner);
        EXPECT_NEAR(corner.y, base.y, 1e-6) << i; // along x now
    }
    // Cut after 40 characters, inside the decimals of the height: the size does not change with
    // the turning, and the handle behind it is left out.
    EXPECT_EQ(XDataOf(blockId, "_KIV").substr(0, 40), "1001 _KIV; 1040 600.000000; 1040 360.000");
    entity->close();
}

TEST_F(HoleInsertTest, AnOpeningOverlappingADoorIsRefused) {
    const AcDbObjectId wallId = AddWall(doc.Db(), P(0, 0, 0), P(6000, 0, 0));
    auto* door = new TDbOpening;
    door->SetPosition(TADSGePoint3d(3000, 0, 0));
    door->SetWidth(1000);
    door->SetHeight(2100);
    const AcDbObjectId doorId = AddTestEntity(doc.Db(), door);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, wallId, AcDb::kForWrite), Acad::eOk);
    TDbWall::cast(entity)->AddOpeningId(doorId);
    entity->close();

    // Takes 3400 to 4000 along the wall against the door's 2500 to 3500. Its bottom at 2320 is
    // above the door's top at 2100, and it is refused all the same: the clash counts along the
    // wall, whatever the heights.
    InsertHole(wallId, TADSGePoint3d(3700, 0, 2500), 600, 360, false);
    EXPECT_EQ(hostcontrol::Transcript(), kInterferes);
    EXPECT_EQ(Openings(doc.Db()), std::vector<AcDbObjectId>{doorId});
    EXPECT_EQ(OpeningList(wallId), std::vector<AcDbObjectId>{doorId});
    // Neither the outline nor its block stays.
    EXPECT_TRUE(GetBlockDefinitionId("*U1").isNull());
    ExpectClosed(wallId);
    // Clear of the door it is made.
    hostcontrol::ClearTranscript();
    // Starts at 3800 - 300 = 3500, exactly where the door ends; touching is allowed.
    InsertHole(wallId, TADSGePoint3d(3800, 0, 2500), 600, 360, false);
    EXPECT_EQ(hostcontrol::Transcript(), "");
    EXPECT_EQ(OpeningList(wallId).size(), 2u);
}

TEST_F(HoleInsertTest, ABeamGetsAHoleOfItsOwn) {
    const AcDbObjectId beam = AddBeam(doc.Db(), P(0, 0, 2600), P(6000, 0, 2600), 300, 600);
    InsertHole(beam, TADSGePoint3d(3000, 10, 2900), 480, 480, true);
    InsertHole(beam, TADSGePoint3d(1000, 0, 2900), 240, 120, false);
    ExpectClosed(beam);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, beam, AcDb::kForRead), Acad::eOk);
    const TDbVertSlab* slab = TDbVertSlab::cast(entity);
    ASSERT_EQ(slab->HoleCount(), 2);
    EXPECT_EQ(slab->GetHole(0).Length(), 40); // round: asked for with height 0
    EXPECT_EQ(slab->GetHole(1).Length(), 4);
    TADSGePoint3d lo, hi;
    slab->GetHole(1).GetExtend(lo, hi);
    EXPECT_NEAR(hi.X() - lo.X(), 240, 1e-9);
    EXPECT_NEAR(hi.Z() - lo.Z(), 120, 1e-9);
    entity->close();
    EXPECT_EQ(hostcontrol::Transcript(), "");
    // A beam keeps its holes in itself as outlines; no opening entity is added for them.
    EXPECT_TRUE(Openings(doc.Db()).empty());
    // Something that is neither changes nothing; an id that does not open neither.
    const AcDbObjectId duct = AddDuct(doc.Db(), P(0, 0, 0), P(1, 0, 0), {});
    InsertHole(duct, TADSGePoint3d(0, 0, 0), 100, 100, false);
    InsertHole(AcDbObjectId::kNull, TADSGePoint3d(0, 0, 0), 100, 100, false);
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

// An opening takes five handles (outline, block, boundary layer, "_KIV", the opening): with fewer
// left, the step the drawing refuses is told and nothing of the opening
// is left behind.
TEST_F(HoleInsertTest, AnOpeningTheDrawingRefusesIsReported) {
    const struct {
        std::uint64_t left;
        const char* message;
    } cases[] = {
        {0, "\n洞口无法加入图形!"},
        {1, "\n洞口无法加入图形!"}, // the block is refused; the outline is erased again
        {4, "\n洞口无法加入图形!"}, // the opening is refused; its block is erased again
        {5, ""},
    };
    for (const auto& c : cases) {
        TestDocument drawing;
        const AcDbObjectId wall = AddWall(drawing.Db(), P(0, 0, 0), P(6000, 0, 0));
        // Done once the wall is in, as the wall takes a handle itself; the count left is then what
        // the insertion alone can use.
        LeaveHandles(drawing.Db(), c.left);
        hostcontrol::ClearTranscript();
        InsertHole(wall, TADSGePoint3d(3000, 5, 1500), 600, 360, false);
        EXPECT_EQ(hostcontrol::Transcript(), c.message) << c.left;
        ExpectClosed(wall);
        // The checks below follow this one number: 1 in the drawing, in the wall's list and among
        // the blocks when the opening was made, otherwise 0 throughout.
        const size_t openings = Openings(drawing.Db()).size();
        EXPECT_EQ(openings, c.message[0] == '\0' ? 1u : 0u) << c.left;
        EXPECT_EQ(OpeningList(wall).size(), openings) << c.left;
        // The wall, the line that took the handles, and the opening when it was made.
        EXPECT_EQ(BlockEntityIds(drawing.Db()->currentSpaceId()).size(), 2u + openings) << c.left;
        EXPECT_EQ(AnonymousBlocks(drawing.Db()), static_cast<int>(openings)) << c.left;
    }
}

TEST_F(HoleInsertTest, RoundingNoiseOfARoundOutlineRefusesNoOpening) {
    // The outline of 40 arcs of a 480 opening measures a few units in the last place over 480.
    struct Case {
        const char* what;
        double wallHeight;
        double doorX; // 0: no door
        double x, z;
        V3 at;
    } cases[] = {
        {"its end touching a door's start", 3000, 1740, 1000, 1500, V3(0, 0, 0)},
        {"its start touching a door's end", 3000, 760, 1500, 1500, V3(0, 0, 0)},
        {"as high as its wall", 480, 0, 3000, 240, V3(0, 0, 0)},
        {"as high as its wall, far from the origin", 480, 0, 3000, 240, V3(4.5e6, 3.5e6, 0)},
    };
    // The radius is 240. A door at 1740 starts at 1240, just where 1000 + 240 ends; a door at 760
    // ends at 1260, just where 1500 - 240 begins; a wall 480 high is filled from 0 to 480. The
    // noise of the outline must not turn such a touch into an overlap.
    for (const Case& c : cases) {
        TestDocument local;
        hostcontrol::ClearTranscript();
        const AcDbObjectId wall = AddWall(local.Db(), P(0, 0, 0) + c.at, P(6000, 0, 0) + c.at, c.wallHeight);
        if (c.doorX != 0) AddDoor(local.Db(), wall, P(c.doorX, 0, 0) + c.at);
        InsertHole(wall, TADSGePoint3d(P(c.x, 0, c.z) + c.at), 480, 480, true);
        EXPECT_EQ(hostcontrol::Transcript(), "") << c.what;
        EXPECT_EQ(OpeningList(wall).size(), c.doorX != 0 ? 2u : 1u) << c.what;
        // The door is added straight to the drawing and has no block, so one block means one
        // opening made.
        EXPECT_EQ(AnonymousBlocks(local.Db()), 1) << c.what;
    }
}

TEST_F(HoleInsertTest, AnOpeningThatIsNotMadeLeavesNothingBehind) {
    // The first case shares 3400 to 3500 with the door. In the second the centre is about 1044
    // from both ends, more than the half width of 500, so the distances to the ends pass and the
    // width of 1000 against a wall of 600 is what stops it. With a NaN the comparisons <, > and ==
    // are false, so a test for "too small" does not catch it.
    struct Case {
        const char* what;
        P wallEnd;
        TADSGePoint3d centre;
        double w, h;
        const char* message;
    } cases[] = {
        {"overlapping the door", P(6000, 0, 0), TADSGePoint3d(3700, 0, 1500), 600, 360, kInterferes},
        // Beside a short wall the ends are far enough, but the wall is shorter than the opening.
        {"wider than the wall", P(600, 0, 0), TADSGePoint3d(300, 1000, 1500), 1000, 360, ""},
        {"a centre that is no number", P(6000, 0, 0), TADSGePoint3d(NAN, 0, 1500), 600, 360, ""},
        {"a centre beyond the numbers", P(6000, 0, 0), TADSGePoint3d(3000, -INFINITY, 1500), 600, 360, ""},
        {"a size that is no number", P(6000, 0, 0), TADSGePoint3d(1000, 0, 1500), 600, NAN, ""},
    };
    for (const Case& c : cases) {
        TestDocument local;
        hostcontrol::ClearTranscript();
        const AcDbObjectId wall = AddWall(local.Db(), P(0, 0, 0), c.wallEnd);
        const AcDbObjectId door = AddDoor(local.Db(), wall);
        InsertHole(wall, c.centre, c.w, c.h, false);
        EXPECT_EQ(hostcontrol::Transcript(), c.message) << c.what;
        EXPECT_EQ(OpeningList(wall), std::vector<AcDbObjectId>{door}) << c.what;
        EXPECT_EQ(BlockEntityIds(local.Db()->currentSpaceId()), (std::vector<AcDbObjectId>{wall, door}))
            << c.what;
        EXPECT_EQ(AnonymousBlocks(local.Db()), 0) << c.what;
        ExpectClosed(wall);
    }
}

TEST_F(HoleInsertTest, AnOutlineAtACentreThatIsNoNumberIsNotMade) {
    // The codecs have to be registered before the drawings are written at the end of the loop.
    hostcontrol::RegisterKivCodecs();
    struct Case {
        const char* what;
        P centre;
    } cases[] = {
        {"a centre that is no number", P(NAN, 0, 1500)},
        {"a centre beyond the numbers", P(3000, INFINITY, 1500)},
    };
    for (const Case& c : cases) {
        // A rectangle has four corners and a circle forty arcs, built in different ways, so both
        // are tried.
        for (const bool round : {false, true}) {
            TestDocument local;
            hostcontrol::ClearTranscript();
            const AcDbObjectId wallId = AddWall(local.Db(), P(0, 0, 0), P(6000, 0, 0));
            AcDbEntity* entity = nullptr;
            // InsertWallHole works on a wall that the caller has open for write and closes
            // afterwards, unlike InsertHole, which takes the id.
            ASSERT_EQ(acdbOpenAcDbEntity(entity, wallId, AcDb::kForWrite), Acad::eOk);
            double w = 600, h = 600;
            // Called directly, so that the outline step itself has to turn down the centre,
            // whatever InsertHole checks before it.
            InsertWallHole(TDbWall::cast(entity), c.centre, round, w, h);
            entity->close();
            EXPECT_EQ(BlockEntityIds(local.Db()->currentSpaceId()), std::vector<AcDbObjectId>{wallId})
                << c.what;
            EXPECT_EQ(AnonymousBlocks(local.Db()), 0) << c.what;
            std::string text, error;
            EXPECT_TRUE(hostcontrol::WriteDrawing(local.Db(), text, &error)) << c.what << ": " << error;
        }
    }
}
