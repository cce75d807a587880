// AcDbRegAppTable and AcDbRegAppTableRecord: the APPID table, the names of the applications whose
// extended data a database may hold; and acdbRegApp, which registers one in the working database.
//
// A new database has no registered application. AcDbObject::setXData refuses data of an
// application that is not registered (eRegappIdNotFound). acdbRegApp gives RTNORM when the name
// is registered after the call (also when it was before), RTERROR for a null or empty name or when
// there is no working database.
#pragma once

#include "db/dbsymtb.h"

class PLATFORM_API AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);

    AcDbRegAppTableRecord();
};

class PLATFORM_API AcDbRegAppTable : public AcDbSymbolTable {
public:
    ACRX_DECLARE_MEMBERS(AcDbRegAppTable);

    AcDbRegAppTable();

    using AcDbSymbolTable::getAt;
    Acad::ErrorStatus getAt(const char* name, AcDbRegAppTableRecord*& record, AcDb::OpenMode mode,
                            bool openErased = false) const;
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbRegAppTableRecord* record);
    Acad::ErrorStatus add(AcDbRegAppTableRecord* record);
};

PLATFORM_API int acdbRegApp(const char* appName);

// The application is registered in that database (a live record of that name); false for a null
// database or name.
PLATFORM_API bool acdbIsRegApp(const AcDbDatabase* database, const char* appName);
