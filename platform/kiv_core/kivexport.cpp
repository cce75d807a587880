#include "kiv_core/kivexport.h"

#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

namespace {

// Appends the entity to the current space of db; the null id when it could not be appended (the
// entity is then still the caller's).
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return id;
    if (space->appendAcDbEntity(id, entity) != Acad::eOk) id.setNull();
    space->close();
    return id;
}

} // namespace

AcDbObjectId KivExport::AddToCurrentSpace(AcDbEntity* entity, int close, int) {
    if (entity == nullptr || entity->database() != nullptr) return AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId id = db != nullptr ? append(db, entity) : AcDbObjectId::kNull;
    if (id.isNull()) {
        delete entity;
        return id;
    }
    if (close != 0) entity->close();
    return id;
}

void KivExport::ReleaseEntSet(AcDbVoidPtrArray& entities) {
    for (int i = 0; i < entities.length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>(entities[i]);
        if (entity != nullptr && entity->database() == nullptr) delete entity;
    }
    entities.removeAll();
}
