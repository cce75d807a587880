/*
 * Checks a solid with a sphere as its body: creating it, moving and scaling it, and the calls it
 * refuses. The sphere is observed through its extents, which ExpectBox turns back into a centre
 * and a radius. Solids on the stack belong to no database and can be changed directly. Once
 * appended to one, a solid is reached through its id and obeys the mode in which it was opened.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "db/acdb.h"
#include "dbfixture.h"

namespace {

// A sphere spans its centre plus and minus the radius on the three axes: radius 200 about (1000,
// -50, 3) gives (800, -250, -197) to (1200, 150, 203).
void ExpectBox(const AcDb3dSolid& solid, const AcGePoint3d& centre, double radius) {
    AcDbExtents box;
    ASSERT_EQ(solid.getGeomExtents(box), Acad::eOk);
    const AcGeVector3d half(radius, radius, radius);
    EXPECT_TRUE(box.minPoint().isEqualTo(centre - half)) << box.minPoint().x;
    EXPECT_TRUE(box.maxPoint().isEqualTo(centre + half)) << box.maxPoint().x;
}

} // namespace

TEST(Db3dSolid, ASphereIsCentredOnTheOriginUntilMoved) {
    AcDb3dSolid solid;
    EXPECT_TRUE(solid.isNull());
    AcDbExtents box;
    // Without a body there is no box to give, hence an error and not an empty box.
    EXPECT_EQ(solid.getGeomExtents(box), Acad::eInvalidExtents);
    EXPECT_STREQ(solid.isA()->dxfName(), "3DSOLID");

    ASSERT_EQ(solid.createSphere(200.0), Acad::eOk);
    EXPECT_FALSE(solid.isNull());
    ExpectBox(solid, AcGePoint3d::kOrigin, 200.0);
    ASSERT_EQ(solid.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1000, -50, 3))), Acad::eOk);
    ExpectBox(solid, AcGePoint3d(1000, -50, 3), 200.0);
    ASSERT_EQ(solid.createSphere(5.0), Acad::eOk); // a new body replaces the old one
    // The earlier translation belonged to the old body, so the new sphere sits on the origin
    // again.
    ExpectBox(solid, AcGePoint3d::kOrigin, 5.0);
}

TEST(Db3dSolid, TransformsMustScaleAlikeInEveryDirection) {
    // A new matrix is the identity, so setting one entry gives a stretch along x, and below a
    // mirror in y.
    AcGeMatrix3d stretch;
    stretch.entry[0][0] = 2.0;
    AcGeMatrix3d mirror;
    mirror.entry[1][1] = -1.0;
    AcGeMatrix3d nan = AcGeMatrix3d::translation(AcGeVector3d(std::nan(""), 0, 0));
    struct Case {
        const char* what;
        AcGeMatrix3d m;
        Acad::ErrorStatus status;
        // Centre and radius expected after the call. For the refused rows they equal the starting
        // values, which proves that a failed transform changes nothing.
        AcGePoint3d centre;
        double radius;
    } cases[] = {
        {"a quarter turn about the z axis", AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis), Acad::eOk,
         AcGePoint3d(0, 10, 0), 1.0},
        {"a turn about its own centre",
         AcGeMatrix3d::rotation(1.0, AcGeVector3d(1, 2, 3), AcGePoint3d(10, 0, 0)), Acad::eOk,
         AcGePoint3d(10, 0, 0), 1.0},
        {"uniform scaling", AcGeMatrix3d::scaling(3.0, AcGePoint3d::kOrigin), Acad::eOk,
         AcGePoint3d(30, 0, 0), 3.0},
        {"a mirror", mirror, Acad::eOk, AcGePoint3d(10, 0, 0), 1.0},
        {"a stretch", stretch, Acad::eCannotScaleNonUniformly, AcGePoint3d(10, 0, 0), 1.0},
        {"a non-finite entry", nan, Acad::eInvalidInput, AcGePoint3d(10, 0, 0), 1.0},
    };
    for (const Case& c : cases) {
        AcDb3dSolid solid;
        solid.createSphere(1.0);
        // The starting sphere has radius 1 at (10, 0, 0), off the origin, so that turns and
        // scalings show in its centre. A quarter turn takes it to (0, 10, 0); scaling by 3 about
        // the origin gives centre (30, 0, 0) and radius 3.
        solid.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
        EXPECT_EQ(solid.transformBy(c.m), c.status) << c.what;
        ExpectBox(solid, c.centre, c.radius);
    }
}

TEST(Db3dSolid, RefusesBadRadiiAndChangesOnlyWhenOpenForWrite) {
    AcDb3dSolid loose;
    for (double r : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(loose.createSphere(r), Acad::eInvalidInput) << r;
    EXPECT_TRUE(loose.isNull());
    // Moving a solid without a body succeeds, and the solid remains without one.
    EXPECT_EQ(loose.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
    EXPECT_TRUE(loose.isNull());

    AcDbDatabase db;
    auto* solid = new AcDb3dSolid;
    // appendTo also closes the solid, so it can be opened again below through its id.
    const AcDbObjectId id = appendTo(db, solid);
    ASSERT_FALSE(id.isNull());
    AcDb3dSolid* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(read->createSphere(1.0), Acad::eNotOpenForWrite);
    // The identity would change nothing and is still refused: the open mode decides, not the
    // effect.
    EXPECT_EQ(read->transformBy(AcGeMatrix3d::kIdentity), Acad::eNotOpenForWrite);
    read->close();
}

// An object open for write cannot be opened a second time, so the class has to be found from the
// id itself.
TEST(DbObjectId, ObjectClassIsReadWithoutOpening) {
    AcDbDatabase db;
    const AcDbObjectId id = appendTo(db, new AcDb3dSolid);
    AcDb3dSolid* writer = nullptr;
    ASSERT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(id.objectClass(), AcDb3dSolid::desc()); // while open for write
    writer->close();
    EXPECT_EQ(AcDbObjectId::kNull.objectClass(), nullptr);
}
