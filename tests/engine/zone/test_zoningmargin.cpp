// The zoning margin of a check: wide enough that every pair a detector can report shares a zone.
#include <gtest/gtest.h>

#include "shellfixtures.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "win/registry.h"
#include "xboxzonecontainer.h"
#include "xcollidedtookit.h"
#include "xcollisionrules.h"
#include "xzoningmargin.h"

namespace {

struct MarginCase {
    int clearanceChecking;  // -1: not stored
    double ductColDuct;     // <= 0: not stored
    double margin;
};

class ZoningMargin : public testing::TestWithParam<MarginCase> {};

// With clearances on, the margin is half of the largest gap plus 1.0: (200 + 1) / 2 = 100.5 by
// default and (500 + 1) / 2 = 250.5 when 500 is stored. With them off, a stored 500 has no effect
// and 0.1 remains.
TEST_P(ZoningMargin, IsHalfTheLargestTestedGapAndAtLeastATenth) {
    const MarginCase& c = GetParam();
    TempRegistry registry;
    // The settings go in before the rules are built, so that the rules can pick them up.
    if (c.clearanceChecking >= 0) SetCollisionRegInt(c.clearanceChecking, "IsUseColRue", HKEY_CURRENT_USER);
    if (c.ductColDuct > 0.0) SetCollisionRegDouble(c.ductColDuct, "DuctColDuct", HKEY_CURRENT_USER);
    EXPECT_DOUBLE_EQ(GetZoningMargin(XCollisionRules()), c.margin);
}

INSTANTIATE_TEST_SUITE_P(Settings, ZoningMargin,
                         testing::Values(MarginCase{-1, 0.0, 0.1}, MarginCase{0, 500.0, 0.1},
                                         MarginCase{1, 0.0, 100.5}, MarginCase{1, 500.0, 250.5}));

// Two ducts 200.5 apart across a zone border: the clearance test (200 + 1.0) reports them only when
// their grown boxes reach a common zone.
int CollisionsAcrossTheBorder(double margin) {
    TestDocument document;
    // The grid starts at -350 on y, so this zone size puts the border at 350.25, halfway between
    // the facing sides of the ducts at 250 and 450.5.
    XBoxZoneContainer container(2000.0, 700.25, 2000.0);
    const AcGePoint3d lo(0.0, -250.0, 2850.0);
    const AcGePoint3d hi(4000.0, 850.5, 3150.0);
    container.CreateZones(AcGePoint3d(lo.x - 100.0, lo.y - 100.0, lo.z - 100.0),
                          AcGePoint3d(hi.x + 100.0, hi.y + 100.0, hi.z + 100.0));
    XBaseShell* a = shellfix::NewBoxShell(XBaseShell::kDuct, 0, AcGePoint3d(0, -250, 2850), AcGePoint3d(4000, 250, 3150));
    XBaseShell* b = shellfix::NewBoxShell(XBaseShell::kDuct, 0, AcGePoint3d(0, 450.5, 2850), AcGePoint3d(4000, 850.5, 3150));
    // The lines serve to give each shell a valid element id of its own; the boxes above set the
    // shells' geometry.
    a->SetId(AddTestEntity(document.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    b->SetId(AddTestEntity(document.Db(), new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0))));
    container.AddShell(a, margin);
    container.AddShell(b, margin);
    container.LinkConnectedShells();
    container.DetectCollisions(1);
    return container.GetCollisionCount();
}

TEST(ZoningMarginCheck, HalfTheClearanceLosesAPairAtTheBorderTheMarginKeepsIt) {
    TempRegistry registry;
    SetCollisionRegInt(1, "IsUseColRue", HKEY_CURRENT_USER);
    XCollisionRules rules;
    // A margin of 100 takes the lower duct up to 350 and the upper one down to 350.5, each short
    // of the border; 100.5 takes them to 350.5 and 350, across it.
    EXPECT_EQ(CollisionsAcrossTheBorder(rules.GetMaxClearance() / 2.0), 0);
    EXPECT_EQ(CollisionsAcrossTheBorder(GetZoningMargin(rules)), 1);
}

} // namespace
