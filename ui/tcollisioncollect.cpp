/*
 * Decides which drawing entities a collision check takes and measures them. The kind tests compare
 * DXF names, and the building test makes its list from the registry switches at each call.
 * CollectXrefEntities and CollectBlockEntities call each other: the first opens the block behind a
 * reference and works out its world transform, the second walks the block's entities and sends
 * nested references back to the first. AppendEntityExtents takes an id with its transform and adds
 * the element's box to the coordinate lists.
 */
#include "tcollisioncollect.h"

#include <cstring>
#include <string>

#include "kiv_pipemodel/tdbinterfacesobj.h"
#include "kiv_watermodel/tdbequipment.h"
#include "kiv_watermodel/tdbpipe.h"
#include "xbaseshelltool.h"
#include "xcollidedtookit.h"

namespace {

// One switch with its registry value, the preset used when none is stored, and its DXF names. Each
// dxfNames ends in a comma because the strings are joined as they are: columns and vertical slabs
// give "KIV_COLUMN,KIV_VERTSLAB,".
struct BuildingKind {
    const char* registryName;
    int preset;
    const char* dxfNames;
};

// In the order of GetBuildingElementKinds' switches.
const BuildingKind kBuildingKinds[] = {
    {"IncludeColumn", 1, "KIV_COLUMN,"},
    {"IncludeWall", 0, "KIV_WALL,KIV_WALL_PATCH,KIV_CURTAIN_WALL,"},
    {"IncludeOpening", 0, "KIV_OPENING,KIV_CORNER_WINDOW,"},
    {"IncludeStair", 0,
     "KIV_RECTSTAIR,KIV_LINESTAIR,KIV_ARCSTAIR,KIV_CURVESTAIR,KIV_MULTISTAIR,KIV_PARALLELSTAIR,KIV_CORNERSTAIR,"
     "KIV_DOUBLEMULSTAIR,KIV_SCISSORSSTAIR,KIV_CROSSSTAIR,KIV_TRIANGLESTAIR,KIV_RECTCORNERSTAIR,KIV_AUTOSTAIR,"},
    {"IncludeVertSlab", 1, "KIV_VERTSLAB,"},
    {"IncludeSlab", 0, "KIV_SLAB,"},
};

// Whether name is one of the comma-separated names of list, as a whole name.
bool IsListed(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    // An empty name is on no list; without this test it would equal an empty item between two
    // commas.
    if (length == 0) return false;
    for (const char* item = list; *item != '\0';) {
        const char* comma = std::strchr(item, ',');
        const size_t itemLength = comma != nullptr ? static_cast<size_t>(comma - item) : std::strlen(item);
        // The lengths are compared first so that a prefix does not count: "KIV_WALL" (8
        // characters) does not match the item "KIV_WALL_PATCH" (14).
        if (itemLength == length && std::strncmp(item, name, length) == 0) return true;
        if (comma == nullptr) break;
        // After a trailing comma this is the terminator, which ends the loop.
        item = comma + 1;
    }
    return false;
}

int IsOneOf(TEntitySet& entity, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (entity.Is(name)) return 1;
    return 0;
}

int IsCollected(TEntitySet& entity, int buildings, int cableTrays, int ducts, int waterPipes) {
    if (buildings && IsBuildingElement(entity)) return 1;
    if (ducts && IsDuctKind(entity)) return 1;
    if (cableTrays && IsCableTrayKind(entity)) return 1;
    if (waterPipes && IsPipeKind(entity)) return 1;
    // With every discipline on, an entity that calls itself a reference without opening as one.
    return (buildings && cableTrays && ducts && waterPipes && entity.Is("INSERT")) ? 1 : 0;
}

// Appends the collected elements of the block to ids and transforms, with world as their transform;
// nested references are walked with depth levels left.
void CollectBlockEntities(const AcDbBlockTableRecord* block, const AcGeMatrix3d& world, int depth, int buildings,
                          int cableTrays, int ducts, int waterPipes, AcDbObjectIdArray* ids,
                          std::vector<AcGeMatrix3d>* transforms) {
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) != Acad::eOk || it == nullptr) return;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        ads_name name;
        // An entity that cannot be resolved or opened is skipped and the walk goes on. The ads
        // name is needed for the TEntitySet below.
        if (it->getEntityId(id) != Acad::eOk || acdbGetAdsName(name, id) != Acad::eOk) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* nested = AcDbBlockReference::cast(entity)) {
            // depth was already lowered when this block was entered, so it is passed on unchanged;
            // world becomes the parent of the nested reference.
            CollectXrefEntities(nested, depth, buildings, cableTrays, ducts, waterPipes, ids, transforms, &world);
        } else {
            TEntitySet member(name);
            if (IsCollected(member, buildings, cableTrays, ducts, waterPipes)) {
                // Both appends belong together: callers pair the two lists by index.
                ids->append(id);
                transforms->push_back(world);
            }
        }
        entity->close();
    }
    // newIterator hands the iterator over to its caller, so it is deleted here.
    delete it;
}

} // namespace

