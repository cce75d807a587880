// Internal to the drawing files: the handles of a drawing's entities as they are read, each with a
// number of the reader's (where the entity stands). A table of one flat array, since a large
// drawing has a handle for every entity: no allocation per handle, none to free one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostcontrol {

class HandleTable {
public:
    // Adds handle (not 0) with its place; false, and *taken set to the place it has, when it is in.
    bool Add(std::uint64_t handle, std::uint64_t place, std::uint64_t* taken);
    bool Has(std::uint64_t handle) const;

private:
    struct Slot {
        // 0: an empty slot.
        std::uint64_t handle = 0;
        std::uint64_t place = 0;
    };

    size_t SlotOf(std::uint64_t handle) const;
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

} // namespace hostcontrol
