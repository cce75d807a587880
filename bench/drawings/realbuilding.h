// The benchmark building (buildingscene.h) as a drawing of real elements: the same corridors,
// services, walls, columns and slabs, each piece of the scene turned into the element class a
// designer would have drawn, plus a beam along two edges of every bay.
//
// The scene's box shells say what each piece is: a duct run (kind 4, subtype 1) becomes a
// TDbHvacDuct along its ports, a flange (9) or tee (5) a TDbHvacFitting with the box's faces and
// the shell's ports, an air outlet (11) a TDbHvacEquipment, a tray run a TDbECabletry (its axis
// on the tray's bottom), a water run a TDbPipe of the box's width, a building box with extra faces
// a TDbSlab, a square one a TDbColumn, every other one a TDbWall along its longer side whose hole
// sub-shells become TDbOpening holes (kind 2) standing in it. Beams are TDbVertSlab runs 250 wide
// and 300 deep under the slab, between the columns; the services of the corridors pass under them
// (100 below at the least).
//
// Every element is appended to model space on layer "0". Elements count what a check selects
// (the openings are entities of their own, held by their walls, and not counted).
#pragma once

#include "db/acdb.h"

struct RealBuilding {
    int elements = 0; // selected by a check: the building's pieces and beams
    int entities = 0; // elements and openings
    int floors = 0;
    int bays = 0;
};

// Appends a building of count elements (fewer only when a very small count leaves no room for
// beams) to the model space of db.
RealBuilding MakeRealBuilding(AcDbDatabase* db, int count);
