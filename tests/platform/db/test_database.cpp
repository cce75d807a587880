/*
 * Runs the drawing database through its public calls and checks the status codes and the state
 * left after success and refusal. Each test builds its own database, fills it through the fixture
 * helpers, and then reaches the contents by id: open the object, use it, close it. The close
 * matters because an object left open blocks later writers, so a forgotten close would show up as
 * a failure in a later step. Entities are created with new and pass to the database when an append
 * succeeds; after a refusal they still belong to the caller. The working database is state shared
 * by the whole process, so the test that sets it must also leave it null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbfixture.h"

namespace {

// An entity that counts its destructions, to see who deletes it.
class CountedEntity : public AcDbFace {
public:
    // Keeps a reference to the counter, not a copy, so the counter must outlive each entity,
    // including those the database deletes in its own destructor.
    explicit CountedEntity(int& deaths) : m_deaths(deaths) {}
    ~CountedEntity() override { ++m_deaths; }

private:
    int& m_deaths;
};

} // namespace

TEST(DbDatabase, NewDatabaseHoldsBothSpacesAndLayerZeroAllClosed) {
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    // ASSERT is used where a failed open would leave a null pointer for the next lines to follow;
    // EXPECT is used where the test can go on.
    ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk); // closed, so a writer may open it
    AcDbObjectId model, paper;
    EXPECT_EQ(blocks->getAt("*MODEL_SPACE", model), Acad::eOk);
    EXPECT_EQ(blocks->getAt(ACDB_PAPER_SPACE, paper), Acad::eOk);
    // A new database starts with model space as its current space, and the tests below that append
    // without naming a block rely on this.
    EXPECT_EQ(model, db.currentSpaceId());
    EXPECT_NE(model, paper);
    EXPECT_EQ(blocks->close(), Acad::eOk);

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId zero;
    EXPECT_EQ(layers->getAt("0", zero), Acad::eOk);
    EXPECT_EQ(zero, db.layerZero());
    layers->close();

    // The database's own records stay: no erase, no rename.
    EXPECT_EQ(eraseObject(zero), Acad::eNotApplicable);
    EXPECT_EQ(eraseObject(model), Acad::eNotApplicable);
    AcDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, zero, AcDb::kForWrite), Acad::eOk);
    // The record is open for write here, so the refusal comes from the record being layer "0" and
    // not from the open mode.
    EXPECT_EQ(record->setName("Other"), Acad::eNotApplicable);
    record->close();
    EXPECT_EQ(RecordName(zero), "0");
}

// Follows one object through its open states: two readers, one reader, a writer, a reader again,
// closed. The order matters, since each expected status depends on who still has the object open
// at that point.
TEST(DbDatabase, ReadersShareAnObjectAndAWriterHasItAlone) {
    AcDbDatabase db;
    const AcDbObjectId id = appendTo(db, new AcDbLine);
    AcDbObject *r1 = nullptr, *r2 = nullptr, *w = nullptr;
    ASSERT_EQ(acdbOpenObject(r1, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eOk);
    // A refused open also has to leave the pointer null, so that a caller who checks only the
    // pointer does not use an object it never got.
    EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eWasOpenForRead);
    EXPECT_EQ(w, nullptr);
    EXPECT_TRUE(r1->isReadEnabled());
    EXPECT_FALSE(r1->isWriteEnabled());
    // Upgrading needs a sole reader. With r1 and r2 both open it is refused, and r1 stays open for
    // read, as the setter checks below depend on.
    EXPECT_EQ(r1->upgradeOpen(), Acad::eHadMultipleReaders);

    // Setters refuse while the object is open for read only.
    auto* line = AcDbLine::cast(r1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->setColorIndex(1), Acad::eNotOpenForWrite);
    EXPECT_EQ(line->setStartPoint(AcGePoint3d(1, 2, 3)), Acad::eNotOpenForWrite);
    // 256 is the colour index a new entity starts with; reading it back shows that the refused
    // setter changed nothing.
    EXPECT_EQ(line->colorIndex(), 256);
    r2->close();

    // Closing r2 left r1 as the only reader, so the same call that failed above now succeeds. The
    // line pointer refers to the same object and gains write access with it.
    ASSERT_EQ(r1->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(r1->isWriteEnabled());
    EXPECT_EQ(r1->upgradeOpen(), Acad::eWasOpenForWrite);
    // A writer shuts out readers as well as other writers, even though both requests come from the
    // same code.
    EXPECT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eWasOpenForWrite);
    EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eWasOpenForWrite);
    EXPECT_EQ(line->setColorIndex(1), Acad::eOk);
    ASSERT_EQ(r1->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(r1->isWriteEnabled());
    r1->close();

    ASSERT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eOk);
    w->close();
    // The pointer is still good after the first close, because the database owns the object and
    // close() gives up access only.
    EXPECT_EQ(w->close(), Acad::eOk); // closing what is not open does nothing

    // An object in no database is always writable and closes without effect.
    AcDbLine loose;
    EXPECT_TRUE(loose.isWriteEnabled());
    EXPECT_EQ(loose.close(), Acad::eOk);
    EXPECT_EQ(loose.setColorIndex(3), Acad::eOk);
    EXPECT_EQ(loose.erase(), Acad::eNotInDatabase);
}

// Erasing marks the object and keeps it in the database, so its id stays usable: it can be opened
// on request and brought back.
TEST(DbDatabase, ErasedObjectsDoNotOpenUnlessAskedFor) {
    AcDbDatabase db;
    const AcDbObjectId id = appendTo(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->erase(), Acad::eNotOpenForWrite);
    object->close();

    ASSERT_EQ(eraseObject(id), Acad::eOk);
    EXPECT_EQ(eraseObject(id), Acad::eWasErased);
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(entity, nullptr);
    // The last argument asks for erased objects too. Without it the same call has just returned
    // eWasErased and a null pointer.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(entity->isErased());
    entity->close();

    // Passing false takes the erasure back. The two directions mirror each other: erasing twice
    // gives eWasErased, restoring twice gives eWasNotErased.
    ASSERT_EQ(eraseObject(id, false), Acad::eOk);
    EXPECT_EQ(eraseObject(id, false), Acad::eWasNotErased);
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    entity->close();
}

TEST(DbDatabase, TypedOpenChecksTheClassAndClosesAMismatch) {
    AcDbDatabase db;
    const AcDbObjectId id = appendTo(db, new AcDbLine);
    AcDbArc* arc = nullptr;
    EXPECT_EQ(acdbOpenObject(arc, id, AcDb::kForWrite), Acad::eNotThatKindOfClass);
    EXPECT_EQ(arc, nullptr);
    AcDbCurve* curve = nullptr;
    // The request is for a base class, so a line opens as a curve, while isA() still reports the
    // object's real class.
    ASSERT_EQ(acdbOpenObject(curve, id, AcDb::kForWrite), Acad::eOk); // the mismatch left it closed
    EXPECT_STREQ(curve->isA()->dxfName(), "LINE");
    curve->close();

    AcDbEntity* entity = nullptr;
    // A layer record is a database object but not an entity, so the id is valid and the class
    // check alone refuses it.
    EXPECT_EQ(acdbOpenAcDbEntity(entity, db.layerZero(), AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(entity, nullptr);
}

TEST(DbDatabase, LayersByNameWithoutRegardToCase) {
    AcDbDatabase db;
    const AcDbObjectId pipes = addLayer(db, "Pipes", 3);
    ASSERT_TRUE(pipes.isValid());
    EXPECT_TRUE(addLayer(db, "PIPES").isNull()); // duplicate
    EXPECT_TRUE(addLayer(db, "").isNull());

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(layers->has("pipes"));
    EXPECT_TRUE(layers->has(pipes));
    EXPECT_FALSE(layers->has("Ducts"));
    AcDbLayerTableRecord* layer = nullptr;
    // This lookup hands back the record already open, so it needs its own close besides that of
    // the table.
    ASSERT_EQ(layers->getAt("PiPeS", layer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->objectId(), pipes);
    EXPECT_EQ(layer->colorIndex(), 3);
    layer->close();
    auto* spare = new AcDbLayerTableRecord;
    spare->setName("Spare");
    EXPECT_EQ(layers->add(spare), Acad::eNotOpenForWrite); // table open for read only
    // The refused add did not take the record over, so it has to be deleted here or it would leak.
    delete spare;
    layers->close();

    auto* line = new AcDbLine;
    const AcDbObjectId id = appendTo(db, line);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_STREQ(entity->layer(), "0");
    EXPECT_EQ(entity->layerId(), db.layerZero());
    EXPECT_EQ(entity->setLayer("PIPES"), Acad::eOk);
    // The entity reports the name as the layer record spells it: set with "PIPES", read back as
    // "Pipes".
    EXPECT_STREQ(entity->layer(), "Pipes");
    EXPECT_EQ(entity->layerId(), pipes);
    EXPECT_EQ(entity->setLayer("Ducts"), Acad::eKeyNotFound);
    // A name that is not found leaves the entity on the layer it had; it does not fall back to
    // layer "0".
    EXPECT_EQ(entity->layerId(), pipes);
    entity->close();

    // The line is still on this layer, and that does not stop the layer from being erased.
    ASSERT_EQ(eraseObject(pipes), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->setLayer("Pipes"), Acad::eKeyNotFound); // erased layers count as none
    entity->close();
}

TEST(DbDatabase, EntityOutsideADatabaseTakesItsLayerFromTheWorkingDatabase) {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // This is a precondition as much as a check: a working database left set by an earlier test
    // would make the eNoDatabase case below fail.
    ASSERT_EQ(services->workingDatabase(), nullptr);
    AcDbLine line;
    EXPECT_EQ(line.setLayer("0"), Acad::eNoDatabase);

    auto working = std::make_unique<AcDbDatabase>();
    const AcDbObjectId marks = addLayer(*working, "Marks");
    services->setWorkingDatabase(working.get());
    EXPECT_EQ(services->workingDatabase(), working.get());
    EXPECT_EQ(line.setLayer("Other"), Acad::eKeyNotFound);

    auto* kept = new AcDbLine;
    // The entity is in no database yet, so the name is looked up in the working database, again
    // without regard to case, and the record's spelling comes back.
    ASSERT_EQ(kept->setLayer("marks"), Acad::eOk);
    EXPECT_STREQ(kept->layer(), "Marks");
    // Here the entity joins the same database its layer came from, so it keeps that layer, as the
    // check on keptId below confirms.
    const AcDbObjectId keptId = appendTo(*working, kept);

    // Added to a database without that layer, an entity lands on layer "0".
    AcDbDatabase other;
    auto* moved = new AcDbLine;
    // The name resolves against the working database, which has "Marks". The database the entity
    // then joins has only its own layers, so an id kept from here would point into the wrong
    // drawing.
    ASSERT_EQ(moved->setLayer("Marks"), Acad::eOk);
    const AcDbObjectId movedId = appendTo(other, moved);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, movedId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layerId(), other.layerZero());
    entity->close();
    ASSERT_EQ(acdbOpenAcDbEntity(entity, keptId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layerId(), marks);
    entity->close();

    // Destroying the working database leaves no dangling working database.
    working.reset();
    EXPECT_EQ(services->workingDatabase(), nullptr);
}

// Four names are offered and three blocks result: "Door" goes in as it is, the two "*U" become
// "*U1" and "*U2", and "DOOR" is refused because it matches "Door" without regard to case.
TEST(DbDatabase, NamedAndAnonymousBlocks) {
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    for (const char* name : {"Door", "*U", "*U", "DOOR"}) {
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        AcDbObjectId id;
        // A successful add leaves the record open, so it must be closed before it can be opened
        // again by id; a refused record is still the caller's to delete.
        if (blocks->add(id, block) == Acad::eOk) {
            block->close();
            ids.push_back(id);
        } else {
            delete block;
        }
    }
    blocks->close();
    ASSERT_EQ(ids.size(), 3u); // the second "Door" is refused
    EXPECT_EQ(RecordName(ids[0]), "Door");
    EXPECT_EQ(RecordName(ids[1]), "*U1");
    EXPECT_EQ(RecordName(ids[2]), "*U2");

    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, ids[1], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(block->isAnonymous());
    block->close();
    ASSERT_EQ(acdbOpenObject(block, db.currentSpaceId(), AcDb::kForRead), Acad::eOk);
    // Model space also has a name that begins with a star, so the star alone does not make a block
    // anonymous.
    EXPECT_FALSE(block->isAnonymous());
    EXPECT_TRUE(block->isLayout());
    // An entity on the stack would be deleted twice if a block took it over; it works here only
    // because the append must fail.
    AcDbLine refused;
    EXPECT_EQ(block->appendAcDbEntity(&refused), Acad::eNotOpenForWrite);
    block->close();

    // A block's entities belong to it.
    const AcDbObjectId inDoor = appendTo(db, new AcDbLine, "door");
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, inDoor, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->blockId(), ids[0]);
    EXPECT_EQ(entity->database(), &db);
    entity->close();
}

// Covers both ways to walk a block, the fixture helper and the iterator itself. In the helper, the
// first flag chooses forward or backward and the second chooses whether erased entities are
// skipped.
TEST(DbDatabase, IteratorGivesEntitiesInAppendOrder) {
    AcDbDatabase db;
    const std::vector<AcDbObjectId> ids = {
        appendTo(db, new AcDbLine),
        appendTo(db, new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0)),
        appendTo(db, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)),
        appendTo(db, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0))),
        appendTo(db, new AcDbLine),
    };
    EXPECT_EQ(BlockEntityIds(db.currentSpaceId(), true, true), ids);

    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.currentSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::vector<std::string> names;
    for (it->start(); !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(it->getEntity(entity), Acad::eOk);
        names.push_back(entity->isA()->dxfName());
        entity->close();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LINE", "ARC", "CIRCLE", "3DFACE", "LINE"}));
    AcDbObjectId none;
    // The loop above ran to the end, so the iterator has no current entity and must say so instead
    // of giving the last id again.
    EXPECT_EQ(it->getEntityId(none), Acad::eInvalidIndex);
    delete it;
    space->close();

    // With positions 0 and 2 erased, a walk that skips them gives 1, 3, 4 forward and 4, 3, 1
    // backward, while a walk that includes them still gives all five in their first order.
    ASSERT_EQ(eraseObject(ids[0]), Acad::eOk);
    ASSERT_EQ(eraseObject(ids[2]), Acad::eOk);
    EXPECT_EQ(BlockEntityIds(db.currentSpaceId(), true, true), (std::vector<AcDbObjectId>{ids[1], ids[3], ids[4]}));
    EXPECT_EQ(BlockEntityIds(db.currentSpaceId(), true, false), ids);
    EXPECT_EQ(BlockEntityIds(db.currentSpaceId(), false, true), (std::vector<AcDbObjectId>{ids[4], ids[3], ids[1]}));
    EXPECT_TRUE(BlockEntityIds(db.blockTableId(), true, true).empty()); // not a block: nothing to walk
}

// The caller owns the iterator, so it can outlive the database it walks. It must then report done,
// accept another step, and be deletable without touching the freed objects.
TEST(DbDatabase, IteratorOutlivingItsDatabaseIsDone) {
    auto db = std::make_unique<AcDbDatabase>();
    appendTo(*db, new AcDbLine);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    space->close();
    EXPECT_FALSE(it->done());
    db.reset();
    EXPECT_TRUE(it->done());
    it->step();
    delete it;
}

// Three entities go to the database, one of them into paper space and one erased later. The
// expected counts are 1 after the outside entity dies and 1 + 3 = 4 after the database does.
TEST(DbDatabase, DatabaseDeletesEveryObjectItHoldsAndNothingElse) {
    int deaths = 0;
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId kept = appendTo(*db, new CountedEntity(deaths));
    const AcDbObjectId erased = appendTo(*db, new CountedEntity(deaths));
    appendTo(*db, new CountedEntity(deaths), ACDB_PAPER_SPACE);
    ASSERT_EQ(eraseObject(erased), Acad::eOk);

    // An entity that is refused (already in a database) is not taken over twice.
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, kept, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(entity), Acad::eAlreadyInDb);
    EXPECT_EQ(space->appendAcDbEntity(nullptr), Acad::eNullObjectPointer);
    entity->close();
    space->close();

    {
        CountedEntity outside(deaths); // never added: its creator deletes it
    }
    // The count of 1 comes from the outside entity alone, which also shows that erasing deleted
    // nothing.
    EXPECT_EQ(deaths, 1);
    db.reset();
    EXPECT_EQ(deaths, 4);
    // An id kept past its database has to turn invalid, so that code still holding it can find out
    // before use.
    EXPECT_FALSE(kept.isValid());
}

// Moves entities from model space into another block, first with lists that must be refused as a
// whole and then with a good one. The list is c before a, the reverse of append order, to show
// which order the target keeps.
TEST(DbDatabase, ABlockTakesEntitiesOverFromOthers) {
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* made = new AcDbBlockTableRecord;
    made->setName("*U");
    AcDbObjectId blockId;
    ASSERT_EQ(blocks->add(blockId, made), Acad::eOk);
    made->close();
    blocks->close();
    const AcDbObjectId a = appendTo(db, new AcDbLine), b = appendTo(db, new AcDbLine),
                       c = appendTo(db, new AcDbLine);
    AcDbDatabase other;
    const AcDbObjectId foreign = appendTo(other, new AcDbLine);

    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids;
    ids.append(c);
    ids.append(a);
    EXPECT_EQ(block->assumeOwnershipOf(ids), Acad::eNotOpenForWrite);
    // This read open is the only one on the block, so it can be upgraded in place.
    ASSERT_EQ(block->upgradeOpen(), Acad::eOk);

    // A refused move moves nothing: an id of another database, a repeat, an entity open elsewhere.
    AcDbObjectIdArray bad = ids;
    bad.append(foreign);
    EXPECT_EQ(block->assumeOwnershipOf(bad), Acad::eInvalidInput);
    bad = ids;
    bad.append(c);
    EXPECT_EQ(block->assumeOwnershipOf(bad), Acad::eInvalidInput);
    AcDbEntity* busy = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(busy, a, AcDb::kForRead), Acad::eOk);
    EXPECT_NE(block->assumeOwnershipOf(ids), Acad::eOk);
    busy->close();
    // Each bad list began with the valid ids c and a, so a move that checked ids one by one while
    // moving would already have taken them out of model space.
    EXPECT_EQ(BlockEntityIds(db.currentSpaceId(), true, true), (std::vector<AcDbObjectId>{a, b, c}));

    ASSERT_EQ(block->assumeOwnershipOf(ids), Acad::eOk);
    EXPECT_EQ(block->assumeOwnershipOf(ids), Acad::eInvalidInput); // held already
    block->close();
    // The target holds the entities in the order of the list, c then a, and model space is left
    // with b alone.
    EXPECT_EQ(BlockEntityIds(blockId, true, true), (std::vector<AcDbObjectId>{c, a}));
    EXPECT_EQ(BlockEntityIds(db.currentSpaceId(), true, true), std::vector<AcDbObjectId>{b});
    AcDbEntity* moved = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(moved, a, AcDb::kForRead), Acad::eOk); // closed again
    EXPECT_EQ(moved->blockId(), blockId);
    moved->close();
}
