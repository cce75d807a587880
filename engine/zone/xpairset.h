// XPairSet: the set of unordered pairs of element ids that a check has decided.
//
// One 64-bit key per pair, (smaller id, larger id), in a table with open addressing and linear
// probing that doubles when it is half full. A pair can be asked for once per zone its shells share,
// so lookups dominate; the flat table keeps each one to a probe or two in one block of memory. (The
// zones of a check ask it only for pairs with an id that more than one shell holds; the others they
// decide by the first zone the two share.) The table takes any 64-bit key: the container also
// keeps the addresses of the shells it owns in one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class XPairSet {
public:
    static std::uint64_t KeyOf(int a, int b);

    bool Contains(std::uint64_t key) const;
    // false when the pair was in the set already.
    bool Insert(std::uint64_t key);
    void Clear();
    size_t Size() const { return m_size; }

private:
    size_t SlotOf(std::uint64_t key) const;
    void Grow();

    // A free slot holds kFree; the one key equal to it is kept in a flag of its own.
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};
    std::vector<std::uint64_t> m_slots;
    size_t m_size = 0;
    bool m_hasFreeKey = false;
};
