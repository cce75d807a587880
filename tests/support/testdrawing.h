// Test helpers: a document of its own with an empty drawing, small builders of drawing content, and
// readers of what a drawing holds.
//
// TestDocument opens a document (a new empty database) through the host control, which makes it
// current, so its database is the working one; the document is closed at the end (the document
// opened before it, if any, becomes current again).
#pragma once

#include <string>
#include <vector>

#include "ap/apdocmanager.h"
#include "db/acdb.h"
#include "db/dbfiling.h"
#include "host/control/hostdocuments.h"

class TestDocument {
public:
    explicit TestDocument(const std::string& name = std::string())
        : m_doc(hostcontrol::OpenDocument(nullptr, name)) {}
    ~TestDocument() { hostcontrol::CloseDocument(m_doc); }
    TestDocument(const TestDocument&) = delete;
    TestDocument& operator=(const TestDocument&) = delete;

    AcApDocument* Doc() const { return m_doc; }
    AcDbDatabase* Db() const { return m_doc->database(); }

private:
    AcApDocument* m_doc;
};

// Adds a layer record of that name and colour to the table, which is open for write; its id, or
// the null id when the table refuses it (the record is then deleted).
inline AcDbObjectId AddLayerRecord(AcDbLayerTable* table, const char* name, Adesk::UInt16 color = 7) {
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    layer->setColorIndex(color);
    AcDbObjectId id;
    if (table->add(id, layer) == Acad::eOk)
        layer->close();
    else
        delete layer;
    return id;
}

// Adds a layer of that name to db (nothing when it has one); its id either way.
inline AcDbObjectId AddTestLayer(AcDbDatabase* db, const char* name) {
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    if (table->getAt(name, id) != Acad::eOk) id = AddLayerRecord(table, name);
    table->close();
    return id;
}

// Adds a block of that name and origin to db; its id, or the null id when the table refuses it
// (the record is then deleted).
inline AcDbObjectId AddTestBlock(AcDbDatabase* db, const char* name,
                                 const AcGePoint3d& origin = AcGePoint3d::kOrigin) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    block->setOrigin(origin);
    if (table->add(id, block) == Acad::eOk)
        block->close();
    else
        delete block;
    table->close();
    return id;
}

// Puts the entity on the layer (added to db when missing), appends it to the named block of db and
// closes it; its id, or the null id when the block refused it (the entity is then deleted).
inline AcDbObjectId AddTestEntity(AcDbDatabase* db, AcDbEntity* entity, const char* layer = "0",
                                  const char* block = ACDB_MODEL_SPACE) {
    AddTestLayer(db, layer);
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* record = nullptr;
    AcDbObjectId id;
    if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        table->getAt(block, record, AcDb::kForWrite);
        table->close();
    }
    if (record != nullptr) {
        if (record->appendAcDbEntity(id, entity) == Acad::eOk) {
            entity->setLayer(layer);
            entity->close();
        }
        record->close();
    }
    if (id.isNull()) delete entity;
    return id;
}

// Leaves db that many handles to give (0: none): a line in model space takes the handle below them,
// as a drawing file that uses the largest handles would.
inline AcDbObjectId LeaveHandles(AcDbDatabase* db, std::uint64_t count) {
    auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
    acdbHostPresetHandle(line, AcDbHandle(0x7FFFFFFFFFFFFFFFu - count));
    return AddTestEntity(db, line);
}

// The ids of the entities of a block as its iterator gives them: in its order (backwards unless
// forward), erased ones passed over when skipDeleted; empty when the block does not open.
inline std::vector<AcDbObjectId> BlockEntityIds(AcDbObjectId blockId, bool forward = true,
                                                bool skipDeleted = true) {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it, forward, skipDeleted);
    for (; !it->done(); it->step(forward, skipDeleted)) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    block->close();
    return ids;
}

// The name of a symbol table record, opened as a Record (so another kind of object does not
// open); "<not open>" when it does not open.
template <class Record = AcDbSymbolTableRecord>
std::string RecordName(AcDbObjectId id) {
    Record* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return "<not open>";
    const char* name = nullptr;
    record->getName(name);
    std::string result = name;
    record->close();
    return result;
}

// The handle of an object as its text; empty when it does not open.
inline std::string HandleText(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return std::string();
    AcDbHandle handle;
    object->getAcDbHandle(handle);
    object->close();
    char text[32] = {0};
    handle.getIntoAsciiBuffer(text);
    return text;
}

// The name of the symbol-table record (layer, text style, block) that id names; "<none>" when it
// opens as none.
inline std::string RecordName(AcDbObjectId id) {
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return "<none>";
    const char* name = nullptr;
    record->getName(name);
    std::string result = name;
    record->close();
    return result;
}

// The entities of model space of the class, in order, open for read; the caller closes them
// (CloseAll).
template <class T> std::vector<T*> OpenAll(AcDbDatabase* db) {
    std::vector<T*> found;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (T* typed = T::cast(entity))
            found.push_back(typed);
        else
            entity->close();
    }
    delete it;
    space->close();
    return found;
}

template <class T> void CloseAll(const std::vector<T*>& objects) {
    for (T* object : objects)
        object->close();
}
