/*
 * Checks how object ids are issued, resolved and retired. One process-wide counter serves all
 * databases, so ids grow in order of creation and an id isn't used again after its database
 * closes. An id resolves to its object while the database lives, even when the object is erased.
 * Two checks push the counter far ahead or to its end; since it can't be lowered again, they run
 * in child processes and report through the exit code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "db/dbtesting.h"
#include "dbfixture.h"

TEST(DbObjectId, NullByDefaultAndRoundTripsThroughItsInteger) {
    const AcDbObjectId none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none, AcDbObjectId::kNull);
    EXPECT_EQ(none.asOldId(), 0);

    AcDbDatabase db;
    const AcDbObjectId a = appendTo(db, new AcDbLine);
    const AcDbObjectId b = appendTo(db, new AcDbLine);
    ASSERT_TRUE(a.isValid());
    EXPECT_GT(a.asOldId(), 0);
    EXPECT_LT(b.asOldId(), 0x7fffffff);
    EXPECT_TRUE(a < b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.database(), &db);

    AcDbObjectId copy;
    copy.setFromOldId(b.asOldId());
    EXPECT_EQ(copy, b);
    EXPECT_TRUE(copy.isValid());
    // An integer that was never issued makes an id that is neither null nor valid. Opening it
    // gives eUnknownHandle, while the null id gives eNullObjectId.
    copy.setFromOldId(b.asOldId() + 100000);
    EXPECT_FALSE(copy.isValid());
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, copy, AcDb::kForRead), Acad::eUnknownHandle);
    EXPECT_EQ(acdbOpenObject(object, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
    EXPECT_EQ(object, nullptr);
}

TEST(DbObjectId, OneCounterGrowsAcrossDatabasesAndNeverReusesAnId) {
    auto first = std::make_unique<AcDbDatabase>();
    auto second = std::make_unique<AcDbDatabase>();
    const AcDbObjectId a = appendTo(*first, new AcDbLine);
    const AcDbObjectId b = appendTo(*second, new AcDbLine);
    const AcDbObjectId c = appendTo(*first, new AcDbLine);
    // The lines went alternately into two databases, so this order holds only if both draw on the
    // same counter.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);

    ASSERT_EQ(eraseObject(a), Acad::eOk);
    // An erased object stays in its database: its id still names it.
    EXPECT_TRUE(a.isValid());
    EXPECT_TRUE(a.isErased());
    const AcDbObjectId d = appendTo(*first, new AcDbLine);
    EXPECT_LT(c, d);

    // Closing the database must make its ids resolve to nothing. The id issued next must differ
    // from b, or a kept copy of b would name a stranger's object.
    second.reset();
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(b.database(), nullptr);
    AcDbDatabase third;
    const AcDbObjectId e = appendTo(third, new AcDbLine);
    EXPECT_LT(d, e);
    EXPECT_NE(e, b);
}

namespace {

// Runs in a child process (it uses up the id range); exit code 0 when every check holds.
int useUpTheIdRange() {
    // Prints the reason to stderr and gives 1, which becomes the child's exit code.
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "failed: %s\n", what);
        return 1;
    };
    AcDbDatabase db;
    constexpr Adesk::IntPtr kLast = 0x7ffffffe; // 2^31 - 2
    acdbTestOnlyRaiseNextObjectId(kLast);
    // A request below the current value is ignored and the counter's value is returned, so the
    // next append gets exactly kLast.
    if (acdbTestOnlyRaiseNextObjectId(5) != kLast) return fail("the counter went down");
    const AcDbObjectId last = appendTo(db, new AcDbLine);
    if (last.asOldId() != kLast) return fail("the last id is 2^31 - 2");

    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db.currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return fail("open model space");
    auto* line = new AcDbLine;
    AcDbObjectId id;
    // Appended directly, not through appendTo, to see the status. A refusal must leave the id null
    // and the line without a database, so that deleting it here is correct.
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, line);
    space->close();
    const bool refused = es == Acad::eOutOfMemory && id.isNull() && line->database() == nullptr;
    delete line; // still the caller's
    if (!refused) return fail("allocation at 2^31 - 1 is refused");

    // A database made now cannot hold its tables; using it does no harm.
    AcDbDatabase late;
    AcDbBlockTable* blocks = nullptr;
    if (late.getBlockTable(blocks) == Acad::eOk || blocks != nullptr)
        return fail("late database has no tables");
    auto* orphan = new AcDbLine;
    const bool taken = appendTo(late, orphan).isValid();
    if (!taken) delete orphan;
    if (taken) return fail("late database takes no entity");
    return 0;
}

} // namespace

TEST(DbObjectIdDeathTest, AllocationFailsAtTheEndOfTheRange) {
    // The child calls std::exit itself, so the used-up counter ends with it and later tests in the
    // parent can still make objects.
    EXPECT_EXIT(std::exit(useUpTheIdRange()), testing::ExitedWithCode(0), "");
}

namespace {

// Runs in a child process (it moves the counter far ahead); exit code 0 when every check holds.
int idsFarAheadAreFoundAsOnesNearBy() {
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "failed: %s\n", what);
        return 1;
    };
    auto db = std::make_unique<AcDbDatabase>();
    const AcDbObjectId near = appendTo(*db, new AcDbLine);
    // Leaves a gap of about a million ids inside one database, so lookup can't depend on ids lying
    // close together.
    acdbTestOnlyRaiseNextObjectId(near.asOldId() + 1000000);
    const AcDbObjectId far = appendTo(*db, new AcDbLine);
    const AcDbObjectId next = appendTo(*db, new AcDbLine);
    if (far.asOldId() != near.asOldId() + 1000000) return fail("the raised id is issued");
    for (const AcDbObjectId id : {near, far, next}) {
        if (!id.isValid() || id.database() != db.get()) return fail("each id names its object");
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return fail("each id opens");
        // Exactly one object is open at this point. The count is read before closing, and the
        // close comes before the early return so that a failure doesn't leave the entity open.
        const bool counted = acdbTestOnlyOpenObjectCount() == 1;
        entity->close();
        if (!counted) return fail("an open object is counted wherever its id stands");
    }
    AcDbObjectId between;
    // This id lies inside the gap, between two issued ones. Being below the highest id isn't
    // enough to be valid.
    between.setFromOldId(near.asOldId() + 1);
    if (between.isValid()) return fail("an id never issued names nothing");
    db.reset();
    for (const AcDbObjectId id : {near, far, next})
        if (id.isValid()) return fail("a closed database's ids name nothing");
    return 0;
}

} // namespace

TEST(DbObjectIdDeathTest, IdsFarAheadOfTheRestNameTheirObjects) {
    EXPECT_EXIT(std::exit(idsFarAheadAreFoundAsOnesNearBy()), testing::ExitedWithCode(0), "");
}
