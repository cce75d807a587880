// Handles, the APPID table, symbol-table iteration and block references.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "db/dbfiling.h"
#include "db/dbtesting.h"
#include "dbfixture.h"
#include "ed/adscodes.h"
#include "testpoints.h"

namespace {

// Opens with erased objects allowed, so an erased object's handle can still be read, which the
// lookup after eraseObject relies on. An id that can't be opened gives the null handle. The object
// is closed again before returning, so a later open for write isn't blocked by this read.
AcDbHandle handleOf(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    AcDbHandle handle;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return handle;
    object->getAcDbHandle(handle);
    object->close();
    return handle;
}

TEST(Handle, TextRoundTripAndBadText) {
    // Text is read as hexadecimal in either case and written back in capitals without a prefix, so
    // "1a2B" and "1A2B" are the same handle. The null handle prints as a single "0", not as empty
    // text.
    EXPECT_EQ(AcDbHandle("1a2B").value(), 0x1A2Bu);
    EXPECT_EQ(AcDbHandle(0x1A2Bu).text(), "1A2B");
    EXPECT_EQ(AcDbHandle().text(), "0");
    // Sixteen hexadecimal digits for a full 64-bit value, plus the terminating zero.
    char buffer[17];
    AcDbHandle(0xFFFFFFFFFFFFFFFFu).getIntoAsciiBuffer(buffer);
    EXPECT_STREQ(buffer, "FFFFFFFFFFFFFFFF");
    // Each of these must give the null handle, not a partly read one: empty text, a digit outside
    // hexadecimal, a leading space, a 0x prefix, and more digits than 64 bits hold.
    for (const char* bad : {"", "12G", " 1", "0x10", "11111111111111111"})
        EXPECT_TRUE(AcDbHandle(bad).isNull()) << bad;
}

TEST(Handle, DatabaseGivesEachObjectItsOwnAndFindsItAgain) {
    AcDbDatabase db;
    // The objects a new database makes for itself take handles below 0x100, where the seed stands
    // at first. That is why the first two lines appended here get exactly 0x100 and 0x101.
    EXPECT_LT(handleOf(db.blockTableId()).value(), 0x100u);
    EXPECT_FALSE(handleOf(db.layerZero()).isNull());
    EXPECT_EQ(db.handseed().value(), 0x100u);
    const AcDbObjectId a = appendTo(db, new AcDbLine);
    const AcDbObjectId b = appendTo(db, new AcDbLine);
    EXPECT_EQ(handleOf(a).value(), 0x100u);
    EXPECT_EQ(handleOf(b).value(), 0x101u);
    AcDbObjectId found;
    ASSERT_EQ(db.getAcDbObjectId(found, false, handleOf(b)), Acad::eOk);
    EXPECT_EQ(found, b);
    // Erasing doesn't take the handle out of the lookup: 0x101 still leads to the same id although
    // the getAcDbObjectId call makes no mention of erased objects.
    EXPECT_EQ(eraseObject(b), Acad::eOk);
    ASSERT_EQ(db.getAcDbObjectId(found, false, handleOf(b)), Acad::eOk);
    EXPECT_EQ(found, b);
    // A handle that was never given out and the null handle fail with the same status, so a caller
    // can't tell the two apart by it.
    EXPECT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(0x999u)), Acad::eUnknownHandle);
    EXPECT_EQ(db.getAcDbObjectId(found, false, AcDbHandle()), Acad::eUnknownHandle);
}

TEST(Handle, PresetHandleIsKeptAndTheSeedMovesAboveIt) {
    AcDbDatabase db;
    auto* preset = new AcDbLine;
    // The handle has to be preset while the line is still outside any database. Appending then
    // keeps 0x5000 and lifts the seed to 0x5001, so the next ordinary line can't collide with it.
    ASSERT_EQ(acdbHostPresetHandle(preset, AcDbHandle(0x5000u)), Acad::eOk);
    const AcDbObjectId id = appendTo(db, preset);
    EXPECT_EQ(handleOf(id).value(), 0x5000u);
    EXPECT_EQ(db.handseed().value(), 0x5001u);
    EXPECT_EQ(handleOf(appendTo(db, new AcDbLine)).value(), 0x5001u);

    auto* twin = new AcDbLine;
    acdbHostPresetHandle(twin, AcDbHandle(0x5000u));
    EXPECT_TRUE(appendTo(db, twin).isNull()); // refused: still the caller's
    EXPECT_EQ(twin->database(), nullptr);
    delete twin;
    // The line now belongs to the database under 0x5000, so its handle can no longer be changed
    // this way.
    EXPECT_EQ(acdbHostPresetHandle(preset, AcDbHandle(0x7000u)), Acad::eAlreadyInDb);
    AcDbLine free;
    EXPECT_EQ(acdbHostPresetHandle(&free, AcDbHandle()), Acad::eInvalidInput);
}

