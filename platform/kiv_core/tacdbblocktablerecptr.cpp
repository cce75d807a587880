/*
 * Finds a block through the block table, which is open only during the constructor, while the
 * record stays open until Close or the destructor.
 */
#include "kiv_core/tacdbblocktablerecptr.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

TAcDbBlockTableRecPtr::TAcDbBlockTableRecPtr(const char* name, AcDb::OpenMode mode, const AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || name == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    if (table->getAt(name, m_block, mode) != Acad::eOk) m_block = nullptr;
    table->close();
}

TAcDbBlockTableRecPtr::~TAcDbBlockTableRecPtr() {
    Close();
}

void TAcDbBlockTableRecPtr::Close() {
    if (m_block == nullptr) return;
    m_block->close();
    // Makes a second Close, such as the destructor's after an explicit one, do nothing.
    m_block = nullptr;
}
