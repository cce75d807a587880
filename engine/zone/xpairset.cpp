/*
 * Packs each pair of ids into one integer and stores it in a table searched slot by slot. The
 * probing loops stop only at a match or a free slot, so they depend on Insert growing the table
 * before it is more than half full.
 */
#include "xpairset.h"

#include <algorithm>

std::uint64_t XPairSet::KeyOf(int a, int b) {
    // Ids 7 and 3 give 3 in the upper half and 7 in the lower, in either order. The 32-bit cast
    // keeps a negative id from spilling into the other half.
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

size_t XPairSet::SlotOf(std::uint64_t key) const {
    // A multiplicative hash spreads neighbouring ids over the table.
    const std::uint64_t mixed = (key ^ (key >> 29)) * 0x9E3779B97F4A7C15ULL;
    // The mask works only while the table size is a power of two, which Grow keeps by doubling
    // from 1024.
    return static_cast<size_t>(mixed >> 17) & (m_slots.size() - 1);
}

bool XPairSet::Contains(std::uint64_t key) const {
    // The pair (-1, -1) has this key; in the table it would match any free slot.
    if (key == kFree) return m_hasFreeKey;
    if (m_slots.empty()) return false;
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
        if (m_slots[slot] == key) return true;
        if (m_slots[slot] == kFree) return false;
    }
}

bool XPairSet::Insert(std::uint64_t key) {
    if (key == kFree) {
        if (m_hasFreeKey) return false;
        m_hasFreeKey = true;
        ++m_size;
        return true;
    }
    // With 1024 slots, the 513th key triggers the growth.
    if ((m_size + 1) * 2 > m_slots.size()) Grow();
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & (m_slots.size() - 1)) {
        if (m_slots[slot] == key) return false;
        if (m_slots[slot] == kFree) {
            m_slots[slot] = key;
            ++m_size;
            return true;
        }
    }
}

void XPairSet::Clear() {
    std::vector<std::uint64_t>().swap(m_slots);
    m_size = 0;
    m_hasFreeKey = false;
}

void XPairSet::Grow() {
    std::vector<std::uint64_t> old(m_slots.empty() ? 1024 : m_slots.size() * 2, kFree);
    old.swap(m_slots);
    for (std::uint64_t key : old) {
        if (key == kFree) continue;
        // Slots depend on the table size, so every key is placed anew.
        size_t slot = SlotOf(key);
        while (m_slots[slot] != kFree)
            slot = (slot + 1) & (m_slots.size() - 1);
        m_slots[slot] = key;
    }
}
