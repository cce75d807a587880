/*
 * Appends entries to one vector and tracks whether key order still holds, so Sort can return early
 * and Find can bisect.
 */
#include "xportindex.h"

#include <algorithm>

namespace {

bool KeyLess(const XPortIndex::Entry& a, const XPortIndex::Entry& b) {
    return a.first < b.first;
}

} // namespace

void XPortIndex::Add(const XPortKey& key, int id) {
    // Keys 3, 5, 5 stay sorted; a following 4 clears the flag.
    if (!m_entries.empty() && key < m_entries.back().first) m_sorted = false;
    m_entries.emplace_back(key, id);
}

void XPortIndex::Sort() {
    if (m_sorted) return;
    // Stable: equal keys keep the order in which they were added.
    std::stable_sort(m_entries.begin(), m_entries.end(), KeyLess);
    m_sorted = true;
}

XPortIndex::Range XPortIndex::Find(const XPortKey& key) const {
    // The id 0 is filler, since KeyLess ignores ids.
    return std::equal_range(m_entries.begin(), m_entries.end(), Entry(key, 0), KeyLess);
}

void XPortIndex::Clear() {
    // The swap releases the capacity, which clear() would keep.
    std::vector<Entry>().swap(m_entries);
    m_sorted = true;
}
