// XPortIndex: the ports of one kind of shell by position, for linking shells whose ports coincide.
//
// Ports are added with the id of their shell, in any number; Sort orders them by key (XPortKey's
// order), ports of equal keys staying in the order they were added, and Find then gives the ports
// at a key in that order: what a multimap keyed by XPortKey gives, kept in one block and sorted
// once instead of rebalanced at every port. Ports added after a sort are taken in by the next one.
#pragma once

#include <utility>
#include <vector>

#include "xportpointless.h"

class XPortIndex {
public:
    using Entry = std::pair<XPortKey, int>;
    using Range = std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator>;

    void Add(const XPortKey& key, int id);
    void Sort();
    // The ports at the key, in the order added; the index must be sorted.
    Range Find(const XPortKey& key) const;
    bool IsEmpty() const { return m_entries.empty(); }
    void Clear();

private:
    std::vector<Entry> m_entries;
    bool m_sorted = true;
};
