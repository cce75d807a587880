// The distance shortcut of the soft detector (FacesTooFarApart) never changes a result: seeded
// random face pairs run every face operation with and without it and give the same result and, for
// a collision, the same point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "detecttestutil.h"
#include "tempregistry.h"
#include "xshellcollisiondetec.h"
#include "xsoftcollisiondetec.h"

namespace {

using V = AcGeVector3d;

struct FacePair {
    std::unique_ptr<AcDbFace> a;
    std::unique_ptr<AcDbFace> b;
    std::string kind;
};

class PairMaker {
public:
    PairMaker(unsigned seed, double limit) : m_rng(seed), m_limit(limit) {}

    FacePair Next() {
        // Near the origin or near 1e7, where a coordinate carries some 1e-9 of rounding.
        m_centre = (m_rng() % 2) ? P(1e7 + Between(0, 1000), 1e7 + Between(0, 1000), Between(0, 1000))
                                 : P(Between(-500, 500), Between(-500, 500), Between(-500, 500));
        switch (m_rng() % 7) {
        case 0:
            return Make(RandomFace(300), RandomFace(300), "random");
        case 1:
            return Parallel();
        case 2:
            return AxisParallel();
        case 3:
            return Coplanar();
        case 4:
            return Touching();
        case 5:
            return BeyondTheFourthCorner();
        default:
            return SideBySide();
        }
    }

private:
    double Between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }

    V RandomUnit() {
        std::normal_distribution<double> normal;
        V v(normal(m_rng), normal(m_rng), normal(m_rng));
        return v.normalize();
    }

    // limit, or a distance within 1e-9 or 1e-6 of it, on either side.
    double NearLimit() {
        const double spreads[] = {0.0, 1e-9, 1e-6, 1e-3};
        return m_limit + spreads[m_rng() % 4] * Between(-1, 1);
    }

    // A planar quad, a three-point face (vertex 3 repeats vertex 2) or a quad whose vertex 3 lies
    // off the plane of the other three, in the plane through origin spanned by u and v.
    std::vector<P> Shape(const P& origin, const V& u, const V& v, double size) {
        std::vector<P> c;
        for (int i = 0; i < 4; ++i) {
            const double angle = (i + Between(-0.35, 0.35)) * 1.5707963267948966;
            const double r = size * Between(0.3, 1.0);
            c.push_back(origin + u * (r * std::cos(angle)) + v * (r * std::sin(angle)));
        }
        switch (m_rng() % 3) {
        case 0:
            c[3] = c[2];
            break;
        case 1:
            c[3] += u.crossProduct(v) * (size * Between(-0.2, 0.2));
            break;
        default:
            break;
        }
        return c;
    }

    std::vector<P> RandomFace(double size) {
        const V u = RandomUnit();
        V v = RandomUnit().crossProduct(u);
        v.normalize();
        return Shape(m_centre + RandomUnit() * Between(0, size), u, v, size * Between(0.2, 1.0));
    }

    static FacePair Make(const std::vector<P>& a, const std::vector<P>& b, const char* kind) {
        FacePair pair;
        pair.a.reset(shellfix::Quad(a[0], a[1], a[2], a[3]));
        pair.b.reset(shellfix::Quad(b[0], b[1], b[2], b[3]));
        pair.kind = kind;
        return pair;
    }

    static std::vector<P> Moved(std::vector<P> face, const V& by) {
        for (P& p : face)
            p += by;
        return face;
    }

    static V NormalOf(const std::vector<P>& face) {
        return (face[1] - face[0]).crossProduct(face[2] - face[0]).normal();
    }

    // A turned face and a copy of it moved off its plane by about the limit.
    FacePair Parallel() {
        const std::vector<P> a = RandomFace(200);
        const V inPlane = (a[1] - a[0]).normal() * Between(-100, 100);
        return Make(a, Moved(a, NormalOf(a) * NearLimit() + inPlane), "parallel");
    }

