/*
 * Builds a new drawing's tables and built-in records, then hands out ids and handles, opens the
 * tables and holds the drawing-wide settings. The constructor adds the tables first, the records
 * inside them next, and raises the handle seed last. Every object taken over passes through
 * addAcDbObject, which fills the owning list, the handle map and the process-wide id table
 * together, so that a lookup by handle or by id leads to the same object. The destructor unwinds
 * that list from its newest end.
 */
#include "db/dbdatabase.h"

#include <algorithm>
#include <cmath>

#include "db/dbblocktable.h"
#include "db/dbgeomutil.h"
#include "db/dbhostapp.h"
#include "db/dbidtable.h"
#include "db/dblayertable.h"
#include "db/dbregapptable.h"
#include "db/dbtextstyletable.h"
#include "db/dbdictionary.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject);

namespace {

// Handles below this one are kept for the objects a new database makes for itself.
constexpr std::uint64_t kFirstHandle = 0x100;
// The largest handle the database gives: the largest a drawing file keeps, so that whatever it
// saves loads again.
constexpr std::uint64_t kLastHandle = 0x7FFFFFFFFFFFFFFF;

// Adds a record the database makes for itself; it can be neither renamed nor erased.
template <class Table, class Record> AcDbObjectId addBuiltIn(Table* table, Record* record, const char* name) {
    record->setName(name);
    AcDbObjectId id;
    // A null table means the table itself could not be added. In either failing case nothing has
    // taken the record over, so it is deleted here and the null id tells of the failure.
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

void AcDbDatabase::hostAdoptXrefDatabase(AcDbDatabase* xref) {
    // The list owns its databases, so taking in this one would have it destroyed a second time
    // during its own destruction.
    if (xref != nullptr && xref != this) m_xrefs.emplace_back(xref);
}

AcDbDatabase::~AcDbDatabase() {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    if (services->workingDatabase() == this) services->setWorkingDatabase(nullptr);
    // Newest first: entities before the blocks and tables that hold them.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        // The id goes first, so a lookup made while the object is being deleted no longer reaches
        // it. The adopted databases are members and go only after this loop, when the blocks that
        // refer to them are gone.
        AcDbIdTable::remove((*it)->objectId());
        delete *it;
    }
}

// The order of the additions fixes the low handles: the seed starts at 1, so the block table gets
// 1, the layer table 2 and the APPID table 3. The block and layer tables stay open for write until
// their records are in; a table that could not be added leaves its id null.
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
    auto* regApps = new AcDbRegAppTable;
    if (addAcDbObject(m_regAppTableId, regApps) == Acad::eOk)
        regApps->close();
    else
        delete regApps;
    m_layerZeroId = addBuiltIn(layers, new AcDbLayerTableRecord, "0");
    m_modelSpaceId = addBuiltIn(blocks, new AcDbBlockTableRecord, ACDB_MODEL_SPACE);
    m_paperSpaceId = addBuiltIn(blocks, new AcDbBlockTableRecord, ACDB_PAPER_SPACE);
    // The records are already closed, so they are reached through the id table rather than opened;
    // a record that was not added is passed over.
    for (const AcDbObjectId id : {m_layerZeroId, m_modelSpaceId, m_paperSpaceId}) {
        auto* record = AcDbSymbolTableRecord::cast(AcDbIdTable::find(id));
        if (record != nullptr) record->m_builtIn = true;
    }
    if (blocks != nullptr) blocks->close();
    if (layers != nullptr) layers->close();
    buildStylesAndGroups();
    // Must come after every built-in object, or those would take handles from the range kept for
    // later ones.
    m_handseed = std::max(m_handseed, kFirstHandle);
}

