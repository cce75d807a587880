/*
 * Turns typed words or a remembered selection into a named selection set. At a prompt,
 * acedSSGetAtPrompt takes one input line, checks its @select prefix and lets
 * acedHostReadSelectAnswer turn the remaining words into object ids, which acedHostNewSelectionSet
 * stores. The pick-first selection is one process-wide record of a document pointer and a set
 * name. Setting it frees the set held before, and CurrentPickFirst checks both document and set
 * whenever it hands the name out.
 */
#include "ads/adsselprompt.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

#include "ads/adshost.h"
#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "ap/apdocmanager.h"
#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhandle.h"
#include "db/dbhostapp.h"
#include "db/dbidtable.h"
#include "ed/acutprintf.h"
#include "ed/edinput.h"
#include "win/printabletext.h"
#include "ed/edinputtext.h"

namespace {

// A null document means there is no pick-first set, whatever set holds. The pointer is compared
// but never dereferenced.
struct PickFirst {
    const void* document = nullptr;
    ads_name set = {0, 0};
};

PickFirst& ThePickFirst() {
    static auto* pickFirst = new PickFirst;
    return *pickFirst;
}

// The pick-first set of the current document when it is still a live set.
bool CurrentPickFirst(ads_name name) {
    PickFirst& pickFirst = ThePickFirst();
    long length = 0;
    if (pickFirst.document == nullptr || pickFirst.document != acDocManagerPtr()->curDocument()) return false;
    // The set may have been freed by its name through acedSSFree since it was stored; asking its
    // length tests that it is still live.
    if (acedSSLength(pickFirst.set, &length) != RTNORM) return false;
    name[0] = pickFirst.set[0];
    name[1] = pickFirst.set[1];
    return true;
}

void ClearPickFirst() {
    PickFirst& pickFirst = ThePickFirst();
    if (pickFirst.document != nullptr) acedSSFree(pickFirst.set);
    pickFirst = PickFirst();
}

// Returns a copy of the ids, so the set may be freed or replaced afterwards. A name that is not a
// live set leaves length at 0 and gives an empty list; members whose id no longer resolves are
// dropped.
std::vector<AcDbObjectId> MembersOf(const ads_name set) {
    std::vector<AcDbObjectId> ids;
    long length = 0;
    acedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.push_back(id);
    }
    return ids;
}

// The entity of a handle in model or paper space of db, or null.
const AcDbEntity* SpaceEntity(const AcDbDatabase* db, const std::string& text) {
    const AcDbHandle handle(text.c_str());
    AcDbObjectId id;
    if (handle.isNull() || db->getAcDbObjectId(id, false, handle) != Acad::eOk) return nullptr;
    const auto* entity = AcDbEntity::cast(AcDbIdTable::find(id));
    if (entity == nullptr || entity->isErased()) return nullptr;
    const auto* blocks = AcDbBlockTable::cast(AcDbIdTable::find(db->blockTableId()));
    AcDbObjectId modelSpace;
    AcDbObjectId paperSpace;
    if (blocks != nullptr) {
        blocks->getAt(ACDB_MODEL_SPACE, modelSpace);
        blocks->getAt(ACDB_PAPER_SPACE, paperSpace);
    }
    const AcDbObjectId owner = entity->blockId();
    return owner == modelSpace || owner == paperSpace ? entity : nullptr;
}

} // namespace

int acedHostReadSelectAnswer(const std::string& answer, const resbuf* filter, std::vector<AcDbObjectId>& ids,
                             std::string& error) {
    ids.clear();
    error.clear();
    const std::vector<std::string> words = edinputtext::Words(answer);
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (words.empty()) {
        error = "@select: nothing named";
        return RTREJ;
    }
    // Answered before the database check, so a cancel works without a working drawing. The
    // keywords count only as the sole word; beside others, all or none is looked up as a handle.
    if (words.size() == 1 && words[0] == "none") return RTCAN;
    if (db == nullptr) return RTERROR;
    if (words.size() == 1 && words[0] == "all") {
        ads_name set;
        if (acedSSGet("X", nullptr, nullptr, filter, set) != RTNORM) return RTERROR;
        ids = MembersOf(set);
        acedSSFree(set);
        return ids.empty() ? RTERROR : RTNORM;
    }
    // Every word is resolved before the filter runs, so one bad handle refuses the whole answer
    // with ids still empty. If the filter admits them, 2A 2B 2A gives the objects of 2A and 2B
    // once each, in that order.
    std::vector<const AcDbEntity*> named;
    for (const std::string& word : words) {
        const AcDbEntity* entity = SpaceEntity(db, word);
        if (entity == nullptr) {
            error = "@select: the drawing has no entity " + word;
            return RTREJ;
        }
        named.push_back(entity);
    }
    for (const AcDbEntity* entity : named)
        if (acedHostFilterMatches(filter, entity) && std::find(ids.begin(), ids.end(), entity->objectId()) == ids.end())
            ids.push_back(entity->objectId());
    return ids.empty() ? RTERROR : RTNORM;
}

