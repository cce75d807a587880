// AcDbSymbolTable and AcDbSymbolTableRecord: the named tables of a database (blocks, layers).
//
// A table keeps its records in the order they were added; names are unique within a table among
// the records that are not erased and compare without regard to ASCII case ("0", "*Model_Space"
// and "*MODEL_SPACE" name what one expects). The records a database creates for itself (layer "0",
// model space, paper space) can be neither renamed nor erased (eNotApplicable). add() needs the
// table open for write and in a database, and leaves the new record open for write, as any newly
// added object; on failure the record stays the caller's.
//
// Names are looked up through an index of case-folded names beside the ordered records, so that a
// look-up, an add and a rename cost the same in a table of any size.
//
// An iterator walks the records in the order they were added; like a block's iterator it looks its
// table up by id at every step (done once the table is gone), and the caller deletes it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "db/dbobject.h"

class PLATFORM_API AcDbSymbolTableRecord : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

    // name points into the record and stays valid until the record is renamed or deleted.
    Acad::ErrorStatus getName(const char*& name) const;
    // eInvalidInput for a null or empty name, eDuplicateRecordName when another record of the
    // same table has it.
    Acad::ErrorStatus setName(const char* name);

protected:
    AcDbSymbolTableRecord();
    Acad::ErrorStatus subErase(bool erasing) override;

private:
    friend class AcDbDatabase;
    friend class AcDbSymbolTable;

    std::string m_name;
    bool m_builtIn = false;
};

class AcDbSymbolTableIterator;

class PLATFORM_API AcDbSymbolTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    bool has(const char* name) const;
    bool has(AcDbObjectId id) const;
    // The record of that name that is not erased; with getErased, an erased one when no other has
    // the name. eKeyNotFound when there is none, eInvalidInput for a null name.
    Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErased = false) const;

protected:
    AcDbSymbolTable();
    Acad::ErrorStatus addRecord(AcDbObjectId& id, AcDbSymbolTableRecord* record);
    // The typed getAt of a table: the record getAt finds, opened as the table's record class
    // (record is null on failure).
    template <class Record>
    Acad::ErrorStatus openRecord(const char* name, Record*& record, AcDb::OpenMode mode,
                                 bool openErased) const {
        record = nullptr;
        AcDbObjectId id;
        const Acad::ErrorStatus es = getAt(name, id, openErased);
        if (es != Acad::eOk) return es;
        return acdbOpenObject(record, id, mode, openErased);
    }
    // The live record that has the name, skipping one record (for a rename); null when none.
    const AcDbSymbolTableRecord* findRecord(const char* name, bool getErased,
                                            AcDbObjectId skip = AcDbObjectId::kNull) const;

private:
    friend class AcDbSymbolTableRecord;
    friend class AcDbSymbolTableIterator;

    // Moves a record of the table from the index entry of one name to that of another.
    void renameRecord(AcDbObjectId id, const std::string& from, const std::string& to);

    std::vector<AcDbObjectId> m_records;
    // Case-folded name -> the places in m_records of the records that have it, in ascending order.
    std::unordered_map<std::string, std::vector<size_t>> m_places;
};

class PLATFORM_API AcDbSymbolTableIterator {
public:
    ~AcDbSymbolTableIterator();
    AcDbSymbolTableIterator(const AcDbSymbolTableIterator&) = delete;
    AcDbSymbolTableIterator& operator=(const AcDbSymbolTableIterator&) = delete;

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    // eInvalidIndex once the iterator is done.
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode = AcDb::kForRead,
                                bool openErasedRecord = false) const;

private:
    friend class AcDbSymbolTable;
    explicit AcDbSymbolTableIterator(AcDbObjectId table);

    const std::vector<AcDbObjectId>* records() const;

    AcDbObjectId m_table;
    long m_position = 0;
};
