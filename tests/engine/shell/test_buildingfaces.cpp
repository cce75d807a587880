/*
 * Checks the faces, boxes and outlines that XBaseShellTool derives from walls, columns, stairs,
 * slabs and other building elements. A typical test fills an element in memory, passes it to a
 * static function of the tool and compares the result with coordinates worked out by hand. The
 * faces come back as raw pointers, so they go into a Scratch or OwnedFaces list that deletes them
 * when the test ends. The return value says whether the element was handled, which is separate
 * from the number of faces: some elements return 1 and give none. Face order is part of what is
 * checked, since many tests pick faces by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "db/dbline.h"
#include "facetestutil.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdbwallpatch.h"
#include "kiv_pipemodel/txshell.h"
#include "testdrawing.h"

using facetest::ExpectFace;
using facetest::ExpectPoint;
using facetest::OwnedFaces;
using facetest::Vertices;
using P = AcGePoint3d;

namespace {

const double kPi = std::acos(-1.0);

// A scratch list whose faces are deleted at the end, as the shell that takes them would.
struct Scratch : TXShell {
    // Runs before the destructor of the base, so the list can still be read here.
    ~Scratch() {
        for (int i = 0; i < GetCount(); ++i)
            delete GetFace(i);
    }
    // Copies the pointers for use in range-based loops; the faces still belong to the scratch
    // list, so callers must not delete them.
    std::vector<AcDbFace*> Faces() const {
        std::vector<AcDbFace*> faces;
        for (int i = 0; i < GetCount(); ++i)
            faces.push_back(GetFace(i));
        return faces;
    }
};

// Gives every node the angle 0, so all edges are straight. With the default flag the last point is
// joined to the first without being repeated; passing 0 leaves the line open, as the corner window
// needs.
QZGePoly2D Poly(const std::vector<P>& points, int flag = QZGePoly2D::kClosed) {
    QZGePoly2D poly(flag);
    for (const P& p : points)
        poly.AppendNode(TADSGePoint3d(p), 0.0);
    return poly;
}

// Runs from (x0, y0) along x first, counterclockwise when x0 < x1 and y0 < y1. The expected faces
// below rely on this corner order.
QZGePoly2D Rect(double x0, double y0, double x1, double y1, double z = 0.0) {
    return Poly({P(x0, y0, z), P(x1, y0, z), P(x1, y1, z), P(x0, y1, z)});
}

// Adds the triangles 0-1-2 and 0-2-3. A triangle stored with its third vertex repeated adds
// nothing in the second half, so the same sum serves triangles and flat convex quads. A square of
// side 10 gives (100 + 100) / 2 = 100.
double Area(const AcDbFace* face) {
    const std::vector<P> v = Vertices(face);
    return ((v[1] - v[0]).crossProduct(v[2] - v[0]).length() +
            (v[2] - v[0]).crossProduct(v[3] - v[0]).length()) /
           2;
}

void ExpectBox(const AcDbExtents& box, const P& lo, const P& hi, double tol = 1e-9) {
    ExpectPoint(box.minPoint(), lo, tol);
    ExpectPoint(box.maxPoint(), hi, tol);
}

// The two widths lie on either side of the axis, so a wall along x at y = 0 spans y from -100 to
// 100. Its height starts at the wall elevation: z runs from 500 to 500 + 3000 = 3500, although the
// end points have z = 0.
void SetupWall(TDbWall& wall, const P& start, const P& end) {
    wall.SetStartPoint(TADSGePoint3d(start));
    wall.SetEndPoint(TADSGePoint3d(end));
    wall.SetWidths(100, 100);
    wall.SetWallElevation(500.0);
    wall.SetHeight(3000.0);
}

} // namespace

// Walls

TEST(BuildingFaces, WallOfUsageFlag3HasABoxButNoFaces) {
    TDbWall wall;
    SetupWall(wall, P(0, 0, 0), P(1000, 0, 0));
    // The flag affects the faces alone: building returns 0 and adds nothing, while the extents
    // below still return 1 with the full box.
    wall.SetUsageFlag(3);
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&wall, scratch), 0);
    EXPECT_EQ(scratch.GetCount(), 0);
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&wall, box), 1);
    ExpectBox(box, P(0, -100, 500), P(1000, 100, 3500));
}

TEST(BuildingFaces, WallNearItsPlainShapeIsItsExtrudedOutline) {
    // Ratios within 5 % of 1 still count as plain; the next test shows that 0.85 and 1.2 no longer
    // do.
    for (double ratio : {1.0, 1.05, 0.95}) {
        SCOPED_TRACE(ratio);
        TDbWall wall;
        SetupWall(wall, P(0, 0, 0), P(1000, 0, 0));
        wall.SetShapeRatio(ratio);
        Scratch scratch;
        EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&wall, scratch), 1);
        ASSERT_EQ(scratch.GetCount(), 4);
        // The outline starts with the left side of the axis, y = 100, from start to end. Face 1
        // closes the far end, face 2 runs back along the right side and face 3 closes the start.
        // There is no top or bottom.
        ExpectFace(scratch.GetFace(0),
                   {P(0, 100, 500), P(1000, 100, 500), P(1000, 100, 3500), P(0, 100, 3500)});
        ExpectFace(scratch.GetFace(2),
                   {P(1000, -100, 500), P(0, -100, 500), P(0, -100, 3500), P(1000, -100, 3500)});
    }
}

TEST(BuildingFaces, WallOfDeviatingShapeTakesTheFacesItDraws) {
    // The deviation counts in both directions, and a negative ratio takes the same path.
    for (double ratio : {0.85, 1.2, 1.5, -3.0}) {
        SCOPED_TRACE(ratio);
        TDbWall wall;
        SetupWall(wall, P(0, 0, 0), P(1000, 0, 0));
        wall.SetShapeRatio(ratio);
        Scratch scratch;
        EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&wall, scratch), 1);
        ASSERT_EQ(scratch.GetCount(), 8); // four sides, the bottom and the top as two triangles each
        double area = 0.0;
        for (AcDbFace* face : scratch.Faces())
            area += Area(face);
        // The total does not depend on the order of the faces: sides 2 * (3000000 + 600000) plus
        // top and bottom 2 * 200000 make 7600000.
        EXPECT_NEAR(area, 2 * (1000 * 3000 + 200 * 3000) + 2 * 1000 * 200, 1e-6);
    }
}

TEST(BuildingFaces, ArcWallGivesEightFacesPerSideArc) {
    TDbWall wall;
    SetupWall(wall, P(1000, 0, 0), P(0, 1000, 0));
    wall.SetArc(kPi / 2); // a quarter circle about the origin, radius 1000
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&wall, scratch), 1);
    // Eight faces for each of the two side arcs and one for each end: 8 + 1 + 8 + 1 = 18. Faces 0
    // to 7 lie on the inner arc and 9 to 16 on the outer one, so the loop leaves out 8 and 17, the
    // ends.
    ASSERT_EQ(scratch.GetCount(), 18);
    for (int i : {0, 1, 7, 9, 10, 16}) {
        SCOPED_TRACE(i);
        const std::vector<P> v = Vertices(scratch.GetFace(i));
        // The axis runs counterclockwise, so its left side faces the centre: the radii are 1000 -
        // 100 and 1000 + 100, left side first as for a straight wall.
        const double r = i < 8 ? 900 : 1100;
        EXPECT_NEAR(P(v[0].x, v[0].y, 0).distanceTo(P()), r, 1e-6);
        EXPECT_NEAR(P(v[1].x, v[1].y, 0).distanceTo(P()), r, 1e-6);
        // One face spans a quarter circle divided by 8, pi / 16, so its chord is 2 * r * sin(pi /
        // 32), about 176.4 on the inner arc.
        EXPECT_NEAR(v[0].distanceTo(v[1]), 2 * r * std::sin(kPi / 32), 1e-6);
    }
}

TEST(BuildingFaces, WallAtSiteCoordinates) {
    TDbWall wall;
    SetupWall(wall, P(4.0e6, 7.0e6, 0), P(4.0e6 + 1000, 7.0e6, 0));
    Scratch scratch;
    XBaseShellTool::BuildBuildingFaces(&wall, scratch);
    ASSERT_EQ(scratch.GetCount(), 4);
    // Face 1 is the far end. The tolerance is wider than the default 1e-9 because neighbouring
    // doubles near 7.0e6 are already about 9.3e-10 apart.
    ExpectFace(scratch.GetFace(1),
               {P(4.0e6 + 1000, 7.0e6 + 100, 500), P(4.0e6 + 1000, 7.0e6 - 100, 500),
                P(4.0e6 + 1000, 7.0e6 - 100, 3500), P(4.0e6 + 1000, 7.0e6 + 100, 3500)},
               1e-6);
}

// An arc so flat that its sagitta is below the tolerance is a straight wall: its faces stand
// between its ends and its sides, also far from the origin.
TEST(BuildingFaces, NearlyStraightArcWallIsStraight) {
    // The sagitta is about chord * angle / 8, at most 6000 * 1e-12 / 8 = 7.5e-10 here. The radius,
    // chord / angle, is at least 6e15, where doubles are 1 or more apart, so side points computed
    // from the centre would lose the wall's width.
    for (double angle : {1e-12, 1e-14, 1e-16}) {
        for (double d : {0.0, 1e6, 1e7}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " at " << d);
            TDbWall wall;
            SetupWall(wall, P(d, d, 0), P(d + 6000, d, 0));
            wall.SetArc(angle);
            Scratch scratch;
            XBaseShellTool::BuildBuildingFaces(&wall, scratch);
            // Four faces mean the straight path was taken; an arc wall would give 18.
            ASSERT_EQ(scratch.GetCount(), 4);
            for (const AcDbFace* face : scratch.Faces())
                for (const P& p : Vertices(face)) {
                    // Checks bounds and not exact corners, and prints the offset from d so that a
                    // failure far from the origin stays readable.
                    EXPECT_TRUE(p.x >= d - 1e-6 && p.x <= d + 6000 + 1e-6) << p.x - d;
                    EXPECT_TRUE(p.y >= d - 100 - 1e-6 && p.y <= d + 100 + 1e-6) << p.y - d;
                }
        }
    }
}

TEST(BuildingFaces, WallAndColumnBoxesWidenWhatTheExtentsHeld) {
    TDbWall wall;
    SetupWall(wall, P(0, 0, 0), P(1000, 0, 0));
    // This box lies outside the wall, so the result shows the union: the lower x and z of -50 come
    // from here, the lower y of -100 and the whole upper corner from the wall.
    AcDbExtents box(P(-50, -50, -50), P(-40, -40, -40));
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&wall, box), 1);
    ExpectBox(box, P(-50, -100, -50), P(1000, 100, 3500));
}

// Columns

namespace {

// A 400 by 400 section standing from z = 100 to 100 + 2900 = 3000. The offset is the distance by
// which the surface grows outwards.
std::unique_ptr<TDbColumn> SquareColumn(double offset) {
    auto column = std::make_unique<TDbColumn>();
    column->SetSectionShape(TColumnData::kPolygonal);
    column->SetOutline(Rect(0, 0, 400, 400));
    column->SetSurfaceOffset(offset);
    column->SetElevation(100.0);
    column->SetHeight(2900.0);
    return column;
}

std::unique_ptr<TDbColumn> RoundColumn(double offset) {
    auto column = std::make_unique<TDbColumn>();
    column->SetSectionShape(TColumnData::kCircular);
    // Two nodes with an angle of pi each make two half circles: the diameter runs from x = 1000 to
    // 1400, so the centre is (1200, 500) and the radius 200.
    QZGePoly2D circle(QZGePoly2D::kClosed);
    circle.AppendNode(TADSGePoint3d(1000, 500, 0), kPi);
    circle.AppendNode(TADSGePoint3d(1400, 500, 0), kPi);
    column->SetOutline(circle);
    column->SetSurfaceOffset(offset);
    column->SetHeight(3000.0);
    return column;
}

} // namespace

// The outline written with its corners alone, or with its first corner repeated at the end, grows
// alike.
TEST(ColumnOutline, SquareGrowsByTheOffsetOnEverySide) {
    const bool repeats[] = {false, true};
    for (const bool repeat : repeats) {
        const auto column = SquareColumn(50.0);
        if (repeat)
            column->SetOutline(Poly({P(0, 0, 0), P(400, 0, 0), P(400, 400, 0), P(0, 400, 0), P(0, 0, 0)}));
        QZGePoly2D out;
        XBaseShellTool::GetColumnOutline(column.get(), out, 1);
        // A grown outline ends with its first corner again. Input of four or of five nodes must
        // both give five, so a repeated corner is not repeated a second time.
        ASSERT_EQ(out.Length(), 5) << repeat;
        const P want[5] = {P(-50, -50, 0), P(450, -50, 0), P(450, 450, 0), P(-50, 450, 0), P(-50, -50, 0)};
        for (int i = 0; i < 5; ++i) {
            ExpectPoint(out[i]->AsPoint(), want[i]);
            EXPECT_EQ(out.GetAngle(i), 0.0) << repeat;
        }
    }
}

TEST(ColumnOutline, SmallOffsetOrNoGrowingKeepsTheOutline) {
    // Either condition alone stops the growing: 0.05 is too small an offset even with growing
    // asked for, and 50 has no effect without it.
    for (const auto& [offset, grow] : {std::pair{0.05, 1}, std::pair{50.0, 0}}) {
        const auto column = SquareColumn(offset);
        QZGePoly2D out;
        XBaseShellTool::GetColumnOutline(column.get(), out, grow);
        // Four nodes show that the outline came through as written, since a grown one would have
        // five.
        ASSERT_EQ(out.Length(), 4);
        ExpectPoint(out[2]->AsPoint(), P(400, 400, 0));
    }
}

TEST(ColumnOutline, RoundGrowsToFourQuarterArcs) {
    const auto column = RoundColumn(50.0);
    QZGePoly2D out;
    XBaseShellTool::GetColumnOutline(column.get(), out, 1);
    ASSERT_EQ(out.Length(), 5);
    // The radius grows from 200 to 250 about (1200, 500). The nodes start at the +x end and go
    // counterclockwise, and the fifth repeats the first.
    const P want[5] = {P(1450, 500, 0), P(1200, 750, 0), P(950, 500, 0), P(1200, 250, 0), P(1450, 500, 0)};
    for (int i = 0; i < 5; ++i) {
        ExpectPoint(out[i]->AsPoint(), want[i]);
        // The repeated last node carries the quarter angle too, so the loop covers all five.
        EXPECT_DOUBLE_EQ(out.GetAngle(i), kPi / 2);
    }
}

TEST(ColumnOutline, TooFewNodesOrAnOffsetThatIsNoNumberKeepTheOutline) {
    const auto column = SquareColumn(50.0);
    // Two points enclose no area, and the single point given to the round column below sets no
    // diameter.
    column->SetOutline(Poly({P(0, 0, 0), P(400, 0, 0)}));
    QZGePoly2D out;
    XBaseShellTool::GetColumnOutline(column.get(), out, 1);
    EXPECT_EQ(out.Length(), 2);
    const auto round = RoundColumn(50.0);
    round->SetOutline(Poly({P(0, 0, 0)}));
    // out still holds the two nodes from the call before; the length of 1 shows that the result
    // replaces them.
    XBaseShellTool::GetColumnOutline(round.get(), out, 1);
    EXPECT_EQ(out.Length(), 1);
    // Every ordered comparison with NaN is false and infinity passes any lower limit, so a check
    // for a small offset does not by itself catch both.
    for (double offset :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const auto odd = SquareColumn(offset);
        XBaseShellTool::GetColumnOutline(odd.get(), out, 1);
        ASSERT_EQ(out.Length(), 4);
        ExpectPoint(out[1]->AsPoint(), P(400, 0, 0));
    }
    // Without a column the output is left as it was, not emptied.
    QZGePoly2D untouched = Poly({P(1, 2, 3)});
    XBaseShellTool::GetColumnOutline(nullptr, untouched, 1);
    EXPECT_EQ(untouched.Length(), 1);
}

TEST(ColumnOutline, RepeatedCornerStaysFinite) {
    const auto column = SquareColumn(50.0);
    // The edge between the two equal corners has length zero and no direction, so normalising it
    // would divide by zero.
    column->SetOutline(Poly({P(0, 0, 0), P(400, 0, 0), P(400, 0, 0), P(400, 400, 0), P(0, 400, 0)}));
    QZGePoly2D out;
    XBaseShellTool::GetColumnOutline(column.get(), out, 1);
    // The repeated corner is kept: five nodes and the closing one make six.
    ASSERT_EQ(out.Length(), 6);
    for (int i = 0; i < out.Length(); ++i)
        EXPECT_TRUE(std::isfinite(out[i]->X()) && std::isfinite(out[i]->Y()));
}

TEST(BuildingFaces, ColumnsGiveTheSidesOfTheirGrownOutline) {
    // The count follows the edges: one face for a straight edge, eight for an arc whatever its
    // angle. The grown circle has four quarter arcs, 4 * 8 = 32, and the plain one two half arcs,
    // 2 * 8 = 16. The closing node of a grown outline adds no face.
    struct Case {
        std::unique_ptr<TDbColumn> column;
        int faces;
    } cases[] = {
        {SquareColumn(50.0), 4}, {SquareColumn(0.0), 4}, {RoundColumn(50.0), 32}, {RoundColumn(0.0), 16}};
    for (Case& c : cases) {
        Scratch scratch;
        EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(c.column.get(), scratch), 1);
        EXPECT_EQ(scratch.GetCount(), c.faces);
    }
    const auto square = SquareColumn(50.0);
    Scratch scratch;
    XBaseShellTool::BuildBuildingFaces(square.get(), scratch);
    ExpectFace(scratch.GetFace(0),
               {P(-50, -50, 100), P(450, -50, 100), P(450, -50, 3000), P(-50, -50, 3000)});
    const auto round = RoundColumn(50.0);
    Scratch arcs;
    XBaseShellTool::BuildBuildingFaces(round.get(), arcs);
    // The first vertex of each face lies on the grown circle, radius 200 + 50, and not on the
    // outline as written.
    for (AcDbFace* face : arcs.Faces())
        EXPECT_NEAR(P(Vertices(face)[0].x, Vertices(face)[0].y, 0).distanceTo(P(1200, 500, 0)), 250.0, 1e-9);
}

TEST(BuildingFaces, ColumnBoxIsItsGrownOutlineAtBothHeights) {
    const auto square = SquareColumn(50.0);
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(square.get(), box), 1);
    ExpectBox(box, P(-50, -50, 100), P(450, 450, 3000));
    const auto round = RoundColumn(50.0);
    AcDbExtents roundBox;
    XBaseShellTool::GetBuildingExtents(round.get(), roundBox);
    // The box is the centre (1200, 500) plus and minus 250. No elevation was set on this column,
    // and its box starts at z = 0.
    ExpectBox(roundBox, P(950, 250, 0), P(1450, 750, 3000));
}

TEST(BuildingFaces, ColumnWithoutOutlineCountsWithoutFacesOrBox) {
    TDbColumn column;
    Scratch scratch;
    // The column is still recognised, so both calls return 1. Callers must look at the face count
    // or at isEmpty to learn that nothing was made.
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&column, scratch), 1);
    EXPECT_EQ(scratch.GetCount(), 0);
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&column, box), 1);
    EXPECT_TRUE(box.isEmpty());
}

// Stairs

namespace {

// The values are chosen so that the possible rises differ: 12, 18, 24 or 36 steps of 150 give
// 1800, 2700, 3600 or 5400, the stair height is 999 and the floor height 3300. A class that takes
// its rise from the wrong value therefore shows up.
template <class Stair> void SetupStair(Stair& stair) {
    stair.SetOutline(Rect(0, 0, 2000, 4000));
    stair.SetElevation(300.0);
    stair.SetStairHeight(999.0);
    stair.SetStepHeight(150.0);
    stair.SetStepNum(0, 12);
    stair.SetStepNum(1, 10);
    stair.SetStepNum(2, 8);
    stair.SetStepNum(3, 6);
    stair.SetFloorHeight(3300.0);
}

template <class Stair> AcDbExtents StairBox() {
    Stair stair;
    SetupStair(stair);
    AcDbExtents box;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not compile
    // in a function that returns a box.
    EXPECT_EQ(XBaseShellTool::GetStairExtents(&stair, box), 1);
    return box;
}

} // namespace

TEST(StairExtents, EachClassRisesFromItsElevation) {
    // Where steps are counted, the top is elevation + steps * step height, here 300 + 18 * 150 =
    // 3000. The multi stair below uses its stair height and the auto stair its floor height
    // instead.
    EXPECT_DOUBLE_EQ(StairBox<TDbRectStair>().maxPoint().z, 300 + 18 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbParallelStair>().maxPoint().z, 300 + 18 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbCornerStair>().maxPoint().z, 300 + 18 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbScissorsStair>().maxPoint().z, 300 + 18 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbDoubleMulStair>().maxPoint().z, 300 + 24 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbCrossStair>().maxPoint().z, 300 + 12 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbTriangleStair>().maxPoint().z, 300 + 3 * 12 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbRectCornerStair>().maxPoint().z, 300 + 18 * 150);
    EXPECT_DOUBLE_EQ(StairBox<TDbMultiStair>().maxPoint().z, 300 + 999);
    EXPECT_DOUBLE_EQ(StairBox<TDbAutoStair>().maxPoint().z, 300 + 3300);
    ExpectBox(StairBox<TDbRectStair>(), P(0, 0, 300), P(2000, 4000, 3000));
}

TEST(StairExtents, StairOfNoRisingClassKeepsThePlanBox) {
    // The top is the elevation plus the stair height, 300 + 999 = 1299; the step numbers have no
    // influence.
    for (const AcDbExtents& box :
         {StairBox<TDbLineStair>(), StairBox<TDbArcStair>(), StairBox<TDbCurveStair>()})
        ExpectBox(box, P(0, 0, 300), P(2000, 4000, 1299));
}

TEST(StairExtents, StairWithoutOutlineOrNoStair) {
    TDbRectStair stair;
    AcDbExtents box;
    // Unlike a column without an outline, which still returns 1, such a stair is reported as not
    // handled, and no faces are built for it either.
    EXPECT_EQ(XBaseShellTool::GetStairExtents(&stair, box), 0);
    EXPECT_TRUE(box.isEmpty());
    AcDbLine line(P(0, 0, 0), P(1, 1, 1));
    EXPECT_EQ(XBaseShellTool::GetStairExtents(&line, box), 0);
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&stair, scratch), 0);
}

TEST(BuildingFaces, StairIsItsBoxTopBottomThenSides) {
    TDbRectStair stair;
    SetupStair(stair);
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&stair, scratch), 1);
    ASSERT_EQ(scratch.GetCount(), 6);
    const double z0 = 300, z1 = 3000;
    // p1 is the upper right corner in plan and p2 the lower left, so the order p1, p3, p2, p4 goes
    // once round the rectangle; the order 1, 2, 3, 4 would cross itself. The q points lie below
    // the p points.
    const P p1(2000, 4000, z1), p3(0, 4000, z1), p2(0, 0, z1), p4(2000, 0, z1);
    const P q1(2000, 4000, z0), q3(0, 4000, z0), q2(0, 0, z0), q4(2000, 0, z0);
    ExpectFace(scratch.GetFace(0), {p1, p3, p2, p4});
    ExpectFace(scratch.GetFace(1), {q1, q3, q2, q4});
    // Each side takes one top edge and returns along the bottom edge beneath it, following the
    // same way round as the top.
    ExpectFace(scratch.GetFace(2), {p1, p3, q3, q1});
    ExpectFace(scratch.GetFace(3), {p3, p2, q2, q3});
    ExpectFace(scratch.GetFace(4), {p2, p4, q4, q2});
    ExpectFace(scratch.GetFace(5), {p4, p1, q1, q4});
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&stair, box), 1);
    ExpectBox(box, P(0, 0, z0), P(2000, 4000, z1));
}

// Wall patches, openings and corner windows

TEST(BuildingFaces, WallPatchIsItsExtrudedOutlineInItsPlanBox) {
    TDbWallPatch patch;
    patch.SetOutline(Poly({P(0, 0, 0), P(300, 0, 0), P(300, 0, 0), P(300, 50, 0), P(0, 50, 0)}));
    patch.SetElevation(1000.0);
    patch.SetHeight(200.0);
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&patch, scratch), 1);
    ASSERT_EQ(scratch.GetCount(), 4); // the repeated node gives no face
    // Index 1 is the edge after the repeated node, so the empty edge takes up no index either. The
    // fourth face comes from the closing edge back to the first node.
    ExpectFace(scratch.GetFace(1), {P(300, 0, 1000), P(300, 50, 1000), P(300, 50, 1200), P(300, 0, 1200)});
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&patch, box), 1);
    ExpectBox(box, P(0, 0, 1000), P(300, 50, 1200));
}

TEST(BuildingFaces, OpeningAndCornerWindowBoxesRunFromTheirElevation) {
    TDbOpening opening;
    opening.SetPosition(TADSGePoint3d(500, 0, 900));
    opening.SetWidth(1000.0);
    opening.SetHeight(1200.0);
    AcDbExtents box(P(-9, -9, -9), P(-8, -8, -8));
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&opening, box), 1);
    // The position is the middle of the opening: x runs from 500 - 500 to 500 + 500, and z from
    // 900 to 900 + 1200. With no thickness set, the box is flat in y.
    ExpectBox(box, P(0, 0, 900), P(1000, 0, 2100)); // replaced, not widened
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&opening, scratch), 1);
    EXPECT_EQ(scratch.GetCount(), 4);

    TDbCornerWin window;
    window.SetElevation(600.0);
    window.SetHeight(1800.0);
    // The flag 0 leaves the outline open, so three nodes have two edges and give the two faces
    // expected below; a closed one would have a third edge.
    window.SetOutline(0, Poly({P(0, 0, 0), P(0, 2000, 0), P(1500, 2000, 0)}, 0));
    window.SetWinType("转角窗");
    AcDbExtents windowBox;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&window, windowBox), 1);
    ExpectBox(windowBox, P(0, 0, 600), P(1500, 2000, 2400));
    Scratch windowFaces;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&window, windowFaces), 1);
    EXPECT_EQ(windowFaces.GetCount(), 2);
}

TEST(BuildingFaces, SkippedOpeningIsNotHandled) {
    TDbOpening opening;
    // The size is set so that the state word, and not an empty opening, is what turns the element
    // away.
    opening.SetWidth(1000.0);
    opening.SetHeight(1200.0);
    opening.SetStateWord(TDbOpening::kSkipped);
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&opening, scratch), 0);
    EXPECT_EQ(scratch.GetCount(), 0);
}

// Vertical slabs

namespace {

// The axis runs along x at z = 1000 and the thickness puts the sides at y = -100 and 100. The
// heights differ at the two ends, 300 and 500.
std::unique_ptr<TDbVertSlab> Beam() {
    auto slab = std::make_unique<TDbVertSlab>();
    slab->SetStartPoint(TADSGePoint3d(0, 0, 1000));
    slab->SetEndPoint(TADSGePoint3d(4000, 0, 1000));
    slab->SetThickness(200.0);
    slab->SetHeights(300.0, 500.0);
    return slab;
}

} // namespace

TEST(BuildingFaces, VerticalSlabTakesTheSixFacesItDrawsAndItsHigherEnd) {
    const auto slab = Beam();
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(slab.get(), scratch), 1);
    EXPECT_EQ(scratch.GetCount(), 6);
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(slab.get(), box), 1);
    EXPECT_DOUBLE_EQ(box.minPoint().z, 1000.0);
    // The box takes the larger of the two heights: 1000 + 500.
    EXPECT_DOUBLE_EQ(box.maxPoint().z, 1500.0);
}

TEST(VertSlabFaces, EachHoleLiesOnTheRightSideThenTheLeft) {
    const auto slab = Beam();
    ASSERT_TRUE(slab->AddHole(TADSGePoint3d(1000, 0, 1150), 200.0, 100.0));
    ASSERT_TRUE(slab->AddHole(TADSGePoint3d(3000, 0, 1150), 200.0, 100.0));
    OwnedFaces faces;
    faces.append(XBaseShellTool::MakeFace(P(), P(), P(), P()));
    // The call below empties the list without deleting its faces, so this pointer is the last hold
    // on the face. The test must delete it itself, and just once, since the list no longer will.
    AcDbFace* dropped = faces[0];
    XBaseShellTool::BuildVertSlabFaces(slab.get(), faces);
    delete dropped; // emptied, not deleted
    // Two holes, two sides and two triangles make eight.
    ASSERT_EQ(faces.length(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const std::vector<P> v = Vertices(faces[i]);
        // Faces come in pairs: 0 and 1 lie on the right side, 2 and 3 on the left, then the same
        // again for the second hole from face 4 on.
        const double y = (i / 2) % 2 == 0 ? -100.0 : 100.0;
        const double x = i < 4 ? 1000.0 : 3000.0;
        for (const P& p : v) {
            EXPECT_NEAR(p.y, y, 1e-9);
            // The tolerance serves as a range: half the hole's width of 200 about its middle in x,
            // and below half its height of 100 in z.
            EXPECT_NEAR(p.x, x, 100 + 1e-9);
            EXPECT_NEAR(p.z, 1150, 50 + 1e-9);
        }
    }
    // Without a slab the function returns before it empties the list.
    XBaseShellTool::BuildVertSlabFaces(nullptr, faces);
    EXPECT_EQ(faces.length(), 8);
}

// Slabs

namespace {

// The outline is the bottom of the slab, and the thickness of 200 goes along the normal, upwards
// unless a test sets another.
std::unique_ptr<TDbSlab> Slab(const QZGePoly2D& outline) {
    auto slab = std::make_unique<TDbSlab>();
    slab->SetOutline(outline);
    slab->SetThickness(200.0);
    return slab;
}

// Sums the faces from up to but not including to, so that halves or pairs of a list can be checked
// apart.
double AreaSum(const XFaceList& faces, int from, int to) {
    double area = 0.0;
    for (int i = from; i < to; ++i)
        area += Area(faces[i]);
    return area;
}

} // namespace

TEST(BuildingFaces, FourVertexSlabHasItsSixFaceBody) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000, 2800));
    Scratch scratch;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(slab.get(), scratch), 1);
    ASSERT_EQ(scratch.GetCount(), 6);
    const P b0(0, 0, 2800), b1(6000, 0, 2800), b2(6000, 3000, 2800), b3(0, 3000, 2800);
    const P t0(0, 0, 3000), t1(6000, 0, 3000), t2(6000, 3000, 3000), t3(0, 3000, 3000);
    ExpectFace(scratch.GetFace(0), {b0, b1, b2, b3});
    ExpectFace(scratch.GetFace(1), {t0, t1, t2, t3});
    // After bottom and top the sides come in opposite pairs, x = 0 and x = 6000, then y = 0 and y
    // = 3000, and not in the order of the outline.
    ExpectFace(scratch.GetFace(2), {b0, t0, t3, b3});
    ExpectFace(scratch.GetFace(3), {b1, t1, t2, b2});
    ExpectFace(scratch.GetFace(4), {b0, t0, t1, b1});
    ExpectFace(scratch.GetFace(5), {b3, t3, t2, b2});
}

// The same body when the outline repeats its first node at its end, or when an edge is an arc so
// flat that its sagitta is below the tolerance, also far from the origin.
TEST(BuildingFaces, FourCornerSlabHasItsBodyWrittenEitherWay) {
    for (double d : {0.0, 1e6, 1e7}) {
        const QZGePoly2D plain = Rect(d, d, d + 4000, d + 3000, 2800);
        QZGePoly2D repeated = plain;
        repeated.AppendNode(*plain[0], 0.0);
        QZGePoly2D flatArc = plain;
        // The angle belongs to the edge that starts at the node, here one of length 3000. Its
        // sagitta is about 3000 * 1e-13 / 8, or 4e-11, far below the spacing of doubles at 1e7.
        // The negative angle further down bends the other way.
        flatArc.SetAngle(1, 1e-13);
        QZGePoly2D both = repeated;
        both.SetAngle(3, -1e-13);
        const struct {
            const char* name;
            const QZGePoly2D& outline;
        } cases[] = {{"repeated first node", repeated}, {"edge of 1e-13 rad", flatArc}, {"both", both}};
        Scratch want;
        // The temporary slab lives until the end of this statement, while the faces stay in the
        // list.
        XBaseShellTool::BuildBuildingFaces(Slab(plain).get(), want);
        ASSERT_EQ(want.GetCount(), 6);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << d);
            Scratch scratch;
            XBaseShellTool::BuildBuildingFaces(Slab(c.outline).get(), scratch);
            ASSERT_EQ(scratch.GetCount(), 6);
            for (int i = 0; i < 6; ++i)
                ExpectFace(scratch.GetFace(i), Vertices(want.GetFace(i)), 1e-6);
        }
    }
}

TEST(BuildingFaces, SlabOfThreeOrFiveVerticesHasNoBodyButCounts) {
    // Only outlines of four distinct corners get a body. A triangle, a pentagon and an empty
    // outline are still recognised as slabs, so the result is 1 with no faces.
    for (const QZGePoly2D& outline : {Poly({P(0, 0, 0), P(10, 0, 0), P(0, 10, 0)}),
                                      Poly({P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(5, 15, 0), P(0, 10, 0)}),
                                      QZGePoly2D(QZGePoly2D::kClosed)}) {
        const auto slab = Slab(outline);
        Scratch scratch;
        EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(slab.get(), scratch), 1);
        EXPECT_EQ(scratch.GetCount(), 0);
    }
}

TEST(BuildingFaces, SlabUnderADownNormalHangsBelowItsPlane) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000, 100));
    // Outline points are read in the frame that AutoCAD's arbitrary axis rule gives the normal.
    // For (0, 0, -1) its x axis is (-1, 0, 0) and its y axis stays, so (6000, 0, 100) becomes
    // (-6000, 0, -100). The thickness follows the normal down, from -100 to -300.
    ASSERT_TRUE(slab->SetNormal(AcGeVector3d(0, 0, -1)));
    Scratch scratch;
    XBaseShellTool::BuildBuildingFaces(slab.get(), scratch);
    ASSERT_EQ(scratch.GetCount(), 6);
    ExpectFace(scratch.GetFace(0),
               {P(0, 0, -100), P(-6000, 0, -100), P(-6000, 3000, -100), P(0, 3000, -100)});
    ExpectFace(scratch.GetFace(1),
               {P(0, 0, -300), P(-6000, 0, -300), P(-6000, 3000, -300), P(0, 3000, -300)});
}

TEST(SlabFaces, TwoHolesGiveTheirTrianglesBottomThenTopHoleByHole) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000, 2800));
    slab->AddHole(Rect(1000, 1000, 1500, 1400, 2800));
    slab->AddHole(Rect(4000, 500, 4300, 700, 2800));
    OwnedFaces faces;
    XBaseShellTool::BuildSlabFaces(slab.get(), faces);
    ASSERT_EQ(faces.length(), 8);
    const struct {
        // One row for each pair of triangles, found by i / 2. The x ranges of the holes do not
        // overlap, so a triangle of the wrong hole fails.
        double x0, x1, z;
    } want[4] = {{1000, 1500, 2800}, {1000, 1500, 3000}, {4000, 4300, 2800}, {4000, 4300, 3000}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        for (const P& p : Vertices(faces[i])) {
            EXPECT_NEAR(p.z, want[i / 2].z, 1e-9);
            EXPECT_TRUE(p.x >= want[i / 2].x0 - 1e-9 && p.x <= want[i / 2].x1 + 1e-9);
        }
    }
    EXPECT_NEAR(AreaSum(faces, 0, 2), 500 * 400, 1e-6);
    EXPECT_NEAR(AreaSum(faces, 6, 8), 300 * 200, 1e-6);
}

TEST(SlabFaces, LShapedHoleKeepsItsArea) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000));
    slab->AddHole(Poly({P(1000, 1000, 0), P(2000, 1000, 0), P(2000, 1300, 0), P(1300, 1300, 0),
                        P(1300, 2000, 0), P(1000, 2000, 0)}));
    OwnedFaces faces;
    XBaseShellTool::BuildSlabFaces(slab.get(), faces);
    ASSERT_EQ(faces.length() % 2, 0);
    // Six corners need at least 6 - 2 = 4 triangles, once for the bottom and once for the top.
    ASSERT_GE(faces.length(), 8);
    // The L is split into two rectangles, 300000 + 210000 = 510000. Area is never negative, so
    // triangles that overlap or reach past the inner corner push the sum above this.
    const double area = 1000 * 300 + 300 * 700;
    EXPECT_NEAR(AreaSum(faces, 0, faces.length() / 2), area, 1e-6);
    EXPECT_NEAR(AreaSum(faces, faces.length() / 2, faces.length()), area, 1e-6);
    EXPECT_TRUE(facetest::AllFinite(faces));
}

TEST(SlabFaces, SlabWithoutHolesOrNoSlabGivesNone) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000));
    OwnedFaces faces;
    XBaseShellTool::BuildSlabFaces(slab.get(), faces);
    XBaseShellTool::BuildSlabFaces(nullptr, faces);
    EXPECT_EQ(faces.length(), 0);
}

TEST(SlabFaces, DegenerateHolesGiveNoFaces) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000));
    // A hole collapsed to one point, one without nodes, and one so large that the product of two
    // edges, 1e600, overflows a double.
    slab->AddHole(Poly({P(5, 5, 0), P(5, 5, 0), P(5, 5, 0)}));
    slab->AddHole(QZGePoly2D(QZGePoly2D::kClosed));
    slab->AddHole(Poly({P(0, 0, 0), P(1e300, 0, 0), P(0, 1e300, 0)}));
    OwnedFaces faces;
    XBaseShellTool::BuildSlabFaces(slab.get(), faces);
    EXPECT_TRUE(facetest::AllFinite(faces));
    // The huge triangle may give one face at the bottom and one at the top or be dropped; the
    // other two holes must add nothing.
    EXPECT_LE(faces.length(), 2);
}

namespace {

// A round hole of the radius (two half arcs) in a slab of a drawing of the given unit.
int RoundHoleFaceCount(AcDb::UnitsValue units, double radius) {
    TestDocument doc;
    // The unit must be set before the faces are built, because the number of segments depends on
    // it.
    doc.Db()->setInsunits(units);
    const auto slab = Slab(Rect(-10 * radius, -10 * radius, 10 * radius, 10 * radius));
    QZGePoly2D hole(QZGePoly2D::kClosed);
    hole.AppendNode(TADSGePoint3d(-radius, 0, 0), kPi);
    hole.AppendNode(TADSGePoint3d(radius, 0, 0), kPi);
    slab->AddHole(hole);
    OwnedFaces faces;
    XBaseShellTool::BuildSlabFaces(slab.get(), faces);
    return faces.length();
}

} // namespace

TEST(SlabFaces, MetreDrawingDispersesLikeAMillimetreOne) {
    const int millimetres = RoundHoleFaceCount(AcDb::kUnitsMillimeters, 1000.0);
    // The lower limit makes sure the arcs really were divided, so the equality below does not hold
    // merely because both counts are minimal.
    EXPECT_GT(millimetres, 20);
    // A radius of 1 m is the same real size as 1000 mm and must be divided as finely. The same
    // number 1 in a millimetre drawing is a tiny hole and gets fewer faces.
    EXPECT_EQ(RoundHoleFaceCount(AcDb::kUnitsMeters, 1.0), millimetres);
    EXPECT_LT(RoundHoleFaceCount(AcDb::kUnitsMillimeters, 1.0), millimetres);
}

TEST(BuildingFaces, SlabBoxIsItsPlanBox) {
    const auto slab = Slab(Rect(0, 0, 6000, 3000, 2800));
    AcDbExtents box(P(-9, -9, -9), P(-8, -8, -8));
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(slab.get(), box), 1);
    // The starting box is replaced, as with openings, and not widened as with walls and columns.
    // The top is 2800 + 200.
    ExpectBox(box, P(0, 0, 2800), P(6000, 3000, 3000));
}

// Anything else

TEST(BuildingFaces, OtherOrNullElementsAreNotHandled) {
    AcDbLine line(P(0, 0, 0), P(1, 0, 0));
    Scratch scratch;
    AcDbExtents box;
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(&line, scratch), 0);
    EXPECT_EQ(XBaseShellTool::BuildBuildingFaces(nullptr, scratch), 0);
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(&line, box), 0);
    EXPECT_EQ(XBaseShellTool::GetBuildingExtents(nullptr, box), 0);
    // A refused element leaves both outputs as they were, here an empty list and an empty box.
    EXPECT_EQ(scratch.GetCount(), 0);
    EXPECT_TRUE(box.isEmpty());
}

// Moving a scene

namespace {

// The faces of one element of each kind whose faces are built here, with the scene moved by d.
struct MovedScene {
    explicit MovedScene(const AcGeVector3d& d) {
        // Every plan point goes through this, so both scenes share one set of numbers and differ
        // by d alone.
        auto at = [&d](double x, double y, double z) { return P(x, y, z) + d; };
        wall.SetStartPoint(TADSGePoint3d(at(0, 0, 0)));
        wall.SetEndPoint(TADSGePoint3d(at(3000, 1000, 0)));
        wall.SetWidths(120, 80);
        // Walls, columns and stairs take their height from an elevation of their own, so d.z has
        // to be set there too; the slab takes it from its outline.
        wall.SetWallElevation(d.z);
        wall.SetHeight(3000.0);
        column.SetOutline(Poly({at(0, 0, 0), at(400, 0, 0), at(400, 600, 0), at(0, 600, 0)}));
        column.SetSurfaceOffset(30.0);
        column.SetElevation(d.z);
        column.SetHeight(3000.0);
        slab.SetOutline(Poly({at(0, 0, 0), at(6000, 0, 0), at(6000, 4000, 0), at(0, 4000, 0)}));
        slab.SetThickness(250.0);
        QZGePoly2D hole(QZGePoly2D::kClosed);
        hole.AppendNode(TADSGePoint3d(at(1000, 1000, 0)), 0.0);
        // One edge of the hole is a quarter arc, so the scene also covers the dividing of arcs far
        // from the origin.
        hole.AppendNode(TADSGePoint3d(at(2000, 1000, 0)), kPi / 2);
        hole.AppendNode(TADSGePoint3d(at(2000, 2000, 0)), 0.0);
        hole.AppendNode(TADSGePoint3d(at(1000, 2000, 0)), 0.0);
        slab.AddHole(hole);
        // Must come before the two calls below, which replace the outline and the elevation of 300
        // that it sets.
        SetupStair(stair);
        stair.SetOutline(Poly({at(0, 0, 0), at(2000, 0, 0), at(2000, 4000, 0), at(0, 4000, 0)}));
        stair.SetElevation(d.z);
        for (AcDbEntity* element : std::initializer_list<AcDbEntity*>{&wall, &column, &slab, &stair})
            XBaseShellTool::BuildBuildingFaces(element, scratch);
        // The faces of the holes are not part of the slab's six-face body, so they are built by a
        // call of their own.
        XBaseShellTool::BuildSlabFaces(&slab, holes);
    }

    TDbWall wall;
    TDbColumn column;
    TDbSlab slab;
    TDbRectStair stair;
    Scratch scratch;
    OwnedFaces holes;
};

// Compares vertex by vertex in order, so a face that starts at another corner fails even if it
// covers the same area.
void ExpectMoved(const AcDbFace* here, const AcDbFace* there, const AcGeVector3d& d) {
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d a, b;
        here->getVertexAt(k, a);
        there->getVertexAt(k, b);
        ExpectPoint(b, a + d, 1e-6);
    }
}

} // namespace

TEST(BuildingFaces, SceneAtSiteCoordinatesGivesTheSameFacesMoved) {
    const AcGeVector3d d(4.2e6, 7.3e6, 1.2e4);
    const MovedScene here(AcGeVector3d(0, 0, 0)), there(d);
    ASSERT_EQ(there.scratch.GetCount(), here.scratch.GetCount());
    // Wall, column, slab and stair in the order in which they were built.
    ASSERT_EQ(here.scratch.GetCount(), 4 + 4 + 6 + 6);
    for (int i = 0; i < here.scratch.GetCount(); ++i) {
        SCOPED_TRACE(i);
        ExpectMoved(here.scratch.GetFace(i), there.scratch.GetFace(i), d);
    }
    // A hole with four straight edges would give two triangles at the bottom and two at the top;
    // more than four shows that the arc was divided.
    ASSERT_GT(here.holes.length(), 4);
    ASSERT_EQ(there.holes.length(), here.holes.length());
    double areaHere = 0.0, areaThere = 0.0;
    for (int i = 0; i < here.holes.length(); ++i) {
        areaHere += Area(here.holes[i]);
        areaThere += Area(there.holes[i]);
    }
    // The triangles of the holes are compared by count and total area and not by vertex, so
    // another choice of diagonals far from the origin still passes. The tolerance leaves room for
    // coordinate rounding multiplied by edges of about 1000.
    EXPECT_NEAR(areaThere, areaHere, 1e-3);
}