// A drawing file keeps handles up to 7FFFFFFFFFFFFFFF: the database gives none above, so that
// every drawing saved loads again; past the last one an object is refused and stays the caller's.
TEST(Handle, TheSeedGivesNoHandleADrawingCannotKeep) {
    const struct {
        std::uint64_t preset;
        std::vector<std::uint64_t> given; // 0: refused
    } cases[] = {
        {0x7FFFFFFFFFFFFFFDu, {0x7FFFFFFFFFFFFFFEu, 0x7FFFFFFFFFFFFFFFu, 0}},
        {0x7FFFFFFFFFFFFFFFu, {0, 0}},
        {0x8000000000000000u, {0}}, // a preset beyond is the reader's affair; the seed still stops
    };
    for (const auto& c : cases) {
        AcDbDatabase db;
        auto* preset = new AcDbLine;
        acdbHostPresetHandle(preset, AcDbHandle(c.preset));
        ASSERT_FALSE(appendTo(db, preset).isNull()) << c.preset;
        for (const std::uint64_t expected : c.given) {
            auto* line = new AcDbLine;
            AcDbObjectId id;
            // Added directly to the database because the exact status matters here. On success the
            // line comes back open and has to be closed before handleOf reads it; on refusal it
            // has no database and the test deletes it.
            const Acad::ErrorStatus es = db.addAcDbObject(id, line);
            if (expected == 0) {
                EXPECT_EQ(es, Acad::eOutOfMemory) << c.preset;
                EXPECT_EQ(line->database(), nullptr);
                delete line;
                continue;
            }
            ASSERT_EQ(es, Acad::eOk) << c.preset;
            line->close();
            EXPECT_EQ(handleOf(id).value(), expected) << c.preset;
        }
    }
}

TEST(RegApp, RegistersOnceInTheWorkingDatabase) {
    AcDbDatabase db;
    // acdbRegApp takes no database argument and registers in the working one, so that must be set
    // first.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    EXPECT_FALSE(acdbIsRegApp(&db, "_KIV"));
    EXPECT_EQ(acdbRegApp("_KIV"), RTNORM);
    // The name differs only in case from the one already there. The call still reports RTNORM but
    // adds no record, which the count of 1 below confirms.
    EXPECT_EQ(acdbRegApp("_kiv"), RTNORM);
    EXPECT_TRUE(acdbIsRegApp(&db, "_KIV"));
    EXPECT_EQ(acdbRegApp(""), RTERROR);
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(db.getRegAppTable(table), Acad::eOk);
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    int count = 0;
    for (; !it->done(); it->step())
        ++count;
    delete it;
    table->close();
    EXPECT_EQ(count, 1);
    // The database is a local variable, so the host services must let go of it before it is
    // destroyed. With no working database, registration fails with RTERROR.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(acdbRegApp("OTHER"), RTERROR);
}

TEST(SymbolTableIterator, WalksRecordsInOrderAndSkipsErasedOnes) {
    AcDbDatabase db;
    addLayer(db, "A");
    const AcDbObjectId b = addLayer(db, "B");
    addLayer(db, "C");
    eraseObject(b);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table), Acad::eOk);
    std::vector<std::string> names;
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    // Layer "0" is present without being added and is walked first. Erasing B leaves a gap that
    // the iterator steps over, so the names come out as 0, A, C.
    for (; !it->done(); it->step()) {
        AcDbSymbolTableRecord* record = nullptr;
        ASSERT_EQ(it->getRecord(record), Acad::eOk);
        const char* name = nullptr;
        record->getName(name);
        // Stored as a std::string, so the name is copied while the record is still open.
        names.push_back(name);
        record->close();
    }
    AcDbObjectId id;
    // The iterator now stands past the last record, where asking for an id gives an error status
    // instead of a stale id.
    EXPECT_EQ(it->getRecordId(id), Acad::eInvalidIndex);
    delete it;
    table->close();
    EXPECT_EQ(names, (std::vector<std::string>{"0", "A", "C"}));
}

