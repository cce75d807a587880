#include "db/dbdatabase.h"

#include "db/dbblocktable.h"
#include "db/dbhostapp.h"
#include "db/dbidtable.h"
#include "db/dblayertable.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject);

namespace {

// Adds a record the database makes for itself; it can be neither renamed nor erased.
template <class Table, class Record> AcDbObjectId addBuiltIn(Table* table, Record* record, const char* name) {
    record->setName(name);
    AcDbObjectId id;
    if (table == nullptr || table->add(id, record) != Acad::eOk) {
        delete record;
        return AcDbObjectId::kNull;
    }
    record->close();
    return id;
}

} // namespace

AcDbDatabase::AcDbDatabase() {
    buildTables();
}

AcDbDatabase::~AcDbDatabase() {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    if (services->workingDatabase() == this) services->setWorkingDatabase(nullptr);
    // Newest first: entities before the blocks and tables that hold them.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        AcDbIdTable::remove((*it)->objectId());
        delete *it;
    }
}

void AcDbDatabase::buildTables() {
    auto* blocks = new AcDbBlockTable;
    if (addAcDbObject(m_blockTableId, blocks) != Acad::eOk) {
        delete blocks;
        blocks = nullptr;
    }
    auto* layers = new AcDbLayerTable;
    if (addAcDbObject(m_layerTableId, layers) != Acad::eOk) {
        delete layers;
        layers = nullptr;
    }
    m_layerZeroId = addBuiltIn(layers, new AcDbLayerTableRecord, "0");
    m_modelSpaceId = addBuiltIn(blocks, new AcDbBlockTableRecord, ACDB_MODEL_SPACE);
    m_paperSpaceId = addBuiltIn(blocks, new AcDbBlockTableRecord, ACDB_PAPER_SPACE);
    for (const AcDbObjectId id : {m_layerZeroId, m_modelSpaceId, m_paperSpaceId}) {
        auto* record = AcDbSymbolTableRecord::cast(AcDbIdTable::find(id));
        if (record != nullptr) record->m_builtIn = true;
    }
    if (blocks != nullptr) blocks->close();
    if (layers != nullptr) layers->close();
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) const {
    return acdbOpenObject(table, m_blockTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) const {
    return acdbOpenObject(table, m_layerTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) const {
    return getBlockTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode) const {
    return getLayerTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (object->database() != nullptr) return Acad::eAlreadyInDb;
    const AcDbObjectId newId = AcDbIdTable::allocate();
    if (newId.isNull()) return Acad::eOutOfMemory;
    m_objects.push_back(object);
    object->m_id = newId;
    object->m_database = this;
    object->m_readers = 0;
    object->m_writer = true;
    AcDbIdTable::enter(newId, object);
    object->onAddedToDatabase();
    id = newId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
    AcDbObjectId id;
    return addAcDbObject(id, object);
}
