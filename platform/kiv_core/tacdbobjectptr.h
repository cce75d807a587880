// TAcDbObjectPtr: the kernel's scoped open of a database object.
//
// It opens the object named by an object id or by an entity name (ads_name) in the given mode and
// closes it when it goes out of scope; operator! is true when the open failed (a null or unknown
// id or name, an erased object, one that is open already in a mode that conflicts). Get() and
// operator-> give the open object (null after a failed open). It cannot be copied.
#pragma once

#include "ads/adsdefs.h"
#include "db/dbobject.h"

class PLATFORM_API TAcDbObjectPtr {
public:
    TAcDbObjectPtr(AcDbObjectId id, AcDb::OpenMode mode);
    TAcDbObjectPtr(const ads_name name, AcDb::OpenMode mode);
    ~TAcDbObjectPtr();
    TAcDbObjectPtr(const TAcDbObjectPtr&) = delete;
    TAcDbObjectPtr& operator=(const TAcDbObjectPtr&) = delete;

    bool operator!() const { return m_object == nullptr; }
    AcDbObject* Get() const { return m_object; }
    AcDbObject* operator->() const { return m_object; }
    Acad::ErrorStatus OpenStatus() const { return m_status; }

private:
    void Open(AcDbObjectId id, AcDb::OpenMode mode);

    AcDbObject* m_object = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullObjectId;
};
