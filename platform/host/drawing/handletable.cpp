#include "host/drawing/handletable.h"

namespace hostcontrol {

namespace {

constexpr size_t kFirstSlots = 64;

// Spreads handles that follow one another over the table (Fibonacci hashing).
size_t Spread(std::uint64_t handle, size_t slots) {
    return static_cast<size_t>((handle * 0x9E3779B97F4A7C15ULL) >> 20) & (slots - 1);
}

} // namespace

// The slot of handle, or the empty one where it would go; the table is never full.
size_t HandleTable::SlotOf(std::uint64_t handle) const {
    size_t i = Spread(handle, m_slots.size());
    while (m_slots[i].handle != 0 && m_slots[i].handle != handle)
        i = (i + 1) & (m_slots.size() - 1);
    return i;
}

bool HandleTable::Add(std::uint64_t handle, std::uint64_t place, std::uint64_t* taken) {
    // At most half full, so that a search ends soon.
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Slot& slot = m_slots[SlotOf(handle)];
    if (slot.handle == handle) {
        *taken = slot.place;
        return false;
    }
    slot.handle = handle;
    slot.place = place;
    ++m_count;
    return true;
}

bool HandleTable::Has(std::uint64_t handle) const {
    return !m_slots.empty() && m_slots[SlotOf(handle)].handle == handle;
}

void HandleTable::Grow() {
    std::vector<Slot> old(m_slots.empty() ? kFirstSlots : 2 * m_slots.size());
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.handle != 0) m_slots[SlotOf(slot.handle)] = slot;
}

} // namespace hostcontrol
