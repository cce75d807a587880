/*
 * Keeps each block's entities as an ordered list of ids and names the blocks of a database.
 * Entities enter a block by being appended or by being moved from another block, and both routes
 * must keep two records in step: the block's id list and the entity's owner id. Iterators hold
 * only a block id and a position and fetch the list afresh on each call, which is also where an
 * external reference is redirected to another database's model space. The table adds records and
 * swaps a two-character "*U" style name for a numbered one on the way in.
 */
#include "db/dbblocktable.h"

#include <algorithm>
#include <string>

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbidtable.h"
#include "db/dbidwalk.h"
#include "db/dbnames.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbBlockTableRecord, AcDbSymbolTableRecord, "BLOCK_RECORD");
ACRX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable);

// ---- AcDbBlockTableRecord ----

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;

// The id is listed only after the database has accepted the entity, so a failed add leaves no
// stray id in the block.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity) {
    if (entity == nullptr) return Acad::eNullObjectPointer;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (entity->database() != nullptr) return Acad::eAlreadyInDb;
    if (isFromExternalReference()) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = database()->addAcDbObject(id, entity);
    if (es != Acad::eOk) return es;
    // assumeOwnershipOf finds the block that holds an entity through this owner id, so it must
    // agree with the list that contains the entity.
    entity->setOwnerId(objectId());
    m_entities.push_back(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

namespace {

bool holds(const std::vector<AcDbObjectId>& ids, AcDbObjectId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Works in two passes: the first checks and opens all the entities and the blocks that hold them,
// the second moves them. An empty array passes through both and returns eOk. This block stays open
// for the caller; only what is opened here is closed here.
Acad::ErrorStatus AcDbBlockTableRecord::assumeOwnershipOf(const AcArray<AcDbObjectId>& entitiesToMove) {
    if (database() == nullptr || isFromExternalReference()) return Acad::eNotApplicable;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Everything is opened first, so that a refusal moves nothing.
    std::vector<AcDbEntity*> entities;
    // Source blocks opened so far, each held once and kept open until the end, since several of
    // the entities may come from the same block.
    std::vector<AcDbBlockTableRecord*> owners;
    // Ids already accepted, so that an id given twice is refused with eInvalidInput rather than
    // opened and moved twice.
    std::vector<AcDbObjectId> seen;
    Acad::ErrorStatus es = Acad::eOk;
    for (int i = 0; i < entitiesToMove.length() && es == Acad::eOk; ++i) {
        const AcDbObjectId id = entitiesToMove[i];
        if (id.database() != database() || holds(m_entities, id) || holds(seen, id)) {
            es = Acad::eInvalidInput;
            break;
        }
        seen.push_back(id);
        AcDbEntity* entity = nullptr;
        es = acdbOpenAcDbEntity(entity, id, AcDb::kForWrite);
        if (es != Acad::eOk) break;
        entities.push_back(entity);
        // A block already open for write cannot be opened for write again, so a second entity from
        // the same owner reuses the open one.
        const bool ownerOpen = std::any_of(owners.begin(), owners.end(), [&](const AcDbBlockTableRecord* b) {
            return b->objectId() == entity->ownerId();
        });
        AcDbBlockTableRecord* owner = nullptr;
        // When opening the owner fails, es ends the loop. The entity is already in the list by
        // then, so the closing loop below still releases it.
        if (!ownerOpen && (es = acdbOpenObject(owner, entity->ownerId(), AcDb::kForWrite)) == Acad::eOk)
            owners.push_back(owner);
    }
    for (AcDbEntity* entity : entities) {
        // es does not change in this pass: after a failure above nothing is moved, and otherwise
        // the loop runs to the end.
        if (es != Acad::eOk) break;
        for (AcDbBlockTableRecord* owner : owners) {
            if (owner->objectId() != entity->ownerId()) continue;
            // The owner must be matched before setOwnerId replaces the old id. Removal keeps the
            // order of the rest: taking b from a, b, c leaves a, c, and b goes to the end of this
            // block.
            std::vector<AcDbObjectId>& held = owner->m_entities;
            held.erase(std::remove(held.begin(), held.end(), entity->objectId()), held.end());
        }
        entity->setOwnerId(objectId());
        m_entities.push_back(entity->objectId());
    }
    // Runs after success and failure alike, so that nothing opened in the first pass stays open.
    for (AcDbEntity* entity : entities)
        entity->close();
    for (AcDbBlockTableRecord* owner : owners)
        owner->close();
    return es;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
    // The iterator gets this block's id rather than a pointer to it, and is positioned before it
    // is handed out.
    iterator = new AcDbBlockTableRecordIterator(objectId());
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
    const char* name = nullptr;
    getName(name);
    return AcDbNames::equal(name, ACDB_MODEL_SPACE) || AcDbNames::equal(name, ACDB_PAPER_SPACE);
}

bool AcDbBlockTableRecord::isAnonymous() const {
    const char* name = nullptr;
    getName(name);
    // The layout blocks are ruled out separately because their names start with '*' as well. An
    // empty name gives false, as its first character is the terminator.
    return name[0] == '*' && !isLayout();
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_origin = origin;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const char* path) {
    if (path == nullptr) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_pathName = path;
    // Without this, a path set later would make the block show the earlier drawing's model space
    // as if already resolved.
    if (m_pathName.empty()) m_xrefSpace = AcDbObjectId::kNull;
    return Acad::eOk;
}

// No separate database pointer is kept; the model space id set by setXrefDatabase leads back to
// its database.
AcDbDatabase* AcDbBlockTableRecord::xrefDatabase() const {
    return m_xrefSpace.database();
}

Acad::ErrorStatus AcDbBlockTableRecord::setXrefDatabase(AcDbDatabase* database) {
    if (!isFromExternalReference()) return Acad::eNotApplicable;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_xrefSpace = database != nullptr ? database->modelSpaceId() : AcDbObjectId::kNull;
    return Acad::eOk;
}

// ---- AcDbBlockTableRecordIterator ----

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId block) : m_block(block) {}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

// Returns null when the block itself is gone, and an empty list when the block exists but its
// reference shows nothing. The pointer is meant for immediate use and is not kept between calls,
// as the block may go away.
const std::vector<AcDbObjectId>* AcDbBlockTableRecordIterator::entities() const {
    const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(AcDbIdTable::find(m_block));
    if (block == nullptr) return nullptr;
    if (!block->isFromExternalReference()) return &block->m_entities;
    // A resolved reference walks the referenced model space; an unresolved one holds nothing.
    static const std::vector<AcDbObjectId> kNothing;
    const auto* space = AcDbBlockTableRecord::cast(AcDbIdTable::find(block->m_xrefSpace));
    return space != nullptr ? &space->m_entities : &kNothing;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    // Start, step and the queries must all go through entities(), so that the position is applied
    // to the same list: the block's own or the referenced model space.
    m_position = AcDbIdWalk::start(entities(), atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const {
    return AcDbIdWalk::done(entities(), m_position);
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    AcDbIdWalk::step(entities(), m_position, forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
    return AcDbIdWalk::getId(entities(), m_position, id);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
    // Cleared first, so that an iterator that is done leaves the caller with null and not an old
    // pointer.
    entity = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getEntityId(id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(entity, id, mode, openErasedEntity);
}

// ---- AcDbBlockTable ----

namespace {

// "*U" -> "*U1", "*U2", ...: the first name the table does not hold yet.
std::string anonymousName(const AcDbBlockTable& table, const char* prefix) {
    // The search starts at 1 each time, so gaps are filled: with "*U1" and "*U3" present the
    // result is "*U2".
    for (unsigned long n = 1;; ++n) {
        std::string name = std::string(prefix) + std::to_string(n);
        if (!table.has(name.c_str())) return name;
    }
}

bool asksForAnonymousName(const char* name) {
    // True for exactly two characters: "*U" passes, while "*" and "*U1" do not. The tests run left
    // to right, so nothing is read past the terminator of a short name.
    return name != nullptr && name[0] == '*' && name[1] != '\0' && name[2] == '\0';
}

} // namespace

AcDbBlockTable::AcDbBlockTable() = default;

Acad::ErrorStatus AcDbBlockTable::getAt(const char* name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                                        bool openErased) const {
    return openRecord(name, record, mode, openErased);
}

Acad::ErrorStatus AcDbBlockTable::add(AcDbObjectId& id, AcDbBlockTableRecord* record) {
    if (record == nullptr) return Acad::eNullObjectPointer;
    const char* name = nullptr;
    record->getName(name);
    const bool canAdd = database() != nullptr && isWriteEnabled() && record->database() == nullptr;
    // When the add is bound to be refused, the record goes to addRecord under its own name, so
    // that the status comes from there and the caller's record is not renamed.
    if (!canAdd || !asksForAnonymousName(name)) return addRecord(id, record);
    // Copied because name points at text obtained from the record, which setName is about to
    // change.
    const std::string asked = name;
    record->setName(anonymousName(*this, asked.c_str()).c_str());
    const Acad::ErrorStatus es = addRecord(id, record);
    // Puts the short name back, so that the record is as the caller gave it and a later add asks
    // for a number again.
    if (es != Acad::eOk) record->setName(asked.c_str());
    return es;
}

Acad::ErrorStatus AcDbBlockTable::add(AcDbBlockTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}