void AcDbDatabase::buildStylesAndGroups() {
    auto* styles = new AcDbTextStyleTable;
    if (addAcDbObject(m_textStyleTableId, styles) != Acad::eOk) {
        delete styles;
        styles = nullptr;
    }
    m_textStyleStandardId = addBuiltIn(styles, new AcDbTextStyleTableRecord, "Standard");
    auto* standard = AcDbSymbolTableRecord::cast(AcDbIdTable::find(m_textStyleStandardId));
    if (standard != nullptr) standard->m_builtIn = true;
    if (styles != nullptr) styles->close();
    auto* groups = new AcDbDictionary;
    if (addAcDbObject(m_groupDictionaryId, groups) == Acad::eOk)
        groups->close();
    else
        delete groups;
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

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) const {
    return acdbOpenObject(table, m_regAppTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) const {
    return getRegAppTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) const {
    return acdbOpenObject(table, m_textStyleTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) const {
    return getTextStyleTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) const {
    return acdbOpenObject(dictionary, m_groupDictionaryId, mode);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool, const AcDbHandle& handle,
                                                Adesk::UInt32) const {
    // Entries are not removed when an object is erased, so its handle still gives its id. On
    // failure id keeps its old value.
    const auto it = m_handles.find(handle.value());
    if (handle.isNull() || it == m_handles.end()) return Acad::eUnknownHandle;
    id = it->second;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setInsunits(AcDb::UnitsValue units) {
    // There is no default case: a value not listed here falls through to the refusal, so a new
    // unit has to be added to this list.
    switch (units) {
    case AcDb::kUnitsUndefined:
    case AcDb::kUnitsInches:
    case AcDb::kUnitsFeet:
    case AcDb::kUnitsMillimeters:
    case AcDb::kUnitsCentimeters:
    case AcDb::kUnitsMeters:
        m_insunits = units;
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbDatabase::setDimscale(double scale) {
    if (!std::isfinite(scale) || !(scale > 0.0)) return Acad::eInvalidInput;
    m_dimscale = scale;
    return Acad::eOk;
}

// Everything that can be refused is checked before the first member changes, so a failure leaves
// both database and object as they were. With the seed at 0x100, an object without a handle gets
// 0x100 and the seed becomes 0x101; a preset 0x500 then moves it to 0x501, while a preset 0x50
// leaves it alone.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (object->database() != nullptr) return Acad::eAlreadyInDb;
    std::uint64_t handle = object->m_handle.value();
    if (handle != 0 && m_handles.count(handle) != 0) return Acad::eDuplicateKey;
    if (handle == 0 && m_handseed > kLastHandle) return Acad::eOutOfMemory;
    if (handle == 0) handle = m_handseed;
    // The seed must stay above every handle, and none is above this one.
    if (handle == UINT64_MAX) return Acad::eOutOfMemory;
    const AcDbObjectId newId = AcDbIdTable::allocate();
    if (newId.isNull()) return Acad::eOutOfMemory;
    m_handseed = std::max(m_handseed, handle + 1);
    object->m_handle = AcDbHandle(handle);
    m_handles.emplace(handle, newId);
    m_objects.push_back(object);
    object->m_id = newId;
    object->m_database = this;
    object->m_readers = 0;
    object->m_writer = true;
    AcDbIdTable::enter(newId, object);
    hostNoteChange(newId);
    // Called once id, database and id table entry are all set, because an override may look things
    // up in the new database, as an entity does for its layer.
    object->onAddedToDatabase();
    id = newId;
    return Acad::eOk;
}

void AcDbDatabase::hostNoteChange(AcDbObjectId id, bool moved) {
    // Bounded by the drawing's size, so that a reader starting afresh costs no more than the
    // changes it skipped.
    if (m_changes.size() >= 2 * m_objects.size() + 4096) {
        // Entry numbers run on across a drop. With 100 objects the limit is 4296 entries: the next
        // call moves the start from 0 to 4296, and its own entry, added after the clearing, gets
        // number 4296.
        m_changeStart += m_changes.size();
        m_changes.clear();
    }
    m_changes.push_back({id, moved});
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
    AcDbObjectId id;
    return addAcDbObject(id, object);
}

Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis) {
    if (!AcDbGeomUtil::isFinite(origin) || !AcDbGeomUtil::isFinite(xAxis) || !AcDbGeomUtil::isFinite(yAxis))
        return Acad::eInvalidInput;
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || xAxis.isParallelTo(yAxis)) return Acad::eInvalidInput;
    // The checks above keep the cross product from being zero. For X (2,0,0) and Y (1,1,0), x is
    // (1,0,0), z is (0,0,1) and the stored Y axis is (0,1,0).
    const AcGeVector3d x = xAxis.normal();
    const AcGeVector3d z = x.crossProduct(yAxis).normal();
    m_ucsOrigin = origin;
    m_ucsXAxis = x;
    m_ucsYAxis = z.crossProduct(x).normal();
    return Acad::eOk;
}
