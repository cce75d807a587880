// Internal to the database stand-in: the walk of the iterators over a list of object ids (the
// records of a symbol table, the entities of a block).
//
// An iterator looks its list up anew at every call and passes it here; a null list (its table or
// block is gone) is done. A position outside the list is done. Skipping passes over ids whose
// object is erased or gone, in the direction of the walk.
#pragma once

#include <vector>

#include "db/dbidtable.h"
#include "db/dbobject.h"

namespace AcDbIdWalk {

using Ids = std::vector<AcDbObjectId>;

inline bool done(const Ids* ids, long position) {
    return ids == nullptr || position < 0 || position >= static_cast<long>(ids->size());
}

inline void skipErased(const Ids* ids, long& position, bool forward) {
    while (!done(ids, position)) {
        const AcDbObject* object = AcDbIdTable::find((*ids)[static_cast<size_t>(position)]);
        if (object != nullptr && !object->isErased()) return;
        position += forward ? 1 : -1;
    }
}

// The first position (atBeginning) or the last.
inline long start(const Ids* ids, bool atBeginning, bool skipDeleted) {
    const long count = ids != nullptr ? static_cast<long>(ids->size()) : 0;
    long position = atBeginning ? 0 : count - 1;
    if (skipDeleted) skipErased(ids, position, atBeginning);
    return position;
}

// One step on; nothing once done.
inline void step(const Ids* ids, long& position, bool forward, bool skipDeleted) {
    if (done(ids, position)) return;
    position += forward ? 1 : -1;
    if (skipDeleted) skipErased(ids, position, forward);
}

// eInvalidIndex once done.
inline Acad::ErrorStatus getId(const Ids* ids, long position, AcDbObjectId& id) {
    if (done(ids, position)) return Acad::eInvalidIndex;
    id = (*ids)[static_cast<size_t>(position)];
    return Acad::eOk;
}

} // namespace AcDbIdWalk
