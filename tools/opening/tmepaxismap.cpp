#include "tmepaxismap.h"

TMepAxisMap::~TMepAxisMap() {
    Clear();
}

bool TMepAxisMap::Add(AcDbLine* line, AcDbObjectId id) {
    if (line == nullptr) return false;
    for (const Entry& entry : m_entries) {
        if (entry.second != id) continue;
        if (entry.first->startPoint().isEqualTo(line->startPoint()) &&
            entry.first->endPoint().isEqualTo(line->endPoint())) {
            delete line;
            return false;
        }
    }
    m_entries.emplace_back(line, id);
    return true;
}

void TMepAxisMap::Clear() {
    for (Entry& entry : m_entries)
        delete entry.first;
    m_entries.clear();
}