    // Faces across a world axis about the limit apart, their vertices off the plane by a unit in
    // the last place or two: the gap between the boxes is then about the distance of the planes.
    FacePair AxisParallel() {
        // At 1e7 across x or y, where a coordinate has the most rounding.
        const int axis = static_cast<int>(m_rng() % (m_centre.x > 1e6 ? 2 : 3));
        V n(0, 0, 0), u(0, 0, 0), v(0, 0, 0);
        n[axis] = 1.0;
        u[(axis + 1) % 3] = 1.0;
        v[(axis + 2) % 3] = 1.0;
        const double size = Between(20, 300);
        std::vector<P> a = Shape(m_centre, u, v, size);
        std::vector<P> b = Moved(Shape(m_centre, u, v, size), n * NearLimit() + u * Between(-20, 20));
        for (std::vector<P>* face : {&a, &b})
            for (P& p : *face)
                for (int k = static_cast<int>(m_rng() % 3); k > 0; --k)
                    p[axis] = std::nextafter(p[axis], (m_rng() % 2) ? 1e300 : -1e300);
        return Make(a, b, "axis-parallel");
    }

    FacePair Coplanar() {
        const std::vector<P> a = RandomFace(200);
        const V u = (a[1] - a[0]).normal(), v = NormalOf(a).crossProduct(u);
        return Make(a, Shape(a[0] + u * Between(-200, 200) + v * Between(-200, 200), u, v, Between(20, 200)),
                    "coplanar");
    }

    // A face sharing a vertex or an edge of the other.
    FacePair Touching() {
        const std::vector<P> a = RandomFace(200);
        std::vector<P> b = RandomFace(200);
        b[0] = a[1];
        if (m_rng() % 2) b[1] = a[2];
        return Make(a, b, "touching");
    }

    // A three-point or skewed face and a small face through its bounded plane near the corner the
    // bounded plane adds (vertex 0 + vertex 2 - vertex 1), outside the face itself.
    FacePair BeyondTheFourthCorner() {
        const V u = RandomUnit();
        V v = RandomUnit().crossProduct(u);
        v.normalize();
        const double size = Between(300, 1500);
        std::vector<P> a = {m_centre + u * size, m_centre,
                            m_centre + u * (size * Between(0.5, 2.0)) + v * size};
        a.push_back(m_rng() % 2 ? a[2] : a[0] + (a[2] - a[1]) * Between(0.1, 0.5));
        const P corner = a[0] + (a[2] - a[1]);
        const P inside = corner + (a[1] - corner) * Between(0.005, 0.05);
        const V w = RandomUnit();
        V x = w.crossProduct(NormalOf(a));
        x.normalize();
        const double s = Between(2, 20);
        const std::vector<P> b = {inside - w * s - x * s, inside + w * s - x * s, inside + w * s + x * s,
                                  inside - w * s + x * s};
        return Make(a, b, "fourth corner");
    }

    // Faces in one plane, or in parallel planes, beside each other about the limit apart.
    FacePair SideBySide() {
        const std::vector<P> a = RandomFace(200);
        const V n = NormalOf(a), edge = (a[1] - a[0]).normal(), out = edge.crossProduct(n);
        double reach = 0.0; // how far a reaches along out beyond a[0]
        for (const P& p : a)
            reach = std::max(reach, (p - a[0]).dotProduct(out));
        std::vector<P> b = Moved(a, out * (reach + NearLimit()));
        if (m_rng() % 2) b = Moved(b, n * Between(-2.0 * m_limit, 2.0 * m_limit));
        return Make(a, b, "side by side");
    }

    std::mt19937 m_rng;
    double m_limit;
    P m_centre;
};

using Operation = std::function<int(XSoftCollisionDetec&, AcDbFace*, AcDbFace*, P*)>;

