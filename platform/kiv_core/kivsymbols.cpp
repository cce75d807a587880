/*
 * Finds a layer by name in the working drawing and adds it when the lookup yields no id. Lookup
 * and addition each open the layer table and close it again, so the read access has ended before
 * write access is requested.
 */
#include "kiv_core/kivsymbols.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblayertable.h"

namespace {

AcDbObjectId findLayer(const AcDbDatabase* db, const char* name) {
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

AcDbObjectId addLayer(const AcDbDatabase* db, const char* name, int colour) {
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    if (colour >= 1 && colour <= 255) layer->setColorIndex(static_cast<Adesk::UInt16>(colour));
    // A record the table accepts belongs to the database and is only closed; a refused one is
    // still owned here and must be deleted.
    if (table->add(id, layer) == Acad::eOk)
        layer->close();
    else
        delete layer;
    table->close();
    return id;
}

} // namespace

AcDbObjectId InitLayer(const char* name, int colour) {
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || name == nullptr || *name == '\0') return AcDbObjectId::kNull;
    const AcDbObjectId id = findLayer(db, name);
    return id.isNull() ? addLayer(db, name, colour) : id;
}
