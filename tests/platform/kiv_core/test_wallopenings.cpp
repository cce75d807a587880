/*
 * Checks how a wall accepts openings: the direction at a point, whether a width is free at a
 * location, whether a size fits, and the insertion itself. Wall and ArcWall supply a straight wall
 * of length 6000 and a half circle of radius 1000, and AddOpening puts openings into a test
 * drawing so that the wall can reach them by id. Positions are measured along the wall's axis,
 * which for an arc means along the curve. Several cases sit within rounding noise of a limit, or
 * far from the origin, to fix how much slack the checks allow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdptrlist.h"
#include "testdrawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A wall along x from (x0, 0) to (x0 + 6000, 0), 3000 high on a base at 500.
std::unique_ptr<TDbWall> Wall(double x0 = 0.0) {
    auto wall = std::make_unique<TDbWall>();
    wall->SetStartPoint(TADSGePoint3d(x0, 0, 0));
    wall->SetEndPoint(TADSGePoint3d(x0 + 6000, 0, 0));
    wall->SetWidths(120, 120);
    wall->SetWallElevation(500);
    wall->SetHeight(3000);
    return wall;
}

// A half-circle wall from (0, 0) to (2000, 0) turning counter-clockwise about (1000, 0): through
// (1000, -1000).
std::unique_ptr<TDbWall> ArcWall() {
    auto wall = Wall();
    // The start stays at (0, 0) from Wall, so a chord of 2000 with an included angle of pi gives
    // radius 1000 and length 3141.59.
    wall->SetEndPoint(TADSGePoint3d(2000, 0, 0));
    wall->SetArc(kPi);
    return wall;
}

// The position is the middle of the opening along the wall: x = 3000 with width 1000 takes 2500 to
// 3500.
AcDbObjectId AddOpening(AcDbDatabase* db, double x, double width, double y = 0.0) {
    auto* opening = new TDbOpening;
    opening->SetPosition(TADSGePoint3d(x, y, 500));
    opening->SetWidth(width);
    opening->SetHeight(2100);
    return AddTestEntity(db, opening);
}

} // namespace

TEST(WallOpenings, DirectionAngleAtAPoint) {
    // On the arc the direction is the angle of the point about the centre (1000, 0) plus pi / 2.
    // The start lies at pi, giving 3 pi / 2; the middle lies at 3 pi / 2, giving a full turn,
    // which is 0. A point off the arc counts by its angle about the centre alone.
    struct Case {
        const char* what;
        std::unique_ptr<TDbWall> wall;
        TADSGePoint3d at;
        double angle;
    } cases[] = {
        {"straight, anywhere", Wall(), TADSGePoint3d(2500, 300, 100), 0.0},
        {"arc, at its start", ArcWall(), TADSGePoint3d(0, 0, 0), 3 * kPi / 2},
        {"arc, at its middle", ArcWall(), TADSGePoint3d(1000, -1000, 0), 0.0},
        {"arc, off it", ArcWall(), TADSGePoint3d(1000, -3000, 0), 0.0},
        {"arc, at its end", ArcWall(), TADSGePoint3d(2000, 0, 0), kPi / 2},
    };
    for (const Case& c : cases) {
        const double a = c.wall->GetDirectionAngle(c.at);
        // An angle just below 2 pi, or just below 0, would otherwise be compared with 0 as about
        // 6.28 or by its sign. The small shift carries it over the full turn first, and 1e-6
        // absorbs the shift.
        EXPECT_NEAR(std::fmod(a + 1e-9, 2 * kPi), c.angle, 1e-6) << c.what;
    }
    auto reversed = Wall();
    reversed->SetStartPoint(TADSGePoint3d(6000, 0, 0));
    reversed->SetEndPoint(TADSGePoint3d(0, 0, 0));
    EXPECT_NEAR(reversed->GetDirectionAngle(TADSGePoint3d(10, 10, 0)), kPi, 1e-12);
}

TEST(WallOpenings, ALocationMustNotOverlapAnOpeningOrCornerWindow) {
    for (const double x0 : {0.0, 4.5e6}) {
        TestDocument doc;
        auto wall = Wall(x0);
        wall->AddOpeningId(AddOpening(doc.Db(), x0 + 3000, 1000)); // takes 2500 .. 3500
        auto* window = new TDbCornerWin;
        QZGePoly2D part(0);
        part.AppendNode(TADSGePoint3d(x0 + 5000, 0, 0), 0.0);
        part.AppendNode(TADSGePoint3d(x0 + 5600, 0, 0), 0.0);
        window->SetOutline(0, part);
        wall->AddOpeningId(AddTestEntity(doc.Db(), window)); // takes 5000 .. 5600
        // Touching is allowed and overlap is not: width 1000 at 2000 ends at 2500, where the
        // opening starts, while 1001 ends at 2500.5. Width 1500 at 4250 fills 3500 to 5000 exactly
        // and touches both neighbours.
        struct Case {
            const char* what;
            double at, width;
            int expected;
        } cases[] = {
            {"clear of both", 1500, 900, 1},
            {"touching the opening", 2000, 1000, 1},
            {"touching the opening but for rounding noise", 2000, 1000.0000000000007, 1},
            {"touching the opening from its far end, rounding noise", 4000.0000000000005, 1000.000000001, 1},
            {"overlapping the opening", 2000, 1001, 0},
            {"inside the opening", 3000, 100, 0},
            {"around the opening", 3000, 3000, 0},
            {"between the two", 4250, 1500, 1},
            {"over the window", 5300, 100, 0},
            {"touching the window", 4800, 400, 1},
        };
        for (const Case& c : cases) {
            TADSGePoint3d location(-1, -1, -1);
            // The point asked for lies 40 beside the axis. The location returned is brought onto
            // the axis at y = 0 but keeps the height that was asked for.
            EXPECT_EQ(wall->GetOpeningLocation(TADSGePoint3d(x0 + c.at, 40, 1200), 2, c.width, location),
                      c.expected)
                << c.what;
            if (c.expected == 1) {
                EXPECT_NEAR(location.X(), x0 + c.at, 1e-6) << c.what;
                EXPECT_NEAR(location.Y(), 0.0, 1e-6) << c.what;
                EXPECT_EQ(location.Z(), 1200) << c.what;
            }
        }
        TADSGePoint3d location;
        // The spot itself is free, so only the width can be the reason for refusal; comparisons
        // with NaN are false and can let it slip past a plain overlap test.
        EXPECT_EQ(wall->GetOpeningLocation(TADSGePoint3d(x0 + 1000, 0, 0), 2, NAN, location), 0);
    }
}

TEST(WallOpenings, AnArcWallMeasuresAlongItsArc) {
    TestDocument doc;
    auto wall = ArcWall(); // length pi x 1000
    // An opening at the middle, 1571 along, takes 1471 .. 1671; a point 45 degrees before it is 785
    // along.
    wall->AddOpeningId(AddOpening(doc.Db(), 1000, 200, -1000));
    const double s = std::sqrt(0.5) * 1000;
    TADSGePoint3d location;
    EXPECT_EQ(wall->GetOpeningLocation(TADSGePoint3d(1000 - s, -s, 0), 2, 1380, location), 0); // reaches 1475
    // The two middles are 785 apart along the arc but only 765 in a straight line. The half widths
    // 680 + 100 = 780 therefore fit only when measured along the arc.
    EXPECT_EQ(wall->GetOpeningLocation(TADSGePoint3d(1000 - s, -s, 0), 2, 1360, location),
              1); // stops at 1465
    EXPECT_NEAR(location.X(), 1000 - s, 1e-6);
    EXPECT_NEAR(location.Y(), -s, 1e-6);
}

TEST(WallOpenings, AnOpeningFitsWithinTheWallsLengthAndHeight) {
    auto wall = Wall();
    // The limits are inclusive, so an opening as large as the wall fits. Zero, negative and
    // non-finite sizes are refused.
    struct Case {
        double w, h;
        int expected;
    } cases[] = {
        {600, 360, 1}, {6000, 3000, 1}, {6000.5, 360, 0}, {600, 3000.5, 0},   {0, 360, 0},
        {600, 0, 0},   {-600, 360, 0},  {NAN, 360, 0},    {600, INFINITY, 0},
        // Rounding noise of sizes read from outlines does not make them exceed the wall.
        {6000.000000000004, 360, 1}, {600, 3000.0000000000005, 1}, {6000.001, 360, 0}, {600, 3000.001, 0},
    };
    for (const Case& c : cases) {
        TOpeningData data;
        data.SetWidth(c.w);
        data.SetHeight(c.h);
        EXPECT_EQ(wall->CanInsertOpening(data), c.expected) << c.w << " x " << c.h;
    }
    // 3141 is just under the arc length of 3141.59 and well over the chord of 2000, so the length
    // that counts is the arc's.
    EXPECT_EQ(ArcWall()->CanInsertOpening([] {
        TOpeningData data;
        data.SetWidth(3141);
        data.SetHeight(100);
        return data;
    }()),
              1);
}

TEST(WallOpenings, InsertingAddsTheOpeningOnceAndTurnsItAlongTheWall) {
    TestDocument doc;
    auto* made = ArcWall().release();
    const AcDbObjectId wallId = AddTestEntity(doc.Db(), made);
    auto* opening = new TDbOpening;
    opening->SetPosition(TADSGePoint3d(1000, -1000, 500));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, doc.Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId openingId;
    // InsertOpening writes the wall's id and the direction into the opening, which is why it stays
    // open for write until the checks are done.
    ASSERT_EQ(space->appendAcDbEntity(openingId, opening), Acad::eOk); // left open for write
    space->close();

    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, wallId, AcDb::kForRead), Acad::eOk);
    TDbWall* wall = TDbWall::cast(entity);
    // This has to come before upgradeOpen: the refusal is for a wall open only for read, and the
    // same call succeeds afterwards.
    EXPECT_EQ(wall->InsertOpening(opening), 0); // the wall is only read
    ASSERT_EQ(wall->upgradeOpen(), Acad::eOk);
    EXPECT_EQ(wall->InsertOpening(nullptr), 0);
    EXPECT_EQ(wall->InsertOpening(opening), 1);
    EXPECT_EQ(wall->InsertOpening(opening), 0); // once
    ASSERT_EQ(wall->GetOpeningIdList().Length(), 1);
    EXPECT_EQ(*wall->GetOpeningIdList()[0], openingId);
    EXPECT_EQ(opening->GetWallId(), wallId);
    EXPECT_NEAR(opening->GetDirection().x, 1.0, 1e-9); // the arc runs along +x at its middle
    EXPECT_NEAR(opening->GetDirection().y, 0.0, 1e-9);
    wall->close();
    opening->close();

    auto* loose = new TDbOpening;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, wallId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(TDbWall::cast(entity)->InsertOpening(loose), 0); // in no database
    entity->close();
    // The opening was never added to a database, so the test still owns it.
    delete loose;
}

// A wall whose arc is so flat that its sagitta is below the tolerance measures along its chord: the
// opening goes where it is asked for, also far from the origin.
TEST(WallOpenings, ANearlyStraightArcWallMeasuresAlongItsChord) {
    // At 1e-16 the radius is 6e19, where neighbouring doubles are 8192 apart, more than the whole
    // wall is long. Positions worked out from the centre would be meaningless.
    for (double angle : {1e-12, 1e-14, 1e-16}) {
        for (double x0 : {0.0, 5e6}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " at " << x0);
            TestDocument doc;
            auto wall = Wall(x0);
            wall->SetArc(angle);
            TADSGePoint3d location;
            ASSERT_EQ(wall->GetOpeningLocation(TADSGePoint3d(x0 + 2000, 300, 0), 2, 800, location), 1);
            EXPECT_NEAR(location.X(), x0 + 2000, 1e-6);
            EXPECT_NEAR(location.Y(), 0.0, 1e-6);
            double length = 0.0;
            // The wall's end parameter is its length along the axis, so it must come out as the
            // chord's 6000.
            wall->getEndParam(length);
            EXPECT_NEAR(length, 6000.0, 1e-6);
        }
    }
}
