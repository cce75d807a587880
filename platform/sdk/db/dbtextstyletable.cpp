/*
 * Adds a font file name to the symbol table record and gives the table typed access to such
 * records. Look-up, duplicate checks and ownership on add all come from openRecord and addRecord
 * in the base class.
 */
#include "db/dbtextstyletable.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, "STYLE");
ACRX_DEFINE_MEMBERS(AcDbTextStyleTable, AcDbSymbolTable);

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const char*& name) const {
    name = m_fileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const char* name) {
    if (name == nullptr) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // An empty string is accepted, and the text is copied, so the caller's buffer need not outlive
    // the call.
    m_fileName = name;
    return Acad::eOk;
}

AcDbTextStyleTable::AcDbTextStyleTable() = default;

Acad::ErrorStatus AcDbTextStyleTable::getAt(const char* name, AcDbTextStyleTableRecord*& record,
                                            AcDb::OpenMode mode, bool openErased) const {
    // openErased serves twice: it lets the look-up find an erased record and lets that record be
    // opened.
    return openRecord(name, record, mode, openErased);
}

Acad::ErrorStatus AcDbTextStyleTable::add(AcDbObjectId& id, AcDbTextStyleTableRecord* record) {
    return addRecord(id, record);
}

Acad::ErrorStatus AcDbTextStyleTable::add(AcDbTextStyleTableRecord* record) {
    AcDbObjectId id;
    return add(id, record);
}
