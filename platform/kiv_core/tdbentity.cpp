/*
 * Appends an entity to a block record and reports the outcome through the returned id alone. The
 * public adders choose the space, and AddToBlock does the work for both.
 */
#include "kiv_core/tdbentity.h"

#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

ACRX_DEFINE_MEMBERS(TDbEntity, AcDbEntity);

TDbEntity::TDbEntity() = default;

TDbEntity::~TDbEntity() = default;

AcDbObjectId TDbEntity::AddToBlock(AcDbObjectId block, int close) {
    AcDbBlockTableRecord* record = nullptr;
    AcDbObjectId id;
    // The database test comes first, so an entity that already has a database leaves the block
    // unopened.
    if (database() != nullptr || acdbOpenObject(record, block, AcDb::kForWrite) != Acad::eOk) return id;
    if (record->appendAcDbEntity(id, this) != Acad::eOk) id.setNull();
    record->close();
    if (!id.isNull() && close != 0) this->close();
    return id;
}

AcDbObjectId TDbEntity::AddToMSpace(int close) {
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? AddToBlock(db->modelSpaceId(), close) : AcDbObjectId::kNull;
}

AcDbObjectId TDbEntity::AddToCSpace(int close) {
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? AddToBlock(db->currentSpaceId(), close) : AcDbObjectId::kNull;
}
