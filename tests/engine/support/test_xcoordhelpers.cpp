/*
 * Checks the conversions between world, user and object coordinates, along with point sums and the
 * copying of a 4 x 4 array into a matrix. The last argument of the conversions tells a point (0),
 * which is shifted by the origin, from a vector (1), which is only turned. The user system is
 * taken from the open drawing, so those tests keep a TestDocument alive, while the object system
 * follows from the normal passed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "testdrawing.h"
#include "xcoordhelpers.h"

namespace {

const double kPi = std::acos(-1.0);

void ExpectPoint(const TADSGePoint3d& got, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(got.X(), x, tol);
    EXPECT_NEAR(got.Y(), y, tol);
    EXPECT_NEAR(got.Z(), z, tol);
}

// A drawing whose user system stands at (100, 200, 30), its X axis along world Y, its Y axis
// along world -X.
class TurnedUcs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(doc.Db()->setUcs(AcGePoint3d(100, 200, 30), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)),
                  Acad::eOk);
    }
    TestDocument doc;
};

} // namespace

TEST(CoordHelpers, WorldUserSystemLeavesPointsAndAnglesAlone) {
    TestDocument doc;
    ExpectPoint(WcsToUcs(TADSGePoint3d(1, 2, 3), 0), 1, 2, 3);
    ExpectPoint(UcsToWcs(TADSGePoint3d(1, 2, 3), 1), 1, 2, 3);
    EXPECT_NEAR(UcsAngleToWcs(0.5), 0.5, 1e-12);
    // About -5.78 comes back as 0.5: the result is brought into the turn that starts at zero.
    EXPECT_NEAR(UcsAngleToWcs(0.5 - 2 * kPi), 0.5, 1e-12);
}

TEST_F(TurnedUcs, PointsMoveWithTheOriginAndVectorsOnlyTurn) {
    // Less the origin this is (0, 10, 5), and world Y is the user's X, hence (10, 0, 5).
    ExpectPoint(WcsToUcs(TADSGePoint3d(100, 210, 35), 0), 10, 0, 5);
    ExpectPoint(WcsToUcs(TADSGePoint3d(0, 10, 5), 1), 10, 0, 5);
    ExpectPoint(UcsToWcs(TADSGePoint3d(10, 0, 5), 0), 100, 210, 35);
    ExpectPoint(UcsToWcs(TADSGePoint3d(10, 0, 5), 1), 0, 10, 5);
    // The user's Y axis points along world -X.
    ExpectPoint(UcsToWcs(TADSGePoint3d(0, 10, 0), 1), -10, 0, 0);
}

TEST_F(TurnedUcs, UserXAxisAngleIsTheWorldAngleOfThatAxis) {
    EXPECT_NEAR(UcsAngleToWcs(0.0), kPi / 2, 1e-12);
    EXPECT_NEAR(UcsAngleToWcs(kPi / 2), kPi, 1e-12);
    // Half a turn plus the quarter turn of the axes gives 3/2 pi, not -pi/2.
    EXPECT_NEAR(UcsAngleToWcs(kPi), 3 * kPi / 2, 1e-12);
}

TEST_F(TurnedUcs, SiteCoordinatesConvertBackAndForth) {
    const TADSGePoint3d site(4.2e6, 3.1e6, 12000);
    const TADSGePoint3d back = UcsToWcs(WcsToUcs(site, 0), 0);
    // Looser than the default: near 4.2e6 neighbouring doubles lie about 1e-9 apart, so rounding
    // alone can exceed 1e-9.
    ExpectPoint(back, site.X(), site.Y(), site.Z(), 1e-6);
}

TEST(CoordHelpers, WithoutADocumentTheUserSystemGivesZero) {
    ExpectPoint(WcsToUcs(TADSGePoint3d(1, 2, 3), 0), 0, 0, 0);
    ExpectPoint(UcsToWcs(TADSGePoint3d(1, 2, 3), 1), 0, 0, 0);
}

TEST(CoordHelpers, ObjectSystemOfTheUpNormalIsTheWorld) {
    ExpectPoint(EcsToWcs(TADSGePoint3d(1, 2, 3), TADSGePoint3d(0, 0, 1), 0), 1, 2, 3);
    // The normal is brought to unit length first: 250 stays 250 and does not become 1250.
    ExpectPoint(EcsToWcs(TADSGePoint3d(0, 0, 250), TADSGePoint3d(0, 0, 5), 1), 0, 0, 250);
}

TEST(CoordHelpers, ObjectSystemOfTheDownNormalTurnsXAndZ) {
    // Arbitrary axis rule: X = world Y x N = (-1, 0, 0), Y = N x X = (0, 1, 0).
    const TADSGePoint3d down(0, 0, -1);
    ExpectPoint(EcsToWcs(TADSGePoint3d(1, 2, 3), down, 0), -1, 2, -3);
    ExpectPoint(EcsToWcs(TADSGePoint3d(0, 0, 200), down, 1), 0, 0, -200);
}

TEST(CoordHelpers, ThicknessVectorFollowsATiltedNormal) {
    const double s = std::sqrt(0.5);
    // (0, 3, 3) at unit length is (0, s, s), so a thickness of 10 becomes about 7.07 along both Y
    // and Z.
    ExpectPoint(EcsToWcs(TADSGePoint3d(0, 0, 10), TADSGePoint3d(0, 3, 3), 1), 0, 10 * s, 10 * s);
}

TEST(CoordHelpers, ZeroNormalGivesZero) {
    // A zero normal has no direction to build axes from; the result is the zero point, not the
    // input.
    ExpectPoint(EcsToWcs(TADSGePoint3d(1, 2, 3), TADSGePoint3d(0, 0, 0), 0), 0, 0, 0);
}

TEST(CoordHelpers, PointSumAndDifference) {
    const TADSGePoint3d a(1, 2, 3), b(10, 20, 30);
    ExpectPoint(a + b, 11, 22, 33);
    ExpectPoint(a - b, -9, -18, -27);
}

TEST(CoordHelpers, MatrixOfTheSixteenValuesTurnsLikeTheRotation) {
    double values[4][4];
    const TADSGePoint3d centre(5, 5, 0);
    centre.GetRotationMatrix(kPi / 2, TADSGePoint3d(0, 0, 1), values);
    const AcGeMatrix3d m = AsAcGeMatrix3d(values);
    // Compared exactly, row by row: a transposed copy would turn the other way.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(m(row, col), values[row][col]);
    // Seen from the centre the point is (1, 0); a quarter turn makes it (0, 1), so it lands on (5,
    // 6) with z unchanged.
    const AcGePoint3d p = m * AcGePoint3d(6, 5, 2);
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 6, 1e-12);
    EXPECT_NEAR(p.z, 2, 1e-12);
}
