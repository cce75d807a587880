// The zones decide the pairs of shells with ids of their own by the first zone the two share,
// without the decided-pair set: seeded random scenes (shells over many zones, some ids held by two
// shells) give the same records in the same order, the same count of decided pairs and the same
// answers of IsPairChecked as a run that asks the set for every pair.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "xboxzonecontainer.h"
#include "xcollisionsign.h"
#include "zonetestutil.h"

namespace {

using P = AcGePoint3d;

struct Piece {
    int kind, subtype;
    P lo, hi;
    size_t id; // index into the scene's ids
};

std::vector<Piece> MakePieces(std::mt19937& rng, size_t ids) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double a, double b) { return a + (b - a) * unit(rng); };
    const int kinds[] = {XBaseShell::kDuct, XBaseShell::kCableTray, XBaseShell::kWater,
                         XBaseShell::kBuilding};
    std::vector<Piece> pieces;
    for (size_t n = 0; n < ids; ++n) {
        Piece piece;
        piece.kind = kinds[rng() % 4];
        piece.subtype = piece.kind == XBaseShell::kWater ? -1 : 1;
        piece.lo = P(between(0, 5000), between(0, 5000), between(0, 2000));
        AcGeVector3d size(between(50, 400), between(50, 400), between(50, 400));
        size[static_cast<int>(rng() % 3)] = between(300, 4000);
        piece.hi = piece.lo + size;
        // One shell in twenty takes the id of an earlier one.
        piece.id = (n > 0 && rng() % 20 == 0) ? rng() % n : n;
        pieces.push_back(piece);
    }
    return pieces;
}

struct Outcome {
    std::vector<std::string> records;
    size_t decided = 0;
    std::vector<int> checked;
};

Outcome RunScene(const std::vector<Piece>& pieces, const std::vector<AcDbObjectId>& ids, bool presetPair,
                 const AcDbObjectId& spareA, const AcDbObjectId& spareB) {
    XBoxZoneContainer container(700, 900, 600);
    container.CreateZones(P(0, 0, 0), P(9000, 9000, 6000));
    std::vector<XBaseShell*> shells;
    for (const Piece& piece : pieces) {
        XBaseShell* shell = shellfix::NewBoxShell(piece.kind, piece.subtype, piece.lo, piece.hi);
        shell->SetId(ids[piece.id]);
        container.AddShell(shell, 0.1);
        shells.push_back(shell);
    }
    // A pair decided by hand, of two ids the scene does not use: every pair then asks the set.
    auto a = shellfix::BoxShell(XBaseShell::kDuct, 1, P(0, 0, 0), P(1, 1, 1));
    auto b = shellfix::BoxShell(XBaseShell::kDuct, 1, P(0, 0, 0), P(1, 1, 1));
    a->SetId(spareA);
    b->SetId(spareB);
    if (presetPair) container.SetPairChecked(a.get(), b.get());
    container.LinkConnectedShells();
    container.DetectCollisions(0);
    Outcome run;
    for (int i = 0; i < container.GetCollisionCount(); ++i) {
        AcDbObjectId x, y;
        P point;
        int kindA = 0, kindB = 0;
        container.GetCollision(i)->Get(x, y, point, kindA, kindB);
        run.records.push_back(std::to_string(x.asOldId()) + " " + std::to_string(y.asOldId()) + " " +
                              std::to_string(point.x) + " " + std::to_string(point.y) + " " +
                              std::to_string(point.z));
    }
    run.decided = container.GetCheckedPairCount() - (presetPair ? 1 : 0);
    for (size_t i = 0; i < shells.size(); i += 7)
        for (size_t j = 0; j < shells.size(); j += 5)
            run.checked.push_back(container.IsPairChecked(shells[i], shells[j]));
    return run;
}

class FirstSharedZoneRule : public testing::TestWithParam<unsigned> {};

TEST_P(FirstSharedZoneRule, DecidesAsTheDecidedPairSet) {
    ZoneScene scene;
    std::mt19937 rng(GetParam());
    const size_t count = 300;
    std::vector<AcDbObjectId> ids;
    for (size_t i = 0; i < count; ++i)
        ids.push_back(scene.NewId());
    const std::vector<Piece> pieces = MakePieces(rng, count);
    const Outcome byZones = RunScene(pieces, ids, false, scene.NewId(), scene.NewId());
    const Outcome bySet = RunScene(pieces, ids, true, scene.NewId(), scene.NewId());
    EXPECT_GT(byZones.records.size(), 20u);
    EXPECT_EQ(byZones.records, bySet.records);
    EXPECT_EQ(byZones.decided, bySet.decided);
    EXPECT_EQ(byZones.checked, bySet.checked);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstSharedZoneRule, testing::Values(1u, 2u, 3u, 4u));

} // namespace
