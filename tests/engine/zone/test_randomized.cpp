// Random scenes of box shells: the container decides exactly the pairs that testing every pair
// directly with the same detector reports, as long as the margin covers every gap a detector tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "xboxzonecontainer.h"
#include "xcollisionrules.h"
#include "xcollisionsign.h"
#include "xshellcollisiondetec.h"
#include "xzoningmargin.h"
#include "zonetestutil.h"

namespace {

using P = AcGePoint3d;
// (smaller id, larger id, point)
using Collision = std::tuple<int, int, double, double, double>;

// Sorting the ids makes the result independent of which shell came first. The coordinates are
// compared exactly, so both searches must produce the very same point.
Collision Make(const AcDbObjectId& a, const AcDbObjectId& b, const P& point) {
    const int ia = static_cast<int>(a.asOldId()), ib = static_cast<int>(b.asOldId());
    return {std::min(ia, ib), std::max(ia, ib), point.x, point.y, point.z};
}

const char* const kClearanceNames[] = {"DuctColCab", "DuctColDuct", "CabColPipe", "DuctColPipe",
                                       "BuildColOthers"};

struct Scene {
    std::vector<XBaseShell*> shells;
    P lo, hi;
    double zoneSize[3];
};

// A few hundred services and building elements in a space of some metres, anywhere in the drawing.
Scene MakeScene(const ZoneScene& zone, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double a, double b) { return a + (b - a) * unit(rng); };
    Scene scene;
    // Origins up to two million units from zero make the exact comparison cover large coordinates
    // too.
    const P origin(between(-2e6, 2e6), between(-2e6, 2e6), between(-1e5, 1e5));
    const double extent = between(6000, 15000);
    const int count = 200 + static_cast<int>(rng() % 200);
    AcDbExtents all;
    for (int n = 0; n < count; ++n) {
        int kind = XBaseShell::kDuct, subtype = 1;
        double section = between(100, 800), length = between(300, 6000);
        // Of eight equally likely draws, two give ducts, two trays, two pipes, one walls or beams,
        // and one a plain building element. No flange subtype occurs, as the container records
        // nothing for those.
        switch (rng() % 8) {
        case 0:
        case 1:
            break;
        case 2:
        case 3:
            kind = XBaseShell::kCableTray;
            section = between(50, 400);
            break;
        case 4:
        case 5:
            kind = XBaseShell::kWater;
            subtype = -1;
            section = between(20, 200);
            break;
        case 6: // walls, columns and beams
            kind = XBaseShell::kBuilding;
            subtype = (rng() % 2) ? -1 : XBaseShell::kSubWallWithOpenings;
            section = between(100, 500);
            length = between(1000, 8000);
            break;
        default: // a slab
            kind = XBaseShell::kBuilding;
            subtype = -1;
            break;
        }
        // Height varies over only a third of the extent, which crowds the shells and makes
        // collisions more frequent.
        P lo(origin.x + between(0, extent), origin.y + between(0, extent), origin.z + between(0, extent / 3));
        AcGeVector3d size(section, section * between(0.3, 1.0), section * between(0.3, 1.0));
        const int axis = static_cast<int>(rng() % 3);
        // The long side replaces one of the three section sizes, so runs point along x, y or z.
        size[axis] = length;
        // Only a building element with subtype -1 at every eighth index gets the wide, flat plate
        // size; the others stay long bars.
        if (kind == XBaseShell::kBuilding && subtype == -1 && n % 8 == 7)
            size = AcGeVector3d(between(2000, 8000), between(2000, 8000), between(100, 300));
        const P hi = lo + size;
        XBaseShell* shell = zone.Box(kind, subtype, lo, hi);
        if (kind == XBaseShell::kWater) shell->SetStraightPipe(1);
        if (kind == XBaseShell::kBuilding && subtype == XBaseShell::kSubWallWithOpenings)
            shell->SetHasSubShells(1);
        if (kind == XBaseShell::kBuilding && size.z < 400) shell->SetHasExtraFaces(1);
        all.addPoint(lo);
        all.addPoint(hi);
        scene.shells.push_back(shell);
    }
    // The check run's overall box: the extents padded by 100 on every side.
    scene.lo = all.minPoint() - AcGeVector3d(100, 100, 100);
    scene.hi = all.maxPoint() + AcGeVector3d(100, 100, 100);
    // Half the axes get a size that divides the padded width: the last zone then ends with the
    // overall box, and the grown boxes of the outermost shells reach past the grid.
    for (int a = 0; a < 3; ++a) {
        const double width = scene.hi[a] - scene.lo[a];
        // A width of 12000 with a draw of 3 is divided by 4 and gives zones of 3000 that fit
        // exactly; the other branch usually leaves a remainder.
        scene.zoneSize[a] = (rng() % 2) ? width / static_cast<double>(1 + rng() % 8) : between(300, 3000);
    }
    return scene;
}

