// AcDbBlockTable, AcDbBlockTableRecord and AcDbBlockTableRecordIterator: the blocks of a database
// and the entities each block holds.
//
// Every database has model space (ACDB_MODEL_SPACE) and paper space (ACDB_PAPER_SPACE). A block
// added under a name of two characters starting with '*' ("*U") is anonymous: the table names it
// "*U1", "*U2", ... (the first number not in use) and the caller reads the name back.
//
// A block holds its entities in append order; an erased entity keeps its place. An iterator
// looks its block up by id at every step, so it is harmless after the block's database is gone
// (it is then done). The caller deletes the iterator.
//
// External references: a block that names a drawing file (pathName, as the drawing that holds the
// block wrote it) is from an external reference, resolved or not. Once resolved it shows the model
// space of the referenced drawing's database: its iterator walks those entities (in their own
// database), and nothing can be appended to it (eNotApplicable). Unresolved, it holds nothing. The
// block does not own that database; whoever loaded it keeps it alive as long as the block, and
// when it is gone the block holds nothing again.
#pragma once

#include <string>
#include <vector>

#include "db/dbsymtb.h"
#include "ge/point3d.h"

class AcDbEntity;
class AcDbBlockTableRecordIterator;

class PLATFORM_API AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

    AcDbBlockTableRecord();

    // Adds the entity to this block's database and appends it to the block. Needs the block open
    // for write (eNotOpenForWrite) and in a database (eNoDatabase); the entity must be in no
    // database (eAlreadyInDb). On success the database owns the entity, which is open for write
    // until the caller closes it; on failure it stays the caller's.
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    // Moves the entities, in the order given, from the blocks that hold them to the end of this
    // one; each keeps its id, handle and coordinates. Needs this block open for write
    // (eNotOpenForWrite), in a database and not an external reference (eNotApplicable). Every id must
    // name an entity of this database held by another block that can be opened for write, as can
    // the entity (else the first failure's status, eInvalidInput for an id of another database or
    // one this block holds already); nothing moves unless all can.
    Acad::ErrorStatus assumeOwnershipOf(const AcArray<AcDbObjectId>& entitiesToMove);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    bool isLayout() const;
    bool isAnonymous() const;
    AcGePoint3d origin() const { return m_origin; }
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);

    const char* pathName() const { return m_pathName.c_str(); }
    // eInvalidInput for a null path; an empty path makes the block a plain one again.
    Acad::ErrorStatus setPathName(const char* path);
    bool isFromExternalReference() const { return !m_pathName.empty(); }
    // The referenced drawing's database once resolved, else null.
    AcDbDatabase* xrefDatabase() const;
    // Resolves the reference to that database (null unresolves it); the stand-in's own call, made by
    // whoever loads the referenced drawing. eNotApplicable for a block that names no file.
    Acad::ErrorStatus setXrefDatabase(AcDbDatabase* database);

private:
    friend class AcDbBlockTableRecordIterator;

    std::vector<AcDbObjectId> m_entities;
    AcGePoint3d m_origin;
    std::string m_pathName;
    // Model space of the referenced database; ids stay safe to look up once it is gone.
    AcDbObjectId m_xrefSpace;
};

class PLATFORM_API AcDbBlockTableRecordIterator {
public:
    ~AcDbBlockTableRecordIterator();
    AcDbBlockTableRecordIterator(const AcDbBlockTableRecordIterator&) = delete;
    AcDbBlockTableRecordIterator& operator=(const AcDbBlockTableRecordIterator&) = delete;

    // To the first entity (atBeginning) or the last; skipDeleted passes over erased entities.
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    // eInvalidIndex once the iterator is done.
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode = AcDb::kForRead,
                                bool openErasedEntity = false) const;

private:
    friend class AcDbBlockTableRecord;
    explicit AcDbBlockTableRecordIterator(AcDbObjectId block);

    const std::vector<AcDbObjectId>* entities() const;

    AcDbObjectId m_block;
    long m_position = 0;
};

class PLATFORM_API AcDbBlockTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTable);

    AcDbBlockTable();

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const char* name, AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbBlockTableRecord* record);
    Acad::ErrorStatus add(AcDbBlockTableRecord* record);
};
