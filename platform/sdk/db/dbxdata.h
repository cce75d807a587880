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
