// TMepAxisMap: the axes of the pipes, trays, ducts and reducers that one run of the opening tool
// tests against its walls and beams: heap AcDbLine objects in world coordinates (never added to a
// drawing), each with the id of its element (for an element of an external reference, the id in
// the reference's own database).
//
// The map owns its lines and deletes them when it is destroyed. It keeps them in the order they
// were added, so the run does not depend on where the lines happen to lie in memory, and it holds
// each axis once: a line of an element that already has an axis with the same ends (the equal-point
// tolerance) is not added again but deleted.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "db/dbline.h"

class TMepAxisMap {
public:
    using Entry = std::pair<AcDbLine*, AcDbObjectId>;

    TMepAxisMap() = default;
    ~TMepAxisMap();
    TMepAxisMap(const TMepAxisMap&) = delete;
    TMepAxisMap& operator=(const TMepAxisMap&) = delete;

    // Takes the line over; false when it was a repeat (and has been deleted) or null.
    bool Add(AcDbLine* line, AcDbObjectId id);
    int Length() const { return static_cast<int>(m_entries.size()); }
    const Entry& operator[](int i) const { return m_entries.at(static_cast<size_t>(i)); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
    // Deletes every line.
    void Clear();

private:
    std::vector<Entry> m_entries;
    // The places in m_entries of each element's axes, so that a repeat is found without a scan.
    std::multimap<Adesk::IntPtr, size_t> m_byElement;
};
