/*
 * Checks lookups by name: a symbol table record found from a table name and a record name, and a
 * block record opened by name and held until it is closed. A null database means the working one,
 * so those lookups depend on a TestDocument being alive. Both classes report failure through
 * operator!, so EXPECT_FALSE(!x) reads as "found".
 */
#include <gtest/gtest.h>

#include "db/dbregapptable.h"
#include "ed/adscodes.h"
#include "kiv_core/kivsymbols.h"
#include "kiv_core/tacdbblocktablerecptr.h"
#include "kiv_core/tsymboltablerecord.h"
#include "testdrawing.h"

TEST(TSymbolTableRecord, FindsARecordOfATableByName) {
    TestDocument doc;
    ASSERT_EQ(acdbRegApp("_KIV"), RTNORM);
    const AcDbObjectId layer = InitLayer("_KIV_BOUNDARY", 1);
    // Neither the table name nor the record name depends on letter case; this line and the next
    // vary one each.
    EXPECT_FALSE(!TSymbolTableRecord("APPID", "_kiv", nullptr));
    EXPECT_FALSE(!TSymbolTableRecord("appid", "_KIV", doc.Db()));
    EXPECT_EQ(TSymbolTableRecord("LAYER", "_KIV_BOUNDARY", nullptr).GetId(), layer);
    EXPECT_EQ(TSymbolTableRecord("BLOCK", ACDB_MODEL_SPACE, nullptr).GetId(), doc.Db()->currentSpaceId());
    EXPECT_FALSE(!TSymbolTableRecord("STYLE", "Standard", nullptr));
    EXPECT_TRUE(!TSymbolTableRecord("APPID", "OTHER", nullptr));
    EXPECT_TRUE(!TSymbolTableRecord("LTYPE", "CONTINUOUS", nullptr));
    EXPECT_TRUE(!TSymbolTableRecord("APPID", nullptr, nullptr));
    EXPECT_TRUE(TSymbolTableRecord("LAYER", "OTHER", nullptr).GetId().isNull());
    // _KIV was registered in the document's database alone, so a database passed in must take the
    // place of the working one.
    AcDbDatabase other;
    EXPECT_TRUE(!TSymbolTableRecord("APPID", "_KIV", &other));
}

TEST(TSymbolTableRecord, NeedsADrawing) {
    // A drawing left current by another test would make the lookup below meaningless, so this is
    // checked first.
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
    EXPECT_TRUE(!TSymbolTableRecord("LAYER", "0", nullptr));
}

TEST(TAcDbBlockTableRecPtr, OpensABlockByNameUntilClosed) {
    TestDocument doc;
    {
        TAcDbBlockTableRecPtr space(ACDB_MODEL_SPACE, AcDb::kForWrite, nullptr);
        ASSERT_FALSE(!space);
        EXPECT_EQ(space->objectId(), doc.Db()->currentSpaceId());
        EXPECT_TRUE(space->isWriteEnabled());
        TAcDbBlockTableRecPtr again("*model_space", AcDb::kForRead, doc.Db());
        EXPECT_TRUE(!again); // open for write already
        // Without this explicit close the reader below would fail just as "again" did.
        space.Close();
        EXPECT_TRUE(!space);
        TAcDbBlockTableRecPtr reader("*MODEL_SPACE", AcDb::kForRead, doc.Db());
        EXPECT_FALSE(!reader);
    }
    AcDbBlockTableRecord* block = nullptr;
    // An open for write fails while any reader is left, so this proves that the scope closed the
    // last one.
    ASSERT_EQ(acdbOpenObject(block, doc.Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk); // all closed
    block->close();
    EXPECT_TRUE(!TAcDbBlockTableRecPtr("NoSuchBlock", AcDb::kForRead, nullptr));
    EXPECT_TRUE(!TAcDbBlockTableRecPtr(nullptr, AcDb::kForRead, nullptr));
}