void acedHostSetPickFirst(const std::vector<AcDbObjectId>& ids) {
    ClearPickFirst();
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr || ids.empty()) return;
    PickFirst& pickFirst = ThePickFirst();
    if (acedHostNewSelectionSet(ids, pickFirst.set) == RTNORM) pickFirst.document = doc;
}

void acedHostForgetPickFirst(const void* document) {
    // Keeps a later document that happens to get the same address from inheriting this selection.
    if (document != nullptr && ThePickFirst().document == document) ClearPickFirst();
}

int acedSSGetFirst(resbuf** gset, resbuf** pset) {
    if (gset != nullptr) *gset = nullptr;
    if (pset == nullptr) return RTNORM;
    *pset = nullptr;
    ads_name name;
    if (!CurrentPickFirst(name)) return RTNORM;
    *pset = acutNewRb(RTPICKS);
    if (*pset == nullptr) return RTERROR;
    (*pset)->resval.rlname[0] = name[0];
    (*pset)->resval.rlname[1] = name[1];
    return RTNORM;
}

int acedSSSetFirst(const ads_name pset, const ads_name) {
    if (pset == nullptr) {
        ClearPickFirst();
        return RTNORM;
    }
    long length = 0;
    if (acedSSLength(pset, &length) != RTNORM) return RTERROR;
    // MembersOf copies the ids before acedHostSetPickFirst frees the old set, so pset may be the
    // pick-first set itself.
    acedHostSetPickFirst(MembersOf(pset));
    return RTNORM;
}

int acedSSGetAtPrompt(const char* mode, const void* pt1, const resbuf* filter, ads_name ss) {
    ss[0] = 0;
    ss[1] = 0;
    std::vector<AcDbObjectId> ids;
    if (std::strcmp(mode, "I") == 0) {
        ads_name pickFirst;
        if (!CurrentPickFirst(pickFirst)) return RTERROR;
        for (const AcDbObjectId& id : MembersOf(pickFirst)) {
            const auto* entity = AcDbEntity::cast(AcDbIdTable::find(id));
            if (entity != nullptr && !entity->isErased() && acedHostFilterMatches(filter, entity)) ids.push_back(id);
        }
        // The matches go into a new set, so freeing that one leaves the pick-first set alone. With
        // no match, acedHostNewSelectionSet answers RTERROR.
        return acedHostNewSelectionSet(ids, ss);
    }
    if (acdbHostApplicationServices()->workingDatabase() == nullptr) return RTERROR;
    const auto* prompts = static_cast<const char* const*>(pt1);
    if (prompts != nullptr && prompts[0] != nullptr) acutPrintf("%s", prompts[0]);
    AcEdInputLine line;
    if (!acedHostTakeInputLine(line)) return RTCAN;
    const std::string typed = edinputtext::Trim(line.text);
    acutPrintf("%s", platformtext::PrintableText(typed).c_str());
    // rfind at position 0 is a prefix test, and the blank or tab it demands keeps out words such
    // as @selectall.
    if (typed != "@select" && typed.rfind("@select ", 0) != 0 && typed.rfind("@select\t", 0) != 0) {
        const std::string word = typed.substr(0, typed.find_first_of(" \t"));
        acedHostRejectInputLine(line, (word.empty() ? std::string("a blank line") : word) +
                                          ": not an answer to the selection prompt (cancelled)");
        return RTCAN;
    }
    std::string error;
    // 7 is the length of @select: "@select 2A 2B" passes on " 2A 2B", and a bare @select passes on
    // an empty text, which is refused.
    const int result = acedHostReadSelectAnswer(typed.substr(7), filter, ids, error);
    if (result == RTREJ) {
        acedHostRejectInputLine(line, error + " (cancelled)");
        return RTCAN;
    }
    if (result != RTNORM) return result;
    return acedHostNewSelectionSet(ids, ss);
}
