// AcDbHostApplicationServices: the host's services to the database, here only the working
// database.
//
// The working database is null until someone sets it (the host when it opens a drawing, a test);
// a database that is destroyed while it is the working one resets it to null. One instance for the
// process, behind acdbHostApplicationServices(), created on first use and never destroyed.
#pragma once

#include "platform_api.h"

class AcDbDatabase;

class PLATFORM_API AcDbHostApplicationServices {
public:
    AcDbDatabase* workingDatabase() const { return m_workingDatabase; }
    void setWorkingDatabase(AcDbDatabase* database) { m_workingDatabase = database; }

private:
    AcDbDatabase* m_workingDatabase = nullptr;
};

PLATFORM_API AcDbHostApplicationServices* acdbHostApplicationServices();
