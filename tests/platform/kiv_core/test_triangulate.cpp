/*
 * Checks that outlines with holes are cut into triangles that cover the right area. Rings are
 * built from plain coordinates, passed to KivTriangulate, and the triangles judged by count, by
 * summed area and by the direction in which they turn. Area alone would not notice a triangle laid
 * across a hole or turned over, so some tests add checks on single triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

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
