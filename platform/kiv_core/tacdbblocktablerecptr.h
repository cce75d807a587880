// TAcDbBlockTableRecPtr: the kernel's scoped open of a block definition by name.
//
// TAcDbBlockTableRecPtr(name, mode, db) opens the block of that name (without regard to ASCII case)
// of db, or of the working drawing when db is null, in the given mode, and closes it when it goes
// out of scope or at Close(). operator! is true when it is not open: no drawing, a null or unknown
// name, a block that does not open in that mode (already open in a mode that conflicts), or after
// Close(). operator-> and Get() give the open block (null then). It cannot be copied.
#pragma once

#include "db/dbblocktable.h"

class AcDbDatabase;

class PLATFORM_API TAcDbBlockTableRecPtr {
public:
    TAcDbBlockTableRecPtr(const char* name, AcDb::OpenMode mode, const AcDbDatabase* db);
    ~TAcDbBlockTableRecPtr();
    TAcDbBlockTableRecPtr(const TAcDbBlockTableRecPtr&) = delete;
    TAcDbBlockTableRecPtr& operator=(const TAcDbBlockTableRecPtr&) = delete;

    bool operator!() const { return m_block == nullptr; }
    AcDbBlockTableRecord* Get() const { return m_block; }
    AcDbBlockTableRecord* operator->() const { return m_block; }
    void Close();

private:
    AcDbBlockTableRecord* m_block = nullptr;
};
