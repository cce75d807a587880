/*
 * Reads the drawing scale and finds or adds text styles in a database. InitTextStyle looks the
 * name up through a read-only open first and goes on to addStyle, which opens the table for write,
 * only when that gives a null id.
 */
#include "kiv_core/kivannotation.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbtextstyletable.h"

namespace {

AcDbObjectId findStyle(const AcDbDatabase* db, const char* name) {
    AcDbTextStyleTable* table = nullptr;
    AcDbObjectId id;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

AcDbObjectId addStyle(const AcDbDatabase* db, const char* name) {
    AcDbTextStyleTable* table = nullptr;
    AcDbObjectId id;
    if (db->getTextStyleTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* style = new AcDbTextStyleTableRecord;
    style->setName(name);
    // Once added, the record belongs to the table and only needs closing; a refused one still
    // belongs to this function and must be deleted.
    if (table->add(id, style) == Acad::eOk)
        style->close();
    else
        delete style;
    table->close();
    return id;
}

} // namespace

double DocGetPScale() {
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->dimscale() : 1.0;
}

AcDbObjectId InitTextStyle(const char* name, AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || name == nullptr || *name == '\0') return AcDbObjectId::kNull;
    const AcDbObjectId id = findStyle(db, name);
    return id.isNull() ? addStyle(db, name) : id;
}
