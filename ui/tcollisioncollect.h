// Element collection of the collision check: which drawing entities take part, by discipline and
// building-element kind, the walk through external references that collects the elements inside
// them with their world transforms, and the extents of one element for the check's overall box.
#pragma once

#include <vector>

#include "db/acdb.h"
#include "kiv_core/tpickentset.h"
#include "mfc/cstring.h"

// The six building-element switches (presets, then the registry values "IncludeColumn",
// "IncludeWall", "IncludeOpening", "IncludeStair", "IncludeVertSlab", "IncludeSlab"), and, when
// names is given, the DXF names of every kind switched on, each followed by a comma.
void GetBuildingElementKinds(int* columns, int* walls, int* openings, int* stairs, int* vertSlabs, int* slabs,
                             CString* names);

// 1 when the entity's DXF name is one of the building-element kinds switched on now.
int IsBuildingElement(TEntitySet& entity);
// 1 for cable trays and tray fittings, for ducts, duct fittings and HVAC equipment, and for water
// pipes and water equipment, by DXF name.
int IsCableTrayKind(TEntitySet& entity);
int IsDuctKind(TEntitySet& entity);
int IsPipeKind(TEntitySet& entity);

// Walks the external reference that reference shows, depth levels deep (-1: no limit), and appends
// each element of the disciplines switched on to ids, with the transform from its block to world
// coordinates at the same index of transforms. parent is the world transform of the reference's
// own block (null for a reference of the drawing itself). A plain block is never walked.
void CollectXrefEntities(AcDbBlockReference* reference, int depth, int buildings, int cableTrays, int ducts,
                         int waterPipes, AcDbObjectIdArray* ids, std::vector<AcGeMatrix3d>* transforms,
                         const AcGeMatrix3d* parent);

// Adds the element's extents (transformed by transform when given) to the three lists: its minimum
// and then its maximum x, y and z. An element of no known kind, or whose extents cannot be read,
// adds nothing. The status of the open (when it fails) or of the close.
Acad::ErrorStatus AppendEntityExtents(const AcDbObjectId& id, const AcGeMatrix3d* transform, std::vector<double>& xs,
                                      std::vector<double>& ys, std::vector<double>& zs);
