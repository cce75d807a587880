// The faces of a hole read once with their reach boxes (XPointFaces) answer every point pair as the
// point-in-face test does face by face: seeded random faces (flat quads, three-point faces, skewed
// quads, slivers) near the origin and near 1e7, and points in them, on their edges, just off them
// and far from them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "detecttestutil.h"
#include "xcollisionrules.h"
#include "xpointfaces.h"
#include "xshellcollisiondetec.h"

namespace {

using V = AcGeVector3d;

class FaceMaker {
public:
    explicit FaceMaker(unsigned seed) : m_rng(seed) {}

    double Between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    unsigned Pick(unsigned n) { return m_rng() % n; }

    V RandomUnit() {
        std::normal_distribution<double> normal;
        V v(normal(m_rng), normal(m_rng), normal(m_rng));
        return v.normalize();
    }

    // A shell of one to six faces about a centre, turned any way or lying across a world axis.
    std::unique_ptr<XBaseShell> Shell(const P& centre) {
        auto shell = std::make_unique<XBaseShell>();
        const int count = 1 + static_cast<int>(Pick(6));
        for (int i = 0; i < count; ++i) {
            const P origin = centre + RandomUnit() * Between(0, 300);
            shell->AppendFace(Pick(2) ? Face(origin) : AxisFace(origin));
        }
        return shell;
    }

    // A point that tests the faces at their limits: inside or on the edge of a face, nudged by up
    // to a thousandth in any direction, along a sliver's length, or anywhere around.
    P PointNear(const XBaseShell& shell) {
        AcGePoint3d c[4];
        AcDbFace* face = shell.GetFace(static_cast<int>(Pick(static_cast<unsigned>(shell.GetFaceCount()))));
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            face->getVertexAt(k, c[k]);
        const double s = Between(0, 1), t = Between(0, 1);
        P p = c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t * (1 - s) + (c[2] - c[0]) * (t * s);
        switch (Pick(7)) {
        case 0:
            return p;
        case 1: // on an edge
            return c[Pick(4)] + (c[1] - c[0]) * (Pick(2) ? 0.0 : s);
        case 2:
            return p + RandomUnit() * (std::pow(10.0, Between(-9, -3)));
        case 3: // along an edge beyond its end
            return c[1] + (c[1] - c[0]) * Between(0, 3);
        case 4:
            return p + RandomUnit() * Between(0, 500);
        case 5: // off the plane or beyond an edge by a hair, along a world axis
        {
            P q = Pick(2) ? p : c[Pick(4)] + (c[(Pick(4))] - c[0]) * Between(-0.01, 1.01);
            q[static_cast<int>(Pick(3))] += (Pick(2) ? 1 : -1) * std::pow(10.0, Between(-9, -0.5));
            return q;
        }
        default:
            return p + RandomUnit() * std::pow(10.0, Between(-3, 1));
        }
    }

private:
    // A face in a plane across a world axis: a rectangle, a convex or a concave quad, a three-point
    // face (vertex 3 repeating vertex 2 or vertex 0), or one with three corners in a line.
    AcDbFace* AxisFace(const P& origin) {
        const int axis = static_cast<int>(Pick(3)), ua = (axis + 1) % 3, va = (axis + 2) % 3;
        const auto at = [&](double u, double v) {
            P p = origin;
            p[ua] += u;
            p[va] += v;
            return p;
        };
        const double a = Between(1, 400), b = Pick(5) ? Between(1, 400) : std::pow(10.0, Between(-4, 0));
        std::vector<P> c = {at(0, 0), at(a, 0), at(a, b), at(0, b)};
        switch (Pick(6)) {
        case 0:
            c[2] = at(a * Between(0.5, 1.5), b * Between(0.5, 1.5));
            break;
        case 1: // concave: vertex 2 pulled inside
            c[2] = at(a * Between(0.05, 0.45), b * Between(0.05, 0.45));
            break;
        case 2:
            c[3] = c[2];
            break;
        case 3:
            c[3] = c[0];
            break;
        case 4: // vertex 1 on the line of vertices 0 and 2
            c[1] = at(a / 2, b / 2);
            break;
        default:
            break;
        }
        if (Pick(2)) std::swap(c[1], c[3]); // the other way round
        return shellfix::Quad(c[0], c[1], c[2], c[3]);
    }

    AcDbFace* Face(const P& origin) {
        const V u = RandomUnit();
        V v = RandomUnit().crossProduct(u);
        v.normalize();
        double a = Between(1, 400), b = Between(1, 400);
        if (Pick(4) == 0) b = std::pow(10.0, Between(-7, -2)); // a sliver
        std::vector<P> c = {origin, origin + u * a, origin + u * a + v * b, origin + v * b};
        switch (Pick(4)) {
        case 0: // three points
            c[3] = c[2];
            break;
        case 1: // vertex 3 off the plane
            c[3] += u.crossProduct(v) * Between(-50, 50);
            break;
        case 2: // a skewed quad
            c[2] += u * Between(-0.5 * a, 0.5 * a);
            break;
        default:
            break;
        }
        const unsigned turn = Pick(4); // which vertex comes first
        return shellfix::Quad(c[turn], c[(turn + 1) % 4], c[(turn + 2) % 4], c[(turn + 3) % 4]);
    }

    std::mt19937 m_rng;
};

TEST(PointFaces, AnswerEveryPointPairAsTheFaceByFaceTest) {
    FaceMaker maker(20270103u);
    const XCollisionRules rules;
    int mismatches = 0, inside = 0, skipped = 0;
    for (int n = 0; n < 3000 && mismatches < 5; ++n) {
        const P centre = maker.Pick(2) ? P(1e7 + maker.Between(0, 1000), 1e7 + maker.Between(0, 1000), 3000)
                                       : P(maker.Between(-500, 500), maker.Between(-500, 500), 0);
        const std::unique_ptr<XBaseShell> hole = maker.Shell(centre);
        XPointFaces faces;
        faces.Set(hole.get());
        for (int k = 0; k < 20; ++k) {
            const P p1 = maker.PointNear(*hole), p2 = maker.PointNear(*hole);
            const int expected = AreSegmentEndsInSubShell(hole.get(), p1, p2);
            const int got = faces.ContainBoth(rules, p1, p2);
            inside += expected;
            skipped += faces.ContainBoth(rules, p1, p1) == 0 && faces.ContainBoth(rules, p2, p2) == 0;
            if (got == expected) continue;
            ++mismatches;
            ADD_FAILURE() << "shell " << n << " points " << Str(p1) << " " << Str(p2) << ": " << got
                          << " with the reach boxes, " << expected << " face by face";
        }
    }
    EXPECT_GT(inside, 5000); // enough pairs lie in the faces to prove something
    EXPECT_GT(skipped, 5000);
}

} // namespace
