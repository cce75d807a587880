/*
 * Checks the pointer lists through the code that fills them: triangulation, the ids and holes of
 * building elements, and plain points. Objects made with new are appended and not deleted by the
 * tests, as the list takes them over. Square and Area supply outlines and measure the triangles
 * made from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kiv_core/kivprivate.h"
#include "kiv_core/qzge3dface.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tadsgepointlist.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdptrlist.h"
#include "testdrawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The last corner does not repeat the first, because the polygon is closed by its flag.
QZGePoly2D Square(double x0, double y0, double x1, double y1) {
    QZGePoly2D poly(1);
    for (const auto& p : {TADSGePoint3d(x0, y0, 0), TADSGePoint3d(x1, y0, 0), TADSGePoint3d(x1, y1, 0),
                          TADSGePoint3d(x0, y1, 0)})
        poly.AppendNode(p, 0.0);
    return poly;
}

// Half the length of the cross product of two edges. The fourth vertex is ignored, as it repeats
// the first in a triangle.
double Area(const QZGe3DFace& f) {
    const AcGeVector3d a = f.GetVertex(1).AsPoint() - f.GetVertex(0).AsPoint();
    const AcGeVector3d b = f.GetVertex(2).AsPoint() - f.GetVertex(0).AsPoint();
    return a.crossProduct(b).length() / 2.0;
}

} // namespace

TEST(AsTriangleFaces, AppendsTrianglesThatRepeatTheirFirstVertex) {
    TDPtrList<QZGePoly2D> holes(1);
    holes.Append(new QZGePoly2D(Square(40, 40, 60, 60)));
    TDPtrList<QZGe3DFace> faces(1);
    const int made = KivPrivate::AsTriangleFaces(Square(0, 0, 100, 100), holes, faces);
    ASSERT_EQ(made, faces.Length());
    // Four outline corners and four hole corners with one hole need 8 + 2 * 1 - 2 = 8 triangles if
    // no node is added.
    EXPECT_GE(made, 8);
    double area = 0.0;
    for (int i = 0; i < faces.Length(); ++i) {
        const QZGe3DFace* face = faces[i];
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->GetVertex(3).AsPoint(), face->GetVertex(0).AsPoint());
        area += Area(*face);
    }
    // The hole takes 20 * 20 = 400 away; a triangle laid across it would raise the sum.
    EXPECT_NEAR(area, 10000.0 - 400.0, 1e-6);
}

TEST(AsTriangleFaces, ArcsOfTheOutlineAreDispersed) {
    QZGePoly2D disc(1);
    disc.AppendNode(TADSGePoint3d(1000, 0, 0), kPi);
    disc.AppendNode(TADSGePoint3d(-1000, 0, 0), kPi);
    TDPtrList<QZGePoly2D> none(0);
    TDPtrList<QZGe3DFace> faces(1);
    // An outline of n nodes without holes gives n - 2 triangles, so the two nodes alone would give
    // none.
    EXPECT_GT(KivPrivate::AsTriangleFaces(disc, none, faces), 40);
    TDPtrList<QZGe3DFace> empty(1);
    EXPECT_EQ(KivPrivate::AsTriangleFaces(QZGePoly2D(1), none, empty), 0);
    EXPECT_EQ(empty.Length(), 0);
}

TEST(TDbWall, IdListsHoldTheIdsInOrder) {
    TDbWall wall;
    AcDbObjectId a, b, c;
    a.setFromOldId(11);
    b.setFromOldId(12);
    c.setFromOldId(13);
    wall.AddOpeningId(a);
    wall.AddOpeningId(b);
    wall.AddPatchId(c);
    const TDPtrList<AcDbSoftPointerId>& openings = wall.GetOpeningIdList();
    ASSERT_EQ(openings.Length(), 2);
    // The list holds pointers, so the ids are compared by dereferencing them.
    EXPECT_EQ(*openings[0], a);
    EXPECT_EQ(*openings[1], b);
    ASSERT_EQ(wall.GetPatchIdList().Length(), 1);
    EXPECT_EQ(*wall.GetPatchIdList()[0], c);
}

TEST(TDbVertSlab, GetAllHolesAppendsCopies) {
    TDbVertSlab beam;
    beam.SetStartPoint(TADSGePoint3d(0, 0, 0));
    beam.SetEndPoint(TADSGePoint3d(1000, 0, 0));
    beam.SetThickness(200);
    beam.SetHeights(500, 500);
    ASSERT_TRUE(beam.AddHole(TADSGePoint3d(500, 0, 250), 100, 100));
    TDPtrList<QZGePoly2D> holes(1);
    beam.GetAllHoles(holes);
    // The second call adds to the list instead of replacing its content. The pointers must differ,
    // since a list that owns its items would otherwise delete one hole twice.
    beam.GetAllHoles(holes);
    ASSERT_EQ(holes.Length(), 2);
    EXPECT_NE(holes[0], holes[1]);
    EXPECT_EQ(holes[1]->Length(), 4);
}

TEST(TADSGePointList, OwnsItsPoints) {
    TADSGePointList points;
    points.Append(new TADSGePoint3d(1, 2, 3));
    points.Append(new TADSGePoint3d(4, 5, 6));
    ASSERT_EQ(points.Length(), 2);
    EXPECT_EQ(points[1]->Z(), 6.0);
}

// The dispersion tolerance follows the drawing's unit: a disc of radius 1 in a metre drawing gives
// the triangles of a disc of radius 1000 in a millimetre one.
TEST(AsTriangleFaces, MetreDrawingDispersesLikeAMillimetreOne) {
    const auto triangles = [](double radius, AcDb::UnitsValue units) {
        // The triangulation is given no drawing, so the unit has to come from the one this
        // document provides. It must live until the call returns.
        TestDocument doc;
        doc.Db()->setInsunits(units);
        QZGePoly2D disc(1);
        disc.AppendNode(TADSGePoint3d(radius, 0, 0), kPi);
        disc.AppendNode(TADSGePoint3d(-radius, 0, 0), kPi);
        TDPtrList<QZGePoly2D> none(0);
        TDPtrList<QZGe3DFace> faces(1);
        return KivPrivate::AsTriangleFaces(disc, none, faces);
    };
    const int metres = triangles(1.0, AcDb::kUnitsMeters);
    EXPECT_EQ(metres, triangles(1000.0, AcDb::kUnitsMillimeters));
    EXPECT_GT(metres, 40);
    // Radius 1 in millimetres is a disc a thousand times smaller than in metres, so it needs fewer
    // chords.
    EXPECT_LT(triangles(1.0, AcDb::kUnitsMillimeters), metres);
}
