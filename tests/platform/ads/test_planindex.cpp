// The crossing selection through its plan index selects what a walk over every entity of the
// space selects, in the same order, while the drawing changes between selections.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ads/adscrossing.h"
#include "ads/adsselset.h"
#include "db/acdb.h"
#include "db/dbidtable.h"
#include "selecttestutil.h"
#include "testdrawing.h"

namespace {

using P = AcGePoint3d;

class PlanIndexTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { o = GetParam(); }

    P At(double x, double y) const { return P(o + x, o + y, 0.0); }

    // What the selection must find: every entity of model space, in its order, that is not
    // erased, is visible and whose plan extents the window meets.
    std::vector<AcDbObjectId> Walk(const ads_point c1, const ads_point c2) const {
        AdsCrossing area(*doc.Db());
        EXPECT_TRUE(area.readWindow(c1, c2));
        std::vector<AcDbObjectId> ids;
        // Looked up rather than opened: an entity open for write is selected too.
        for (const AcDbObjectId id : BlockEntityIds(doc.Db()->modelSpaceId())) {
            const auto* entity = AcDbEntity::cast(AcDbIdTable::find(id));
            AcDbExtents box;
            if (entity != nullptr && entity->visibility() == AcDb::kVisible &&
                entity->getGeomExtents(box) == Acad::eOk && area.meets(box))
                ids.push_back(id);
        }
        return ids;
    }

    void ExpectSameSelection(double x1, double y1, double x2, double y2, int step) const {
        const P a = At(x1, y1), b = At(x2, y2);
        const ads_point c1 = {a.x, a.y, 0.0}, c2 = {b.x, b.y, 0.0};
        EXPECT_EQ(SelectedIds("C", c1, c2, nullptr), Walk(c1, c2)) << "step " << step;
    }

    AcDbObjectId AddLine(double x, double y, double dx, double dy) {
        return AddTestEntity(doc.Db(), new AcDbLine(At(x, y), At(x + dx, y + dy)));
    }

    // Moves the entity to the end of the block, out of the one that held it.
    static void MoveTo(AcDbObjectId blockId, AcDbObjectId id) {
        AcDbBlockTableRecord* target = nullptr;
        if (acdbOpenObject(target, blockId, AcDb::kForWrite) != Acad::eOk) return;
        AcDbObjectIdArray ids;
        ids.append(id);
        target->assumeOwnershipOf(ids);
        target->close();
    }

    TestDocument doc;
    double o = 0.0;
};

} // namespace

// Lines are added, moved, hidden, erased and brought back, moved to a block and back (then they
// come last), a block reference's block gains entities; every change is followed by selections.
TEST_P(PlanIndexTest, SelectsAsAWalkOverEveryEntityWhileTheDrawingChanges) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> place(0.0, 1000.0), length(-60.0, 60.0);
    std::vector<AcDbObjectId> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(AddLine(place(rng), place(rng), length(rng), length(rng)));
    const AcDbObjectId block = AddTestBlock(doc.Db(), "parts");
    AddTestEntity(doc.Db(), new AcDbLine(P(0, 0, 0), P(5, 5, 0)), "0", "parts");
    AddTestEntity(doc.Db(), new AcDbBlockReference(At(500, 500), block));
    for (int step = 0; step < 300; ++step) {
        const AcDbObjectId id = lines[std::uniform_int_distribution<size_t>(0, lines.size() - 1)(rng)];
        AcDbEntity* entity = nullptr;
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0:
            lines.push_back(AddLine(place(rng), place(rng), length(rng), length(rng)));
            break;
        case 1:
        case 2:
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true) != Acad::eOk) break;
            if (step % 3 == 0)
                entity->setVisibility(entity->visibility() == AcDb::kVisible ? AcDb::kInvisible
                                                                             : AcDb::kVisible);
            else if (step % 3 == 1)
                entity->erase(!entity->isErased());
            else
                entity->transformBy(
                    AcGeMatrix3d::translation(AcGeVector3d(length(rng) * 5, length(rng) * 5, 0)));
            entity->close();
            break;
        case 3:
            MoveTo(block, id);
            // Out and back with a line added in between: it then comes after that line.
            if (step % 2 == 0) lines.push_back(AddLine(place(rng), place(rng), length(rng), length(rng)));
            if (step % 4 < 2) MoveTo(doc.Db()->modelSpaceId(), id);
            break;
        case 4:
            // The block's new entity moves the reference's extents with no change to the reference.
            AddTestEntity(doc.Db(), new AcDbLine(P(0, 0, 0), P(length(rng) * 3, length(rng) * 3, 0)), "0",
                          "parts");
            break;
        default:
            // Moved far while still open for write, between two selections.
            if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) break;
            ExpectSameSelection(0, 0, 1000, 1000, step);
            entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5000, 5000, 0)));
            ExpectSameSelection(4900, 4900, 6100, 6100, step);
            entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-5000, -5000, 0)));
            entity->close();
            break;
        }
        const double x = place(rng), y = place(rng);
        ExpectSameSelection(x, y, x + length(rng) * 2, y + length(rng) * 2, step);
        ExpectSameSelection(x, y, x, y + 100.0, step);
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, PlanIndexTest, ::testing::Values(0.0, 1.0e6, 9.5e6));
