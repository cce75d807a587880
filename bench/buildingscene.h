// A synthetic building for the benchmark: floors of square bays with corridors both ways, and in
// every corridor the services of a real ceiling void.
//
// Every corridor carries a duct run (straight segments joined by flanges, a tee every second bay
// with a branch through the corridor wall to an air outlet), two cable-tray runs and two water
// pipes, between two corridor walls that open at the crossing corridors, and a fire wall with
// openings for the services at every grid line. The corridors along y run lower than those along
// x, so crossings clear each other, except every eighth, whose services cross the others at their
// level. Some fire walls lack the opening of the duct and some corridor walls that of a branch.
// Columns stand at the grid points and a slab covers every bay. The building lies far from the
// origin, as drawings of real sites do.
//
// Each shell is a box shell of six faces with an element id of its own (a line in the drawing),
// kinds, subtypes and ports as the shell factory gives them: runs have subtype 1 and a port at
// each end; flanges (9), tees (5) and outlets (11) have the ports of their joints.
#pragma once

#include <vector>

#include "db/acdb.h"

class XBaseShell;

struct BuildingScene {
    // The shells, in the order they are handed to the container; the caller owns them.
    std::vector<XBaseShell*> shells;
    // The extents of all shells padded by 100.0 on every side, as the check run pads them.
    AcGePoint3d min, max;
    int floors = 0;
    int bays = 0;
};

// A building of about count shells (exactly count, cut off at the end) whose ids are lines appended
// to the model space of db.
BuildingScene MakeBuildingScene(AcDbDatabase* db, int count);
