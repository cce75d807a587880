/*
 * Looks up a symbol table record by choosing the table type from its name and running one shared
 * template on it, which opens the table, takes the id and closes it again.
 */
#include "kiv_core/tsymboltablerecord.h"

#include <strings.h>

#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblayertable.h"
#include "db/dbregapptable.h"
#include "db/dbtextstyletable.h"

namespace {

// The id of the named record of one table of db, null when there is none.
template <class Table> AcDbObjectId Find(const AcDbDatabase& db, const char* name) {
    Table* table = nullptr;
    AcDbObjectId id;
    if (db.getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return id;
    // Whatever a failed look-up left in id is dropped, so callers can rely on the null id alone.
    if (table->getAt(name, id) != Acad::eOk) id.setNull();
    table->close();
    return id;
}

} // namespace

TSymbolTableRecord::TSymbolTableRecord(const char* table, const char* name, const AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    // Tested before the comparisons, because strcasecmp must not be given a null pointer.
    if (db == nullptr || table == nullptr || name == nullptr) return;
    if (strcasecmp(table, "APPID") == 0)
        m_id = Find<AcDbRegAppTable>(*db, name);
    else if (strcasecmp(table, "BLOCK") == 0)
        m_id = Find<AcDbBlockTable>(*db, name);
    else if (strcasecmp(table, "LAYER") == 0)
        m_id = Find<AcDbLayerTable>(*db, name);
    else if (strcasecmp(table, "STYLE") == 0)
        m_id = Find<AcDbTextStyleTable>(*db, name);
}
