/*
 * Checks the vertices and extents of a face and the arithmetic of the extents box. Faces are tried
 * both free-standing, where changes are accepted, and inside a database, where the open mode
 * decides. The box tests cover its empty state, growth by points and boxes, refused bounds and
 * rotation, down to the sign of a zero bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dbfixture.h"

TEST(DbFace, ThreePointFaceRepeatsTheThirdVertex) {
    const AcGePoint3d a(0, 0, 0), b(4, 0, 0), c(4, 3, 0), d(0, 3, 1);
    const AcDbFace triangle(a, b, c);
    AcGePoint3d v;
    // A face has four vertices even when built from three points, so index 3 is valid and 4 is the
    // first that is refused.
    ASSERT_EQ(triangle.getVertexAt(3, v), Acad::eOk);
    EXPECT_EQ(v, c);
    EXPECT_EQ(triangle.getVertexAt(4, v), Acad::eInvalidIndex);
    EXPECT_STREQ(triangle.isA()->dxfName(), "3DFACE");

    AcDbFace quad(a, b, c, d);
    const AcGePoint3d expected[] = {a, b, c, d};
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        ASSERT_EQ(quad.getVertexAt(i, v), Acad::eOk);
        EXPECT_EQ(v, expected[i]) << i;
    }
    EXPECT_EQ(quad.setVertexAt(2, AcGePoint3d(5, 5, 5)), Acad::eOk);
    EXPECT_EQ(quad.setVertexAt(7, AcGePoint3d(5, 5, 5)), Acad::eInvalidIndex);
    quad.getVertexAt(2, v);
    EXPECT_EQ(v, AcGePoint3d(5, 5, 5));

    ASSERT_EQ(quad.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
    AcDbExtents box;
    ASSERT_EQ(quad.getGeomExtents(box), Acad::eOk);
    // The corners before the move are (0,0,0), (4,0,0), the replaced (5,5,5) and (0,3,1). Their
    // box runs from the origin to (5,5,5), and the shift adds 10 to x.
    EXPECT_EQ(box.minPoint(), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(15, 5, 5));
}

TEST(DbFace, FaceOpenForReadRefusesChanges) {
    AcDbDatabase db;
    const AcDbObjectId id =
        appendTo(db, new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
    AcDbFace* face = nullptr;
    ASSERT_EQ(acdbOpenObject(face, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(face->setVertexAt(0, AcGePoint3d(9, 9, 9)), Acad::eNotOpenForWrite);
    EXPECT_EQ(face->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eNotOpenForWrite);
    // A refused change must also leave the geometry alone, so the first vertex is read back.
    AcGePoint3d v;
    face->getVertexAt(0, v);
    EXPECT_EQ(v, AcGePoint3d(0, 0, 0));
    face->close();
}

TEST(DbExtents, NewExtentsAreTheEmptyBox) {
    AcDbExtents box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.minPoint(), AcGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(-1e20, -1e20, -1e20));
    // Empty is stored as a minimum above the maximum. Turning those corners like real ones would
    // produce an ordinary, huge box, so the transform has to leave an empty box untouched.
    box.transformBy(AcGeMatrix3d::rotation(1.0, AcGeVector3d(1, 2, 3)));
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.minPoint(), AcGePoint3d(1e20, 1e20, 1e20));

    // A point beyond the empty bounds still makes a box of just that point.
    box.addPoint(AcGePoint3d(5e20, 0, 0));
    // Comparing against the stored bounds alone would keep 1e20 as the minimum, since 5e20 is not
    // below it. The first point therefore has to set both bounds.
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.minPoint(), AcGePoint3d(5e20, 0, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(5e20, 0, 0));
}

TEST(DbExtents, AddSetAndTransform) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AcDbExtents box;
    box.addPoint(AcGePoint3d(1, 2, 3));
    box.addPoint(AcGePoint3d(nan, 0, 0)); // ignored
    box.addPoint(AcGePoint3d(-1, 5, 3));
    // The point with the NaN is dropped whole: had its zeros counted, the minimum y and z would be
    // 0 instead of 2 and 3.
    EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, 2, 3));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 3));
    box.addExt(AcDbExtents());
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 3));
    box.addExt(AcDbExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10)));
    EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, 0, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 10));

    AcDbExtents set;
    EXPECT_EQ(set.set(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2)), Acad::eOk);
    // The minimum y of 3 lies above the maximum of 2. The refusal also empties the box, which held
    // valid bounds from the call before.
    EXPECT_EQ(set.set(AcGePoint3d(0, 3, 0), AcGePoint3d(2, 2, 2)), Acad::eInvalidExtents);
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.set(AcGePoint3d(0, nan, 0), AcGePoint3d(2, 2, 2)), Acad::eInvalidExtents);
    EXPECT_TRUE(set.isEmpty());

    // A quarter turn about Z through the origin, then the box of the turned corners.
    AcDbExtents unit(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 1));
    unit.transformBy(AcGeMatrix3d::rotation(std::acos(-1.0) / 2, AcGeVector3d::kZAxis));
    // The corner (2,1) turns to (-1,2). The tolerance is needed because the cosine of the computed
    // quarter turn is not exactly zero.
    EXPECT_TRUE(unit.minPoint().isEqualTo(AcGePoint3d(-1, 0, 0), AcGeTol(1e-12, 1e-12)));
    EXPECT_TRUE(unit.maxPoint().isEqualTo(AcGePoint3d(0, 2, 1), AcGeTol(1e-12, 1e-12)));
    AcDbExtents turned(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0));
    turned.transformBy(AcGeMatrix3d::rotation(std::acos(-1.0) / 4, AcGeVector3d::kZAxis));
    // An eighth of a turn puts the square's corners on the axes, at distance sqrt(2) from the
    // origin.
    EXPECT_NEAR(turned.maxPoint().x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(turned.minPoint().y, -std::sqrt(2.0), 1e-12);
}

TEST(DbExtents, AnAddedPointMovesABoundOnlyWhenStrictlyBeyondIt) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double held, added, low, high;
    };
    // An equal value, the other zero included, leaves the bound as it is (its sign too).
    const Case cases[] = {
        {0.0, -0.0, 0.0, 0.0},       {-0.0, 0.0, -0.0, -0.0},     {0.0, 0.0, 0.0, 0.0},
        {1e7 + 0.25, -1e7, -1e7, 1e7 + 0.25}, {-1e7, 3.5e6, -1e7, 3.5e6}, {3.5e6, inf, 3.5e6, inf},
        {-inf, 1e-300, -inf, 1e-300}, {1e-300, -0.0, -0.0, 1e-300},
    };
    // Plain equality treats 0.0 and -0.0 as the same, so the sign bit is compared separately.
    const auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
    for (const Case& c : cases) {
        AcDbExtents box;
        box.addPoint(AcGePoint3d(c.held, c.held, c.held));
        // Only x and z receive the new value. y gets the held one again and must keep both its
        // bounds.
        box.addPoint(AcGePoint3d(c.added, c.held, c.added));
        EXPECT_TRUE(same(box.minPoint().x, c.low) && same(box.minPoint().z, c.low)) << c.held << " " << c.added;
        EXPECT_TRUE(same(box.maxPoint().x, c.high) && same(box.maxPoint().z, c.high)) << c.held << " " << c.added;
        EXPECT_TRUE(same(box.minPoint().y, c.held) && same(box.maxPoint().y, c.held));
    }
}