// Sets the clearance settings at random; the largest clearance a detector can test.
double SetClearances(bool on, std::mt19937& rng) {
    SetCollisionRegInt(on ? 1 : 0, "IsUseColRue", HKEY_CURRENT_USER);
    // With clearances off the value returned is 0.1, and the stored clearances are left as they
    // are.
    if (!on) return 0.1;
    std::uniform_real_distribution<double> value(0.0, 300.0);
    double largest = 0.0;
    for (const char* name : kClearanceNames) {
        const double v = value(rng);
        SetCollisionRegDouble(v, name, HKEY_CURRENT_USER);
        largest = std::max(largest, v);
    }
    // The extra 1 is part of the gap that the margin must cover: a largest clearance of 240 gives
    // 241.
    return largest + 1.0;
}

class Randomized : public testing::TestWithParam<std::tuple<unsigned, bool>> {};

TEST_P(Randomized, ContainerFindsWhatEveryPairFinds) {
    const unsigned seed = std::get<0>(GetParam());
    const bool clearances = std::get<1>(GetParam());
    // One generator feeds the scene first and the clearances second, so an added draw in MakeScene
    // changes everything after it for a given seed.
    std::mt19937 rng(seed);
    ZoneScene zone;
    Scene scene = MakeScene(zone, rng);
    // The settings are written before the detector and the rules object are made, so that both
    // searches work under the same values.
    const double gap = SetClearances(clearances, rng);

    std::set<Collision> direct;
    XShellCollisionDetec detector;
    // Testing each pair once needs n(n - 1) / 2 calls, 44850 for 300 shells, and uses no zones at
    // all.
    for (size_t i = 0; i < scene.shells.size(); ++i)
        for (size_t j = i + 1; j < scene.shells.size(); ++j) {
            P point;
            if (detector.Detect(scene.shells[i], scene.shells[j], &point))
                direct.insert(Make(scene.shells[i]->IdRef(), scene.shells[j]->IdRef(), point));
        }

    XBoxZoneContainer container(scene.zoneSize[0], scene.zoneSize[1], scene.zoneSize[2]);
    container.CreateZones(scene.lo, scene.hi);
    const double h = GetZoningMargin(XCollisionRules());
    // Each shell grows by half the gap, so two boxes together bridge all of it: a gap of 241 gives
    // 120.5. With clearances off, half of 0.1 is below the floor, and the margin is 0.1.
    EXPECT_DOUBLE_EQ(h, std::max(gap / 2.0, 0.1));
    for (XBaseShell* shell : scene.shells)
        container.AddShell(shell, h);
    // The shells were made without ports, so linking exempts no pair here and the direct search
    // stays a fair comparison.
    container.LinkConnectedShells();
    container.DetectCollisions(0);
    std::set<Collision> zoned;
    for (int i = 0; i < container.GetCollisionCount(); ++i) {
        AcDbObjectId a, b;
        P point;
        int kindA = 0, kindB = 0;
        container.GetCollision(i)->Get(a, b, point, kindA, kindB);
        zoned.insert(Make(a, b, point));
    }
    // A pair recorded twice with one point shrinks the set. With two different points it would
    // show up as extra below, since the direct search holds one entry per pair.
    EXPECT_EQ(zoned.size(), static_cast<size_t>(container.GetCollisionCount())); // no pair twice
    // Guards against a scene so sparse that two empty results would agree.
    EXPECT_GT(direct.size(), 5u);
    std::vector<Collision> missing, extra;
    // set_difference needs sorted ranges, which std::set provides.
    std::set_difference(direct.begin(), direct.end(), zoned.begin(), zoned.end(),
                        std::back_inserter(missing));
    std::set_difference(zoned.begin(), zoned.end(), direct.begin(), direct.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << direct.size() << " collisions missed";
    EXPECT_TRUE(extra.empty()) << extra.size() << " collisions that testing every pair does not find";
}

// Six seeds, each with clearances off and on, make twelve runs.
INSTANTIATE_TEST_SUITE_P(Seeds, Randomized,
                         testing::Combine(testing::Values(1u, 2u, 3u, 4u, 5u, 6u), testing::Bool()));

} // namespace
