#include "ads/adsselset.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>

#include "ads/adscrossing.h"
#include "ads/adsfilter.h"
#include "ads/adshost.h"
#include "ads/adsplanindex.h"
#include "ads/adsselprompt.h"
#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbidtable.h"

namespace {

// The second integer of a name tells what it names.
constexpr Adesk::IntPtr kEntityTag = 0x454e54;    // "ENT"
// Without differing tags, set 5 and an entity whose old id is 5 would have equal names.
constexpr Adesk::IntPtr kSelectionTag = 0x535353; // "SSS"

// next only grows, so the name of a freed set never comes to mean a newer one.
struct SelectionStore {
    Adesk::IntPtr next = 1;
    std::map<Adesk::IntPtr, std::vector<AcDbObjectId>> sets;
};

// Created on first use and never destroyed, like every registry of the platform.
SelectionStore& store() {
    static SelectionStore* s = new SelectionStore;
    return *s;
}

void setNullName(ads_name name) {
    if (name == nullptr) return;
    name[0] = 0;
    name[1] = 0;
}

// The live set that name names, or null.
std::vector<AcDbObjectId>* findSet(const Adesk::IntPtr* name) {
    if (name == nullptr || name[1] != kSelectionTag) return nullptr;
    auto it = store().sets.find(name[0]);
    // The pointer holds until this set is erased; adding or erasing other sets leaves a map
    // element where it is.
    return it == store().sets.end() ? nullptr : &it->second;
}

// Whether the entity is shown and its plan extents meet the area.
bool crosses(const AdsCrossing& area, const AcDbEntity& entity) {
    AcDbExtents box;
    if (entity.visibility() != AcDb::kVisible || entity.getGeomExtents(box) != Acad::eOk) return false;
    return area.meets(box);
}

// Nulls ss first, so a failure leaves the null name there. An empty list fails before a number is
// taken, so a set starts with at least one member.
int makeSet(std::vector<AcDbObjectId> ids, ads_name ss) {
    setNullName(ss);
    if (ids.empty() || ss == nullptr) return RTERROR;
    SelectionStore& s = store();
    const Adesk::IntPtr number = s.next++;
    s.sets[number] = std::move(ids);
    ss[0] = number;
    ss[1] = kSelectionTag;
    return RTNORM;
}

// Appends the ids of the entities of one block that are not erased and that the filter admits.
void collect(AcDbObjectId blockId, const AdsFilter& filter, std::vector<AcDbObjectId>& out) {
    const auto* block = AcDbBlockTableRecord::cast(AcDbIdTable::find(blockId));
    if (block == nullptr) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) != Acad::eOk) return;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk) continue;
        const auto* entity = AcDbEntity::cast(AcDbIdTable::find(id));
        if (entity == nullptr || entity->isErased() || !filter.admits(entity)) continue;
        out.push_back(id);
    }
    delete it;
}

bool selectsAll(const char* mode) {
    return mode != nullptr && (std::strcmp(mode, "A") == 0 || std::strcmp(mode, "X") == 0);
}

bool isCrossing(const char* mode) {
    return mode != nullptr && (std::strcmp(mode, "C") == 0 || std::strcmp(mode, "CP") == 0);
}

// Reads the area of a crossing mode ("C": two corners, "CP": a point list in pt1); false for an
// area that cannot be read.
bool readCrossing(const char* mode, const void* pt1, const void* pt2, AdsCrossing& area) {
    if (std::strcmp(mode, "C") == 0)
        return area.readWindow(static_cast<const double*>(pt1), static_cast<const double*>(pt2));
    return area.readPolygon(static_cast<const resbuf*>(pt1));
}

// The plan index of the block last selected from, kept between selections (ads/adsplanindex.h).
AdsPlanIndex& planIndex() {
    static AdsPlanIndex* index = new AdsPlanIndex;
    return *index;
}

// The entities of the current space the area meets, as collect finds them, but only among the
// candidates of the plan index: those whose boxes come near the area.
int selectCrossing(const AcDbDatabase& db, const AdsCrossing& area, const AdsFilter& filter, ads_name ss) {
    std::vector<AcDbObjectId> ids;
    const auto* block = AcDbBlockTableRecord::cast(AcDbIdTable::find(db.currentSpaceId()));
    if (block == nullptr) return makeSet(std::move(ids), ss);
    std::vector<AcDbObjectId> candidates;
    planIndex().candidates(*block, area, candidates);
    for (const AcDbObjectId id : candidates) {
        const auto* entity = AcDbEntity::cast(AcDbIdTable::find(id));
        if (entity == nullptr || entity->isErased() || !filter.admits(entity)) continue;
        if (crosses(area, *entity)) ids.push_back(id);
    }
    return makeSet(std::move(ids), ss);
}

} // namespace

