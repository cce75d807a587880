/*
 * Stores record ids in the order they were added and finds them by name through an index of
 * case-folded names. m_records gives each record a fixed place, and m_places maps a folded name to
 * those places, so addRecord and renameRecord must keep the two in step. A record reaches its
 * table through its owner id, which is how setName checks for duplicates and updates the index.
 * Iterators hold just the table's id and a position, and leave the walking to AcDbIdWalk.
 */
#include "db/dbsymtb.h"

#include <algorithm>

#include "db/dbdatabase.h"
#include "db/dbidtable.h"
#include "db/dbidwalk.h"
#include "db/dbnames.h"

ACRX_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject);
ACRX_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject);

namespace {

const AcDbSymbolTableRecord* recordOf(AcDbObjectId id) {
    return AcDbSymbolTableRecord::cast(AcDbIdTable::find(id));
}

// The name as the index holds it: ASCII letters in lower case, as AcDbNames::equal compares.
std::string folded(const char* name) {
    // "*Model_Space" becomes "*model_space". Bytes outside A to Z stay as they are, so letters
    // beyond ASCII remain case-sensitive.
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

} // namespace

// ---- AcDbSymbolTableRecord ----

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& name) const {
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* name) {
    if (name == nullptr || *name == '\0') return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (m_builtIn) return Acad::eNotApplicable;
    // A record not yet in a table has no table to search, so any non-empty name is accepted here
    // and addRecord checks for duplicates later.
    AcDbSymbolTable* table = AcDbSymbolTable::cast(AcDbIdTable::find(ownerId()));
    // The record itself is skipped, so changing just the case, as from "Walls" to "WALLS", is not
    // taken for a duplicate.
    if (table != nullptr && table->findRecord(name, false, objectId()) != nullptr)
        return Acad::eDuplicateRecordName;
    // The old name is copied before it is overwritten, since renameRecord needs it to find the
    // index entry to leave.
    const std::string previous = m_name;
    m_name = name;
    if (table != nullptr) table->renameRecord(objectId(), previous, m_name);
    return Acad::eOk;
}

// For a built-in record both directions are refused, erasing and unerasing.
Acad::ErrorStatus AcDbSymbolTableRecord::subErase(bool erasing) {
    return m_builtIn ? Acad::eNotApplicable : AcDbObject::subErase(erasing);
}

// ---- AcDbSymbolTable ----

AcDbSymbolTable::AcDbSymbolTable() = default;

const AcDbSymbolTableRecord* AcDbSymbolTable::findRecord(const char* name, bool getErased,
                                                         AcDbObjectId skip) const {
    if (name == nullptr) return nullptr;
    const auto places = m_places.find(folded(name));
    if (places == m_places.end()) return nullptr;
    const AcDbSymbolTableRecord* erased = nullptr;
    // Erased records keep their places, so one name can have several. With an erased record at
    // place 2 and a live one at 5, the live one is returned. If both are erased, the one at 2 is
    // returned when getErased is set, otherwise null.
    for (const size_t place : places->second) {
        const AcDbObjectId id = m_records[place];
        const AcDbSymbolTableRecord* record = recordOf(id);
        if (record == nullptr || id == skip || !AcDbNames::equal(record->m_name.c_str(), name)) continue;
        if (!record->isErased()) return record;
        if (erased == nullptr) erased = record;
    }
    return getErased ? erased : nullptr;
}

bool AcDbSymbolTable::has(const char* name) const {
    return findRecord(name, false) != nullptr;
}

// This is a linear search of the ids and does not look at the erased state, so an erased record of
// the table still counts.
bool AcDbSymbolTable::has(AcDbObjectId id) const {
    return !id.isNull() && std::find(m_records.begin(), m_records.end(), id) != m_records.end();
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const char* name, AcDbObjectId& id, bool getErased) const {
    if (name == nullptr) return Acad::eInvalidInput;
    const AcDbSymbolTableRecord* record = findRecord(name, getErased);
    if (record == nullptr) return Acad::eKeyNotFound;
    // id is written on success alone; after an error it keeps the caller's value.
    id = record->objectId();
    return Acad::eOk;
}

// All checks come before addAcDbObject, so a refused record has not been changed and is still the
// caller's.
Acad::ErrorStatus AcDbSymbolTable::addRecord(AcDbObjectId& id, AcDbSymbolTableRecord* record) {
    if (record == nullptr) return Acad::eNullObjectPointer;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (record->database() != nullptr) return Acad::eAlreadyInDb;
    if (record->m_name.empty()) return Acad::eInvalidInput;
    // An erased record with the same name does not block the add; both then share one index entry.
    if (findRecord(record->m_name.c_str(), false) != nullptr) return Acad::eDuplicateRecordName;
    const Acad::ErrorStatus es = database()->addAcDbObject(id, record);
    if (es != Acad::eOk) return es;
    // The owner id is the link by which a later setName finds this table.
    record->setOwnerId(objectId());
    // The size before push_back is the new record's place: with 3 records stored, the new one gets
    // place 3. The index must therefore be updated before m_records grows.
    m_places[folded(record->m_name.c_str())].push_back(m_records.size());
    m_records.push_back(id);
    return Acad::eOk;
}

// Only the index changes; the record keeps its place in m_records, so the iteration order survives
// a rename.
void AcDbSymbolTable::renameRecord(AcDbObjectId id, const std::string& from, const std::string& to) {
    const auto old = m_places.find(folded(from.c_str()));
    if (old == m_places.end()) return;
    std::vector<size_t>& places = old->second;
    const auto it = std::find_if(places.begin(), places.end(), [&](size_t p) { return m_records[p] == id; });
    if (it == places.end()) return;
    const size_t place = *it;
    places.erase(it);
    // An emptied entry is removed before the next line, where operator[] may rehash the map and
    // invalidate the iterator old.
    if (places.empty()) m_places.erase(old);
    std::vector<size_t>& target = m_places[folded(to.c_str())];
    // Inserting at upper_bound keeps the places ascending, as findRecord needs to meet the
    // earliest record first: place 3 put into {1, 5} gives {1, 3, 5}.
    target.insert(std::upper_bound(target.begin(), target.end(), place), place);
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    iterator = new AcDbSymbolTableIterator(objectId());
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

// ---- AcDbSymbolTableIterator ----

AcDbSymbolTableIterator::AcDbSymbolTableIterator(AcDbObjectId table) : m_table(table) {}

AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;

// The result points to the table's own list, not a copy, so records added during a walk are seen.
// It is fetched anew for each call and not kept, as the table may be gone by the next one.
const std::vector<AcDbObjectId>* AcDbSymbolTableIterator::records() const {
    const AcDbSymbolTable* table = AcDbSymbolTable::cast(AcDbIdTable::find(m_table));
    return table != nullptr ? &table->m_records : nullptr;
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    m_position = AcDbIdWalk::start(records(), atBeginning, skipDeleted);
}

bool AcDbSymbolTableIterator::done() const {
    return AcDbIdWalk::done(records(), m_position);
}

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    AcDbIdWalk::step(records(), m_position, forward, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
    return AcDbIdWalk::getId(records(), m_position, id);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
    record = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getRecordId(id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}
