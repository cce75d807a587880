/*
 * Tests the two calls that put output into the working drawing: InitLayer, which finds or adds a
 * layer, and KivExport::AddToCurrentSpace, which appends an entity. Ownership is the main point:
 * the drawing keeps an entity that was added, one that could not be added is deleted by the call,
 * and one that already has a database is left alone. ProbeLine makes the deletion visible through
 * a flag.
 */
#include <gtest/gtest.h>

#include "kiv_core/kivexport.h"
#include "kiv_core/kivsymbols.h"
#include "testdrawing.h"

namespace {

// A line that tells when it is deleted.
class ProbeLine : public AcDbLine {
public:
    explicit ProbeLine(bool* deleted) : m_deleted(deleted) {}
    ~ProbeLine() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

// Returns 0 when the layer does not open, a value that none of the expected colours here has.
Adesk::UInt16 LayerColour(AcDbObjectId id) {
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk) return 0;
    const Adesk::UInt16 colour = layer->colorIndex();
    layer->close();
    return colour;
}

} // namespace

TEST(InitLayer, AddsTheLayerOnceToTheWorkingDrawing) {
    TestDocument doc;
    const AcDbObjectId id = InitLayer("lay_collision_data", 1);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), doc.Db());
    EXPECT_EQ(LayerColour(id), 1);
    EXPECT_EQ(InitLayer("LAY_COLLISION_DATA", 3), id); // found, colour kept
    EXPECT_EQ(LayerColour(id), 1);
    EXPECT_EQ(InitLayer("0", 5), doc.Db()->layerZero());
    // A new layer asked for with colour 0 gets 7 instead.
    EXPECT_EQ(LayerColour(InitLayer("white", 0)), 7);
    EXPECT_TRUE(InitLayer("", 1).isNull());
    EXPECT_TRUE(InitLayer(nullptr, 1).isNull());
}

TEST(InitLayer, NeedsAWorkingDrawing) {
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_TRUE(InitLayer("lay_collision_data", 1).isNull());
}

TEST(AddToCurrentSpace, AppendsToModelSpaceAndClosesTheEntity) {
    TestDocument doc;
    bool deleted = false;
    // The second argument decides about closing: 1 closes the entity after it is added, 0 leaves
    // it open for the caller.
    const AcDbObjectId id = KivExport::AddToCurrentSpace(new ProbeLine(&deleted), 1, 0);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), doc.Db());
    AcDbEntity* entity = nullptr;
    // Opening for write succeeds only if nobody still has the entity open, which proves the close.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk); // it was closed
    EXPECT_EQ(entity->blockId(), doc.Db()->currentSpaceId());
    entity->close();

    auto* open = new AcDbLine;
    const AcDbObjectId openId = KivExport::AddToCurrentSpace(open, 0, 0);
    ASSERT_FALSE(openId.isNull());
    EXPECT_TRUE(open->isWriteEnabled()); // close 0: the caller closes it
    open->close();
    EXPECT_FALSE(deleted);
}

TEST(AddToCurrentSpace, DeletesWhatItCannotAdd) {
    bool deleted = false;
    EXPECT_TRUE(KivExport::AddToCurrentSpace(new ProbeLine(&deleted), 1, 0).isNull()); // no working drawing
    EXPECT_TRUE(deleted);

    TestDocument doc;
    AcDbBlockTableRecord* space = nullptr;
    // The open reader blocks the write access that appending needs, so this is a failure with a
    // working drawing present.
    ASSERT_EQ(acdbOpenObject(space, doc.Db()->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    deleted = false;
    EXPECT_TRUE(KivExport::AddToCurrentSpace(new ProbeLine(&deleted), 1, 0).isNull()); // space is busy
    EXPECT_TRUE(deleted);
    space->close();
    EXPECT_TRUE(KivExport::AddToCurrentSpace(nullptr, 1, 0).isNull());
}

TEST(AddToCurrentSpace, LeavesAnEntityOfADatabaseAlone) {
    TestDocument doc;
    const AcDbObjectId id = AddTestEntity(doc.Db(), new AcDbLine);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(KivExport::AddToCurrentSpace(entity, 1, 0).isNull());
    // The refusal must not delete this entity, because its database still refers to it. Reading
    // the id through the old pointer checks that.
    EXPECT_EQ(entity->objectId(), id); // still alive and in its database
    entity->close();
}