int acedSSGet(const char* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
    setNullName(ss);
    // With a null ss these modes fall through to the mode check, which refuses them;
    // acedSSGetAtPrompt writes to ss without testing it.
    if (ss != nullptr && str != nullptr && (std::strcmp(str, ":$") == 0 || std::strcmp(str, "I") == 0))
        return acedSSGetAtPrompt(str, pt1, filter, ss);
    AdsFilter reader;
    const bool crossing = isCrossing(str);
    if ((!crossing && !selectsAll(str)) || !reader.read(filter)) return RTERROR;
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return RTERROR;
    if (crossing) {
        AdsCrossing area(*db);
        if (!readCrossing(str, pt1, pt2, area)) return RTERROR;
        return selectCrossing(*db, area, reader, ss);
    }
    std::vector<AcDbObjectId> ids;
    collect(db->currentSpaceId(), reader, ids);
    const auto* blocks = AcDbBlockTable::cast(AcDbIdTable::find(db->blockTableId()));
    AcDbObjectId paperSpace;
    if (blocks != nullptr && blocks->getAt(ACDB_PAPER_SPACE, paperSpace) == Acad::eOk)
        collect(paperSpace, reader, ids);
    return makeSet(std::move(ids), ss);
}

// The list is changed in place, so every copy of the set's name sees the new member. The id is
// read before result is written, so ename and result may be the same array.
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
    AcDbObjectId id;
    if (result == nullptr || acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    if (sname == nullptr) return makeSet({id}, result);
    std::vector<AcDbObjectId>* set = findSet(sname);
    if (set == nullptr) return RTERROR;
    if (std::find(set->begin(), set->end(), id) == set->end()) set->push_back(id);
    result[0] = sname[0];
    result[1] = sname[1];
    return RTNORM;
}

int acedSSFree(const ads_name ss) {
    if (findSet(ss) == nullptr) return RTERROR;
    store().sets.erase(ss[0]);
    return RTNORM;
}

int acedSSLength(const ads_name ss, long* len) {
    const std::vector<AcDbObjectId>* set = findSet(ss);
    if (set == nullptr || len == nullptr) return RTERROR;
    *len = static_cast<long>(set->size());
    return RTNORM;
}

int acedSSName(const ads_name ss, long i, ads_name entres) {
    const std::vector<AcDbObjectId>* set = findSet(ss);
    // The sign is tested before the cast to size_t, where -1 would become a huge index; a set of
    // three takes 0 to 2.
    if (set == nullptr || entres == nullptr || i < 0 || i >= static_cast<long>(set->size())) return RTERROR;
    entres[0] = (*set)[static_cast<size_t>(i)].asOldId();
    entres[1] = kEntityTag;
    return RTNORM;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName) {
    if (objName == nullptr || objName[1] != kEntityTag || objName[0] == 0) return Acad::eInvalidInput;
    // The number is tried in a local id, so objId keeps its value when it is not valid.
    AcDbObjectId id;
    id.setFromOldId(objName[0]);
    if (!id.isValid()) return Acad::eUnknownHandle;
    objId = id;
    return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId) {
    if (objId.isNull()) return Acad::eNullObjectId;
    if (!objId.isValid()) return Acad::eUnknownHandle;
    objName[0] = objId.asOldId();
    objName[1] = kEntityTag;
    return Acad::eOk;
}

bool acedHostFilterIsValid(const resbuf* filter) {
    AdsFilter reader;
    return reader.read(filter);
}

// The filter is read again on each call. A false answer means either no match or an unreadable
// filter; acedHostFilterIsValid tells the two apart.
bool acedHostFilterMatches(const resbuf* filter, const AcDbEntity* entity) {
    AdsFilter reader;
    return reader.read(filter) && reader.admits(entity);
}

bool acedHostNameListMatches(const char* list, const char* name) {
    return AdsFilter::nameListMatches(list, name);
}

int acedHostNewSelectionSet(const std::vector<AcDbObjectId>& ids, ads_name ss) {
    // A set of every entity of a large drawing is made this way: the ids seen are looked up in a
    // hash set, not searched in the list.
    std::vector<AcDbObjectId> unique;
    std::unordered_set<Adesk::IntPtr> seen;
    unique.reserve(ids.size());
    // insert reports true only for a first sighting, so ids 7, 9, 7 become 7, 9 with the order
    // kept.
    for (const AcDbObjectId& id : ids)
        if (seen.insert(id.asOldId()).second) unique.push_back(id);
    return makeSet(std::move(unique), ss);
}

// Counts the sets not yet freed, the one behind the pick-first selection included.
int acedHostSelectionSetCount() {
    return static_cast<int>(store().sets.size());
}
