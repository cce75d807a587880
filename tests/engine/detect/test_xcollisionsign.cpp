/*
 * Checks a record that holds two object ids, a kind for each and a point, and that can draw itself
 * into a drawing as a sphere. The reading tests go through Set and then Get, with the outputs
 * preset so that a value Get leaves alone can be told from one it writes. The drawing tests need a
 * live test document; they open the created solids again to inspect them and close what they
 * opened.
 */
#include <gtest/gtest.h>

#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"
#include "testdrawing.h"
#include "xcollisionsign.h"

namespace {

AcDbObjectId Id(int value) {
    AcDbObjectId id;
    id.setFromOldId(value);
    return id;
}

// Outputs preset to values no record holds, so untouched outputs show.
struct Got {
    AcDbObjectId id1 = Id(999), id2 = Id(999);
    AcGePoint3d point{-1, -1, -1};
    int kind1 = -99, kind2 = -99;
};

Got Read(const XCollisionSign& sign) {
    Got g;
    sign.Get(g.id1, g.id2, g.point, g.kind1, g.kind2);
    return g;
}

} // namespace

TEST(XCollisionSign, GetAnswersInIdOrder) {
    const AcGePoint3d p(1, 2, 3);
    // A kind must travel with its own id when the pair is put in order: ids 20 and 10 with kinds 4
    // and 8 come back as 10 with 8, then 20 with 4. Equal ids leave one entry, so Get writes
    // nothing to the second id and kind, which keep 999 and -99.
    struct Case {
        const char* what;
        int idA, idB, kindA, kindB;
        int id1, kind1, id2, kind2;
    } cases[] = {
        {"given in order", 10, 20, 4, 8, 10, 4, 20, 8},
        {"given the larger id first", 20, 10, 4, 8, 10, 8, 20, 4},
        {"equal ids: one entry with the last kind", 10, 10, 2, 4, 10, 4, 999, -99},
    };
    for (const Case& c : cases) {
        XCollisionSign sign;
        sign.Set(Id(c.idA), Id(c.idB), p, c.kindA, c.kindB);
        const Got g = Read(sign);
        EXPECT_EQ(g.id1, Id(c.id1)) << c.what;
        EXPECT_EQ(g.kind1, c.kind1) << c.what;
        EXPECT_EQ(g.id2, Id(c.id2)) << c.what;
        EXPECT_EQ(g.kind2, c.kind2) << c.what;
        EXPECT_EQ(g.point, p) << c.what;
    }
}

TEST(XCollisionSign, ASecondSetReplacesEverything) {
    XCollisionSign sign;
    sign.Set(Id(1), Id(2), AcGePoint3d(1, 1, 1), 2, 4);
    // Had the first pair stayed in the record, ids 1 and 2 would sort ahead of 5 and 7 and show up
    // below.
    sign.Set(Id(7), Id(5), AcGePoint3d(9, 8, 7), 8, 32);
    const Got g = Read(sign);
    EXPECT_EQ(g.id1, Id(5));
    EXPECT_EQ(g.kind1, 32);
    EXPECT_EQ(g.id2, Id(7));
    EXPECT_EQ(g.kind2, 8);
    EXPECT_EQ(sign.GetPoint(), AcGePoint3d(9, 8, 7));
}

TEST(XCollisionSign, ARecordNeverSetGivesOnlyTheOrigin) {
    const Got g = Read(XCollisionSign());
    EXPECT_EQ(g.point, AcGePoint3d::kOrigin);
    EXPECT_EQ(g.id1, Id(999));
    EXPECT_EQ(g.kind1, -99);
    EXPECT_EQ(g.id2, Id(999));
    EXPECT_EQ(g.kind2, -99);
}

