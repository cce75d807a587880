// Symbol tables look names up through an index of folded names: renames, erased records and large
// tables find what a scan of the records in order would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbfixture.h"

namespace {

AcDbObjectId LayerNamed(AcDbDatabase& db, const char* name, bool getErased = false) {
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id, getErased);
    table->close();
    return id;
}

Acad::ErrorStatus Rename(AcDbObjectId id, const char* name) {
    AcDbLayerTableRecord* layer = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layer, id, AcDb::kForWrite, true);
    if (es != Acad::eOk) return es;
    es = layer->setName(name);
    layer->close();
    return es;
}

TEST(SymbolTable, ARenamedRecordIsFoundByItsNewNameOnly) {
    AcDbDatabase db;
    const AcDbObjectId ducts = addLayer(db, "Ducts");
    const AcDbObjectId pipes = addLayer(db, "Pipes");
    EXPECT_EQ(Rename(ducts, "PIPES"), Acad::eDuplicateRecordName);
    ASSERT_EQ(Rename(ducts, "Air"), Acad::eOk);
    EXPECT_EQ(LayerNamed(db, "aIR"), ducts);
    EXPECT_TRUE(LayerNamed(db, "ducts").isNull());
    EXPECT_EQ(Rename(ducts, "AIR"), Acad::eOk); // its own name in another case
    EXPECT_EQ(LayerNamed(db, "air"), ducts);
    EXPECT_FALSE(addLayer(db, "Ducts").isNull()); // the old name is free again
    EXPECT_TRUE(addLayer(db, "air").isNull());
    EXPECT_EQ(LayerNamed(db, "Pipes"), pipes);
}

TEST(SymbolTable, AnErasedRecordGivesWayToALiveOneAndTheFirstErasedIsFoundWhenAskedFor) {
    AcDbDatabase db;
    const AcDbObjectId first = addLayer(db, "Old");
    ASSERT_EQ(eraseObject(first), Acad::eOk);
    const AcDbObjectId second = addLayer(db, "OLD");
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(LayerNamed(db, "old"), second);
    ASSERT_EQ(eraseObject(second), Acad::eOk);
    EXPECT_TRUE(LayerNamed(db, "old").isNull());
    EXPECT_EQ(LayerNamed(db, "old", true), first);
    // Renaming the first erased record away leaves the second as the one found.
    ASSERT_EQ(Rename(first, "Gone"), Acad::eOk);
    EXPECT_EQ(LayerNamed(db, "old", true), second);
    ASSERT_EQ(Rename(first, "old"), Acad::eOk);
    EXPECT_EQ(LayerNamed(db, "old", true), first);
}

TEST(SymbolTable, ALargeTableFindsEveryNameAndIteratesInAddOrder) {
    AcDbDatabase db;
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 20000; ++i)
        ids.push_back(addLayer(db, ("Layer" + std::to_string(i)).c_str()));
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(LayerNamed(db, ("LAYER" + std::to_string(i)).c_str()), ids[i]) << i;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    ids.insert(ids.begin(), db.layerZero()); // layer "0" comes first
    std::vector<AcDbObjectId> walked;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        walked.push_back(id);
    }
    delete it;
    table->close();
    EXPECT_EQ(walked, ids);
}

} // namespace
