/*
 * Issues object ids from one process-wide counter and maps each entered id to its object. Queries
 * on an id search that map at every call, so they reflect the object's current state without
 * opening it. Allocation and entry are separate steps: between them an id is not null but finds
 * nothing.
 */
#include <unordered_map>

#include "db/dbidtable.h"
#include "db/dbobject.h"
#include "db/dbtesting.h"

const AcDbObjectId AcDbObjectId::kNull;

namespace {

// The first value that is never issued: 2^31 - 1.
constexpr Adesk::IntPtr kIdLimit = 0x7fffffff;

struct IdState {
    Adesk::IntPtr next = 1;
    // The pointers do not own their objects. An entry must be removed before its object is
    // destroyed, or a later lookup would return a dangling pointer.
    std::unordered_map<Adesk::IntPtr, AcDbObject*> objects;
};

IdState& idState() {
    // Allocated once and never freed, so the table stays usable by destructors that run at process
    // exit.
    static IdState* state = new IdState;
    return *state;
}

} // namespace

AcDbObjectId AcDbIdTable::allocate() {
    IdState& state = idState();
    AcDbObjectId id;
    // Here id is still null, which is how exhaustion is reported.
    if (state.next >= kIdLimit) return id;
    id.setFromOldId(state.next++);
    return id;
}

void AcDbIdTable::enter(AcDbObjectId id, AcDbObject* object) {
    if (id.isNull()) return;
    idState().objects[id.asOldId()] = object;
}

void AcDbIdTable::remove(AcDbObjectId id) {
    idState().objects.erase(id.asOldId());
}

AcDbObject* AcDbIdTable::find(AcDbObjectId id) {
    if (id.isNull()) return nullptr;
    const auto& objects = idState().objects;
    const auto it = objects.find(id.asOldId());
    return it == objects.end() ? nullptr : it->second;
}

Adesk::IntPtr acdbTestOnlyRaiseNextObjectId(Adesk::IntPtr nextId) {
    IdState& state = idState();
    // The counter only moves up, so issued ids cannot recur. With next at 5, asking for 3 leaves 5
    // and asking for 100 gives 100.
    if (nextId > state.next) state.next = nextId < kIdLimit ? nextId : kIdLimit;
    return state.next;
}

long acdbTestOnlyOpenObjectCount() {
    long open = 0;
    for (const auto& entry : idState().objects)
        if (entry.second->isReadEnabled()) ++open;
    return open;
}

bool AcDbObjectId::isValid() const {
    return AcDbIdTable::find(*this) != nullptr;
}

bool AcDbObjectId::isErased() const {
    const AcDbObject* object = AcDbIdTable::find(*this);
    return object != nullptr && object->isErased();
}

AcDbDatabase* AcDbObjectId::database() const {
    const AcDbObject* object = AcDbIdTable::find(*this);
    return object != nullptr ? object->database() : nullptr;
}

AcRxClass* AcDbObjectId::objectClass() const {
    const AcDbObject* object = AcDbIdTable::find(*this);
    return object != nullptr ? object->isA() : nullptr;
}
