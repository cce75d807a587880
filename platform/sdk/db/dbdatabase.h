// AcDbDatabase: one drawing held in memory.
//
// A new database holds a block table with model space and paper space, and a layer table with
// layer "0"; all of them are closed. It owns every object added to it (erased ones too) and
// deletes them when it is destroyed; from then on their ids are no longer valid. A database that
// is destroyed while it is the working database stops being the working database. The current
// space is always model space. When the process has run out of object ids a new database cannot
// add its tables: it then holds nothing and every call on it fails without harm.
#pragma once

#include <vector>

#include "db/dbobject.h"

class AcDbBlockTable;
class AcDbLayerTable;

class PLATFORM_API AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

    AcDbDatabase();
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    AcDbObjectId blockTableId() const { return m_blockTableId; }
    AcDbObjectId layerTableId() const { return m_layerTableId; }
    AcDbObjectId layerZero() const { return m_layerZeroId; }
    AcDbObjectId currentSpaceId() const { return m_modelSpaceId; }

    // Open the table as acdbOpenObject does; the caller closes it.
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;

    // Gives the object the next id and takes it over; it is left open for write. Fails with
    // eNullObjectPointer, eAlreadyInDb (the object is in a database), or eOutOfMemory when the
    // process has used up its ids; the object then stays the caller's. The owner id is the
    // caller's to set (tables and blocks do it for their records and entities).
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
    Acad::ErrorStatus addAcDbObject(AcDbObject* object);

private:
    void buildTables();

    std::vector<AcDbObject*> m_objects;
    AcDbObjectId m_blockTableId;
    AcDbObjectId m_layerTableId;
    AcDbObjectId m_layerZeroId;
    AcDbObjectId m_modelSpaceId;
    AcDbObjectId m_paperSpaceId;
};