TEST(BlockReference, TransformScalesTurnsAndPlacesWithoutTheBlockOrigin) {
    AcDbDatabase db;
    const AcDbObjectId block = AddTestBlock(&db, "B", AcGePoint3d(1, 0, 0));
    AcDbBlockReference ref(AcGePoint3d(10, 20, 30), block);
    ASSERT_EQ(ref.setScaleFactors(AcGeScale3d(2, 3, 4)), Acad::eOk);
    ASSERT_EQ(ref.setRotation(M_PI / 2), Acad::eOk);
    // Scaling comes first, then the turn, then the move to the position. For (0, 1, 1), scaling
    // gives (0, 3, 4), the quarter turn gives (-3, 0, 4) and the move gives (7, 20, 34). The
    // block's origin (1, 0, 0) plays no part in this matrix, so callers have to subtract it
    // themselves.
    const AcGeMatrix3d m = ref.blockTransform();
    ExpectPoint(m * AcGePoint3d(0, 0, 0), AcGePoint3d(10, 20, 30));
    ExpectPoint(m * AcGePoint3d(1, 0, 0), AcGePoint3d(10, 22, 30));
    ExpectPoint(m * AcGePoint3d(0, 1, 1), AcGePoint3d(7, 20, 34));
    // The block's coordinates reach the world with the -origin move applied first.
    const AcGeMatrix3d placed = m * AcGeMatrix3d::translation(-AcGeVector3d(1, 0, 0));
    ExpectPoint(placed * AcGePoint3d(1, 0, 0), AcGePoint3d(10, 20, 30));
    ExpectPoint(placed * AcGePoint3d(1, 1, 1), AcGePoint3d(7, 20, 34));
}

TEST(BlockReference, RefusesBadValues) {
    AcDbBlockReference ref;
    EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
    EXPECT_EQ(ref.setScaleFactors(AcGeScale3d(1, 1, INFINITY)), Acad::eInvalidInput);
    EXPECT_EQ(ref.setRotation(NAN), Acad::eInvalidInput);
    EXPECT_EQ(ref.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    // Every refused setter must leave the reference as it was, so the scale is still the default
    // one and holds no half-stored values.
    EXPECT_EQ(ref.scaleFactors(), AcGeScale3d());
}

TEST(BlockReference, TransformByComposesWithTheBlockTransform) {
    // No block is needed: the transform comes from the reference's own position, scale, rotation
    // and normal.
    AcDbBlockReference ref(AcGePoint3d(5, 0, 0), AcDbObjectId::kNull);
    ref.setScaleFactors(AcGeScale3d(2, 1, 1));
    ref.setNormal(AcGeVector3d(0, 1, 1));
    ref.setRotation(0.3);
    const AcGeMatrix3d before = ref.blockTransform();
    // The scaling is uniform, so right angles survive and the result can still be expressed as
    // scale, rotation and normal.
    const AcGeMatrix3d xform =
        AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 4, 4)) * AcGeMatrix3d::scaling(3.0);
    ASSERT_EQ(ref.transformBy(xform), Acad::eOk);
    const AcGeMatrix3d after = ref.blockTransform();
    // Mapped points are compared, not the fields, because one transform can be written in several
    // ways: scaling X and Y by -1 equals half a turn about Z.
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(-4, 0, 7)})
        ExpectPoint(after * p, xform * (before * p));

    // Negating X makes a reflection, which no rotation alone can express. It is applied on top of
    // the earlier transform, so the expected points go through before, xform and mirror in that
    // order.
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    ASSERT_EQ(ref.transformBy(mirror), Acad::eOk);
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)})
        ExpectPoint(ref.blockTransform() * p, mirror * (xform * (before * p)));
}

TEST(BlockReference, RefusesShearAndKeepsItself) {
    AcDbBlockReference ref;
    ref.setRotation(M_PI / 4);
    // Doubling world X turns the reference's axes, at 45 degrees along (1, 1) and (-1, 1), into
    // (2, 1) and (-2, 1). Their dot product is -3, so they are no longer perpendicular, and no
    // scale and rotation can describe that. The reference must be left unchanged.
    AcGeMatrix3d squash;
    squash.entry[0][0] = 2.0;
    EXPECT_EQ(ref.transformBy(squash), Acad::eCannotScaleNonUniformly);
    EXPECT_DOUBLE_EQ(ref.rotation(), M_PI / 4);
}

TEST(BlockReference, ExtentsAreThoseOfTheBlockEntitiesPlaced) {
    AcDbDatabase db;
    const AcDbObjectId block = AddTestBlock(&db, "B", AcGePoint3d(0, 0, 0));
    appendTo(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0)), "B");
    AcDbBlockReference ref(AcGePoint3d(100, 0, 0), block);
    ref.setScaleFactors(AcGeScale3d(10, 10, 10));
    AcDbExtents box;
    // The line's end (1, 2, 0) is scaled to (10, 20, 0) and moved by 100 along X, giving the upper
    // corner (110, 20, 0).
    ASSERT_EQ(ref.getGeomExtents(box), Acad::eOk);
    ExpectPoint(box.minPoint(), AcGePoint3d(100, 0, 0));
    ExpectPoint(box.maxPoint(), AcGePoint3d(110, 20, 0));

    // A block that holds a reference to itself ends the descent instead of looping.
    auto* self = new AcDbBlockReference(AcGePoint3d(0, 0, 0), block);
    appendTo(db, self, "B");
    EXPECT_EQ(ref.getGeomExtents(box), Acad::eOk);
}

