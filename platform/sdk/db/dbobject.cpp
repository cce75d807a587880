/*
 * Keeps each object's open state, either one writer or a count of readers, and refuses an open
 * that would mix them. acdbOpenObject turns an id into a pointer through the id table and then
 * goes through open(), so a successful call needs a matching close(). Write opens, closes and mode
 * switches are reported to the owning database through hostNoteChange.
 */
#include "db/dbobject.h"

#include "db/dbdatabase.h"
#include "db/dbfiling.h"
#include "db/dbidtable.h"
#include "db/dbxdata.h"

ACRX_DEFINE_MEMBERS(AcDbObject, AcRxObject);

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() = default;

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId owner) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Runs before the assignment, so m_ownerId still holds the old owner during the call; setting
    // the same owner again notes nothing.
    if (m_database != nullptr && owner != m_ownerId) m_database->hostNoteChange(m_id, true);
    m_ownerId = owner;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::open(AcDb::OpenMode mode, bool openErased) {
    if (m_erased && !openErased) return Acad::eWasErased;
    if (m_writer) return Acad::eWasOpenForWrite;
    // Any mode other than kForWrite counts as a reader.
    if (mode != AcDb::kForWrite) {
        ++m_readers;
        return Acad::eOk;
    }
    if (m_readers > 0) return Acad::eWasOpenForRead;
    m_writer = true;
    if (m_database != nullptr) m_database->hostNoteChange(m_id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close() {
    if (m_writer) {
        m_writer = false;
        if (m_database != nullptr) m_database->hostNoteChange(m_id);
    } else if (m_readers > 0)
        --m_readers;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
    if (m_database == nullptr) return Acad::eNotInDatabase;
    if (!m_writer) return Acad::eNotOpenForWrite;
    if (erasing == m_erased) return erasing ? Acad::eWasErased : Acad::eWasNotErased;
    // A subclass can refuse here; m_erased changes only after it returns eOk.
    const Acad::ErrorStatus es = subErase(erasing);
    if (es != Acad::eOk) return es;
    m_erased = erasing;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
    if (m_database == nullptr) return Acad::eOk;
    if (m_writer) return Acad::eWasOpenForWrite;
    if (m_readers == 0) return Acad::eNotOpenForRead;
    // The caller must be the sole reader: with m_readers at 2 the upgrade fails and both stay
    // readers.
    if (m_readers > 1) return Acad::eHadMultipleReaders;
    m_readers = 0;
    m_writer = true;
    m_database->hostNoteChange(m_id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
    if (m_database == nullptr) return Acad::eOk;
    if (!m_writer) return Acad::eNotOpenForWrite;
    m_writer = false;
    m_readers = 1;
    m_database->hostNoteChange(m_id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subErase(bool) {
    return Acad::eOk;
}

void AcDbObject::onAddedToDatabase() {}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    // Cleared first, so every failure leaves the caller with null.
    obj = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbObject* object = AcDbIdTable::find(id);
    if (object == nullptr) return Acad::eUnknownHandle;
    const Acad::ErrorStatus es = object->open(mode, openErased);
    if (es != Acad::eOk) return es;
    obj = object;
    return Acad::eOk;
}

Acad::ErrorStatus acdbHostPresetHandle(AcDbObject* object, const AcDbHandle& handle) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (object->m_database != nullptr) return Acad::eAlreadyInDb;
    if (handle.isNull()) return Acad::eInvalidInput;
    object->m_handle = handle;
    return Acad::eOk;
}
