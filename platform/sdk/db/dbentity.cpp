/*
 * Ties an entity to a layer of its database and gives the default answers for the geometric
 * operations. The layer is held both as an id and as a name: the id decides as long as it finds a
 * record, and the name lets the entity find its layer again in a database where that id means
 * nothing. setLayer and onAddedToDatabase therefore update the two together.
 */
#include "db/dbentity.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbidtable.h"
#include "db/dblayertable.h"

ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject);

namespace {

const AcDbLayerTable* layerTableOf(const AcDbDatabase* database) {
    return database != nullptr ? AcDbLayerTable::cast(AcDbIdTable::find(database->layerTableId())) : nullptr;
}

// The live layer record that id names in that database, or null.
const AcDbLayerTableRecord* layerOf(const AcDbDatabase* database, AcDbObjectId id) {
    // Asking this database's own table matters: a layer record of another database would pass the
    // cast below, but it is not in this table.
    const AcDbLayerTable* table = layerTableOf(database);
    if (table == nullptr || !table->has(id)) return nullptr;
    const AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(AcDbIdTable::find(id));
    return layer != nullptr && !layer->isErased() ? layer : nullptr;
}

AcDbObjectId findLayer(const AcDbDatabase* database, const char* name) {
    AcDbObjectId id;
    const AcDbLayerTable* table = layerTableOf(database);
    // The status is not read, as callers take a null id to mean that there is no such layer.
    if (table != nullptr) table->getAt(name, id);
    return id;
}

} // namespace

AcDbEntity::AcDbEntity() = default;

AcDbEntity::~AcDbEntity() = default;

const char* AcDbEntity::layer() const {
    const AcDbLayerTableRecord* record = AcDbLayerTableRecord::cast(AcDbIdTable::find(m_layerId));
    // The stored name serves an entity not yet on a layer record. An erased record is still found
    // and still gives its name, unlike in layerOf.
    if (record == nullptr) return m_layerName.c_str();
    const char* name = nullptr;
    record->getName(name);
    return name;
}

Acad::ErrorStatus AcDbEntity::setLayer(const char* name, bool) {
    if (name == nullptr) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    const AcDbDatabase* db =
        database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    const AcDbObjectId id = findLayer(db, name);
    if (id.isNull()) return Acad::eKeyNotFound;
    m_layerId = id;
    // Must follow the line above, since layer() reads through the new id; the name kept is the
    // record's own text, not the argument.
    m_layerName = layer();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    const AcDbDatabase* db =
        database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return Acad::eNoDatabase;
    if (layerOf(db, layerId) == nullptr) return Acad::eKeyNotFound;
    m_layerId = layerId;
    m_layerName = layer();
    return Acad::eOk;
}

// An entity put on "Walls" of the working database and then added to another one fails the first
// test; it takes that database's "Walls" by name, or its layer "0" if there is none. In the latter
// case the stored name is replaced too, so "Walls" is forgotten.
void AcDbEntity::onAddedToDatabase() {
    const AcDbDatabase* db = database();
    if (layerOf(db, m_layerId) != nullptr) return;
    m_layerId = findLayer(db, m_layerName.c_str());
    if (m_layerId.isNull()) m_layerId = db->layerZero();
    m_layerName = layer();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 colorIndex, bool) {
    // The type is unsigned, so the upper bound is the only one to test.
    if (colorIndex > 256) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_colorIndex = colorIndex;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool) {
    if (visibility != AcDb::kVisible && visibility != AcDb::kInvisible) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_visibility = visibility;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const {
    return Acad::eInvalidExtents;
}

// Nothing is appended, so after this status the caller has no new entities to delete.
Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const {
    return Acad::eNotApplicable;
}

Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw*) {
    return true;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    return acdbOpenObject(entity, id, mode, openErased);
}
