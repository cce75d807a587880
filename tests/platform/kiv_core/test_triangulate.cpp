#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "kiv_core/kivtriangulate.h"
#include "kiv_core/qzgepoly2d.h"

using KivTriangulate::Triangle;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The second argument of AppendNode is the angle of the arc that starts at the node; 0.0 makes the
// edge straight. The offsets move the whole ring without changing its shape.
QZGePoly2D Ring(std::initializer_list<std::array<double, 3>> points, double dx = 0, double dy = 0, double dz = 0) {
    QZGePoly2D poly(1);
    for (const auto& p : points) poly.AppendNode(TADSGePoint3d(p[0] + dx, p[1] + dy, p[2] + dz), 0.0);
    return poly;
}

// Half the length of the cross product, which holds in any plane but is never negative. The
// turning direction has to come from PlanArea.
double Area(const Triangle& t) {
    return (t[1] - t[0]).crossProduct(t[2] - t[0]).length() / 2.0;
}

double TotalArea(const std::vector<Triangle>& triangles) {
    double area = 0.0;
    for (const Triangle& t : triangles) area += Area(t);
    return area;
}

// Signed plan area: positive for a counter-clockwise triangle.
double PlanArea(const Triangle& t) {
    return ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) / 2.0;
}

} // namespace

TEST(Triangulate, LShapedOutlineKeepsItsArea) {
    const QZGePoly2D l = Ring({{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {1000, 1000, 0}, {1000, 3000, 0}, {0, 3000, 0}});
    std::vector<Triangle> triangles;
    // A simple outline of n corners without holes gives n - 2 triangles: 6 - 2 = 4.
    EXPECT_EQ(KivTriangulate::Triangulate(l, {}, triangles), 4);
    EXPECT_NEAR(TotalArea(triangles), 2000.0 * 1000 + 1000.0 * 2000, 1e-6);
    for (const Triangle& t : triangles) EXPECT_GT(PlanArea(t), 0.0);
}

TEST(Triangulate, ClockwiseOutlineAndHolesKeepTheArea) {
    const QZGePoly2D outline = Ring({{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}}); // clockwise
    const QZGePoly2D hole1 = Ring({{10, 10, 0}, {30, 10, 0}, {30, 30, 0}, {10, 30, 0}});
    // Clockwise, while hole1 runs counter-clockwise, so holes are tried in both directions. They
    // take 20 x 20 = 400 and 30 x 30 = 900 from the 10000.
    const QZGePoly2D hole2 = Ring({{60, 60, 0}, {60, 90, 0}, {90, 90, 0}, {90, 60, 0}});
    std::vector<Triangle> triangles;
    EXPECT_GT(KivTriangulate::Triangulate(outline, {&hole1, &hole2}, triangles), 0);
    EXPECT_NEAR(TotalArea(triangles), 10000.0 - 400 - 900, 1e-6);
    // No triangle covers a hole's centre.
    for (const Triangle& t : triangles)
        for (const AcGePoint3d& c : {AcGePoint3d(20, 20, 0), AcGePoint3d(75, 75, 0)}) {
            // The three triangles from c to the edges add up to the area of t when c lies in t or
            // on its edge, and to more when c is outside. A clear excess therefore means that t
            // does not cover the centre.
            const double a = Area({t[0], t[1], c}) + Area({t[1], t[2], c}) + Area({t[2], t[0], c});
            EXPECT_GT(a - Area(t), 1e-6);
        }
}

TEST(Triangulate, HolesOutsideOrOverlappingArePassedOver) {
    const QZGePoly2D outline = Ring({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    const QZGePoly2D outside = Ring({{200, 0, 0}, {300, 0, 0}, {300, 100, 0}});
    // Crosses the edge at x = 100. It is dropped whole and not clipped: clipping would take 10 x
    // 20 = 200 from the area.
    const QZGePoly2D across = Ring({{90, 40, 0}, {110, 40, 0}, {110, 60, 0}, {90, 60, 0}});
    const QZGePoly2D tiny = Ring({{50, 50, 0}, {50, 50, 0}});
    std::vector<Triangle> triangles;
    KivTriangulate::Triangulate(outline, {&outside, &across, &tiny, nullptr}, triangles);
    EXPECT_NEAR(TotalArea(triangles), 10000.0, 1e-6);
}

TEST(Triangulate, ArcsAreDispersedFirst) {
    // Two nodes, each starting a half circle, make a full disc of radius 500.
    QZGePoly2D disc(1);
    disc.AppendNode(TADSGePoint3d(500, 0, 0), kPi);
    disc.AppendNode(TADSGePoint3d(-500, 0, 0), kPi);
    std::vector<Triangle> triangles;
    EXPECT_GT(KivTriangulate::TriangulateCurved(disc, {}, 1.0, triangles), 20);
    EXPECT_NEAR(TotalArea(triangles), kPi * 500 * 500, kPi * 500 * 500 * 0.01);
    // The chords lie inside the circle, so the area must fall short of the true disc, though by
    // less than one per cent.
    EXPECT_LT(TotalArea(triangles), kPi * 500 * 500);
}

TEST(Triangulate, VerticalPlaneKeepsItsPoints) {
    // Seen from above this ring is a line with no area, so it has to be cut in its own plane. Its
    // area there is 10 x 20 = 200.
    const QZGePoly2D wall = Ring({{0, 5, 0}, {10, 5, 0}, {10, 5, 20}, {0, 5, 20}});
    std::vector<Triangle> triangles;
    EXPECT_EQ(KivTriangulate::Triangulate(wall, {}, triangles), 2);
    EXPECT_NEAR(TotalArea(triangles), 200.0, 1e-9);
    // Compared exactly: the corners must be the given points, free of rounding from a change of
    // plane and back.
    for (const Triangle& t : triangles)
        for (const AcGePoint3d& p : t) EXPECT_EQ(p.y, 5.0);
}

TEST(Triangulate, DegenerateOutlinesGiveFewerOrNone) {
    struct Case {
        const char* name;
        QZGePoly2D outline;
        int triangles;
    } cases[] = {
        {"empty", QZGePoly2D(1), 0},
        {"two points", Ring({{0, 0, 0}, {1, 0, 0}}), 0},
        {"collinear", Ring({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), 0},
        {"all one point", Ring({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}), 0},
        {"not finite", Ring({{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}}), 0},
        {"repeated nodes", Ring({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}), 2},
        {"point on an edge", Ring({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), 2},
    };
    for (const Case& c : cases) {
        std::vector<Triangle> triangles;
        // Repeated nodes and a node in the middle of a straight edge add no triangles. The five
        // nodes of "point on an edge" would give 5 - 2 = 3, but without (5, 0) a square is left,
        // which gives 2.
        EXPECT_EQ(KivTriangulate::Triangulate(c.outline, {}, triangles), c.triangles) << c.name;
        for (const Triangle& t : triangles) EXPECT_GT(Area(t), 0.0) << c.name;
    }
}

TEST(Triangulate, SiteCoordinatesGiveTheSameTriangles) {
    const auto shape = [](double d) {
        return Ring({{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {1000, 1000, 0}, {1000, 3000, 0}, {0, 3000, 0}}, d, d, 3000);
    };
    std::vector<Triangle> near, far;
    KivTriangulate::Triangulate(shape(0), {}, near);
    // At 5e6 a tolerance or a rounding error that depends on the size of the coordinates could
    // change the cuts. The loop expects the same triangles in the same order with the same first
    // corner.
    KivTriangulate::Triangulate(shape(5e6), {}, far);
    ASSERT_EQ(near.size(), far.size());
    for (size_t i = 0; i < near.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(far[i][k].x - 5e6, near[i][k].x, 1e-6);
            EXPECT_NEAR(far[i][k].y - 5e6, near[i][k].y, 1e-6);
        }
}

namespace {

// A star-shaped outline of n nodes about (cx, cy) (radii between r and 2r, counter-clockwise),
// with runs of nodes on the inner circle and of equal radii, so that ears meet nearly flat corners
// as well as sharp ones.
QZGePoly2D RandomOutline(std::mt19937& rng, int n, double cx, double cy, double r, double z) {
    std::uniform_real_distribution<double> radius(r, 2.0 * r);
    std::uniform_int_distribution<int> pick(0, 9);
    QZGePoly2D poly(1);
    double last = radius(rng);
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * kPi * i / n;
        const int kind = pick(rng);
        const double rr = kind == 0 ? last : (kind == 1 ? r : radius(rng));
        last = rr;
        poly.AppendNode(TADSGePoint3d(cx + rr * std::cos(angle), cy + rr * std::sin(angle), z), 0.0);
    }
    return poly;
}

// n nodes at random on a coarse grid of the given step: crossing sides, nodes at one place and
// corners on one line, where the ear search finds no clean ear and drops flat corners instead.
QZGePoly2D RandomTangle(std::mt19937& rng, int n, double x0, double y0, double step) {
    std::uniform_int_distribution<int> grid(0, 5);
    QZGePoly2D poly(1);
    for (int i = 0; i < n; ++i)
        poly.AppendNode(TADSGePoint3d(x0 + step * grid(rng), y0 + step * grid(rng), 0.0), 0.0);
    return poly;
}

// A small polygon of m nodes about (cx, cy), clockwise or not.
QZGePoly2D RandomHole(std::mt19937& rng, int m, double cx, double cy, double r, double z) {
    QZGePoly2D hole = RandomOutline(rng, m, cx, cy, r / 2.0, z);
    if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) return hole;
    QZGePoly2D reversed(1);
    for (int i = hole.Length() - 1; i >= 0; --i) reversed.AppendNode(TADSGePoint3d(hole[i]->AsPoint()), 0.0);
    return reversed;
}

} // namespace

// The triangles of both searches, the same in the same order; false (with the trial named) when not.
// Counts the outlines that gave any.
bool SameTriangles(const QZGePoly2D& outline, const std::vector<QZGePoly2D>& holes, int trial, int& made) {
    std::vector<const QZGePoly2D*> pointers;
    for (const QZGePoly2D& hole : holes) pointers.push_back(&hole);
    std::vector<Triangle> plain, indexed;
    const int plainCount = KivTriangulate::TriangulatePlain(outline, pointers, plain);
    EXPECT_EQ(KivTriangulate::Triangulate(outline, pointers, indexed), plainCount) << "trial " << trial;
    if (indexed.size() != plain.size()) return false;
    for (size_t t = 0; t < plain.size(); ++t)
        for (int k = 0; k < 3; ++k)
            if (!(indexed[t][k].x == plain[t][k].x && indexed[t][k].y == plain[t][k].y &&
                  indexed[t][k].z == plain[t][k].z)) {
                ADD_FAILURE() << "trial " << trial << " triangle " << t;
                return false;
            }
    if (plainCount > 0) ++made;
    return true;
}

const double kOrigins[][2] = {{0.0, 0.0}, {1.0e6, 3.0e6}, {7.5e6, 9.9e6}};

// The indexed ear search gives exactly the triangles of the plain one, in the same order, on
// random outlines with holes, near the origin and at site coordinates.
TEST(Triangulate, IndexedSearchGivesThePlainTriangles) {
    std::mt19937 rng(20270103);
    int made = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const double* o = kOrigins[trial % 3];
        const int n = std::uniform_int_distribution<int>(3, 400)(rng);
        const double r = std::uniform_real_distribution<double>(10.0, 5000.0)(rng);
        const QZGePoly2D outline = RandomOutline(rng, n, o[0], o[1], r, 3000.0);
        std::vector<QZGePoly2D> holes;
        const int holeCount = std::uniform_int_distribution<int>(0, 4)(rng);
        for (int h = 0; h < holeCount; ++h) {
            const double angle = std::uniform_real_distribution<double>(0.0, 2.0 * kPi)(rng);
            const double at = std::uniform_real_distribution<double>(0.0, 0.6 * r)(rng);
            const int m = std::uniform_int_distribution<int>(3, 60)(rng);
            holes.push_back(RandomHole(rng, m, o[0] + at * std::cos(angle), o[1] + at * std::sin(angle),
                                       0.3 * r, 3000.0));
        }
        ASSERT_TRUE(SameTriangles(outline, holes, trial, made));
    }
    EXPECT_GT(made, 250);
}

// The same on tangles, where the search runs out of clean ears and drops flat corners.
TEST(Triangulate, IndexedSearchGivesThePlainTrianglesOfTangles) {
    std::mt19937 rng(31);
    int made = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const double* o = kOrigins[trial % 3];
        const int n = std::uniform_int_distribution<int>(5, 40)(rng);
        const double step = std::uniform_real_distribution<double>(1.0, 1000.0)(rng);
        ASSERT_TRUE(SameTriangles(RandomTangle(rng, n, o[0], o[1], step), {}, trial, made));
    }
    EXPECT_GT(made, 1000);
}

// The far spike's corner is flat under the tolerance of the whole outline; once it is dropped the
// tolerance shrinks, and the corner on the top side, flat before, is a corner again and stays.
TEST(Triangulate, DroppingAFarFlatCornerShrinksTheTolerance) {
    const QZGePoly2D outline = Ring(
        {{0, 0, 0}, {1e6, 0, 0}, {1000, 5e-7, 0}, {1000, 1000, 0}, {500, 1000.0001, 0}, {0, 1000, 0}});
    std::vector<Triangle> plain;
    EXPECT_EQ(KivTriangulate::TriangulatePlain(outline, {}, plain), 3);
    int made = 0;
    EXPECT_TRUE(SameTriangles(outline, {}, 0, made));
}
