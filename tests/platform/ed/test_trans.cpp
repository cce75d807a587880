/*
 * Checks acedTrans, which carries a point or a displacement from one coordinate system to another,
 * along with setUcs, acutAngle and _assert. A system is named by a TGroups value: 0 for the world,
 * 1 for the user system, a normal vector, or an entity name. The user system comes from the open
 * document, so tests that use it successfully create a TestDocument first. Calls go through Trans,
 * which presets the output, and ExpectPoint, which checks status and coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "ed/adstrans.h"
#include "ed/edassert.h"
#include "host/control/hostcontrol.h"
#include "kiv_core/tgroups.h"
#include "testdrawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Result {
    int status;
    double p[3];
};

// Presets the output to -7, a value that none of the expected points contain, so a caller can tell
// whether a refused call wrote to it. A nonzero disp makes the input a displacement.
Result Trans(const double (&in)[3], const resbuf* from, const resbuf* to, int disp) {
    Result r{0, {-7.0, -7.0, -7.0}};
    r.status = acedTrans(in, from, to, disp, r.p);
    return r;
}

void ExpectPoint(const Result& r, double x, double y, double z) {
    // ASSERT returns from this helper only, so the calling test goes on after a bad status, but
    // the preset coordinates are not compared.
    ASSERT_EQ(r.status, RTNORM);
    EXPECT_NEAR(r.p[0], x, 1e-9);
    EXPECT_NEAR(r.p[1], y, 1e-9);
    EXPECT_NEAR(r.p[2], z, 1e-9);
}

} // namespace

TEST(AcedTrans, WorldUserSystemIsTheIdentityByDefault) {
    TestDocument doc;
    TGroups world(0), user(1);
    ExpectPoint(Trans({1, 2, 3}, world, user, 0), 1, 2, 3);
    ExpectPoint(Trans({1, 2, 3}, user, world, 1), 1, 2, 3);
}

// A user system moved to (100, 200, 0) and turned 90 degrees about Z: points move and turn,
// displacements only turn.
TEST(AcedTrans, MovedTurnedUserSystem) {
    TestDocument doc;
    // The arguments are the origin, the X axis and the Y axis, all in world coordinates.
    ASSERT_EQ(doc.Db()->setUcs(AcGePoint3d(100, 200, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)),
              Acad::eOk);
    TGroups world(0), user(1);
    // Less the origin the point is (0, 10, 5). Its part along the user X axis (0, 1, 0) is 10 and
    // along the Y axis (-1, 0, 0) is 0.
    ExpectPoint(Trans({100, 210, 5}, world, user, 0), 10, 0, 5);
    ExpectPoint(Trans({0, 10, 5}, world, user, 1), 10, 0, 5);
    ExpectPoint(Trans({10, 0, 5}, user, world, 0), 100, 210, 5);
    ExpectPoint(Trans({10, 0, 5}, user, world, 1), 0, 10, 5);
    // The angle of the user X axis in the world.
    double a[3] = {1, 0, 0}, w[3] = {0, 0, 0};
    const double origin[3] = {0, 0, 0};
    ASSERT_EQ(acedTrans(a, user, world, 1, w), RTNORM);
    EXPECT_NEAR(acutAngle(origin, w), kPi / 2, 1e-12);
}

TEST(AcedTrans, ObjectSystemOfADownwardNormal) {
    // The arbitrary axis rule for (0, 0, -1): X is world -X, Y world Y, Z world -Z.
    TGroups object(TADSGePoint3d(0, 0, -1)), world(0);
    // Object coordinates weigh the three axes: 1 * (-1, 0, 0) + 2 * (0, 1, 0) + 3 * (0, 0, -1). No
    // document is needed, as neither system is the user's.
    ExpectPoint(Trans({1, 2, 3}, object, world, 0), -1, 2, -3);
    ExpectPoint(Trans({-1, 2, -3}, world, object, 0), 1, 2, 3);
    // A vector along the object Z is the unit normal times its length.
    TGroups tilted(TADSGePoint3d(0, 3, 4));
    // The normal (0, 3, 4) has length 5, so its unit form (0, 0.6, 0.8) times 10 gives (0, 6, 8).
    ExpectPoint(Trans({0, 0, 10}, tilted, world, 1), 0, 6, 8);
    TGroups up(TADSGePoint3d(0, 0, 1));
    ExpectPoint(Trans({5, 6, 7}, up, world, 0), 5, 6, 7);
}

TEST(AcedTrans, ObjectSystemOfAnEntity) {
    TestDocument doc;
    auto* upright = new AcDbPolyline;
    upright->setNormal(AcGeVector3d(0, 1, 0)); // its X is world -X, its Y world Z
    const AcDbObjectId polyline = AddTestEntity(doc.Db(), upright);
    const AcDbObjectId line =
        AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, polyline), Acad::eOk);
    TGroups object(name), world(0);
    // 1 along world -X, 2 along world Z and 3 along the normal, world Y, make (-1, 3, 2).
    ExpectPoint(Trans({1, 2, 3}, object, world, 0), -1, 3, 2);
    ExpectPoint(Trans({-1, 3, 2}, world, object, 0), 1, 2, 3);
    ASSERT_EQ(acdbGetAdsName(name, line), Acad::eOk);
    TGroups plain(name); // no normal: the world system
    ExpectPoint(Trans({1, 2, 3}, plain, world, 0), 1, 2, 3);
    // A name of two zeros refers to no entity, which is an error and not the world system.
    const ads_name none = {0, 0};
    TGroups nothing(none);
    EXPECT_EQ(Trans({1, 2, 3}, nothing, world, 0).status, RTERROR);
}

TEST(AcedTrans, RefusalsLeaveTheOutputAlone) {
    // No TestDocument is created here, which is what makes the user system fail in the "no
    // document" case.
    TGroups world(0), user(1), zero(TADSGePoint3d(0, 0, 0)), bad(TADSGePoint3d(NAN, 0, 1)), display(2);
    struct Case {
        const char* name;
        const resbuf* from;
        const resbuf* to;
    } cases[] = {
        {"zero normal", zero, world},    {"NaN normal", bad, world},   {"unknown system", display, world},
        {"null system", nullptr, world}, {"no document", user, world},
    };
    for (const Case& c : cases) {
        const Result r = Trans({1, 2, 3}, c.from, c.to, 0);
        EXPECT_EQ(r.status, RTERROR) << c.name;
        EXPECT_EQ(r.p[0], -7.0) << c.name;
        EXPECT_EQ(r.p[2], -7.0) << c.name;
    }
    // A NaN coordinate is refused even where both systems are the world.
    EXPECT_EQ(Trans({NAN, 0, 0}, world, world, 0).status, RTERROR);
}

TEST(AcedTrans, UcsAxesOfZeroLengthOrParallelAreRefused) {
    TestDocument doc;
    AcDbDatabase* db = doc.Db();
    EXPECT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(0, 0, 0), AcGeVector3d(0, 1, 0)), Acad::eInvalidInput);
    EXPECT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d(-2, 0, 0)), Acad::eInvalidInput);
    EXPECT_EQ(db->setUcs(AcGePoint3d(NAN, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)),
              Acad::eInvalidInput);
    // The three refused calls must leave the former axes in place, here the default world X.
    EXPECT_EQ(db->ucsxdir(), AcGeVector3d::kXAxis);
    // A Y axis not square to X is squared in their plane.
    ASSERT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(2, 0, 0), AcGeVector3d(1, 1, 0)), Acad::eOk);
    EXPECT_NEAR(db->ucsxdir().x, 1.0, 1e-15);
    EXPECT_NEAR(db->ucsydir().y, 1.0, 1e-15);
    EXPECT_NEAR(db->ucsydir().x, 0.0, 1e-15);
}

TEST(AcutAngle, AngleOfTheDirectionInThePlane) {
    const double o[3] = {0, 0, 0}, a[3] = {0, -1, 5}, same[3] = {0, 0, 9};
    // Z plays no part, and the angle of (0, -1) comes back as 270 degrees, not as -90.
    EXPECT_NEAR(acutAngle(o, a), 3 * kPi / 2, 1e-12);
    // The two points differ in Z alone, so there is no direction in the plane and the result is 0.
    EXPECT_EQ(acutAngle(o, same), 0.0);
}

TEST(Assert, WritesATranscriptLineAndReturns) {
    // The comparison below is with the whole transcript, so lines left from earlier must go first.
    hostcontrol::ClearTranscript();
    _assert("m_pCurrent != NULL", "inc\\geo\\tdptrlist", 42);
    _assert("0", "f", 7);
    EXPECT_EQ(hostcontrol::Transcript(),
              "Assertion failed: m_pCurrent != NULL, file inc\\geo\\tdptrlist, line 42\n"
              "Assertion failed: 0, file f, line 7\n");
    hostcontrol::ClearTranscript();
}