void GetBuildingElementKinds(int* columns, int* walls, int* openings, int* stairs, int* vertSlabs, int* slabs,
                             CString* names) {
    int* switches[] = {columns, walls, openings, stairs, vertSlabs, slabs};
    int values[6];
    for (int i = 0; i < 6; ++i) {
        // The preset goes in first because the status of the read is not tested; it stands
        // whenever the read writes nothing.
        values[i] = kBuildingKinds[i].preset;
        GetCollisionRegInt(values[i], kBuildingKinds[i].registryName, HKEY_CURRENT_USER);
        if (switches[i] != nullptr) *switches[i] = values[i];
    }
    if (names == nullptr) return;
    // The names are appended below, so whatever the caller's string held is dropped first. With
    // all six switches off it stays empty.
    names->Empty();
    for (int i = 0; i < 6; ++i)
        if (values[i] != 0) *names += kBuildingKinds[i].dxfNames;
}

int IsBuildingElement(TEntitySet& entity) {
    CString names;
    // The switches are read again for each entity, six registry values a call, so a changed
    // setting counts from the next call on.
    GetBuildingElementKinds(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &names);
    char name[40] = "";
    if (entity.GetData(0, name, sizeof name) != RTNORM) return 0;
    return IsListed(names, name) ? 1 : 0;
}

int IsCableTrayKind(TEntitySet& entity) {
    return IsOneOf(entity, {"KIV_CABLETRY", "KIV_EFITTING"});
}

int IsDuctKind(TEntitySet& entity) {
    return IsOneOf(entity, {"KIV_DBHVACDUCT", "KIV_DBHFITTING", "KIV_DBHEQUIPMENT"});
}

int IsPipeKind(TEntitySet& entity) {
    return IsOneOf(entity, {"KIV_PIPE", "KIV_EQUIPMENT"});
}

void CollectXrefEntities(AcDbBlockReference* reference, int depth, int buildings, int cableTrays, int ducts,
                         int waterPipes, AcDbObjectIdArray* ids, std::vector<AcGeMatrix3d>* transforms,
                         const AcGeMatrix3d* parent) {
    if (reference == nullptr || ids == nullptr || transforms == nullptr) return;
    // With depth 2 this reference goes on with 1, a reference nested in it with 0, and one nested
    // deeper stops here. -1 is never lowered, so it sets no limit.
    if (depth == 0) return;
    if (depth != -1) --depth;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
    if (block->isFromExternalReference()) {
        // Block coordinates: first the move by -origin, then the insertion, then the parent's.
        const AcGeMatrix3d m = reference->blockTransform() * AcGeMatrix3d::translation(-block->origin().asVector());
        // The parent stands on the left and so acts last. With the origin at (10,0,0), an
        // insertion at (100,0,0) and no rotation or scale, block point (12,0,0) goes to (2,0,0)
        // and then (102,0,0); a parent that moves by (0,50,0) makes it (102,50,0).
        const AcGeMatrix3d world = parent != nullptr ? *parent * m : m;
        CollectBlockEntities(block, world, depth, buildings, cableTrays, ducts, waterPipes, ids, transforms);
    }
    block->close();
}

Acad::ErrorStatus AppendEntityExtents(const AcDbObjectId& id, const AcGeMatrix3d* transform, std::vector<double>& xs,
                                      std::vector<double>& ys, std::vector<double>& zs) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbExtents extents;
    bool found = false;
    if (const TDbInterfacesObj* object = TDbInterfacesObj::cast(entity)) found = object->GetExtents(extents) == 1;
    // The call stands left of || so that it runs even when found is already true; the other way
    // round it would be skipped.
    if (const TDbPipe* pipe = TDbPipe::cast(entity)) found = XBaseShellTool::GetPipeExtents(pipe, extents) == 1 || found;
    if (const TDbEquipment* equipment = TDbEquipment::cast(entity))
        found = XBaseShellTool::GetEquipmentExtents(equipment, extents) == 1 || found;
    // The building routine is only a fallback for entities that none of the casts above could
    // measure.
    if (!found) found = XBaseShellTool::GetBuildingExtents(entity, extents) == 1;
    // An empty AcDbExtents has its minimum above its maximum, at huge values that would swamp the
    // overall box.
    if (found && !extents.isEmpty()) {
        if (transform != nullptr) extents.transformBy(*transform);
        const AcGePoint3d lo = extents.minPoint();
        const AcGePoint3d hi = extents.maxPoint();
        // A box from (0,0,0) to (5,3,2) adds 0 and 5 to xs, 0 and 3 to ys, 0 and 2 to zs, so the
        // three lists grow by two together.
        xs.push_back(lo.x);
        xs.push_back(hi.x);
        ys.push_back(lo.y);
        ys.push_back(hi.y);
        zs.push_back(lo.z);
        zs.push_back(hi.z);
    }
    return entity->close();
}
