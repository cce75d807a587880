// TSymbolTableRecord: the kernel's look-up of one record of a symbol table by name.
//
// TSymbolTableRecord(table, name, db) finds the record of that name (without regard to ASCII case,
// erased records not counted) in the table "APPID", "BLOCK", "LAYER" or "STYLE" (the table name
// also without regard to case) of db, or of the working drawing when db is null. operator! is true
// when there is no such record: an unknown table, a null name, no drawing, or no record of the
// name. GetId gives the record's id (the null id then). Nothing is left open.
#pragma once

#include "db/dbobjectid.h"

class AcDbDatabase;

class PLATFORM_API TSymbolTableRecord {
public:
    TSymbolTableRecord(const char* table, const char* name, const AcDbDatabase* db);

    bool operator!() const { return m_id.isNull(); }
    AcDbObjectId GetId() const { return m_id; }

private:
    AcDbObjectId m_id;
};
