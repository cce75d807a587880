// AcDbLayerTable and AcDbLayerTableRecord: the layers of a database.
//
// Every database has layer "0". A layer record carries its name and a colour index, 1 to 255
// (white, 7, for a new record); other indexes are refused with eInvalidInput. The stand-in keeps
// no other layer properties.
#pragma once

#include "db/dbsymtb.h"

class PLATFORM_API AcDbLayerTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

    AcDbLayerTableRecord();

    Adesk::UInt16 colorIndex() const { return m_colorIndex; }
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex);

private:
    Adesk::UInt16 m_colorIndex = 7;
};

class PLATFORM_API AcDbLayerTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbLayerTable);

    AcDbLayerTable();

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const char* name, AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbLayerTableRecord* record);
    Acad::ErrorStatus add(AcDbLayerTableRecord* record);
};
