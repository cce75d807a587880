// AcDbTextStyleTable and AcDbTextStyleTableRecord: the text styles of a database.
//
// Every database has the style "Standard", which can be neither renamed nor erased. A style record
// carries its name and the file name of its font ("txt.shx" for a new record; any text, the
// stand-in loads no fonts). Texts measure and draw the same in every style (ed/edtextbox.h).
#pragma once

#include <string>

#include "db/dbsymtb.h"

class PLATFORM_API AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

    static constexpr const char* kDefaultFileName = "txt.shx";

    AcDbTextStyleTableRecord();

    // name points into the record and stays valid until the next setFileName.
    Acad::ErrorStatus fileName(const char*& name) const;
    // eInvalidInput for a null name.
    Acad::ErrorStatus setFileName(const char* name);

private:
    std::string m_fileName = kDefaultFileName;
};

class PLATFORM_API AcDbTextStyleTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTable);

    AcDbTextStyleTable();

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const char* name, AcDbTextStyleTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbTextStyleTableRecord* record);
    Acad::ErrorStatus add(AcDbTextStyleTableRecord* record);
};
