/*
 * Checks which entities are picked for a collision run and what is gathered about them. The kind
 * tests wrap single entities in sets and compare the answers with switches in a temporary
 * registry. The walk tests build a chain of databases, a host holding X, X holding Y and Y holding
 * Z, and send a block reference through Collect, which returns ids and transforms as parallel
 * lists. The expected order of ids follows the order in which the fixture adds entities. The last
 * test reads a stored drawing and watches coordinate lists grow from call to call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "db/dbtesting.h"
#include "fixturedocument.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "tcollisioncollect.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "xcollidedtookit.h"

namespace {

// Building elements of the kernel are stood in for by entities that only carry their DXF names.
class TestSlab : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TestSlab);
};
// The DXF name is what counts here, because the kinds are decided by comparing names; the class
// itself has no geometry.
ACRX_DEFINE_MEMBERS_DXF(TestSlab, AcDbEntity, "KIV_SLAB");

class TestVertSlab : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TestVertSlab);
};
ACRX_DEFINE_MEMBERS_DXF(TestVertSlab, AcDbEntity, "KIV_VERTSLAB");

class TestWallPatch : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TestWallPatch);
};
// The name is longer than a listed one, so a comparison by prefix or substring would wrongly
// accept it.
ACRX_DEFINE_MEMBERS_DXF(TestWallPatch, AcDbEntity, "KIV_WALL_PATCHX");

// Turns an object id into a set that holds this one entity. The name starts as zeros, so it has a
// defined value even if the conversion fails.
TEntitySet SetOf(AcDbObjectId id) {
    ads_name name = {0, 0};
    acdbGetAdsName(name, id);
    return TEntitySet(name);
}

// Adds a block with the given base point. With a database it becomes an xref whose content lies in
// that database; with nullptr it stays a plain block.
AcDbObjectId AddBlock(AcDbDatabase* db, const char* name, const AcGePoint3d& origin, AcDbDatabase* xref) {
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    block->setOrigin(origin);
    AcDbObjectId id;
    table->add(id, block);
    if (xref != nullptr) {
        block->setPathName((std::string(name) + ".kdwg.json").c_str());
        block->setXrefDatabase(xref);
    }
    // Once added, the record belongs to the table, so it is closed rather than deleted. Left open,
    // it could not be opened again by the code under test.
    block->close();
    table->close();
    return id;
}

// The rotation is in radians. The argument into names the block that receives the reference, which
// is how a reference gets nested inside another block.
AcDbObjectId AddReference(AcDbDatabase* db, AcDbObjectId block, const AcGePoint3d& at, double rotation,
                          const char* into = ACDB_MODEL_SPACE) {
    auto* ref = new AcDbBlockReference(at, block);
    ref->setRotation(rotation);
    return AddTestEntity(db, ref, "0", into);
}

AcDbObjectId AddDuct(AcDbDatabase* db, const AcGePoint3d& start, const char* into = ACDB_MODEL_SPACE) {
    return AddTestEntity(db, new TDbHvacDuct(start, start + AcGeVector3d(1000, 0, 0)), "0", into);
}

// The id and the transform at the same index belong together. An id may occur more than once,
// because two references to one xref yield the same entities.
struct Collected {
    AcDbObjectIdArray ids;
    std::vector<AcGeMatrix3d> transforms;
    std::vector<AcDbObjectId> Ids() const {
        std::vector<AcDbObjectId> out;
        for (int i = 0; i < ids.length(); ++i)
            out.push_back(ids[i]);
        return out;
    }
};

// Opens the reference, runs the walk and closes it again. If the reference cannot be opened, the
// result is empty, so a test that expects nothing has to be sure its id is valid.
Collected Collect(AcDbObjectId referenceId, int depth, int buildings = 1, int trays = 1, int ducts = 1,
                  int pipes = 1) {
    Collected c;
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, referenceId, AcDb::kForRead) != Acad::eOk) return c;
    CollectXrefEntities(ref, depth, buildings, trays, ducts, pipes, &c.ids, &c.transforms, nullptr);
    ref->close();
    // Each id needs a transform of its own, or the lists would no longer match by index.
    EXPECT_EQ(c.ids.length(), static_cast<int>(c.transforms.size()));
    return c;
}

// The small tolerance is needed because a quarter turn is not exact in doubles: cos(M_PI / 2) is
// about 6e-17 and not 0.
void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

TEST(BuildingElementKinds, PresetsWithoutRegistryValues) {
    TempRegistry reg;
    // The start value -5 is neither on nor off, so an output that was not written would show in
    // the comparison.
    int s[6] = {-5, -5, -5, -5, -5, -5};
    CString names = "old";
    GetBuildingElementKinds(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &names);
    EXPECT_EQ(std::vector<int>(s, s + 6), (std::vector<int>{1, 0, 0, 0, 1, 0}));
    EXPECT_STREQ(names, "KIV_COLUMN,KIV_VERTSLAB,");
    // All outputs are optional, and a call without a single one must do no harm.
    GetBuildingElementKinds(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(BuildingElementKinds, OnlyStairs) {
    TempRegistry reg;
    for (const char* name : {"IncludeColumn", "IncludeWall", "IncludeOpening", "IncludeVertSlab", "IncludeSlab"})
        SetCollisionRegInt(0, name, HKEY_CURRENT_USER);
    SetCollisionRegInt(1, "IncludeStair", HKEY_CURRENT_USER);
    CString names;
    GetBuildingElementKinds(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &names);
    // One switch stands for all the stair classes. Each name is followed by a comma, the last one
    // included.
    EXPECT_STREQ(names, "KIV_RECTSTAIR,KIV_LINESTAIR,KIV_ARCSTAIR,KIV_CURVESTAIR,KIV_MULTISTAIR,KIV_PARALLELSTAIR,"
                        "KIV_CORNERSTAIR,KIV_DOUBLEMULSTAIR,KIV_SCISSORSSTAIR,KIV_CROSSSTAIR,KIV_TRIANGLESTAIR,"
                        "KIV_RECTCORNERSTAIR,KIV_AUTOSTAIR,");
}

TEST(BuildingElementKinds, BuildingElementsAreNamedWholeAndFollowTheRegistry) {
    TempRegistry reg;
    TestDocument doc;
    TEntitySet slab = SetOf(AddTestEntity(doc.Db(), new TestSlab));
    TEntitySet vertSlab = SetOf(AddTestEntity(doc.Db(), new TestVertSlab));
    TEntitySet patchLike = SetOf(AddTestEntity(doc.Db(), new TestWallPatch));
    TEntitySet duct = SetOf(AddDuct(doc.Db(), AcGePoint3d(0, 0, 0)));
    // No value is stored yet, so the presets decide: slabs are off and vertical slabs are on.
    EXPECT_EQ(IsBuildingElement(slab), 0);
    EXPECT_EQ(IsBuildingElement(vertSlab), 1);
    SetCollisionRegInt(1, "IncludeWall", HKEY_CURRENT_USER);
    EXPECT_EQ(IsBuildingElement(patchLike), 0); // a longer name is not a listed one
    SetCollisionRegInt(1, "IncludeSlab", HKEY_CURRENT_USER);
    SetCollisionRegInt(0, "IncludeVertSlab", HKEY_CURRENT_USER);
    EXPECT_EQ(IsBuildingElement(slab), 1); // read anew at every call
    EXPECT_EQ(IsBuildingElement(vertSlab), 0);
    EXPECT_EQ(IsBuildingElement(duct), 0);
    // A set without an entity is no building element, and asking about it is allowed.
    TEntitySet none;
    EXPECT_EQ(IsBuildingElement(none), 0);

    EXPECT_EQ(IsDuctKind(duct), 1);
    EXPECT_EQ(IsCableTrayKind(duct), 0);
    EXPECT_EQ(IsPipeKind(duct), 0);
    TEntitySet tray = SetOf(AddTestEntity(doc.Db(), new TDbECabletry));
    EXPECT_EQ(IsCableTrayKind(tray), 1);
    EXPECT_EQ(IsDuctKind(tray), 0);
}

// A drawing with the xref X placed turned and moved; X holds two ducts, a plain block with a duct,
// and the xref Y (in X's own database) twice; Y holds a duct and the xref Z, which holds a duct.
class XrefWalk : public ::testing::Test {
protected:
    // Blocks are created from the innermost outwards, then filled. The order of the additions to X
    // matters: a duct, Y, a second duct and Y again, which is the order the tests expect back.
    void SetUp() override {
        AcDbDatabase* host = doc.Db();
        zBlockInY = AddBlock(y.get(), "Z", AcGePoint3d(0, 0, 0), z.get());
        yBlockInX = AddBlock(x.get(), "Y", AcGePoint3d(0, 0, 0), y.get());
        plainInX = AddBlock(x.get(), "P", AcGePoint3d(0, 0, 0), nullptr);
        // The base point differs from zero so that a transform which ignores it gives wrong
        // coordinates.
        xBlock = AddBlock(host, "X", AcGePoint3d(100, 0, 0), x.get());

        zDuct = AddDuct(z.get(), AcGePoint3d(0, 0, 0));
        yDuct = AddDuct(y.get(), AcGePoint3d(0, 0, 0));
        yTray = AddTestEntity(y.get(), new TDbECabletry(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0)));
        AddReference(y.get(), zBlockInY, AcGePoint3d(0, 0, 500), 0.0);
        // This duct lies in a plain block inside X. It has no id kept, because it must not turn up
        // in any result.
        AddDuct(x.get(), AcGePoint3d(0, 0, 0), "P");

        xDuct1 = AddDuct(x.get(), AcGePoint3d(100, 0, 0));
        AddReference(x.get(), plainInX, AcGePoint3d(0, 0, 0), 0.0);
        AddReference(x.get(), yBlockInX, AcGePoint3d(0, 1000, 0), 0.0);
        xDuct2 = AddDuct(x.get(), AcGePoint3d(100, 50, 0));
        AddReference(x.get(), yBlockInX, AcGePoint3d(0, 2000, 0), 0.0);
        // A line belongs to none of the four disciplines, so the walk has to pass over it.
        AddTestEntity(x.get(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)));

        xRef = AddReference(host, xBlock, AcGePoint3d(5000, 0, 0), M_PI / 2);
    }

    TestDocument doc;
    std::unique_ptr<AcDbDatabase> x = std::make_unique<AcDbDatabase>();
    std::unique_ptr<AcDbDatabase> y = std::make_unique<AcDbDatabase>();
    std::unique_ptr<AcDbDatabase> z = std::make_unique<AcDbDatabase>();
    AcDbObjectId xBlock, yBlockInX, zBlockInY, plainInX, xRef;
    AcDbObjectId xDuct1, xDuct2, yDuct, yTray, zDuct;
};

TEST_F(XrefWalk, DepthTwoReachesTheNestedXrefButNotTheOneInsideIt) {
    // The count of open objects before and after the walk shows whether all that was opened has
    // been closed.
    const long open = acdbTestOnlyOpenObjectCount();
    // X counts as the first level and Y as the second, so the duct in Z on the third level is left
    // out. Y's two entities appear twice, once for each reference.
    const Collected c = Collect(xRef, 2);
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), open);
    EXPECT_EQ(c.Ids(), (std::vector<AcDbObjectId>{xDuct1, yDuct, yTray, xDuct2, yDuct, yTray}));
}

TEST_F(XrefWalk, NoLimitWalksEveryLevelInIteratorOrder) {
    // A depth of -1 means no limit, and Z's duct joins after Y's own entities each time. A depth
    // of 0 collects nothing, not even from X.
    const Collected c = Collect(xRef, -1);
    EXPECT_EQ(c.Ids(), (std::vector<AcDbObjectId>{xDuct1, yDuct, yTray, zDuct, xDuct2, yDuct, yTray, zDuct}));
    EXPECT_TRUE(Collect(xRef, 0).Ids().empty());
}

// A point in X loses the base point, turns by (x, y) to (-y, x) and moves by 5000. Y's origin (0,
// 1000) becomes (-100, 1000), then (-1000, -100), then (4000, -100). For the second reference at
// (0, 2000) the same steps end at (3000, -100).
TEST_F(XrefWalk, TransformsTakeTheBasePointAndComposeOutward) {
    const Collected c = Collect(xRef, -1);
    ASSERT_EQ(c.transforms.size(), 8u);
    // X: its base point (100, 0, 0) goes to (5000, 0, 0), turned a quarter about Z.
    ExpectNear(c.transforms[0] * AcGePoint3d(100, 0, 0), AcGePoint3d(5000, 0, 0));
    ExpectNear(c.transforms[0] * AcGePoint3d(200, 0, 0), AcGePoint3d(5000, 100, 0));
    // Y at (0, 1000) in X: Y's point (0, 0) is X's (0, 1000), which X places at (4000, -100).
    ExpectNear(c.transforms[1] * AcGePoint3d(0, 0, 0), AcGePoint3d(4000, -100, 0));
    EXPECT_TRUE(c.transforms[1] == c.transforms[2]); // every element of one block gets the same
    // Z sits 500 above Y's origin, and a turn about the Z axis leaves heights as they are.
    ExpectNear(c.transforms[3] * AcGePoint3d(0, 0, 0), AcGePoint3d(4000, -100, 500));
    // The second reference to the same xref file gives its own transform.
    ExpectNear(c.transforms[5] * AcGePoint3d(0, 0, 0), AcGePoint3d(3000, -100, 0));
}

TEST_F(XrefWalk, DisciplineSwitchesChooseWhatIsCollected) {
    // The four switches stand for buildings, trays, ducts and pipes, in this order. Nested xrefs
    // are still entered when ducts are off, since the trays in Y are found.
    EXPECT_EQ(Collect(xRef, 2, 1, 1, 0, 1).Ids(), (std::vector<AcDbObjectId>{yTray, yTray}));
    EXPECT_EQ(Collect(xRef, 2, 0, 0, 1, 0).Ids(), (std::vector<AcDbObjectId>{xDuct1, yDuct, xDuct2, yDuct}));
    // Buildings and pipes are on, but the drawings hold neither, so nothing is found.
    EXPECT_TRUE(Collect(xRef, 2, 1, 0, 0, 1).Ids().empty());
}

TEST_F(XrefWalk, APlainBlockIsNeverWalked) {
    const AcDbObjectId plainInHost = AddBlock(doc.Db(), "Plain", AcGePoint3d(0, 0, 0), nullptr);
    AddReference(doc.Db(), xBlock, AcGePoint3d(0, 0, 0), 0.0, "Plain");
    AddDuct(doc.Db(), AcGePoint3d(0, 0, 0), "Plain");
    // The plain block holds both a duct and a reference to X. Even without a depth limit neither
    // is reached, because the walk does not enter a block that is not an xref.
    const AcDbObjectId ref = AddReference(doc.Db(), plainInHost, AcGePoint3d(0, 0, 0), 0.0);
    EXPECT_TRUE(Collect(ref, -1).Ids().empty());
    // A null reference together with null outputs has to return quietly.
    CollectXrefEntities(nullptr, 2, 1, 1, 1, 1, nullptr, nullptr, nullptr);
}

TEST_F(XrefWalk, AnUnresolvedXrefHoldsNothing) {
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, xBlock, AcDb::kForWrite), Acad::eOk);
    block->setXrefDatabase(nullptr);
    // The block is closed before the walk, which needs to open it for itself.
    block->close();
    EXPECT_TRUE(Collect(xRef, 2).Ids().empty());
}


TEST(EntityExtents, KnownKindsAddTheirBoxTransformedOthersNothing) {
    FixtureDocument doc("engine/shell/fixtures/elements.kdwg.json");
    ASSERT_TRUE(doc.Loaded()) << doc.Error();
    std::vector<double> xs, ys, zs;
    const long open = acdbTestOnlyOpenObjectCount();
    // The coordinates are appended as a minimum and a maximum per axis, so one element adds two
    // numbers to each list. Its heights, 2840 and 3160, lie 160 to either side of 3000.
    EXPECT_EQ(AppendEntityExtents(doc.Id("100"), nullptr, xs, ys, zs), Acad::eOk);
    EXPECT_EQ(xs, (std::vector<double>{0.0, 6000.0}));
    EXPECT_EQ(zs, (std::vector<double>{2840.0, 3160.0}));
    const AcGeMatrix3d up = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1000));
    // The lists are not cleared between calls, so the pump's values follow at index 2 and 3. Its
    // box from 0 to 600 is raised by 1000.
    AppendEntityExtents(doc.Id("108"), &up, xs, ys, zs); // the pump's block box, moved up
    ASSERT_EQ(zs.size(), 4u);
    EXPECT_DOUBLE_EQ(zs[2], 1000.0);
    EXPECT_DOUBLE_EQ(zs[3], 1600.0);
    for (const char* nothing : {"140", "142", "107"}) // a line, a duct without length, a pipe of size 0
        AppendEntityExtents(doc.Id(nothing), nullptr, xs, ys, zs);
    // Four numbers came from the first two elements and two from the pipe's axis; the line and the
    // duct without length added none.
    EXPECT_EQ(xs.size(), 6u); // the size-0 pipe still has its axis
    // A null id is reported as an error and leaves the lists as they were.
    EXPECT_NE(AppendEntityExtents(AcDbObjectId::kNull, nullptr, xs, ys, zs), Acad::eOk);
    EXPECT_EQ(xs.size(), 6u);
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), open);
}

} // namespace
