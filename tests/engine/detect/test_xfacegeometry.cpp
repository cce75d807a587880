// The planes a face geometry makes on first use are those of its vertices 0, 1, 2, also after Set
// has given it another face; for flat, three-point, degenerate and non-finite faces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "detecttestutil.h"
#include "xfacegeometry.h"

namespace {

// Compares with exact equality and no tolerance, but lets NaN match NaN, which == alone would not,
// so planes made from a face with a NaN vertex can still be compared.
bool Same(const AcGePoint3d& a, const AcGePoint3d& b) {
    for (int i = 0; i < 3; ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    return true;
}

bool Same(const AcGeVector3d& a, const AcGeVector3d& b) {
    return Same(AcGePoint3d(a.x, a.y, a.z), AcGePoint3d(b.x, b.y, b.z));
}

TEST(FaceGeometry, PlanesAreThoseOfTheVerticesOfTheFaceItHolds) {
    // The fixed seed repeats the same sequence of faces from run to run, so the n printed on a
    // failure leads back to its face.
    std::mt19937 rng(7u);
    std::uniform_real_distribution<double> coord(-1e7, 1e7);
    const double nan = std::nan("");
    for (int n = 0; n < 2000; ++n) {
        P c[4];
        for (P& p : c)
            p = P(coord(rng), coord(rng), coord(rng));
        // Remainders 0 and 4 keep four random corners, which as a rule do not lie in one plane.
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
        // Holds the same corners in reverse, so a plane kept from it would come from c[3], c[2],
        // c[1] and generally not match.
        std::unique_ptr<AcDbFace> before(shellfix::Quad(c[3], c[2], c[1], c[0]));
        XFaceGeometry built(before.get());
        // Both planes made for the first face, then the face changes.
        static_cast<void>(built.Plane());
        static_cast<void>(built.Bounded());
        built.Set(face.get());
        const AcGePlane plane(c[0], c[1], c[2]);
        const AcGeBoundedPlane bounded(c[0], c[1], c[2]);
        EXPECT_EQ(built.Plane().isValid(), plane.isValid()) << n;
        EXPECT_TRUE(Same(built.Plane().normal(), plane.normal())) << n;
        EXPECT_TRUE(Same(built.Plane().pointOnPlane(), plane.pointOnPlane())) << n;
        EXPECT_EQ(built.Bounded().isValid(), bounded.isValid()) << n;
        EXPECT_TRUE(Same(built.Bounded().normal(), bounded.normal())) << n;
        EXPECT_TRUE(Same(built.Bounded().pointOnPlane(), bounded.pointOnPlane())) << n;
        // The ring is closed: its fifth entry is the first vertex again, so i = 4 is checked
        // against c[0].
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Same(built.ring[i], c[i % 4])) << n;
    }
    EXPECT_EQ(XFaceGeometry(nullptr).face, nullptr);
}

} // namespace
