/*
 * Gives the general symbol table calls typed for layer records, passing lookups to openRecord and
 * additions to addRecord.
 */
#include "db/dblayertable.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER");
ACRX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable);

AcDbLayerTableRecord::AcDbLayerTableRecord() = default;

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(Adesk::UInt16 colorIndex) {
    // The range comes first, so index 0 or 256 gives eInvalidInput even when the record is not
    // open for write.
    if (colorIndex < 1 || colorIndex > 255) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_colorIndex = colorIndex;
    return Acad::eOk;
}

AcDbLayerTable::AcDbLayerTable() = default;

Acad::ErrorStatus AcDbLayerTable::getAt(const char* name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                                        bool openErased) const {
    return openRecord(name, record, mode, openErased);
}

Acad::ErrorStatus AcDbLayerTable::add(AcDbObjectId& id, AcDbLayerTableRecord* record) {
    return addRecord(id, record);
}

Acad::ErrorStatus AcDbLayerTable::add(AcDbLayerTableRecord* record) {
    // Receives the new id, which this overload drops.
    AcDbObjectId id;
    return add(id, record);
}
