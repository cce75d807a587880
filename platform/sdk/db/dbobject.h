// AcDbObject: an object that a drawing database can hold, and the functions that open one by id.
//
// Open discipline (the callers leave it to the platform):
// - An object added to a database starts open for write; its adder closes it.
// - Any number of readers, or one writer: opening for read fails with eWasOpenForWrite while a
//   writer has it; opening for write fails with eWasOpenForWrite / eWasOpenForRead while it is open
//   at all. kForNotify counts as a read.
// - close() ends one open (the writer, else one reader); closing an object that is not open, or
//   that is in no database, does nothing and gives eOk.
// - upgradeOpen() turns the only reader into the writer (eHadMultipleReaders with more than one
//   reader, eWasOpenForWrite when it already is the writer); downgradeOpen() turns the writer into
//   one reader.
// - An object in no database (a face a shell owns, an entity not yet appended) is always readable
//   and writable, and is deleted by its creator. An object in a database belongs to it: the
//   database deletes it when the database is destroyed; nobody else deletes it.
// - Erased objects stay in their database until it is destroyed; they do not open unless the
//   caller asks for erased objects (then eWasErased is not reported). erase() needs the object
//   open for write; erase(false) brings an erased object back.
// - Setters of the platform's classes refuse with eNotOpenForWrite while the object is in a
//   database and not open for write; getters do not check the open state.
// - The handle is the object's name within its database (db/dbhandle.h); it is null until a
//   database adds the object, which gives it one of its own (see AcDbDatabase).
// - Extended data is kept per application, in the order the applications first got some; see
//   xData and setXData below.
#pragma once

#include <memory>

#include "db/acdbdefs.h"
#include "db/dbhandle.h"
#include "db/dbobjectid.h"
#include "rx/rxobject.h"

class AcDbDatabase;
struct AcDbXData;
struct resbuf;

class PLATFORM_API AcDbObject : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);

    AcDbObject();
    ~AcDbObject() override;
    AcDbObject(const AcDbObject&) = delete;
    AcDbObject& operator=(const AcDbObject&) = delete;

    AcDbObjectId objectId() const { return m_id; }
    AcDbObjectId ownerId() const { return m_ownerId; }
    Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
    AcDbDatabase* database() const { return m_database; }
    void getAcDbHandle(AcDbHandle& handle) const { handle = m_handle; }

    // Extended data as a new chain that the caller releases with acutRelRb: that of one
    // application (its 1001 group and its data; application names compare without regard to
    // ASCII case), or with a null name that of every application in turn; null when there is none.
    struct resbuf* xData(const char* regappName = nullptr) const;
    // Sets the extended data of each application that the chain names: a chain of parts, each a
    // 1001 group with the application's name followed by its groups, which replace what the
    // application had (a 1001 group alone removes it); other applications keep theirs. Groups:
    // 1000, 1002, 1003, 1005 texts, 1010-1013 points, 1040-1042 reals, 1070 shorts, 1071 longs.
    // Refused, with nothing changed: eNotOpenForWrite; eInvalidInput for a null chain, one that does
    // not start with 1001, an empty or repeated application name, another group code or a real or
    // point that is not finite; eRegappIdNotFound for an application that the object's database
    // has not registered (an object in no database takes any application).
    Acad::ErrorStatus setXData(const struct resbuf* xdata);

    Acad::ErrorStatus close();
    Acad::ErrorStatus erase(bool erasing = true);
    bool isErased() const { return m_erased; }
    bool isWriteEnabled() const { return m_database == nullptr || m_writer; }
    bool isReadEnabled() const { return m_database == nullptr || m_writer || m_readers > 0; }
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();

protected:
    // Lets a class refuse an erase (or an unerase) before the flag changes.
    virtual Acad::ErrorStatus subErase(bool erasing);
    // Called once the object has its id and database, before its adder gets it back.
    virtual void onAddedToDatabase();

private:
    friend class AcDbDatabase;
    friend Acad::ErrorStatus acdbOpenObject(AcDbObject*&, AcDbObjectId, AcDb::OpenMode, bool);
    friend Acad::ErrorStatus acdbHostPresetHandle(AcDbObject*, const AcDbHandle&);

    Acad::ErrorStatus open(AcDb::OpenMode mode, bool openErased);

    AcDbObjectId m_id;
    AcDbObjectId m_ownerId;
    AcDbHandle m_handle;
    std::unique_ptr<AcDbXData> m_xdata;
    AcDbDatabase* m_database = nullptr;
    int m_readers = 0;
    bool m_writer = false;
    bool m_erased = false;
};

// Opens the object that id names. On failure obj is null and the status says why: eNullObjectId,
// eUnknownHandle (no live object has that id), eWasErased, eWasOpenForWrite, eWasOpenForRead.
PLATFORM_API Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                              bool openErased = false);

// Typed form: opens the object and checks its class; an object of another class is closed again and
// gives eNotThatKindOfClass.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    obj = nullptr;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(object, id, mode, openErased);
    if (es != Acad::eOk) return es;
    obj = T::cast(object);
    if (obj != nullptr) return Acad::eOk;
    object->close();
    return Acad::eNotThatKindOfClass;
}
