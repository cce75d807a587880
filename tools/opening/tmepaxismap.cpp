/*
 * Keeps the lines in a vector in the order they arrive and finds repeats through a multimap from
 * element id to vector index, so both containers have to change together.
 */
#include "tmepaxismap.h"

TMepAxisMap::~TMepAxisMap() {
    Clear();
}

bool TMepAxisMap::Add(AcDbLine* line, AcDbObjectId id) {
    if (line == nullptr) return false;
    const auto same = m_byElement.equal_range(id.asOldId());
    for (auto it = same.first; it != same.second; ++it) {
        const AcDbLine* held = m_entries[it->second].first;
        if (held->startPoint().isEqualTo(line->startPoint()) &&
            held->endPoint().isEqualTo(line->endPoint())) {
            delete line;
            return false;
        }
    }
    // The size before the append is the index the new entry gets.
    m_byElement.emplace(id.asOldId(), m_entries.size());
    m_entries.emplace_back(line, id);
    return true;
}

void TMepAxisMap::Clear() {
    for (Entry& entry : m_entries)
        delete entry.first;
    m_entries.clear();
    m_byElement.clear();
}
