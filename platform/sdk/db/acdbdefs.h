// AcDb enums and names shared by the database stand-in.
//
// kForNotify opens like kForRead (the stand-in sends no notifications). The two layout blocks every
// database holds are named by ACDB_MODEL_SPACE and ACDB_PAPER_SPACE; block and layer names compare
// without regard to ASCII case, as the host's symbol names do.
#pragma once

#include "acarray.h"

namespace AcDb {
enum OpenMode : int {
    kForRead = 0,
    kForWrite = 1,
    kForNotify = 2,
};

enum Visibility : int {
    kVisible = 0,
    kInvisible = 1,
};

// The drawing's unit (the numbers are those of the DXF header variable INSUNITS).
enum UnitsValue : int {
    kUnitsUndefined = 0,
    kUnitsInches = 1,
    kUnitsFeet = 2,
    kUnitsMillimeters = 4,
    kUnitsCentimeters = 5,
    kUnitsMeters = 6,
};

// Which operands of AcDbEntity::intersectWith are taken as extended (a line as its whole infinite
// line); kOnBothOperands keeps both as they are.
enum Intersect : int {
    kOnBothOperands = 0,
    kExtendThis = 1,
    kExtendArg = 2,
    kExtendBoth = 3,
};
} // namespace AcDb

#define ACDB_MODEL_SPACE "*Model_Space"
#define ACDB_PAPER_SPACE "*Paper_Space"

// Owned pointers handed out by explode(): the caller deletes each one.
using AcDbVoidPtrArray = AcArray<void*>;
