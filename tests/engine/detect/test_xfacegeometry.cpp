// A face geometry built in place holds what Set gives it, for flat, three-point, degenerate and
// non-finite faces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "detecttestutil.h"
#include "xfacegeometry.h"

namespace {

bool Same(const AcGePoint3d& a, const AcGePoint3d& b) {
    for (int i = 0; i < 3; ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    return true;
}

bool Same(const AcGeVector3d& a, const AcGeVector3d& b) {
    return Same(AcGePoint3d(a.x, a.y, a.z), AcGePoint3d(b.x, b.y, b.z));
}

TEST(FaceGeometry, BuiltInPlaceAsSetGivesIt) {
    std::mt19937 rng(7u);
    std::uniform_real_distribution<double> coord(-1e7, 1e7);
    const double nan = std::nan("");
    for (int n = 0; n < 2000; ++n) {
        P c[4];
        for (P& p : c)
            p = P(coord(rng), coord(rng), coord(rng));
        switch (n % 5) {
        case 1:
            c[3] = c[2];
            break;
        case 2:
            c[1] = c[0];
            break;
        case 3:
            c[2].x = nan;
            break;
        default:
            break;
        }
        std::unique_ptr<AcDbFace> face(shellfix::Quad(c[0], c[1], c[2], c[3]));
        const XFaceGeometry built(face.get());
        XFaceGeometry set;
        set.Set(face.get());
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Same(built.ring[i], set.ring[i])) << n;
        EXPECT_TRUE(built.area == set.area || (std::isnan(built.area) && std::isnan(set.area))) << n;
        EXPECT_EQ(built.plane.isValid(), set.plane.isValid()) << n;
        EXPECT_TRUE(Same(built.plane.normal(), set.plane.normal())) << n;
        EXPECT_TRUE(Same(built.plane.pointOnPlane(), set.plane.pointOnPlane())) << n;
        EXPECT_EQ(built.bounded.isValid(), set.bounded.isValid()) << n;
        EXPECT_TRUE(Same(built.bounded.normal(), set.bounded.normal())) << n;
        EXPECT_TRUE(Same(built.bounded.pointOnPlane(), set.bounded.pointOnPlane())) << n;
        EXPECT_TRUE(Same(built.lo, set.lo) && Same(built.hi, set.hi)) << n;
    }
    EXPECT_EQ(XFaceGeometry(nullptr).face, nullptr);
}

} // namespace
