/*
 * Checks how XBaseShellTool turns points, arcs, boxes and outlines into four-cornered AcDbFace
 * objects. The builders append to a list the test passes in, so results are read back by position
 * and by count. An upright face is expected to run bottom start, bottom end, top end, top start,
 * and neighbouring faces share an edge in the direction of the outline. Input without a usable
 * length, such as a null pointer, a zero radius or coinciding nodes, must add no face and must not
 * disturb the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "db/dbarc.h"
#include "facetestutil.h"
#include "kiv_core/qzgepoly2d.h"

using facetest::ExpectFace;
using facetest::ExpectPoint;
using facetest::OwnedFaces;
using P = AcGePoint3d;

TEST(FacePrimitives, MakeFaceTakesThePointsInOrder) {
    AcDbFace* face = XBaseShellTool::MakeFace(P(1, 2, 3), P(4, 5, 6), P(7, 8, 9), P(1, 0, 1));
    ExpectFace(face, {P(1, 2, 3), P(4, 5, 6), P(7, 8, 9), P(1, 0, 1)});
    // MakeFace hands back a new face that belongs to the caller; this one goes into no list, so it
    // is deleted by hand.
    delete face;
}

TEST(FacePrimitives, ArcGivesEightFacesOverEqualAngles) {
    const double kPi = std::acos(-1.0);
    // The centre z of 55 would show up in the corners if it were used. The expected heights come
    // from the call alone: base 10, top 10 + 30 = 40.
    AcDbArc arc(P(100, 200, 55), 50.0, 0.0, kPi / 2); // a quarter turn; its own z is dropped
    OwnedFaces faces;
    XBaseShellTool::ExtrudeArc(&arc, faces, 10.0, 30.0);
    ASSERT_EQ(faces.length(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // A quarter turn split in eight gives steps of pi / 16, so face 7 ends at 8 * pi / 16 = pi
        // / 2, the end angle of the arc.
        const double a = i * kPi / 16, b = (i + 1) * kPi / 16;
        const P pa(100 + 50 * std::cos(a), 200 + 50 * std::sin(a), 0);
        const P pb(100 + 50 * std::cos(b), 200 + 50 * std::sin(b), 0);
        ExpectFace(faces[i], {P(pa.x, pa.y, 10), P(pb.x, pb.y, 10), P(pb.x, pb.y, 40), P(pa.x, pa.y, 40)});
    }
}

TEST(FacePrimitives, ArcAppendsAfterWhatTheListHolds) {
    AcDbArc arc(P(0, 0, 0), 1.0, 0.0, 1.0);
    OwnedFaces faces;
    faces.append(XBaseShellTool::MakeFace(P(), P(), P(), P()));
    XBaseShellTool::ExtrudeArc(&arc, faces, 0.0, 1.0);
    // One face was there before and the arc adds eight, so 9 shows that the list is extended and
    // not cleared.
    EXPECT_EQ(faces.length(), 9);
}

TEST(FacePrimitives, NullOrPointArcGivesNoFace) {
    OwnedFaces faces;
    XBaseShellTool::ExtrudeArc(nullptr, faces, 0.0, 1.0);
    // The sweep from 0 to 1 is not empty, but with radius 0 all points of the arc fall on its
    // centre.
    AcDbArc point(P(5, 5, 0), 0.0, 0.0, 1.0);
    XBaseShellTool::ExtrudeArc(&point, faces, 0.0, 1.0);
    EXPECT_EQ(faces.length(), 0);
}

TEST(FacePrimitives, ArcAtSiteCoordinatesKeepsItsShape) {
    AcDbArc arc(P(4.0e6, 3.0e6, 0), 500.0, 0.0, 3.0);
    OwnedFaces faces;
    XBaseShellTool::ExtrudeArc(&arc, faces, 1.0e4, 3000.0);
    ASSERT_EQ(faces.length(), 8);
    // Vertex 1 of the last face is its bottom end corner, which must land on the arc's end angle
    // 3.0. Doubles near 4.0e6 lie about 5e-10 apart, so the tolerance is 1e-6 and not the tighter
    // 1e-9 used near the origin.
    ExpectPoint(facetest::Vertices(faces[7])[1],
                P(4.0e6 + 500 * std::cos(3.0), 3.0e6 + 500 * std::sin(3.0), 1.0e4), 1e-6);
    EXPECT_TRUE(facetest::AllFinite(faces));
}

TEST(FacePrimitives, CopyFaceCopiesAllFourVertices) {
    AcDbFace source(P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 1));
    OwnedFaces faces;
    XBaseShellTool::CopyFace(&source, faces);
    // A null source is skipped, so the count below stays 1.
    XBaseShellTool::CopyFace(nullptr, faces);
    ASSERT_EQ(faces.length(), 1);
    // The source lives on the stack, so the list must receive a new object and not the address of
    // the source.
    EXPECT_NE(faces[0], &source);
    ExpectFace(faces[0], {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 1)});
}

TEST(FacePrimitives, CopyOfATriangleKeepsItsRepeatedVertex) {
    // The three-point constructor repeats the third point as the fourth vertex; the copy has to
    // keep that and not drop to three corners.
    AcDbFace triangle(P(0, 0, 0), P(2, 0, 0), P(0, 2, 0));
    OwnedFaces faces;
    XBaseShellTool::CopyFace(&triangle, faces);
    ASSERT_EQ(faces.length(), 1);
    ExpectFace(faces[0], {P(0, 0, 0), P(2, 0, 0), P(0, 2, 0), P(0, 2, 0)});
}

TEST(FacePrimitives, BoxSidesGoRoundTheBoxWithoutTopAndBottom) {
    OwnedFaces faces;
    // The sides start at y = 0 and go counter-clockwise seen from above. The end edge of one side
    // is the start edge of the next, and the fourth side ends at the corner where the first began.
    XBaseShellTool::BoxSideFaces(AcDbExtents(P(0, 0, 1), P(4, 3, 2)), faces);
    ASSERT_EQ(faces.length(), 4);
    ExpectFace(faces[0], {P(0, 0, 1), P(4, 0, 1), P(4, 0, 2), P(0, 0, 2)});
    ExpectFace(faces[1], {P(4, 0, 1), P(4, 3, 1), P(4, 3, 2), P(4, 0, 2)});
    ExpectFace(faces[2], {P(4, 3, 1), P(0, 3, 1), P(0, 3, 2), P(4, 3, 2)});
    ExpectFace(faces[3], {P(0, 3, 1), P(0, 0, 1), P(0, 0, 2), P(0, 3, 2)});
}

TEST(FacePrimitives, EmptyBoxGivesNoSides) {
    OwnedFaces faces;
    // Default extents are empty, with the minimum above the maximum, so building from their
    // corners would give inside-out sides.
    XBaseShellTool::BoxSideFaces(AcDbExtents(), faces);
    EXPECT_EQ(faces.length(), 0);
}

namespace {

// Builds an outline from pairs of point and angle. The angle belongs to the segment that leaves
// its node: 0 is a straight side, anything else the sweep of an arc. In a closed outline the last
// node's segment runs back to the first.
QZGePoly2D Outline(const std::vector<std::pair<P, double>>& nodes, int flag = QZGePoly2D::kClosed) {
    QZGePoly2D poly(flag);
    for (const auto& [point, angle] : nodes)
        poly.AppendNode(TADSGePoint3d(point), angle);
    return poly;
}

} // namespace

TEST(FacePrimitives, RectangleExtrudesToFourSidesInOutlineOrder) {
    // The nodes lie at z 7, yet the faces are expected from 100 to 150: the outline supplies x and
    // y, the call the base and the height.
    const QZGePoly2D rect = Outline({{P(0, 0, 7), 0}, {P(40, 0, 7), 0}, {P(40, 20, 7), 0}, {P(0, 20, 7), 0}});
    OwnedFaces faces;
    XBaseShellTool::ExtrudeOutline(rect, faces, 100.0, 50.0);
    ASSERT_EQ(faces.length(), 4);
    ExpectFace(faces[0], {P(0, 0, 100), P(40, 0, 100), P(40, 0, 150), P(0, 0, 150)});
    ExpectFace(faces[1], {P(40, 0, 100), P(40, 20, 100), P(40, 20, 150), P(40, 0, 150)});
    ExpectFace(faces[2], {P(40, 20, 100), P(0, 20, 100), P(0, 20, 150), P(40, 20, 150)});
    ExpectFace(faces[3], {P(0, 20, 100), P(0, 0, 100), P(0, 0, 150), P(0, 20, 150)});
}

TEST(FacePrimitives, OutlineWithAnArcGivesEightFacesForTheArc) {
    const double kPi = std::acos(-1.0);
    // A half disc: the diameter from (-10, 0) to (10, 0), then the half circle back over +y.
    const QZGePoly2D half = Outline({{P(-10, 0, 0), 0}, {P(10, 0, 0), kPi}});
    OwnedFaces faces;
    XBaseShellTool::ExtrudeOutline(half, faces, 0.0, 3.0);
    // One face for the straight diameter and eight for the half circle.
    ASSERT_EQ(faces.length(), 9);
    ExpectFace(faces[0], {P(-10, 0, 0), P(10, 0, 0), P(10, 0, 3), P(-10, 0, 3)});
    for (int i = 1; i < 9; ++i) {
        const std::vector<AcGePoint3d> v = facetest::Vertices(faces[i]);
        // Half a circle in eight parts gives pi / 8 per chord, and a chord is 2 r sin(angle / 2),
        // here about 3.90.
        EXPECT_NEAR(v[0].distanceTo(v[1]), 2 * 10 * std::sin(kPi / 16), 1e-9); // equal chords of pi / 8
        EXPECT_NEAR(AcGePoint3d(v[0].x, v[0].y, 0).distanceTo(P()), 10.0, 1e-9);
        // Chords on the +y side have a positive sum of end heights, even the outer two, where one
        // end is at y = 0 and the other at about 3.83. An arc turned the wrong way would give
        // negative sums.
        EXPECT_GE(v[0].y + v[1].y, 0.0);
    }
}

TEST(FacePrimitives, RepeatedNodeGivesNoFaceAndTheOtherSidesStay) {
    // Six nodes in a closed outline make six segments. The one between the two nodes at (40, 0)
    // and the closing one from (0, 0) to (0, 0) have no length, which leaves four.
    const QZGePoly2D rect = Outline({{P(0, 0, 0), 0},
                                     {P(40, 0, 0), 0},
                                     {P(40, 0, 0), 0},
                                     {P(40, 20, 0), 0},
                                     {P(0, 20, 0), 0},
                                     {P(0, 0, 0), 0}});
    OwnedFaces faces;
    XBaseShellTool::ExtrudeOutline(rect, faces, 0.0, 1.0);
    ASSERT_EQ(faces.length(), 4);
    // The segment without length takes no place in the list: the side that follows it is face 1.
    ExpectFace(faces[1], {P(40, 0, 0), P(40, 20, 0), P(40, 20, 1), P(40, 0, 1)});
    EXPECT_TRUE(facetest::AllFinite(faces));
}

TEST(FacePrimitives, OpenOutlineHasNoClosingSide) {
    // Flag 0 leaves out kClosed, so three nodes give two segments and nothing runs back to the
    // start.
    const QZGePoly2D path = Outline({{P(0, 0, 0), 0}, {P(40, 0, 0), 0}, {P(40, 20, 0), 0}}, 0);
    OwnedFaces faces;
    XBaseShellTool::ExtrudeOutline(path, faces, 0.0, 1.0);
    EXPECT_EQ(faces.length(), 2);
}

TEST(FacePrimitives, DegenerateOutlinesGiveNoFaces) {
    const double inf = std::numeric_limits<double>::infinity();
    const QZGePoly2D empty(QZGePoly2D::kClosed);
    const QZGePoly2D one = Outline({{P(1, 1, 0), 0}});
    // The third node differs in z alone, which does not count: seen in plan the three nodes
    // coincide.
    const QZGePoly2D same = Outline({{P(1, 1, 0), 0}, {P(1, 1, 0), 0}, {P(1, 1, 5), 0}});
    // The closing segment from (0, 1) to (0, 0) is finite, yet no face is expected: one infinite
    // node rules out the whole outline, not just the sides that touch it.
    const QZGePoly2D infinite = Outline({{P(0, 0, 0), 0}, {P(inf, 0, 0), 0}, {P(0, 1, 0), 0}});
    OwnedFaces faces;
    for (const QZGePoly2D* poly : {&empty, &one, &same, &infinite})
        XBaseShellTool::ExtrudeOutline(*poly, faces, 0.0, 1.0);
    EXPECT_EQ(faces.length(), 0);
}

TEST(FacePrimitives, OutlineAtSiteCoordinatesExtrudesLikeAtTheOrigin) {
    const double x0 = 3.7e6, y0 = 8.1e6;
    const QZGePoly2D rect = Outline(
        {{P(x0, y0, 0), 0}, {P(x0 + 40, y0, 0), 0}, {P(x0 + 40, y0 + 20, 0), 0}, {P(x0, y0 + 20, 0), 0}});
    OwnedFaces faces;
    XBaseShellTool::ExtrudeOutline(rect, faces, 1.0e5, 3000.0);
    ASSERT_EQ(faces.length(), 4);
    // Face 2 is the far side, running back from x0 + 40 to x0. Its top is 1.0e5 + 3000 = 1.03e5.
    ExpectFace(faces[2], {P(x0 + 40, y0 + 20, 1e5), P(x0, y0 + 20, 1e5), P(x0, y0 + 20, 1.03e5),
                          P(x0 + 40, y0 + 20, 1.03e5)});
}
