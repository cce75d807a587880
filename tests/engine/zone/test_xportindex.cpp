// The port index gives at every key the ids a multimap keyed by XPortKey gives, in the same order,
// also for ports added after a sort.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "xportindex.h"

namespace {

TEST(PortIndex, FindsWhatAMultimapFindsInItsOrder) {
    std::mt19937 rng(3u);
    XPortIndex index;
    std::multimap<XPortKey, int> reference;
    const auto key = [&rng]() {
        XPortKey k;
        k.x = static_cast<int>(rng() % 5) - 2;
        k.y = static_cast<int>(rng() % 3);
        k.z = static_cast<int>(rng() % 4) * 1000000000000LL;
        return k;
    };
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 400; ++n) {
            const XPortKey k = key();
            const int id = static_cast<int>(rng() % 1000);
            index.Add(k, id);
            reference.emplace(k, id);
        }
        index.Sort();
        for (int n = 0; n < 200; ++n) {
            const XPortKey k = key();
            std::vector<int> got, expected;
            const XPortIndex::Range range = index.Find(k);
            for (auto it = range.first; it != range.second; ++it)
                got.push_back(it->second);
            const auto want = reference.equal_range(k);
            for (auto it = want.first; it != want.second; ++it)
                expected.push_back(it->second);
            EXPECT_EQ(got, expected) << "round " << round;
        }
    }
    index.Clear();
    EXPECT_TRUE(index.IsEmpty());
}

} // namespace