const std::vector<std::pair<const char*, Operation>>& Operations() {
    static const std::vector<std::pair<const char*, Operation>> operations = {
        {"FacesWithinClearance", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                    P* pt) { return s.FacesWithinClearance(a, b, pt, nullptr, nullptr); }},
        {"ParallelFaces",
         [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b, P* pt) { return s.ParallelFaces(a, b, pt); }},
        {"ProjectionWithinClearance", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                         P* pt) { return s.ProjectionWithinClearance(a, b, pt); }},
        {"NonParallelWithinClearance", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                          P* pt) { return s.NonParallelWithinClearance(a, b, pt); }},
        {"EdgesWithinClearance", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                    P* pt) { return s.EdgesWithinClearance(a, b, pt); }},
        {"FaceEdgesWithinClearance", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                        P* pt) { return s.FaceEdgesWithinClearance(a, b, pt); }},
        {"FindVertexInsideFace", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                    P* pt) { return s.FindVertexInsideFace(a, b, pt); }},
        {"FacesCrossOnLine", [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b,
                                P* pt) { return s.FacesCrossOnLine(a, b, pt); }},
        {"AreFacesCoplanar",
         [](XSoftCollisionDetec& s, AcDbFace* a, AcDbFace* b, P*) { return s.AreFacesCoplanar(a, b); }},
    };
    return operations;
}

class ShortcutProperty : public testing::TestWithParam<double> {};

TEST_P(ShortcutProperty, EveryFaceOperationGivesWhatItGivesWithoutTheShortcut) {
    TempRegistry reg;
    StoreSettings({RealSetting("DuctColDuct", GetParam())});
    XSoftCollisionDetec fast, full;
    fast.SetKinds(kDuct, kDuct);
    full.SetKinds(kDuct, kDuct);
    full.SetShortcuts(false);
    const double limit = fast.GetClearance();
    PairMaker maker(static_cast<unsigned>(GetParam() * 1000.0) + 7u, limit);
    int mismatches = 0, hits = 0;
    for (int n = 0; n < 8000 && mismatches < 5; ++n) {
        const FacePair pair = maker.Next();
        for (int reversed = 0; reversed < 2; ++reversed) {
            AcDbFace* fa = reversed ? pair.b.get() : pair.a.get();
            AcDbFace* fb = reversed ? pair.a.get() : pair.b.get();
            for (const auto& op : Operations()) {
                P withShortcut(-1, -1, -1), without(-1, -1, -1);
                const int expected = op.second(full, fa, fb, &without);
                const int got = op.second(fast, fa, fb, &withShortcut);
                hits += expected;
                const bool same = got == expected && (expected == 0 || withShortcut == without);
                if (same) continue;
                ++mismatches;
                ADD_FAILURE() << op.first << " on a " << pair.kind << " pair (" << n << ", reversed "
                              << reversed << "): " << got << " at " << Str(withShortcut)
                              << " with the shortcut, " << expected << " at " << Str(without) << " without";
            }
        }
    }
    EXPECT_GT(hits, 500); // the pairs come near enough to prove something
}

// Clearances 0.1 (a stored 0.0), 51 and some that fall between the steps of coordinates near 1e7.
INSTANTIATE_TEST_SUITE_P(Clearances, ShortcutProperty, testing::Values(0.0, 50.0, 12.3456789));

// The crossing test of the hard detector skips face pairs whose boxes lie apart: the same pairs
// (limit 0: faces touching, side by side, parallel and random) cross or not as without it, at the
// same point, for service pairs (the segment through both faces) and others alike.
TEST(HardShortcutProperty, FacesCrossAsWithoutTheShortcut) {
    XShellCollisionDetec fast, full;
    full.SetShortcuts(false);
    PairMaker maker(20270103u, 0.0);
    int mismatches = 0, hits = 0;
    for (int n = 0; n < 20000 && mismatches < 5; ++n) {
        const FacePair pair = maker.Next();
        for (int bothService = 0; bothService < 2; ++bothService) {
            P withShortcut(-1, -1, -1), without(-1, -1, -1);
            AcGeLineSeg3d segFast, segFull;
            const int expected = full.FacesCross(pair.a.get(), pair.b.get(), &without, bothService, &segFull);
            const int got = fast.FacesCross(pair.a.get(), pair.b.get(), &withShortcut, bothService, &segFast);
            hits += expected;
            if (got == expected && (expected == 0 || withShortcut == without)) continue;
            ++mismatches;
            ADD_FAILURE() << "a " << pair.kind << " pair (" << n << ", service " << bothService
                          << "): " << got << " at " << Str(withShortcut) << " with the shortcut, " << expected
                          << " at " << Str(without) << " without";
        }
    }
    EXPECT_GT(hits, 500);
}

} // namespace
