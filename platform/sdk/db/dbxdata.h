// Internal to the database stand-in: the extended data an object keeps, one list of groups per
// application, each list starting with the application's 1001 group.
#pragma once

#include <string>
#include <vector>

#include "adesk.h"

struct AcDbXDataGroup {
    short code = 0;
    std::string text;
    double values[3] = {0.0, 0.0, 0.0};
    Adesk::Int32 integer = 0;
};

struct AcDbXData {
    std::vector<std::vector<AcDbXDataGroup>> apps;
};

struct resbuf;

// The code takes extended data of this kind (texts 1000-1003 and 1005, points 1010-1013, reals
// 1040-1042, shorts 1070, longs 1071); kNone for any other code.
enum class AcDbXDataKind { kNone, kText, kPoint, kReal, kShort, kLong };
AcDbXDataKind acdbXDataKind(int code);
// A new chain of the groups (the caller releases it with acutRelRb); null when memory runs out.
resbuf* acdbXDataChain(const std::vector<AcDbXDataGroup>& groups);
