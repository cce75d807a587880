#include <unordered_map>
#include <vector>

#include "db/dbidtable.h"
#include "db/dbobject.h"
#include "db/dbtesting.h"

const AcDbObjectId AcDbObjectId::kNull;

namespace {

// The first value that is never issued: 2^31 - 1.
constexpr Adesk::IntPtr kIdLimit = 0x7fffffff;

// Ids that leave no more than this many unused ones below them go to the flat table (a test may
// raise the counter far ahead, and a table as long as the highest id would waste memory).
constexpr Adesk::IntPtr kFlatSlack = 4096;

// Ids are issued one after another, so most stand in a flat table indexed by the id: a look-up is
// one load, and neither entering nor removing an object allocates or frees. An id beyond the
// table's reach goes to the map (a slot of the table left null then may have its id there).
struct IdState {
    Adesk::IntPtr next = 1;
    std::vector<AcDbObject*> flat;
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
    IdState& state = idState();
    const Adesk::IntPtr value = id.asOldId();
    const auto size = static_cast<Adesk::IntPtr>(state.flat.size());
    if (value >= 0 && value < 2 * size + kFlatSlack) {
        if (value >= size) state.flat.resize(static_cast<size_t>(value) + 1, nullptr);
        state.flat[static_cast<size_t>(value)] = object;
        if (!state.objects.empty()) state.objects.erase(value);
        return;
    }
    state.objects[value] = object;
}

void AcDbIdTable::remove(AcDbObjectId id) {
    IdState& state = idState();
    const Adesk::IntPtr value = id.asOldId();
    if (value >= 0 && static_cast<size_t>(value) < state.flat.size()) state.flat[static_cast<size_t>(value)] = nullptr;
    if (!state.objects.empty()) state.objects.erase(value);
}

AcDbObject* AcDbIdTable::find(AcDbObjectId id) {
    if (id.isNull()) return nullptr;
    const IdState& state = idState();
    const Adesk::IntPtr value = id.asOldId();
    if (value >= 0 && static_cast<size_t>(value) < state.flat.size()) {
        AcDbObject* object = state.flat[static_cast<size_t>(value)];
        if (object != nullptr || state.objects.empty()) return object;
    }
    if (state.objects.empty()) return nullptr;
    const auto it = state.objects.find(value);
    return it == state.objects.end() ? nullptr : it->second;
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
    for (const AcDbObject* object : idState().flat)
        if (object != nullptr && object->isReadEnabled()) ++open;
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
