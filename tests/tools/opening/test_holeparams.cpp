/*
 * Checks CalcHoleParams, which turns two wall sides, an axis and an element id into a centre, a
 * point on each side, a size and a round flag, and GetMidPoint. Calc builds the curves, starts the
 * size at 100 by 100 and hands back what the function returned and wrote. The tables vary the
 * element while the axis crosses the wall squarely, or spoil either the crossing or the size. An
 * answer of 1 stands for an opening and 0 for none. The curves live on the stack outside the
 * drawing; the elements live in a TestDocument that must outlast the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "db/dbarc.h"
#include "holeparams.h"
#include "openingfixtures.h"

using namespace openingfix;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Width and height go in as well as out: an element that supplies no size leaves the 100 to be
// enlarged by 1.2, which is why the tables expect 120.
struct Result {
    int answer;
    AcGePoint3d centre, a, b;
    double width = 100.0, height = 100.0;
    bool round = false;
};

// The plan sides of a wall along x at y -120 and 120 and an axis, all moved by the offset (in plan).
Result Calc(const V3& offset, const AcDbObjectId& id, const P& s, const P& e) {
    // The offset moves sides and axis together, so a correct result moves by exactly that offset.
    AcDbLine sideA(P(0, -120, 0) + offset, P(6000, -120, 0) + offset);
    AcDbLine sideB(P(0, 120, 0) + offset, P(6000, 120, 0) + offset);
    AcDbLine axis(s + offset, e + offset);
    Result r;
    r.answer = CalcHoleParams(&sideA, &sideB, &axis, id, r.centre, r.a, r.b, r.width, r.height, r.round);
    return r;
}

} // namespace

TEST(CalcHoleParams, SizesTheOpeningByTheElementAndEnlargesIt) {
    // The second offset repeats every case millions of units from the origin, where neighbouring
    // doubles lie about 5e-10 apart. Points are therefore compared within 1e-6, while sizes, which
    // don't depend on position, keep 1e-9.
    for (const V3& offset : {V3(0, 0, 0), V3(3.5e6, 2.75e6, 0)}) {
        TestDocument doc;
        AcDbDatabase* db = doc.Db();
        const P s(3000, -3000, 3000), e(3000, 3000, 3000);
        // Expected sizes are the element's size times 1.2: a 500 by 300 duct gives 600 by 360, and
        // 72.36 comes from a diameter of 60.3. The round duct takes both sizes from R2 (400 gives
        // 480) and ignores the 999 in R3. Reducers take the larger end for each direction: widths
        // 500 and 300 with heights 200 and 400 give 600 by 480. The tray's centre rises by half
        // its height before enlargement, 3000 + 50.
        struct Case {
            const char* what;
            AcDbObjectId id;
            double width, height;
            bool round;
            double centreZ;
        } cases[] = {
            {"a steel pipe DN50: its outer diameter, square", AddPipe(db, s + offset, e + offset, 50, 0),
             72.36, 72.36, false, 3000},
            {"a plastic pipe DN100", AddPipe(db, s + offset, e + offset, 100, 1), 132, 132, false, 3000},
            {"a rectangular duct",
             AddDuct(db, s + offset, e + offset, {Int("I0", 0), Real("R2", 500), Real("R3", 300)}), 600, 360,
             false, 3000},
            {"a round duct",
             AddDuct(db, s + offset, e + offset, {Int("I0", 1), Real("R2", 400), Real("R3", 999)}), 480, 480,
             true, 3000},
            {"a duct of another shape keeps the defaults",
             AddDuct(db, s + offset, e + offset, {Int("I0", 7), Real("R2", 400)}), 120, 120, false, 3000},
            {"a tray: its axis is its bottom",
             AddTray(db, s + offset, e + offset, {Real("B", 200), Real("H", 100)}), 240, 120, false, 3050},
            {"a reducer from rectangular to round: round of the larger size",
             AddFitting(db,
                        {Int("Runtime", 4), Int("I0", 0), Real("R5", 500), Real("R6", 300), Int("I7", 1),
                         Real("R7", 400)},
                        s, e),
             600, 600, true, 3000},
            {"a reducer round at both ends",
             AddFitting(db, {Int("Runtime", 4), Int("I0", 1), Real("R5", 300), Int("I7", 1), Real("R7", 200)},
                        s, e),
             360, 360, true, 3000},
            {"a reducer rectangular at both ends",
             AddFitting(db,
                        {Int("Runtime", 4), Int("I0", 0), Real("R5", 500), Real("R6", 200), Int("I7", 0),
                         Real("R7", 300), Real("R8", 400)},
                        s, e),
             600, 480, false, 3000},
            {"a fitting that is no reducer keeps the defaults", AddFitting(db, {Int("Runtime", 3)}, s, e),
             120, 120, false, 3000},
            {"an element that does not open keeps the defaults", AcDbObjectId::kNull, 120, 120, false, 3000},
        };
        for (const Case& c : cases) {
            const Result r = Calc(offset, c.id, s, e);
            // Stops the whole test at the first case without an opening, since the values compared
            // below would then mean nothing.
            ASSERT_EQ(r.answer, 1) << c.what;
            EXPECT_NEAR(r.width, c.width, 1e-9) << c.what;
            EXPECT_NEAR(r.height, c.height, 1e-9) << c.what;
            EXPECT_EQ(r.round, c.round) << c.what;
            EXPECT_NEAR(r.centre.distanceTo(P(3000, 0, c.centreZ) + offset), 0.0, 1e-6) << c.what;
            // Point a belongs to the first side passed and b to the second, so swapping the sides
            // would swap these two.
            EXPECT_NEAR(r.a.distanceTo(P(3000, -120, c.centreZ) + offset), 0.0, 1e-6) << c.what;
            EXPECT_NEAR(r.b.distanceTo(P(3000, 120, c.centreZ) + offset), 0.0, 1e-6) << c.what;
        }
    }
}

TEST(CalcHoleParams, ASlopingAxisCentresAboveThePlanMidpoint) {
    TestDocument doc;
    const P s(3000, -3000, 1000), e(3000, 3000, 2000);
    const Result r = Calc(V3(0, 0, 0), AddPipe(doc.Db(), s, e, 50), s, e);
    ASSERT_EQ(r.answer, 1);
    EXPECT_NEAR(r.centre.distanceTo(P(3000, 0, 1500)), 0.0, 1e-9);
    // Both side points take the centre's height. The axis itself climbs 1000 over 6000, so it
    // passes the sides at 1480 and 1520, and those heights must not show up here.
    EXPECT_NEAR(r.a.z, 1500, 1e-9);
    EXPECT_NEAR(r.b.z, 1500, 1e-9);
    // Across the wall at a slant in plan too: still the axis point above the midpoint.
    const P s2(2000, -3000, 1000), e2(4000, 3000, 4000);
    // The axis meets the sides at x 2960 and 3040, whose mean is 3000. That is halfway along the
    // axis, so the height is halfway between 1000 and 4000.
    const Result slant = Calc(V3(0, 0, 0), AcDbObjectId::kNull, s2, e2);
    ASSERT_EQ(slant.answer, 1);
    EXPECT_NEAR(slant.centre.distanceTo(P(3000, 0, 2500)), 0.0, 1e-9);
}

// The rows with a null id fail by their axis alone, because the previous tests show that a null id
// with a proper crossing still gives an opening. The rows with an element use the good axis s to
// e, so there it is the size that rules the opening out.
TEST(CalcHoleParams, NoOpeningWithoutOneCrossingOfEachSideOrWithoutASize) {
    TestDocument doc;
    AcDbDatabase* db = doc.Db();
    const P s(3000, -3000, 3000), e(3000, 3000, 3000);
    struct Case {
        const char* what;
        AcDbObjectId id;
        P s, e;
    } cases[] = {
        {"an axis stopping between the sides", AcDbObjectId::kNull, s, P(3000, 0, 3000)},
        {"an axis along the wall", AcDbObjectId::kNull, P(0, 0, 0), P(6000, 0, 0)},
        {"an axis past the wall's end", AcDbObjectId::kNull, P(7000, -3000, 0), P(7000, 3000, 0)},
        {"an upright axis", AcDbObjectId::kNull, P(3000, 0, 0), P(3000, 0, 3000)},
        {"a tray without a width", AddTray(db, s, e, {Real("H", 100)}), s, e},
        {"a tray without a height", AddTray(db, s, e, {Real("B", 100)}), s, e},
        {"a duct of no width", AddDuct(db, s, e, {Int("I0", 0), Real("R2", 0), Real("R3", 300)}), s, e},
        {"a duct of negative size", AddDuct(db, s, e, {Int("I0", 1), Real("R2", -400)}), s, e},
        {"a pipe of no diameter", AddPipe(db, s, e, 0), s, e},
        {"a reducer without sizes", AddFitting(db, {Int("Runtime", 4), Int("I0", 5), Int("I7", 5)}, s, e), s,
         e},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc(V3(0, 0, 0), c.id, c.s, c.e).answer, 0) << c.what;

    AcDbLine side(P(0, -120, 0), P(6000, -120, 0));
    AcDbLine axis(s, e);
    AcGePoint3d centre, a, b;
    double w = 100, h = 100;
    bool round = false;
    // Each call leaves out one curve in turn, and a null in any of the three places must give 0
    // rather than be dereferenced.
    EXPECT_EQ(CalcHoleParams(nullptr, &side, &axis, AcDbObjectId::kNull, centre, a, b, w, h, round), 0);
    EXPECT_EQ(CalcHoleParams(&side, nullptr, &axis, AcDbObjectId::kNull, centre, a, b, w, h, round), 0);
    EXPECT_EQ(CalcHoleParams(&side, &side, nullptr, AcDbObjectId::kNull, centre, a, b, w, h, round), 0);
    // An arc side met twice.
    AcDbArc arc(P(3000, 0, 0), 500, kPi, 0);
    // The arc runs anticlockwise from pi to 0, so it is the lower half of the circle. At y -250 it
    // is met at x 2567 and 3433, both within the axis from 2000 to 4000.
    AcDbLine across(P(0, -250, 0), P(6000, -250, 0));
    AcDbLine through(P(2000, -250, 0), P(4000, -250, 0));
    EXPECT_EQ(CalcHoleParams(&arc, &across, &through, AcDbObjectId::kNull, centre, a, b, w, h, round), 0);
}

TEST(CalcHoleParams, AnAxisTooLongForTheArithmeticGivesNoOpening) {
    // A quarter-turn arc wall through (-1242.6, 10000); a pipe from x -3000 crosses it, one from
    // x -1e160 (a finite number) leaves no centre that is a number.
    std::unique_ptr<TDbWall> wall(NewWall(P(0, 7000, 0), P(0, 13000, 0)));
    // The chord is 6000 long and the turn 90 degrees, so the radius is 3000 / sin 45 = 4242.64 and
    // the arc bows out by 4242.64 - 3000 = 1242.64, towards negative x.
    wall->SetArc(-kPi / 2);
    QZGeCurveSegment left(1), right(1);
    wall->GetSideCurve(left, right, 0.0, 0, true);
    // The unique_ptrs own the converted curves and delete them when the test ends.
    std::unique_ptr<AcDbCurve> sideA(left.AsAcDbCurve()), sideB(right.AsAcDbCurve());
    // Squaring 1e160 passes the largest double, about 1.8e308, and gives infinity, although the
    // coordinate itself is finite.
    for (const double from : {-3000.0, -1e160}) {
        AcDbLine axis(P(from, 10000, 1500), P(1000, 10000, 1500));
        AcGePoint3d centre, a, b;
        double w = 100, h = 100;
        bool round = false;
        const int answer =
            CalcHoleParams(sideA.get(), sideB.get(), &axis, AcDbObjectId::kNull, centre, a, b, w, h, round);
        // Comparing doubles with == is exact here, because from is a copy of the same literal.
        EXPECT_EQ(answer, from == -3000.0 ? 1 : 0) << from;
        if (answer == 1) {
            EXPECT_NEAR(centre.distanceTo(P(-1242.64, 10000, 1500)), 0.0, 0.01);
        }
    }
}

TEST(GetMidPoint, IsTheMeanOfTheCoordinates) {
    // Mixed signs make each coordinate tell: (1 + 5) / 2 = 3, (-2 + 4) / 2 = 1 and (3 - 3) / 2 =
    // 0.
    const TADSGePoint3d m = GetMidPoint(TADSGePoint3d(1, -2, 3), TADSGePoint3d(5, 4, -3));
    EXPECT_EQ(m.AsPoint(), AcGePoint3d(3, 1, 0));
}
