/*
 * Keeps group membership as a list of ids and looks the objects up again at each query. Erasing an
 * entity therefore needs no update here: the queries filter it out through liveObject. append does
 * the checking, so the list holds no id twice.
 */
#include "db/dbgroup.h"

#include <algorithm>

#include "db/dbentity.h"
#include "db/dbidtable.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbGroup, AcDbObject, "GROUP");

namespace {

const AcDbObject* liveObject(AcDbObjectId id) {
    const AcDbObject* object = AcDbIdTable::find(id);
    return object != nullptr && !object->isErased() ? object : nullptr;
}

} // namespace

AcDbGroup::AcDbGroup() = default;

AcDbGroup::AcDbGroup(const char* description, bool selectable)
    : m_description(description != nullptr ? description : ""), m_selectable(selectable) {}

Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (id.isNull()) return Acad::eNullObjectId;
    const AcDbObject* object = liveObject(id);
    // An id whose object is gone or erased comes back as null and is refused with this same error.
    if (AcDbEntity::cast(object) == nullptr) return Acad::eNotThatKindOfClass;
    if (database() != nullptr && object->database() != database()) return Acad::eInvalidInput;
    // Searches the whole list, so each append costs time proportional to the group's size.
    if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end()) return Acad::eDuplicateKey;
    m_ids.push_back(id);
    return Acad::eOk;
}

Adesk::UInt32 AcDbGroup::numEntities() const {
    AcDbObjectIdArray ids;
    return allEntityIds(ids);
}

Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
    // The caller's array is replaced, not extended.
    ids.removeAll();
    for (const AcDbObjectId id : m_ids)
        if (liveObject(id) != nullptr) ids.append(id);
    return static_cast<Adesk::UInt32>(ids.length());
}

bool AcDbGroup::has(AcDbObjectId id) const {
    // The list alone is not enough, as it may still hold the id of an erased member.
    return liveObject(id) != nullptr && std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}
