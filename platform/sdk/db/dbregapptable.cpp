/*
 * Keeps the registered application names as records of a symbol table and answers whether a name
 * is among them. The typed getAt and add forward to the base table's openRecord and addRecord,
 * which do the look-up and the duplicate check. acdbRegApp first asks acdbIsRegApp, then opens the
 * table for write, names a new record and adds it.
 */
#include "db/dbregapptable.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbidtable.h"
#include "ed/adscodes.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbRegAppTableRecord, AcDbSymbolTableRecord, "APPID");
ACRX_DEFINE_MEMBERS(AcDbRegAppTable, AcDbSymbolTable);

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;

AcDbRegAppTable::AcDbRegAppTable() = default;

Acad::ErrorStatus AcDbRegAppTable::getAt(const char* name, AcDbRegAppTableRecord*& record,
                                         AcDb::OpenMode mode, bool openErased) const {
    return openRecord(name, record, mode, openErased);
}

Acad::ErrorStatus AcDbRegAppTable::add(AcDbObjectId& id, AcDbRegAppTableRecord* record) {
    return addRecord(id, record);
}

Acad::ErrorStatus AcDbRegAppTable::add(AcDbRegAppTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}

bool acdbIsRegApp(const AcDbDatabase* database, const char* appName) {
    if (database == nullptr || appName == nullptr) return false;
    const AcDbRegAppTable* table = AcDbRegAppTable::cast(AcDbIdTable::find(database->regAppTableId()));
    return table != nullptr && table->has(appName);
}

int acdbRegApp(const char* appName) {
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr || appName == nullptr || *appName == '\0') return RTERROR;
    // A name already registered ends here, before the table is opened for write.
    if (acdbIsRegApp(database, appName)) return RTNORM;
    AcDbRegAppTable* table = nullptr;
    if (database->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    auto* record = new AcDbRegAppTableRecord;
    // The name must be set before add, because addRecord refuses a record with an empty name.
    Acad::ErrorStatus es = record->setName(appName);
    if (es == Acad::eOk) es = table->add(record);
    // Once added, the record belongs to the database and is closed. If setName or add failed, it
    // is still owned here and is deleted.
    if (es == Acad::eOk)
        record->close();
    else
        delete record;
    table->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}
