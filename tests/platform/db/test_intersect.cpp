/*
 * Tests the points that intersectWith reports for faces, lines and arcs, by position, count and
 * order. A test builds the operands, makes the call and compares the appended points with a
 * written list. For a face that list follows its edges; for the line and arc tables it follows the
 * first operand. Those tables hold plain descriptions, from which entities are built afresh at two
 * places in space. Results are appended, so an array used for several calls has to be emptied in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "db/acdb.h"
#include "ge/acge.h"

using P = AcGePoint3d;
using V = AcGeVector3d;

namespace {

// The edges run y = 0, x = 10, y = 10, x = 0, and this order fixes the expected lists: a ray along
// y = 5 towards +x lists (10, 5, 0) before (0, 5, 0), although it meets x = 0 first.
AcDbFace Square() {
    return AcDbFace(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0));
}

::testing::AssertionResult PointsAre(const AcGePoint3dArray& got, const std::vector<P>& expected,
                                     double tol = 1e-9) {
    if (got.length() != static_cast<int>(expected.size()))
        return ::testing::AssertionFailure() << got.length() << " points, expected " << expected.size();
    // Points are compared by position, so the right set in the wrong order fails. A NaN coordinate
    // makes the <= false, which counts as a failure here; a test for distance > tol would let it
    // pass.
    for (int i = 0; i < got.length(); ++i)
        if (!(got[i].distanceTo(expected[i]) <= tol))
            return ::testing::AssertionFailure()
                   << "point " << i << " is (" << got[i].x << ", " << got[i].y << ", " << got[i].z << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

struct RayCase {
    const char* label;
    AcGeRay3d ray;
    std::vector<P> expected; // in edge order 0-1, 1-2, 2-3, 3-0
};

TEST(DbIntersect, RayCrossesTheEdgesOfAFace) {
    // A colinear edge contributes those of its ends that lie on the ray, not the ray's start. From
    // (10, -5, 0) upwards, edge 0-1 gives (10, 0, 0), edge 1-2 both its ends and edge 2-3 (10, 10,
    // 0), four points in all. From (10, 5, 0) the end (10, 0, 0) lies behind the start, so edges
    // 1-2 and 2-3 report (10, 10, 0) once each.
    const RayCase cases[] = {
        {"from inside", AcGeRay3d(P(5, 5, 0), V(1, 0, 0)), {P(10, 5, 0)}},
        {"from outside, through the face", AcGeRay3d(P(-5, 5, 0), V(1, 0, 0)), {P(10, 5, 0), P(0, 5, 0)}},
        {"pointing away", AcGeRay3d(P(-5, 5, 0), V(-1, 0, 0)), {}},
        {"starting on an edge", AcGeRay3d(P(0, 5, 0), V(1, 0, 0)), {P(10, 5, 0), P(0, 5, 0)}},
        {"through a vertex: once per edge", AcGeRay3d(P(5, 5, 0), V(1, 1, 0)), {P(10, 10, 0), P(10, 10, 0)}},
        {"along an edge from outside",
         AcGeRay3d(P(10, -5, 0), V(0, 1, 0)),
         {P(10, 0, 0), P(10, 0, 0), P(10, 10, 0), P(10, 10, 0)}},
        {"along an edge from its middle", AcGeRay3d(P(10, 5, 0), V(0, 1, 0)), {P(10, 10, 0), P(10, 10, 0)}},
        {"through the plane, off the edges", AcGeRay3d(P(5, 5, -5), V(0, 0, 1)), {}},
        {"parallel to an edge, outside", AcGeRay3d(P(-5, 12, 0), V(1, 0, 0)), {}},
    };
    const AcDbFace face = Square();
    for (const RayCase& c : cases) {
        AcGePoint3dArray points;
        points.append(P(-1, -1, -1)); // appended to
        ASSERT_EQ(face.intersectWith(c.ray, points), Acad::eOk) << c.label;
        // Had the call cleared the array, this would remove a real crossing in the cases that have
        // one, and the comparison below would come up short.
        points.removeAt(0);
        EXPECT_TRUE(PointsAre(points, c.expected)) << c.label;
    }
}

TEST(DbIntersect, RayThroughAVertexGivesTheVertexExactly) {
    // A tilted face far from the origin: the crossings at the vertex are rounded, the vertex is not.
    const P v0(123456.789, 98765.4321, 1000.125),
        v1 = v0 + V(3000.3, 0.7, 0), v2 = v0 + V(2999.1, 2000.2, 700.9), v3 = v0 + V(-0.4, 2000.8, 700.9);
    const AcDbFace face(v0, v1, v2, v3);
    // A quarter of the way along the diagonal to v2, then shifted towards v1, so the ray starts
    // off the diagonal and meets edges 1-2 and 2-3 at their shared vertex.
    const P inside = v0 + (v2 - v0) * 0.25 + (v1 - v0) * 0.1;
    AcGePoint3dArray points;
    // The second argument is a point here, not a direction, so the ray is aimed through v2.
    ASSERT_EQ(face.intersectWith(AcGeRay3d(inside, v2), points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], v2);
    EXPECT_EQ(points[1], v2);
}

TEST(DbIntersect, TriangleAndInvalidRays) {
    const AcDbFace triangle(P(0, 0, 0), P(10, 0, 0), P(10, 10, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(triangle.intersectWith(AcGeRay3d(P(5, 0, 0), P(10, 10, 0)), points), Acad::eOk);
    // Edges 0-1 (the start), 1-2, the repeated vertex 2-3 and 3-0 all at the far vertex.
    EXPECT_TRUE(PointsAre(points, {P(5, 0, 0), P(10, 10, 0), P(10, 10, 0), P(10, 10, 0)}));
    points.removeAll();
    // A direction without length and one holding a NaN are refused, unlike a ray that merely
    // misses, which returns eOk and adds nothing.
    EXPECT_EQ(triangle.intersectWith(AcGeRay3d(P(1, 1, 0), V(0, 0, 0)), points), Acad::eInvalidInput);
    EXPECT_EQ(triangle.intersectWith(AcGeRay3d(P(1, 1, 0), V(NAN, 0, 0)), points), Acad::eInvalidInput);
    EXPECT_TRUE(points.isEmpty());
}

TEST(DbIntersect, EntitiesMeetAsLinesAndFaceEdges) {
    const AcDbFace face = Square();
    const AcDbLine across(P(-5, 5, 0), P(15, 5, 0));
    const AcDbLine shortLine(P(2, 5, 0), P(8, 5, 0));
    const AcDbLine crossing(P(5, -5, 0), P(5, 15, 0));
    AcGePoint3dArray points;

    ASSERT_EQ(face.intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(10, 5, 0), P(0, 5, 0)}));
    points.removeAll();
    // Swapping receiver and argument keeps the order: the points follow the face's edges, not the
    // line, which would reach x = 0 first.
    ASSERT_EQ(across.intersectWith(&face, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(10, 5, 0), P(0, 5, 0)}));
    points.removeAll();

    // The line spans x = 2 to 8 and stops short of the edges at x = 0 and x = 10, so it meets
    // nothing until it is extended.
    ASSERT_EQ(shortLine.intersectWith(&face, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    ASSERT_EQ(shortLine.intersectWith(&face, AcDb::kExtendThis, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(10, 5, 0), P(0, 5, 0)}));
    points.removeAll();
    ASSERT_EQ(face.intersectWith(&shortLine, AcDb::kExtendArg, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(10, 5, 0), P(0, 5, 0)}));
    points.removeAll();

    ASSERT_EQ(shortLine.intersectWith(&crossing, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(5, 5, 0)}));
    points.removeAll();

    // Colinear pieces give the bounded ends of each lying on the other.
    const AcDbLine alongEdge(P(2, 0, 0), P(20, 0, 0));
    // Edge 0-1 shares x = 2 to 10 with the line, giving the line's start and the edge's end; edge
    // 1-2 starts at (10, 0, 0) and reports that point again. The far ends, x = 0 and x = 20, lie
    // off the other piece.
    ASSERT_EQ(alongEdge.intersectWith(&face, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(2, 0, 0), P(10, 0, 0), P(10, 0, 0)}));
    points.removeAll();

    // Faces meet by their edges only: a wall whose lower edge runs across the square.
    const AcDbFace wall(P(5, -5, 0), P(5, 15, 0), P(5, 15, 15), P(5, -5, 15));
    // The wall's lower edge crosses edge 0-1 at y = 0 and edge 2-3 at y = 10. Its upright edges
    // stand at y = -5 and y = 15, outside the square.
    ASSERT_EQ(face.intersectWith(&wall, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_TRUE(PointsAre(points, {P(5, 0, 0), P(5, 10, 0)}));
}

// A circle is answered with an error in either role instead of an empty success, so a caller can
// tell an unhandled class from two entities that do not meet.
TEST(DbIntersect, OtherEntityClassesAreNotIntersected) {
    const AcDbFace face = Square();
    const AcDbCircle circle(P(5, 5, 0), V(0, 0, 1), 3.0);
    AcGePoint3dArray points;
    EXPECT_EQ(face.intersectWith(&circle, AcDb::kOnBothOperands, points), Acad::eNotImplementedYet);
    EXPECT_EQ(circle.intersectWith(&face, AcDb::kOnBothOperands, points), Acad::eNotImplementedYet);
    EXPECT_EQ(face.intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eInvalidInput);
    EXPECT_TRUE(points.isEmpty());
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// An operand of the curve cases: a line or an arc, built at an offset so that the same case can
// stand far from the world origin.
struct Operand {
    bool isArc;
    P a, b; // a line's ends; an arc's centre (a) and, in b, (radius, start, end angle)
    V normal = V(0, 0, 1);

    // The offset moves both ends of a line but just the centre of an arc, because b then holds a
    // radius and two angles that must stay as they are. The caller owns the new entity.
    std::unique_ptr<AcDbEntity> Make(const V& offset) const {
        if (!isArc) return std::make_unique<AcDbLine>(a + offset, b + offset);
        return std::make_unique<AcDbArc>(a + offset, normal, b.x, b.y, b.z);
    }
};

Operand Line(P s, P e) {
    return {false, s, e};
}
Operand Arc(P centre, double radius, double start, double end, V normal = V(0, 0, 1)) {
    return {true, centre, P(radius, start, end), normal};
}

// first is the receiver of intersectWith and second its argument, so kExtendThis lengthens first
// and kExtendArg lengthens second.
struct CurveCase {
    const char* label;
    Operand first, second;
    AcDb::Intersect mode;
    std::vector<P> expected; // ordered along the first operand
};

// Each case near the origin and again at site coordinates.
void CheckCurveCases(const std::vector<CurveCase>& cases) {
    for (const V& offset : {V(0, 0, 0), V(3.5e6, -2.25e6, 1000)}) {
        for (const CurveCase& c : cases) {
            std::vector<P> expected;
            for (const P& p : c.expected)
                expected.push_back(p + offset);
            const auto first = c.first.Make(offset), second = c.second.Make(offset);
            AcGePoint3dArray points;
            ASSERT_EQ(first->intersectWith(second.get(), c.mode, points), Acad::eOk) << c.label;
            // The tolerance is wider than the default 1e-9 because doubles near 3.5e6 lie about
            // 4.7e-10 apart, so a few rounding steps would already exceed the default.
            EXPECT_TRUE(PointsAre(points, expected, 1e-6)) << c.label << " at x " << offset.x;
        }
    }
}

} // namespace

TEST(DbIntersect, LinesAndArcsMeetOnBothOperands) {
    // (s, s, 0) lies on the circle of radius 10 at 45 degrees.
    const double s = std::sqrt(0.5) * 10.0;
    // A chord at height y on radius 10 ends at x = ±sqrt(100 - y * y), so y = 5 gives sqrt(75),
    // about 8.66. Each point must also lie within the sweep: the arc from pi / 2 to pi keeps just
    // the negative x. An arc is a curve, not a disc, so piercing its plane at (0, 5, 0) yields
    // nothing. The vertical arc's normal (0, -1, 0) puts its half circle at z >= 0, where the line
    // at z = 5 cuts it twice.
    const std::vector<CurveCase> cases = {
        {"a secant through a half circle",
         Line(P(-20, 5, 0), P(20, 5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(-std::sqrt(75.0), 5, 0), P(std::sqrt(75.0), 5, 0)}},
        {"the same from the arc: ordered along the arc",
         Arc(P(0, 0, 0), 10, 0, kPi),
         Line(P(-20, 5, 0), P(20, 5, 0)),
         AcDb::kOnBothOperands,
         {P(std::sqrt(75.0), 5, 0), P(-std::sqrt(75.0), 5, 0)}},
        {"a secant reversed: ordered along the line",
         Line(P(20, 5, 0), P(-20, 5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(std::sqrt(75.0), 5, 0), P(-std::sqrt(75.0), 5, 0)}},
        {"a secant meeting the sweep once",
         Line(P(-20, 0.5, 0), P(20, 0.5, 0)),
         Arc(P(0, 0, 0), 10, kPi / 2, kPi),
         AcDb::kOnBothOperands,
         {P(-std::sqrt(99.75), 0.5, 0)}},
        {"a tangent gives one point",
         Line(P(-20, 10, 0), P(20, 10, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(0, 10, 0)}},
        {"a line passing the circle",
         Line(P(-20, 11, 0), P(20, 11, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {}},
        {"a line cutting only the rest of the circle",
         Line(P(-20, -5, 0), P(20, -5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {}},
        {"a segment ending inside the circle",
         Line(P(0, 5, 0), P(20, 5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(std::sqrt(75.0), 5, 0)}},
        {"a segment ending on the arc gives its end",
         Line(P(0, 0, 0), P(s, s, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(s, s, 0)}},
        {"through the arc's end gives the end",
         Line(P(10, -5, 0), P(10, 5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(10, 0, 0)}},
        {"a segment too short, extended",
         Line(P(-1, 5, 0), P(1, 5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kExtendThis,
         {P(-std::sqrt(75.0), 5, 0), P(std::sqrt(75.0), 5, 0)}},
        {"the arc extended to its circle",
         Line(P(-20, -5, 0), P(20, -5, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kExtendArg,
         {P(-std::sqrt(75.0), -5, 0), P(std::sqrt(75.0), -5, 0)}},
        {"a line piercing the arc's plane on the arc",
         Line(P(0, 10, -5), P(0, 10, 5)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(0, 10, 0)}},
        {"a line piercing the plane inside the circle",
         Line(P(0, 5, -5), P(0, 5, 5)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {}},
        {"a line above the arc's plane",
         Line(P(-20, 5, 1), P(20, 5, 1)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {}},
        {"a point on the arc",
         Line(P(0, 10, 0), P(0, 10, 0)),
         Arc(P(0, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(0, 10, 0)}},
        {"a vertical arc",
         Line(P(-20, 0, 5), P(20, 0, 5)),
         Arc(P(0, 0, 0), 10, 0, kPi, V(0, -1, 0)),
         AcDb::kOnBothOperands,
         {P(-std::sqrt(75.0), 0, 5), P(std::sqrt(75.0), 0, 5)}},
        {"parallel lines meet nowhere",
         Line(P(0, 0, 0), P(10, 0, 0)),
         Line(P(0, 1, 0), P(10, 1, 0)),
         AcDb::kOnBothOperands,
         {}},
        {"crossing lines meet once",
         Line(P(0, 0, 0), P(10, 0, 0)),
         Line(P(5, -1, 0), P(5, 1, 0)),
         AcDb::kOnBothOperands,
         {P(5, 0, 0)}},
    };
    CheckCurveCases(cases);
}

TEST(DbIntersect, ArcsMeetArcs) {
    // Circles of radius 10 with centres 10 apart cross midway at x = 5, where y = ±sqrt(100 - 25).
    const double h = std::sqrt(75.0);
    // Sweeps run counter-clockwise and equal start and end angles stand for the full circle, so pi
    // to 0 is the lower half and misses (5, h, 0) until extended. Arcs of one circle report the
    // ends of their shared stretch, here pi / 2 to pi. In the last case the planes z = 0 and y = 0
    // share the x axis, which the first circle cuts at -10 and 10 and the second at -10 and 30,
    // leaving (-10, 0, 0).
    const std::vector<CurveCase> cases = {
        {"two crossing circles' arcs",
         Arc(P(0, 0, 0), 10, 0, kPi),
         Arc(P(10, 0, 0), 10, 0, kPi),
         AcDb::kOnBothOperands,
         {P(5, h, 0)}},
        {"both crossings when the sweeps hold them",
         Arc(P(0, 0, 0), 10, 0, 0),
         Arc(P(10, 0, 0), 10, 0, 0),
         AcDb::kOnBothOperands,
         {P(5, h, 0), P(5, -h, 0)}},
        {"touching from outside",
         Arc(P(0, 0, 0), 10, -kPi / 2, kPi / 2),
         Arc(P(15, 0, 0), 5, kPi / 2, -kPi / 2),
         AcDb::kOnBothOperands,
         {P(10, 0, 0)}},
        {"touching from inside",
         Arc(P(0, 0, 0), 10, -kPi / 2, kPi / 2),
         Arc(P(5, 0, 0), 5, -kPi / 2, kPi / 2),
         AcDb::kOnBothOperands,
         {P(10, 0, 0)}},
        {"the smaller inside the larger, first",
         Arc(P(5, 0, 0), 5, -kPi / 2, kPi / 2),
         Arc(P(0, 0, 0), 10, -kPi / 2, kPi / 2),
         AcDb::kOnBothOperands,
         {P(10, 0, 0)}},
        {"apart", Arc(P(0, 0, 0), 10, 0, 0), Arc(P(25, 0, 0), 10, 0, 0), AcDb::kOnBothOperands, {}},
        {"one inside the other",
         Arc(P(0, 0, 0), 10, 0, 0),
         Arc(P(1, 0, 0), 2, 0, 0),
         AcDb::kOnBothOperands,
         {}},
        {"concentric", Arc(P(0, 0, 0), 10, 0, kPi), Arc(P(0, 0, 0), 5, 0, kPi), AcDb::kOnBothOperands, {}},
        {"a crossing outside one sweep",
         Arc(P(0, 0, 0), 10, 0, kPi),
         Arc(P(10, 0, 0), 10, kPi, 0),
         AcDb::kOnBothOperands,
         {}},
        {"the same crossing with that arc extended",
         Arc(P(0, 0, 0), 10, 0, kPi),
         Arc(P(10, 0, 0), 10, kPi, 0),
         AcDb::kExtendArg,
         {P(5, h, 0)}},
        {"overlapping arcs of one circle give the ends",
         Arc(P(0, 0, 0), 10, 0, kPi),
         Arc(P(0, 0, 0), 10, kPi / 2, 3 * kPi / 2),
         AcDb::kOnBothOperands,
         {P(0, 10, 0), P(-10, 0, 0)}},
        {"in parallel planes",
         Arc(P(0, 0, 0), 10, 0, 0),
         Arc(P(10, 0, 1), 10, 0, 0),
         AcDb::kOnBothOperands,
         {}},
        {"in crossing planes: on the line of the planes",
         Arc(P(0, 0, 0), 10, 0, 0),
         Arc(P(10, 0, 0), 20, 0, 0, V(0, 1, 0)),
         AcDb::kOnBothOperands,
         {P(-10, 0, 0)}},
    };
    CheckCurveCases(cases);
}
