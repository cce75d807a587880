// The box test of the rules gives what the bounding blocks of the two grown boxes give: seeded
// random boxes near the origin and at site coordinates, touching, overlapping and apart by about
// the tolerance, with gaps that are positive, zero, negative or not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "detecttestutil.h"
#include "xcollisionrules.h"

namespace {

// The world box grown by gap / 2 on every side, as a bounding block.
AcGeBoundBlock3d GrownBlock(const XBaseShell& shell, double gap) {
    const XCollisionRules rules;
    AcGeVector3d u, v, w;
    rules.GetExtentsAxes(shell.ExtentsRef(), u, v, w, gap);
    const double half = gap / 2.0;
    return AcGeBoundBlock3d(shell.ExtentsRef().minPoint() - AcGeVector3d(half, half, half), u, v, w);
}

int BlocksMeet(const XBaseShell& a, const XBaseShell& b, double gap) {
    if (a.ExtentsRef().isEmpty() || b.ExtentsRef().isEmpty()) return 0;
    return GrownBlock(a, gap).isDisjoint(GrownBlock(b, gap)) ? 0 : 1;
}

TEST(BoxesClash, AsTheBoundingBlocksOfTheGrownBoxes) {
    std::mt19937 rng(20270103u);
    const auto between = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double gaps[] = {0.1, 0.0, 200.0, 12.3456789, -0.05, -500.0, inf, std::nan("")};
    const XCollisionRules rules;
    int mismatches = 0, meets = 0;
    for (int n = 0; n < 20000 && mismatches < 5; ++n) {
        const P origin = (rng() % 2) ? P(1e7 + between(0, 1e3), 1e7 + between(0, 1e3), between(0, 1e3))
                                     : P(between(-100, 100), between(-100, 100), between(-100, 100));
        const P loA = origin, hiA = origin + AcGeVector3d(between(0, 500), between(0, 500), between(0, 500));
        // b beside a on one axis, its lower side at a's upper side shifted by about the tolerance.
        const int axis = static_cast<int>(rng() % 3);
        const double shifts[] = {0.0, 1e-10, -1e-10, 1e-9, 0.05, 0.1, 0.1000001, between(-600, 600)};
        P loB = origin + AcGeVector3d(between(-50, 50), between(-50, 50), between(-50, 50));
        loB[axis] = hiA[axis] + shifts[rng() % 8];
        const P hiB = loB + AcGeVector3d(between(0, 300), between(0, 300), between(0, 300));
        auto a = BoxShell(kDuct, 1, loA, hiA);
        auto b = BoxShell(kTray, 1, loB, hiB);
        if (rng() % 50 == 0) a->SetExtents(AcDbExtents()); // an empty box
        const double gap = gaps[rng() % 8];
        const int expected = BlocksMeet(*a, *b, gap);
        const int got = rules.BoxesClash(a.get(), b.get(), gap);
        meets += expected;
        if (got == expected) continue;
        ++mismatches;
        ADD_FAILURE() << "case " << n << " gap " << gap << ": " << got << ", the blocks give " << expected;
    }
    EXPECT_GT(meets, 2000);
}

} // namespace