TEST(XCollisionSign, CreateMarkerAddsARedSphereOnTheMarkerLayer) {
    TestDocument doc;
    const AcGePoint3d p(1500.0, -250.0, 3000.0);
    XCollisionSign sign;
    sign.Set(Id(3), Id(4), p, 2, 4);
    struct Case {
        // The flag is not limited to 0 and 1: 7 gives a visible marker too.
        int visible;
        AcDb::Visibility expected;
    } cases[] = {{1, AcDb::kVisible}, {0, AcDb::kInvisible}, {7, AcDb::kVisible}};
    for (const Case& c : cases) {
        const AcDbObjectId id = sign.CreateMarker(c.visible);
        ASSERT_FALSE(id.isNull()) << c.visible;
        AcDb3dSolid* solid = nullptr;
        ASSERT_EQ(acdbOpenObject(solid, id, AcDb::kForRead), Acad::eOk) << c.visible;
        EXPECT_EQ(solid->database(), doc.Db());
        EXPECT_EQ(solid->blockId(), doc.Db()->currentSpaceId());
        EXPECT_EQ(solid->colorIndex(), 1);
        EXPECT_STREQ(solid->layer(), "lay_collision_data");
        EXPECT_EQ(solid->visibility(), c.expected) << c.visible;
        AcDbExtents box;
        ASSERT_EQ(solid->getGeomExtents(box), Acad::eOk);
        // The sphere has a radius of 200, so around x = 1500 its box runs from 1300 to 1700.
        EXPECT_TRUE(box.minPoint().isEqualTo(p - AcGeVector3d(200, 200, 200)));
        EXPECT_TRUE(box.maxPoint().isEqualTo(p + AcGeVector3d(200, 200, 200)));
        solid->close();
    }
    AcDbLayerTableRecord* layer = nullptr;
    AcDbEntity* probe = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(probe, sign.CreateMarker(1), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(layer, probe->layerId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->colorIndex(), 1); // the layer was made red
    layer->close();
    probe->close();
}

TEST(XCollisionSign, CreateMarkerGivesTheNullIdWhenTheSolidCannotBeAdded) {
    XCollisionSign sign;
    sign.Set(Id(3), Id(4), AcGePoint3d(1, 2, 3), 2, 4);
    // This half must run before the TestDocument below exists, because it needs a host with no
    // working database.
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_TRUE(sign.CreateMarker(1).isNull());

    TestDocument doc;
    AcDbBlockTableRecord* space = nullptr;
    // Holding the space open for read makes a later open for write fail, which is the failure
    // wanted here. Closing it earlier would let the marker be added.
    ASSERT_EQ(acdbOpenObject(space, doc.Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(sign.CreateMarker(1).isNull()); // the space cannot be opened for write
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(space->newIterator(it), Acad::eOk);
    EXPECT_TRUE(it->done()); // no marker
    delete it;
    space->close();
}

TEST(XCollisionSign, MarkersVisibleOrNotAreFoundAndErasedByTheMarkerFilter) {
    TestDocument doc;
    XCollisionSign sign;
    sign.Set(Id(3), Id(4), AcGePoint3d(1, 2, 3), 2, 4);
    const AcDbObjectId shown = sign.CreateMarker(1), hidden = sign.CreateMarker(0);
    auto* other = new AcDb3dSolid; // a solid on another layer is no marker
    other->createSphere(1.0);
    // This one is a 3DSOLID as well, so only the layer part of the filter can leave it out.
    const AcDbObjectId kept = AddTestEntity(doc.Db(), other, "0");

    TRBList filter(RTDXF0, "3DSOLID", 8, kCollisionMarkerLayer, 0);
    TPickEntSet markers(2);
    ASSERT_EQ(markers.Get("A", nullptr, nullptr, filter), RTNORM);
    ASSERT_EQ(markers.Length(), 2);
    EXPECT_EQ(markers[0].GetId(), shown);
    EXPECT_EQ(markers[1].GetId(), hidden);
    EXPECT_EQ(markers.Erase(), 2);
    // Erased objects stay in the database, so their ids can still be asked.
    EXPECT_TRUE(shown.isErased());
    EXPECT_TRUE(hidden.isErased());
    EXPECT_FALSE(kept.isErased());
}
