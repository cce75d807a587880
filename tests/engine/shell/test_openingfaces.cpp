/*
 * Checks how doors, windows and holes become faces lying on the two surfaces of their wall. Walls
 * are put into a test drawing and openings refer to them by object id. GetWallSideOffsets turns
 * such an id into two sideways vectors, and the faces from BuildOpeningFaces are expected at those
 * same offsets. The builder appends to the caller's list, and its return value tells whether the
 * element was handled, not whether faces were added. Plain openings give triangles, while corner
 * and strip windows extrude their stored outlines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db/dbline.h"
#include "facetestutil.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbwall.h"
#include "testdrawing.h"

using facetest::ExpectFace;
using facetest::OwnedFaces;
using facetest::Vertices;
using P = AcGePoint3d;
using V = AcGeVector3d;

namespace {

void ExpectVector(const V& got, const V& want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

// Half the length of the cross product of two edges. It reads the first three vertices, so it
// holds for faces whose fourth vertex repeats one of them.
double TriangleArea(const AcDbFace* face) {
    const std::vector<P> v = Vertices(face);
    return (v[1] - v[0]).crossProduct(v[2] - v[0]).length() / 2;
}

// Joins the points by straight segments. The default flag 0 leaves the path open, so n points give
// n - 1 segments.
QZGePoly2D Path(const std::vector<P>& points, int flag = 0) {
    QZGePoly2D poly(flag);
    for (const P& p : points)
        poly.AppendNode(TADSGePoint3d(p), 0.0);
    return poly;
}

class OpeningFaces : public ::testing::Test {
protected:
    // Stores the wall in the fixture's drawing and returns its id, since openings and
    // GetWallSideOffsets look a wall up by id. The left and right widths together make the
    // thickness.
    AcDbObjectId AddWall(const P& start, const P& end, double left, double right) {
        auto* wall = new TDbWall;
        wall->SetStartPoint(TADSGePoint3d(start));
        wall->SetEndPoint(TADSGePoint3d(end));
        wall->SetWidths(left, right);
        wall->SetHeight(3000.0);
        return AddTestEntity(doc.Db(), wall);
    }

    // A door 800 wide and 2000 high at x 400 .. 1200 in the wall along world X.
    TDbOpening* Door(const AcDbObjectId& wallId) {
        // Sets up the fixture's one opening and returns its address, so a second call in the same
        // test changes the same door.
        opening.SetWallId(wallId);
        // The position is the middle of the sill: 800 - 400 = 400 and 800 + 400 = 1200 along x,
        // and z from 100 to 100 + 2000 = 2100.
        opening.SetPosition(TADSGePoint3d(800, 0, 100));
        opening.SetDirection(V(1, 0, 0));
        opening.SetWidth(800.0);
        opening.SetHeight(2000.0);
        return &opening;
    }

    TestDocument doc;
    TDbOpening opening;
};

} // namespace

TEST_F(OpeningFaces, SideOffsetsPointRightThenLeftOfTheWall) {
    V va, vb;
    // The wall runs along +x, so its right-hand side is -y. The first vector points there, the
    // second the opposite way.
    XBaseShellTool::GetWallSideOffsets(AddWall(P(0, 0, 0), P(1000, 0, 0), 120, 120), va, vb);
    ExpectVector(va, V(0, -120, 0));
    ExpectVector(vb, V(0, 120, 0));
    // The widths differ on purpose: (100 + 140) / 2 = 120 on both sides, so the offsets are half
    // the total thickness and not the left and right widths themselves. The wall runs along +y,
    // which puts its right on +x.
    XBaseShellTool::GetWallSideOffsets(AddWall(P(5, 5, 0), P(5, 905, 0), 100, 140), va, vb);
    ExpectVector(va, V(120, 0, 0));
    ExpectVector(vb, V(-120, 0, 0));
}

TEST_F(OpeningFaces, SideOffsetsOfNoWall) {
    // Non-zero start values make it possible to tell vectors left alone from vectors set to zero.
    V va(1, 2, 3), vb(4, 5, 6);
    // An id that opens nothing leaves both vectors as they were. The strip window without a second
    // wall depends on this.
    XBaseShellTool::GetWallSideOffsets(AcDbObjectId(), va, vb);
    ExpectVector(va, V(1, 2, 3));
    ExpectVector(vb, V(4, 5, 6));
    // An object that opens but is no wall does overwrite both vectors, with zero.
    XBaseShellTool::GetWallSideOffsets(AddTestEntity(doc.Db(), new AcDbLine(P(0, 0, 0), P(9, 0, 0))), va, vb);
    ExpectVector(va, V(0, 0, 0));
    ExpectVector(vb, V(0, 0, 0));
    // A wall that ends where it starts has no direction to turn sideways; the result must be zero,
    // not a division by its length.
    XBaseShellTool::GetWallSideOffsets(AddWall(P(7, 7, 0), P(7, 7, 0), 100, 100), va, vb);
    ExpectVector(va, V(0, 0, 0));
    ExpectVector(vb, V(0, 0, 0));
}

TEST_F(OpeningFaces, RectangularOpeningLiesOnBothFacesOfItsWallAlternately) {
    OwnedFaces faces;
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(Door(AddWall(P(0, 0, 0), P(2000, 0, 0), 100, 140)), faces, 0),
              1);
    // The rectangle is split into two triangles and each is laid on both wall surfaces. Even
    // positions hold the right side at y -120, odd ones the left side at 120.
    ASSERT_EQ(faces.length(), 4);
    double area = 0.0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::vector<P> v = Vertices(faces[i]);
        for (const P& p : v) {
            EXPECT_NEAR(p.y, i % 2 == 0 ? -120 : 120, 1e-9);
            EXPECT_TRUE(p.x >= 400 - 1e-9 && p.x <= 1200 + 1e-9 && p.z >= 100 - 1e-9 && p.z <= 2100 + 1e-9);
        }
        // The triangles are stored as faces whose fourth vertex repeats the first.
        EXPECT_EQ(v[3], v[0]);
        area += TriangleArea(faces[i]);
    }
    // Together with the bounds checked above, the sum shows that the rectangle is covered on both
    // sides: 2 * 800 * 2000 = 3200000.
    EXPECT_NEAR(area, 2 * 800 * 2000, 1e-6);
    // A pair i and i + 1 is one triangle in two places, moved across the full thickness of 240,
    // with its vertices in the same order.
    for (int i = 0; i < 4; i += 2)
        for (int k = 0; k < 4; ++k)
            facetest::ExpectPoint(Vertices(faces[i])[k] + V(0, 240, 0), Vertices(faces[i + 1])[k]);
}

TEST_F(OpeningFaces, SkippedOpeningGivesNothingUnlessForced) {
    TDbOpening* door = Door(AddWall(P(0, 0, 0), P(2000, 0, 0), 120, 120));
    // With this state word the door is passed over unless the last argument is 1. Taking 0x0002
    // out of it further down is enough to have the door built without force.
    door->SetStateWord(0x0802);
    OwnedFaces faces;
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(door, faces, 0), 0);
    EXPECT_EQ(faces.length(), 0);
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(door, faces, 1), 1);
    EXPECT_EQ(faces.length(), 4);
    door->SetStateWord(0x0800);
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(door, faces, 0), 1);
    // The list is not emptied between calls, so the second set of four faces comes on top of the
    // first.
    EXPECT_EQ(faces.length(), 8);
}

TEST_F(OpeningFaces, OpeningWhoseWallDoesNotOpenLiesTwiceOnItsOutline) {
    OwnedFaces faces;
    // Without a wall there is no offset, so the copies meant for the two surfaces both stay on the
    // door's own line y = 0 and coincide.
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(Door(AcDbObjectId()), faces, 0), 1);
    ASSERT_EQ(faces.length(), 4);
    for (int i = 0; i < 4; ++i)
        for (const P& p : Vertices(faces[i]))
            EXPECT_EQ(p.y, 0.0);
    ExpectFace(faces[1], Vertices(faces[0]));
}

TEST_F(OpeningFaces, OpeningWithoutAreaGivesNoFacesButCounts) {
    TDbOpening* door = Door(AcDbObjectId());
    door->SetWidth(0.0);
    OwnedFaces faces;
    // A door of width 0 has nothing to cover, but the result is still 1. A caller that needs to
    // know whether faces were made has to look at the list.
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(door, faces, 0), 1);
    EXPECT_EQ(faces.length(), 0);
}

TEST_F(OpeningFaces, OtherElementsGiveNothing) {
    OwnedFaces faces;
    AcDbLine line(P(0, 0, 0), P(1, 0, 0));
    // Force is on here, so the refusal comes from the kind of element and not from a skip state.
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(&line, faces, 1), 0);
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(nullptr, faces, 1), 0);
    EXPECT_EQ(faces.length(), 0);
}

namespace {

// A strip window along an L of two walls: the first along world X to (3000, 0), the second up
// world Y from there. Its path has six segments; the fifth stands in the first wall, the sixth in
// the second.
struct StripWindow {
    explicit StripWindow(const AcDbObjectId& wall1, const AcDbObjectId& wall2) {
        // The type string selects how BuildOpeningFaces treats the window, so it must be this
        // exact text for the last two segments to be laid on the walls.
        window.SetWinType("带形窗");
        window.SetElevation(900.0);
        window.SetHeight(1500.0);
        window.SetWallId1(wall1);
        window.SetWallId2(wall2);
        // Outline 0 is the path of the strip window. Its z stays 0, as the height range comes from
        // the elevation and the height: 900 to 900 + 1500 = 2400.
        window.SetOutline(0, Path({P(0, 500, 0), P(0, 300, 0), P(1000, 300, 0), P(1000, 200, 0),
                                   P(1000, 100, 0), P(3000, 0, 0), P(3000, 2000, 0)}));
    }
    TDbCornerWin window;
};

} // namespace

TEST_F(OpeningFaces, StripWindowLaysItsTwoEndFacesOnBothFacesOfTheirWalls) {
    StripWindow strip(AddWall(P(0, 0, 0), P(3000, 0, 0), 120, 120),
                      AddWall(P(3000, 0, 0), P(3000, 5000, 0), 60, 60));
    OwnedFaces faces;
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(&strip.window, faces, 0), 1);
    // Four segments give one face each, and the last two give a pair each: 4 + 2 * 2 = 8.
    ASSERT_EQ(faces.length(), 8);
    ExpectFace(faces[0], {P(0, 500, 900), P(0, 300, 900), P(0, 300, 2400), P(0, 500, 2400)});
    ExpectFace(faces[3], {P(1000, 200, 900), P(1000, 100, 900), P(1000, 100, 2400), P(1000, 200, 2400)});
    const P a(1000, 100, 0), b(3000, 0, 0), c(3000, 2000, 0);
    // Builds the expected corners of segment s to e after a sideways move by v, from z 900 up to
    // 2400.
    auto side = [](const P& s, const P& e, const V& v) {
        return std::vector<P>{P(s.x, s.y, 900) + v, P(e.x, e.y, 900) + v, P(e.x, e.y, 2400) + v,
                              P(s.x, s.y, 2400) + v};
    };
    // The first wall is 240 thick and runs along +x, so its pair lies at y -120 and +120 from the
    // path. The second is 120 thick and runs along +y, so its pair lies at x +60 and -60.
    ExpectFace(faces[4], side(a, b, V(0, -120, 0)));
    ExpectFace(faces[5], side(a, b, V(0, 120, 0)));
    ExpectFace(faces[6], side(b, c, V(60, 0, 0)));
    ExpectFace(faces[7], side(b, c, V(-60, 0, 0)));
}

TEST_F(OpeningFaces, StripWindowWithoutSecondWallKeepsTheFirstWallsOffsets) {
    StripWindow strip(AddWall(P(0, 0, 0), P(3000, 0, 0), 120, 120), AcDbObjectId());
    OwnedFaces faces;
    XBaseShellTool::BuildOpeningFaces(&strip.window, faces, 0);
    // The pair for the second wall is still made. As a null id leaves the offset vectors
    // unchanged, the values of the first wall remain in use, and faces 6 and 7 differ by 240 in y
    // and not at all in x.
    ASSERT_EQ(faces.length(), 8);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(Vertices(faces[6])[k].x - Vertices(faces[7])[k].x, 0.0, 1e-9);
        EXPECT_NEAR(Vertices(faces[7])[k].y - Vertices(faces[6])[k].y, 240.0, 1e-9);
    }
}

TEST_F(OpeningFaces, StripWindowOfOneFaceMovesOnlyThatFace) {
    const AcDbObjectId wall = AddWall(P(0, 0, 0), P(3000, 0, 0), 120, 120);
    StripWindow strip(wall, wall);
    // One segment means there is no fifth and sixth face to pick, just a single one. It is laid on
    // the wall at y -120 and gets a second face beside it.
    strip.window.SetOutline(0, Path({P(0, 0, 0), P(1000, 0, 0)}));
    OwnedFaces faces;
    XBaseShellTool::BuildOpeningFaces(&strip.window, faces, 0);
    ASSERT_EQ(faces.length(), 2);
    ExpectFace(faces[0], {P(0, -120, 900), P(1000, -120, 900), P(1000, -120, 2400), P(0, -120, 2400)});
}

// A list that already holds faces (the opening tool collects every opening of a wall in one):
// a strip window whose path gives no face takes none of them.
TEST_F(OpeningFaces, StripWindowLeavesFacesItDidNotMake) {
    StripWindow strip(AddWall(P(0, 0, 0), P(3000, 0, 0), 120, 120), AcDbObjectId());
    strip.window.SetOutline(0, QZGePoly2D());
    OwnedFaces faces;
    AcDbFace* before = XBaseShellTool::MakeFace(P(1, 1, 1), P(2, 1, 1), P(2, 2, 1), P(1, 2, 1));
    faces.append(before);
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(&strip.window, faces, 0), 1);
    ASSERT_EQ(faces.length(), 1);
    // The pointer and the corners are both checked: a face shifted by mistake would keep its
    // address but not its points.
    EXPECT_EQ(faces[0], before);
    ExpectFace(faces[0], {P(1, 1, 1), P(2, 1, 1), P(2, 2, 1), P(1, 2, 1)});
}

TEST_F(OpeningFaces, CornerWindowExtrudesItsFirstAndFourthOutlines) {
    TDbCornerWin window;
    window.SetElevation(0.0);
    window.SetHeight(10.0);
    // Outline 0 has two segments and outline 3 has one, which makes three faces. Outlines 1 and 2
    // lie around (50, 50) and would raise the count to five if they were used.
    window.SetOutline(0, Path({P(0, 0, 0), P(5, 0, 0), P(5, 1, 0)}));
    window.SetOutline(1, Path({P(50, 50, 0), P(60, 50, 0)}));
    window.SetOutline(2, Path({P(50, 50, 0), P(60, 50, 0)}));
    window.SetOutline(3, Path({P(9, 9, 0), P(9, 20, 0)}));
    OwnedFaces faces;
    window.SetWinType("转角窗");
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(&window, faces, 0), 1);
    ASSERT_EQ(faces.length(), 3);
    ExpectFace(faces[2], {P(9, 9, 0), P(9, 20, 0), P(9, 20, 10), P(9, 9, 10)});
    window.SetWinType("其他");
    // A fresh list is needed because the builder appends. With another type string the count is
    // two, which is what the first outline alone gives.
    OwnedFaces others;
    EXPECT_EQ(XBaseShellTool::BuildOpeningFaces(&window, others, 0), 1);
    EXPECT_EQ(others.length(), 2);
}