TEST(BlockReference, ExtentsMoveTheBlockOriginToThePosition) {
    AcDbDatabase db;
    const AcDbObjectId block = AddTestBlock(&db, "B", AcGePoint3d(1, 2, 0));
    appendTo(db, new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(2, 4, 0)), "B");
    AcDbBlockReference ref(AcGePoint3d(100, 0, 0), block);
    ref.setScaleFactors(AcGeScale3d(10, 10, 10));
    AcDbExtents box;
    // Subtracting the origin (1, 2, 0) turns the line into one from (0, 0, 0) to (1, 2, 0), so the
    // box matches that of a block with its origin at zero. Without that step it would start at
    // (110, 20, 0).
    ASSERT_EQ(ref.getGeomExtents(box), Acad::eOk);
    ExpectPoint(box.minPoint(), AcGePoint3d(100, 0, 0));
    ExpectPoint(box.maxPoint(), AcGePoint3d(110, 20, 0));
}

// Sets the path before the database and stops at the first failure, whose status is returned. The
// block is closed on every way out once it has been opened.
Acad::ErrorStatus setXref(AcDbObjectId blockId, const char* path, AcDbDatabase* xref) {
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = block->setPathName(path);
    if (es == Acad::eOk) es = block->setXrefDatabase(xref);
    block->close();
    return es;
}

TEST(BlockReference, AnXrefBlockShowsTheModelSpaceOfItsDatabase) {
    AcDbDatabase host;
    const AcDbObjectId plain = AddTestBlock(&host, "P", AcGePoint3d(0, 0, 0));
    const AcDbObjectId xref = AddTestBlock(&host, "X", AcGePoint3d(1, 0, 0));
    auto xrefDb = std::make_unique<AcDbDatabase>();
    const AcDbObjectId line = appendTo(*xrefDb, new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)));
    // An empty path doesn't make an external reference, so a database can't be attached and the
    // plain block stays empty.
    EXPECT_EQ(setXref(plain, "", xrefDb.get()), Acad::eNotApplicable);
    ASSERT_EQ(setXref(xref, "sub/x.kdwg.json", xrefDb.get()), Acad::eOk);

    AcDbBlockTableRecord* block = nullptr;
    // Opened for write so that the append below is refused because the block is an external
    // reference, not because of the open mode.
    ASSERT_EQ(acdbOpenObject(block, xref, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(block->isFromExternalReference());
    EXPECT_STREQ(block->pathName(), "sub/x.kdwg.json");
    EXPECT_EQ(block->xrefDatabase(), xrefDb.get());
    auto* refused = new AcDbLine;
    EXPECT_EQ(block->appendAcDbEntity(refused), Acad::eNotApplicable);
    delete refused;
    block->close();
    // The id belongs to the referenced database, not to the host: the block shows the other
    // drawing's model space without copying it.
    EXPECT_EQ(BlockEntityIds(xref), std::vector<AcDbObjectId>{line});
    EXPECT_TRUE(BlockEntityIds(plain).empty());

    AcDbBlockReference ref(AcGePoint3d(10, 0, 0), xref);
    AcDbExtents box;
    // The referenced line runs from X = 1 to X = 2. Taking off the block origin 1 and adding the
    // position 10 gives 10 to 11.
    ASSERT_EQ(ref.getGeomExtents(box), Acad::eOk);
    ExpectPoint(box.minPoint(), AcGePoint3d(10, 0, 0));
    ExpectPoint(box.maxPoint(), AcGePoint3d(11, 0, 0));

    xrefDb.reset(); // the referenced drawing is gone: the block holds nothing
    EXPECT_TRUE(BlockEntityIds(xref).empty());
    ASSERT_EQ(acdbOpenObject(block, xref, AcDb::kForRead), Acad::eOk);
    // The block must notice that its database was destroyed and return null, not a dangling
    // pointer. It still counts as an external reference.
    EXPECT_EQ(block->xrefDatabase(), nullptr);
    EXPECT_TRUE(block->isFromExternalReference());
    block->close();
}

TEST(Database, TheOpenCountFollowsOpensAndCloses) {
    AcDbDatabase db;
    // The counter takes no database, so the test compares with its value at the start instead of
    // expecting zero.
    const long before = acdbTestOnlyOpenObjectCount();
    const AcDbObjectId id = appendTo(db, new AcDbLine);
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), before);
    AcDbObject* a = nullptr;
    AcDbObject* b = nullptr;
    ASSERT_EQ(acdbOpenObject(a, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(b, id, AcDb::kForRead), Acad::eOk);
    // Open objects are counted, not opens: two readers of one line add 1, and the count falls only
    // when the last of them closes.
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), before + 1);
    a->close();
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), before + 1);
    b->close();
    EXPECT_EQ(acdbTestOnlyOpenObjectCount(), before);
}

} // namespace
