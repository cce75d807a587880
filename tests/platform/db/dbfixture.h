// Small helpers of the database tests: append an entity to a block of a database and close it.
#pragma once

#include "db/acdb.h"
#include "testdrawing.h"

// Appends the entity to the named block (model space by default), closes both and gives the id;
// the null id when the append fails (the entity is then still the caller's).
inline AcDbObjectId appendTo(AcDbDatabase& db, AcDbEntity* entity, const char* block = ACDB_MODEL_SPACE) {
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbBlockTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(block, record, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (record->appendAcDbEntity(id, entity) == Acad::eOk) entity->close();
    record->close();
    return id;
}

// Adds a layer of that name and colour; the null id when the table refuses it.
inline AcDbObjectId addLayer(AcDbDatabase& db, const char* name, Adesk::UInt16 color = 7) {
    AcDbLayerTable* table = nullptr;
    if (db.getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId id = AddLayerRecord(table, name, color);
    table->close();
    return id;
}

// Opens the object for write, erases (or unerases) it and closes it again.
inline Acad::ErrorStatus eraseObject(AcDbObjectId id, bool erasing = true) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForWrite, true);
    if (es != Acad::eOk) return es;
    es = object->erase(erasing);
    object->close();
    return es;
}
