/*
 * Checks selection sets, their members and the filter lists that select them. The fixture draws
 * three spheres and then a line, and an unfiltered set holds them in that order, so index 3 is the
 * line. Sets are filled by Get or one by one with +=, then read by index, erased, freed or moved
 * into a block. The host's count of live selection sets shows whether they were released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/adshost.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"
#include "testdrawing.h"

namespace {

class PickSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        AcDbDatabase* db = doc.Db();
        // The middle sphere lies on another layer and the line below has another type, so a filter
        // on both type and layer must leave out one of each: solids 0 and 2 remain.
        for (const char* layer : {"lay_collision_data", "0", "lay_collision_data"}) {
            auto* s = new AcDb3dSolid;
            s->createSphere(200.0);
            solids.push_back(AddTestEntity(db, s, layer));
        }
        line =
            AddTestEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)), "lay_collision_data");
    }

    // Keeps the order of the set, so the comparisons check order as well as content.
    static std::vector<AcDbObjectId> Members(const TPickEntSet& set) {
        std::vector<AcDbObjectId> ids;
        for (long i = 0; i < set.Length(); ++i)
            ids.push_back(set[i].GetId());
        return ids;
    }

    TestDocument doc;
    std::vector<AcDbObjectId> solids;
    AcDbObjectId line;
};

} // namespace

TEST_F(PickSetTest, GetSelectsWithTheFilterAndEraseRemovesTheMembers) {
    // Pairs of group code and value, ended by 0. RTDXF0 stands for group 0, the entity type,
    // because a plain 0 would end the list at once.
    TRBList filter(RTDXF0, "3DSOLID", 8, "lay_collision_data", 0);
    TPickEntSet set(2);
    ASSERT_EQ(set.Get("A", nullptr, nullptr, filter), RTNORM);
    EXPECT_EQ(Members(set), (std::vector<AcDbObjectId>{solids[0], solids[2]}));
    EXPECT_TRUE(set[0].Is("3DSOLID"));
    EXPECT_TRUE(set[0].Is("3dsolid"));
    EXPECT_FALSE(set[0].Is("LINE"));

    EXPECT_EQ(set.Erase(), 2);
    for (const AcDbObjectId& id : {solids[0], solids[2]}) {
        AcDbObject* object = nullptr;
        // A failed open leaves nothing to close, unlike the one that succeeds below.
        EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eWasErased);
    }
    AcDbObject* kept = nullptr;
    ASSERT_EQ(acdbOpenObject(kept, solids[1], AcDb::kForRead), Acad::eOk);
    kept->close();
    EXPECT_EQ(set.Erase(), 0); // erased members no longer open

    TPickEntSet again(2);
    // When nothing matches, Get does not return RTNORM and the set stays empty.
    EXPECT_NE(again.Get("X", nullptr, nullptr, filter), RTNORM);
    EXPECT_EQ(again.Length(), 0);
    EXPECT_TRUE(again.IsEmpty());
}

TEST_F(PickSetTest, SetsAreFreedByFreeAnotherGetAndTheDestructor) {
    {
        // The inner block ends the set's life before the last count, which so tests the
        // destructor. That last set is left unfreed on purpose.
        TPickEntSet set(2);
        ASSERT_EQ(set.Get("X", nullptr, nullptr, nullptr), RTNORM);
        EXPECT_EQ(set.Length(), 4);
        ASSERT_EQ(set.Get("X", nullptr, nullptr, nullptr), RTNORM); // the first set is freed
        EXPECT_EQ(acedHostSelectionSetCount(), 1);
        set.Free();
        EXPECT_EQ(acedHostSelectionSetCount(), 0);
        EXPECT_EQ(set.Length(), 0);
        set.Free(); // harmless
        ASSERT_EQ(set.Get("A", nullptr, nullptr, nullptr), RTNORM);
    }
    EXPECT_EQ(acedHostSelectionSetCount(), 0);
}

TEST_F(PickSetTest, MembersOutsideTheSetAreEmpty) {
    TPickEntSet set(2);
    ASSERT_EQ(set.Get("A", nullptr, nullptr, nullptr), RTNORM);
    // Four entities have the indices 0 to 3, so these lie just outside either end.
    for (long i : {-1L, 4L}) {
        const TEntitySet member = set[i];
        EXPECT_TRUE(member.IsEmpty()) << i;
        EXPECT_TRUE(member.GetId().isNull()) << i;
        EXPECT_FALSE(member.Is("3DSOLID")) << i;
    }
    EXPECT_FALSE(set[3].Is(nullptr));
    EXPECT_TRUE(set[3].Is("LINE"));
    TEntitySet copy(set[3].GetName());
    EXPECT_EQ(copy.GetId(), line);
}

TEST_F(PickSetTest, GetDataGivesTheDxfNameOfGroupZero) {
    TPickEntSet set(2);
    ASSERT_EQ(set.Get("A", nullptr, nullptr, nullptr), RTNORM);
    // The buffers start with a text, so that one left untouched would show.
    char name[40] = "x";
    EXPECT_EQ(set[3].GetData(0, name, sizeof name), RTNORM);
    EXPECT_STREQ(name, "LINE");
    char small[4] = "x";
    // The name needs 8 bytes with its end mark and the buffer has 4. It is emptied, not filled
    // with a cut name.
    EXPECT_EQ(set[0].GetData(0, small, sizeof small), RTERROR); // "3DSOLID" does not fit
    EXPECT_STREQ(small, "");
    EXPECT_EQ(set[3].GetData(8, name, sizeof name), RTERROR);
    EXPECT_EQ(TEntitySet().GetData(0, name, sizeof name), RTERROR);
    EXPECT_EQ(set[3].GetData(0, nullptr, 40), RTERROR);
}

TEST_F(PickSetTest, EntitiesAreAddedOneByOne) {
    TPickEntSet set(2);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, line), Acad::eOk);
    set += TEntitySet(name);
    ASSERT_EQ(acdbGetAdsName(name, solids[1]), Acad::eOk);
    set += TEntitySet(name);
    // A member added twice is kept once and an empty one adds nothing, so two remain.
    set += TEntitySet(name);
    set += TEntitySet();
    EXPECT_EQ(Members(set), (std::vector<AcDbObjectId>{line, solids[1]}));
    set.Free();
    EXPECT_EQ(acedHostSelectionSetCount(), 0);
}

// The ids a block of the working drawing holds, in order.
std::vector<AcDbObjectId> BlockEntities(const char* name) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead);
    table->getAt(name, id);
    // The id stays valid after the table is closed.
    table->close();
    return BlockEntityIds(id);
}

TEST_F(PickSetTest, MakeAnonymousMovesTheMembersIntoANewBlock) {
    TPickEntSet set(2);
    ads_name name;
    // The line goes in before the sphere, the reverse of the drawing order, so the block shows
    // that the order of the set is kept.
    for (const AcDbObjectId id : {line, solids[0]}) {
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        set += TEntitySet(name);
    }
    // The buffer serves both ways: it brings in "*U" and takes back the full name, so it needs the
    // whole kBlockNameSize.
    char blockName[TPickEntSet::kBlockNameSize] = "*U";
    ASSERT_EQ(set.MakeAnonymous(TADSGePoint3d(100, 200, 300), blockName, 0), RTNORM);
    EXPECT_STREQ(blockName, "*U1");
    EXPECT_EQ(BlockEntities("*U1"), (std::vector<AcDbObjectId>{line, solids[0]}));
    EXPECT_EQ(BlockEntities(ACDB_MODEL_SPACE), (std::vector<AcDbObjectId>{solids[1], solids[2]}));
    AcDbBlockTableRecord* block = nullptr;
    AcDbBlockTable* table = nullptr;
    doc.Db()->getBlockTable(table, AcDb::kForRead);
    ASSERT_EQ(table->getAt("*U1", block, AcDb::kForRead), Acad::eOk);
    table->close();
    // The point passed in becomes the base point of the block.
    EXPECT_EQ(block->origin(), AcGePoint3d(100, 200, 300));
    EXPECT_TRUE(block->isAnonymous());
    block->close();

    // Refusals make and move nothing: a name other than "*U", a null name, an empty set, a member
    // that is open elsewhere.
    char other[TPickEntSet::kBlockNameSize] = "Door";
    EXPECT_EQ(set.MakeAnonymous(TADSGePoint3d(), other, 0), RTERROR);
    EXPECT_EQ(set.MakeAnonymous(TADSGePoint3d(), nullptr, 0), RTERROR);
    TPickEntSet empty(2);
    char again[TPickEntSet::kBlockNameSize] = "*U";
    EXPECT_EQ(empty.MakeAnonymous(TADSGePoint3d(), again, 0), RTERROR);
    TPickEntSet busy(2);
    ASSERT_EQ(acdbGetAdsName(name, solids[2]), Acad::eOk);
    busy += TEntitySet(name);
    // Holding the entity open, even for read, keeps it from being opened for write, so the move is
    // refused.
    AcDbEntity* open = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(open, solids[2], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(busy.MakeAnonymous(TADSGePoint3d(), again, 0), RTERROR);
    open->close();
    // Two refusals have left the name as it was given.
    EXPECT_STREQ(again, "*U");
    EXPECT_EQ(BlockEntities(ACDB_MODEL_SPACE), (std::vector<AcDbObjectId>{solids[1], solids[2]}));
}

TEST(RBList, OwnsTheChainItIsGivenOrBuilds) {
    TRBList built(RTDXF0, "LINE,CIRCLE,3DSOLID", 8, "lay_collision_data", 0);
    ASSERT_FALSE(built.IsEmpty());
    // The list converts to a plain pointer but still owns the chain, so this pointer must not be
    // released.
    const resbuf* rb = built;
    EXPECT_EQ(rb->restype, 0);
    EXPECT_STREQ(rb->resval.rstring, "LINE,CIRCLE,3DSOLID");
    EXPECT_EQ(rb->rbnext->restype, 8);
    // The closing 0 ends the arguments and makes no node of its own.
    EXPECT_EQ(rb->rbnext->rbnext, nullptr);

    TRBList none(acutBuildList(0));
    EXPECT_TRUE(none.IsEmpty());
    // One unknown type code makes the whole list empty, including the valid pair before it.
    TRBList refused(RTDXF0, "LINE", 12345, 0);
    EXPECT_TRUE(refused.IsEmpty());

    TRBList taken(acutBuildList(RTSTR, "a", 0));
    taken.Attach(acutBuildList(RTSTR, "b", 0)); // "a" is released
    EXPECT_STREQ(taken.Get()->resval.rstring, "b");
    // Detach hands the chain to the caller, who has to release it, as the emptied list no longer
    // will.
    resbuf* mine = taken.Detach();
    EXPECT_TRUE(taken.IsEmpty());
    acutRelRb(mine);
}
