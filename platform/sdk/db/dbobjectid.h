// AcDbObjectId: the host's name of one database object.
//
// An id is a small integer; 0 is the null id. Ids come from one counter for the whole process that
// only grows: the first id issued is 1, an id is never issued twice (an erase does not free it),
// and the largest id issued is 2^31 - 2, so every id fits a 32-bit signed integer with room for
// one more; once the counter reaches 2^31 - 1 every further allocation fails (the object is not
// added, see AcDbDatabase::addAcDbObject). The order of ids (operator<) is the order of their
// integers, which is the order in which the objects were added.
//
// isValid(): the id names an object that a live database holds, erased or not (as the host keeps
// erased objects until the drawing closes); isErased() tells the two apart. An id taken from an
// integer with setFromOldId() is valid exactly when that integer names such an object. Once its
// database is destroyed an id is no longer valid.
#pragma once

#include "acarray.h"
#include "adesk.h"

class AcDbDatabase;
class AcRxClass;

class PLATFORM_API AcDbObjectId {
public:
    AcDbObjectId() = default;

    static const AcDbObjectId kNull;

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    bool isValid() const;
    // The object this id names is erased; false when the id names no object.
    bool isErased() const;
    // The database that holds the object; null when the id names no object.
    AcDbDatabase* database() const;
    // The run-time class of the object, read without opening it; null when the id names no object.
    AcRxClass* objectClass() const;

    Adesk::IntPtr asOldId() const { return m_value; }
    AcDbObjectId& setFromOldId(Adesk::IntPtr value) {
        m_value = value;
        return *this;
    }

    bool operator==(const AcDbObjectId& other) const { return m_value == other.m_value; }
    bool operator!=(const AcDbObjectId& other) const { return m_value != other.m_value; }
    bool operator<(const AcDbObjectId& other) const { return m_value < other.m_value; }
    bool operator>(const AcDbObjectId& other) const { return m_value > other.m_value; }
    bool operator<=(const AcDbObjectId& other) const { return m_value <= other.m_value; }
    bool operator>=(const AcDbObjectId& other) const { return m_value >= other.m_value; }

private:
    Adesk::IntPtr m_value = 0;
};

// Growable array of object ids (AcDbObjectIdArray of the host SDK).
using AcDbObjectIdArray = AcArray<AcDbObjectId>;
