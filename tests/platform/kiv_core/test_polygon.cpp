/*
 * Builds small polygons from literal nodes and checks what QZGePoly2D and QZGePoly3D make of them:
 * segment counts, drawing curves, extents, dispersed chords and transformed nodes. Most tests go
 * through Poly, which appends nodes in order, and several through Explode, which turns the polygon
 * into a curve and counts the lines and arcs that come out. The dispersion tests write into a
 * second polygon and compare its nodes with the circle they came from, or with a polygon that
 * should give the same result. Sizes run from 1 to site coordinates in the millions, so the
 * allowed differences follow the rounding of doubles at each size.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpolyline.h"
#include "ge/matrix3d.h"
#include "kiv_core/qzgecurvesegment.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/qzgepoly3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each node is {x, y, z, included angle}, the angle belonging to the segment that leaves the node:
// positive turns counter-clockwise, negative clockwise, 0 is straight. Flag 1 closes the polygon
// and 0 leaves it open. On an open polygon the last node's angle therefore has no segment to act
// on.
QZGePoly2D Poly(int flag, std::initializer_list<std::array<double, 4>> nodes) {
    QZGePoly2D poly(flag);
    for (const auto& n : nodes)
        poly.AppendNode(TADSGePoint3d(n[0], n[1], n[2]), n[3]);
    return poly;
}

// Parts of the polygon's drawing curve: lines and arcs.
struct Parts {
    int lines = 0;
    int arcs = 0;
};

// Returns zero counts when the polygon has no curve, so cases with too few nodes need no branch of
// their own. An entity that is neither a line nor an arc is counted in neither field.
Parts Explode(const QZGePoly2D& poly) {
    Parts parts;
    std::unique_ptr<AcDbCurve> curve(poly.AsAcDbCurve());
    if (!curve) return parts;
    AcDbVoidPtrArray set;
    curve->explode(set);
    for (int i = 0; i < set.length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>(set[i]);
        if (AcDbLine::cast(entity)) ++parts.lines;
        if (AcDbArc::cast(entity)) ++parts.arcs;
        // explode hands new entities to its caller in an array of bare pointers, which frees
        // nothing by itself.
        delete entity;
    }
    return parts;
}

} // namespace

// The closure rule: a closed polygon adds the segment from the last node to the first unless they
// coincide; an open one never does.
TEST(QZGePoly2D, ClosureRuleDecidesTheSegments) {
    // Two closed nodes give 2 segments, there and back over the same chord, while one node gives 0
    // because its closing segment would join the node to itself.
    struct Case {
        const char* name;
        QZGePoly2D poly;
        int segments;
    } cases[] = {
        {"closed square", Poly(1, {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}}), 4},
        {"closed square, first node repeated",
         Poly(1, {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}, {0, 0, 0, 0}}), 4},
        {"open square", Poly(0, {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}}), 3},
        {"one node", Poly(1, {{0, 0, 0, 0}}), 0},
        {"empty", Poly(1, {}), 0},
        {"two nodes closed", Poly(1, {{0, 0, 0, 0}, {10, 0, 0, 0}}), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.poly.SegmentCount(), c.segments) << c.name;
        const Parts parts = Explode(c.poly);
        // The sum of both kinds is compared, so the drawing curve must have as many pieces as
        // SegmentCount reports, whatever their shape.
        EXPECT_EQ(parts.lines + parts.arcs, c.segments) << c.name;
    }
}

TEST(QZGePoly2D, ArcsBecomeArcsOfTheirIncludedAngle) {
    // A circle of radius 200 about the origin as four quarter arcs, the first node repeated.
    QZGePoly2D circle(1);
    // At k = 4 the sine is about -2.4e-16, so the last node lies some 5e-14 off the first. Four
    // arcs, not five, shows that the two coincide within a tolerance, and that the angle on the
    // repeated node draws nothing.
    for (int k = 0; k <= 4; ++k)
        circle.AppendNode(TADSGePoint3d(200 * std::cos(k * kPi / 2), 200 * std::sin(k * kPi / 2), 50),
                          kPi / 2);
    const Parts parts = Explode(circle);
    EXPECT_EQ(parts.arcs, 4);
    EXPECT_EQ(parts.lines, 0);

    std::unique_ptr<AcDbCurve> curve(circle.AsAcDbCurve());
    AcDbVoidPtrArray set;
    curve->explode(set);
    // The first exploded entity is the segment leaving node 0, so it must run from (200, 0) to (0,
    // 200), at the nodes' height of 50.
    auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(set[0]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 200.0, 1e-9);
    EXPECT_NEAR(arc->center().z, 50.0, 1e-12);
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    EXPECT_NEAR(s.distanceTo(AcGePoint3d(200, 0, 50)), 0.0, 1e-9);
    EXPECT_NEAR(e.distanceTo(AcGePoint3d(0, 200, 50)), 0.0, 1e-9);
    for (int i = 0; i < set.length(); ++i)
        delete static_cast<AcDbEntity*>(set[i]);

    // The four nodes are themselves the extreme points of the circle, so the box must not grow
    // past the radius when the arcs are added.
    TADSGePoint3d min, max;
    ASSERT_EQ(circle.GetExtend(min, max), 1);
    EXPECT_NEAR(min.X(), -200, 1e-9);
    EXPECT_NEAR(min.Y(), -200, 1e-9);
    EXPECT_NEAR(max.X(), 200, 1e-9);
    EXPECT_NEAR(max.Y(), 200, 1e-9);
}

TEST(QZGePoly2D, ClockwiseArcBulgesTheOtherWay) {
    // Half circles from (0,0) to (100,0): counter-clockwise goes below the chord, clockwise above.
    TADSGePoint3d min, max;
    // Both nodes have y = 0, so -50 can only come from the arc: radius 50 about (50, 0), lowest at
    // (50, -50).
    Poly(0, {{0, 0, 0, kPi}, {100, 0, 0, 0}}).GetExtend(min, max);
    EXPECT_NEAR(min.Y(), -50, 1e-9);
    EXPECT_NEAR(max.Y(), 0, 1e-9);
    Poly(0, {{0, 0, 0, -kPi}, {100, 0, 0, 0}}).GetExtend(min, max);
    EXPECT_NEAR(min.Y(), 0, 1e-9);
    EXPECT_NEAR(max.Y(), 50, 1e-9);
}

TEST(QZGePoly2D, NoCurveForTooFewNodesOrBadNumbers) {
    // The unique_ptr would own a curve if one were returned, so a failing check does not leak it.
    EXPECT_EQ(std::unique_ptr<AcDbCurve>(Poly(1, {{0, 0, 0, 0}}).AsAcDbCurve()), nullptr);
    EXPECT_EQ(std::unique_ptr<AcDbCurve>(Poly(1, {{0, 0, 0, 0}, {NAN, 0, 0, 0}}).AsAcDbCurve()), nullptr);
    EXPECT_EQ(std::unique_ptr<AcDbCurve>(Poly(1, {{0, 0, 0, INFINITY}, {1, 0, 0, 0}}).AsAcDbCurve()),
              nullptr);
    // The outputs start with recognisable values: an empty polygon must return 0 and leave them as
    // they were.
    TADSGePoint3d min(7, 7, 7), max(8, 8, 8);
    EXPECT_EQ(QZGePoly2D(1).GetExtend(min, max), 0);
    EXPECT_EQ(min.X(), 7);
}

// Each arc becomes the fewest equal chords whose sagitta is within the tolerance.
TEST(QZGePoly2DDisperse, FewestEqualChordsWithinTheTolerance) {
    // A chord over angle / n has the sagitta radius * (1 - cos(angle / 2n)). For tolerance 50
    // here, two chords give 76.1 and three give 34.1, so three is the answer.
    for (double tolerance : {0.5, 1.0, 5.0, 50.0}) {
        const double radius = 1000.0, angle = kPi / 2;
        QZGePoly2D out;
        ASSERT_EQ(Poly(0, {{radius, 0, 0, angle}, {0, radius, 0, 0}}).Disperse1(out, tolerance), 1);
        // An open result has one node more than it has chords.
        const int chords = out.Length() - 1;
        const auto sagitta = [&](int n) { return radius * (1 - std::cos(angle / n / 2)); };
        EXPECT_LE(sagitta(chords), tolerance) << tolerance;
        // With a single chord there is no smaller count to try, and sagitta(0) would divide by
        // zero.
        if (chords > 1) {
            EXPECT_GT(sagitta(chords - 1), tolerance) << tolerance;
        }
        for (int i = 0; i < out.Length(); ++i) {
            EXPECT_NEAR(std::hypot(out[i]->X(), out[i]->Y()), radius, 1e-9);
            EXPECT_EQ(out.GetAngle(i), 0.0);
        }
        // Equal chords.
        const double first = out[0]->Distance(*out[1]);
        for (int i = 1; i < chords; ++i)
            EXPECT_NEAR(out[i]->Distance(*out[i + 1]), first, 1e-9);
    }
}

TEST(QZGePoly2DDisperse, ScaleOfTheDrawingDoesNotChangeTheChords) {
    // A metre drawing (radius 1, tolerance 0.001) disperses like a millimetre one (1000, 1.0).
    QZGePoly2D metres, millimetres;
    // Each half circle needs 36 chords, as (pi / 2) / acos(0.999) is about 35.1, which makes 72
    // nodes in all. The quotient is well away from a whole number, so rounding cannot tip the two
    // scales to different counts.
    Poly(1, {{1, 0, 0, kPi}, {-1, 0, 0, kPi}}).Disperse1(metres, 0.001);
    Poly(1, {{1000, 0, 0, kPi}, {-1000, 0, 0, kPi}}).Disperse1(millimetres, 1.0);
    ASSERT_EQ(metres.Length(), millimetres.Length());
    EXPECT_GT(metres.Length(), 20);
    for (int i = 0; i < metres.Length(); ++i) {
        EXPECT_NEAR(metres[i]->X() * 1000, millimetres[i]->X(), 1e-9);
        EXPECT_NEAR(metres[i]->Y() * 1000, millimetres[i]->Y(), 1e-9);
    }
}

TEST(QZGePoly2DDisperse, CappedForNoToleranceAndStraightStaysStraight) {
    // No chord count meets a tolerance of zero or less, and NaN compares false with everything, so
    // these inputs must end at the cap instead of an endless or undefined count.
    for (double tolerance : {0.0, -1.0, double(NAN)}) {
        QZGePoly2D out;
        Poly(0, {{1000, 0, 0, kPi}, {-1000, 0, 0, 0}}).Disperse1(out, tolerance);
        EXPECT_EQ(out.Length(), QZGePoly2D::kMaxChords + 1);
    }
    // The output starts open and must take the closed flag from its source. It gets 4 nodes, not
    // 5, since the closing side is implied.
    QZGePoly2D out(0);
    const QZGePoly2D square = Poly(1, {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}});
    square.Disperse1(out, 1.0);
    EXPECT_EQ(out.Length(), 4);
    EXPECT_TRUE(out.IsClosed());
    // The closing segment of a closed polygon is dispersed too; the repeated first node is not.
    QZGePoly2D half;
    Poly(1, {{100, 0, 0, 0}, {-100, 0, 0, kPi}}).Disperse1(half, 1.0);
    EXPECT_GT(half.Length(), 3);
    // Nodes 0 and 1 are the given ends with y = 0; those from 2 on lie inside the closing arc,
    // which runs below the chord. A first node repeated at the end would have y = 0 and fail here.
    for (int i = 2; i < half.Length(); ++i)
        EXPECT_LT(half[i]->Y(), 0.0);
}

TEST(QZGePoly2D, TransformMovesNodesAndMirrorTurnsArcs) {
    QZGePoly2D poly = Poly(0, {{0, 0, 0, kPi / 2}, {10, 0, 0, 0}});
    poly.TransformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 6, 7)));
    EXPECT_EQ(poly[0]->X(), 5);
    EXPECT_EQ(poly[1]->Z(), 7);
    EXPECT_EQ(poly.GetAngle(0), kPi / 2);
    AcGeMatrix3d mirror;
    // The matrix starts as the identity, so this entry alone reflects y. A reflection reverses the
    // sense of turning, so the included angle must change sign or the arc would bulge to the wrong
    // side; the translation before it leaves the angle alone.
    mirror.entry[1][1] = -1.0;
    poly.TransformBy(mirror);
    EXPECT_EQ(poly.GetAngle(0), -kPi / 2);
}

TEST(QZGePoly2D, FromEntities) {
    AcDbPolyline polyline;
    // The bulge is the tangent of a quarter of the included angle, so 1.0 means 4 * atan(1) = pi,
    // a half circle.
    polyline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    polyline.addVertexAt(1, AcGePoint2d(10, 0));
    polyline.setClosed(true);
    const QZGePoly2D fromPolyline(&polyline);
    ASSERT_EQ(fromPolyline.Length(), 2);
    EXPECT_TRUE(fromPolyline.IsClosed());
    EXPECT_NEAR(fromPolyline.GetAngle(0), kPi, 1e-12);
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(QZGePoly2D(&line).Length(), 2);

    // A polyline standing upright gives its nodes in its own system: x and y as held, z its elevation.
    AcDbPolyline upright;
    // With this normal the polyline's x axis runs along world -x and its y axis along world z. Its
    // vertex (300, 1360) at elevation -50 is therefore the world point (-300, -50, 1360).
    upright.setNormal(AcGeVector3d(0, 1, 0));
    upright.setElevation(-50.0);
    upright.addVertexAt(0, AcGePoint2d(-300, 1000));
    upright.addVertexAt(1, AcGePoint2d(300, 1360));
    const QZGePoly2D own(&upright);
    ASSERT_EQ(own.Length(), 2);
    EXPECT_EQ(own[1]->AsPoint(), AcGePoint3d(300, 1360, -50));
    AcGePoint3d world;
    upright.getPointAt(1, world);
    EXPECT_NEAR(world.z, 1360, 1e-9); // the world point is elsewhere
    EXPECT_TRUE(!QZGePoly2D(static_cast<const AcDbEntity*>(nullptr)));
}

TEST(QZGePoly3D, CurveLiesInThePlaneOfItsNodes) {
    // A vertical rectangle in the plane x = 5.
    QZGePoly3D poly(1);
    for (const auto& p :
         {AcGePoint3d(5, 0, 0), AcGePoint3d(5, 10, 0), AcGePoint3d(5, 10, 20), AcGePoint3d(5, 0, 20)})
        poly.AppendNode(TADSGePoint3d(p), 0.0);
    // The first two sides run along +y and then +z, and their cross product points along +x.
    // Listing the nodes the other way round would turn the normal over.
    EXPECT_NEAR(poly.GetNormal().x, 1.0, 1e-12);
    std::unique_ptr<AcDbCurve> curve(poly.AsAcDbCurve());
    auto* polyline = AcDbPolyline::cast(curve.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->isClosed());
    for (unsigned int i = 0; i < 4; ++i) {
        AcGePoint3d p;
        // getPointAt returns world points, so this checks normal, elevation and flat vertices
        // together: they must lead back to the nodes.
        polyline->getPointAt(i, p);
        EXPECT_NEAR(p.distanceTo(poly[static_cast<int>(i)]->AsPoint()), 0.0, 1e-9);
    }
}

TEST(QZGePoly2DDisperse, SiteCoordinatesGiveTheSameChords) {
    const auto disperse = [](double d) {
        QZGePoly2D out;
        Poly(1, {{d + 1000, d, 0, kPi}, {d - 1000, d, 0, kPi}}).Disperse1(out, 1.0);
        return out;
    };
    const QZGePoly2D near = disperse(0.0), far = disperse(5e6);
    ASSERT_EQ(near.Length(), far.Length());
    for (int i = 0; i < near.Length(); ++i) {
        // Doubles near 5e6 are about 9.3e-10 apart, so the 1e-9 used near the origin would be too
        // strict here.
        EXPECT_NEAR(far[i]->X() - 5e6, near[i]->X(), 1e-6);
        EXPECT_NEAR(far[i]->Y() - 5e6, near[i]->Y(), 1e-6);
    }
}

// A closed polygon reads the same with or without a last node that repeats its first: the same
// corners and the same dispersed vertices.
TEST(QZGePoly2DDisperse, RepeatedClosingNodeGivesTheSameVertices) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 4>> nodes;
    } cases[] = {
        {"rectangle", {{0, 0, 0, 0}, {4000, 0, 0, 0}, {4000, 3000, 0, 0}, {0, 3000, 0, 0}}},
        {"rectangle at site coordinates",
         {{4e6, 7e6, 0, 0}, {4e6 + 4000, 7e6, 0, 0}, {4e6 + 4000, 7e6 + 3000, 0, 0},
          {4e6, 7e6 + 3000, 0, 0}}},
        {"closing segment an arc",
         {{0, 0, 0, 0}, {4000, 0, 0, 0}, {4000, 3000, 0, 0}, {0, 3000, 0, kPi / 2}}},
    };
    for (const Case& c : cases) {
        QZGePoly2D plain(QZGePoly2D::kClosed), repeated(QZGePoly2D::kClosed);
        for (const auto& n : c.nodes) {
            plain.AppendNode(TADSGePoint3d(n[0], n[1], n[2]), n[3]);
            repeated.AppendNode(TADSGePoint3d(n[0], n[1], n[2]), n[3]);
        }
        // The repeat carries angle 0 because no segment leaves it. The angle of the closing
        // segment stays on the node before it, as in the last case.
        repeated.AppendNode(*plain[0], 0.0);
        // VertexCount leaves the repeated node out, although it was appended like the others.
        EXPECT_EQ(repeated.VertexCount(), plain.VertexCount()) << c.name;
        QZGePoly2D a, b;
        plain.Disperse1(a, 1.0);
        repeated.Disperse1(b, 1.0);
        ASSERT_EQ(b.Length(), a.Length()) << c.name;
        for (int i = 0; i < a.Length(); ++i)
            EXPECT_EQ(b[i]->AsPoint(), a[i]->AsPoint()) << c.name << " " << i;
        EXPECT_EQ(b.SegmentCount(), a.SegmentCount()) << c.name;
    }
}

// An arc so flat that its sagitta is below the tolerance is its chord wherever it is used: dispersed,
// boxed, drawn and exploded, also far from the origin. Its points about a centre that far off would
// lie anywhere.
TEST(QZGePoly2D, NearlyStraightArcIsItsChord) {
    // The radius is chord / angle: 6000 / 1e-12 = 6e15, where neighbouring doubles are a whole
    // unit apart. The sagitta is about chord * angle / 8 = 7.5e-10, so the chord is by far the
    // better answer.
    for (double angle : {1e-12, 1e-13, 1e-14, 1e-16, -1e-14}) {
        for (double d : {0.0, 1e6, 1e7}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " at " << d);
            const QZGePoly2D edge = Poly(0, {{d, d, 0, angle}, {d + 6000, d, 0, 0}});
            QZGePoly2D flat;
            edge.Disperse1(flat, 1.0);
            ASSERT_EQ(flat.Length(), 2);
            EXPECT_EQ(flat[1]->AsPoint(), AcGePoint3d(d + 6000, d, 0));
            TADSGePoint3d min, max;
            ASSERT_EQ(edge.GetExtend(min, max), 1);
            EXPECT_EQ(min.AsPoint(), AcGePoint3d(d, d, 0));
            EXPECT_EQ(max.AsPoint(), AcGePoint3d(d + 6000, d, 0));
            const Parts parts = Explode(edge);
            EXPECT_EQ(parts.lines, 1);
            EXPECT_EQ(parts.arcs, 0);
            // A single segment builds its curve through its own class and must make the same
            // choice of line over arc.
            QZGeCurveSegment segment;
            segment.SetStartPoint(TADSGePoint3d(d, d, 0));
            segment.SetEndPoint(TADSGePoint3d(d + 6000, d, 0));
            segment.SetArc(angle);
            std::unique_ptr<AcDbCurve> curve(segment.AsAcDbCurve());
            EXPECT_NE(AcDbLine::cast(curve.get()), nullptr);
        }
    }
    // Within the dispersion tolerance an arc is one chord, but it stays an arc in a drawing curve.
    const QZGePoly2D shallow = Poly(0, {{0, 0, 0, 1e-4}, {6000, 0, 0, 0}}); // sagitta 0.075
    QZGePoly2D flat;
    shallow.Disperse1(flat, 1.0);
    EXPECT_EQ(flat.Length(), 2);
    // The drawing curve thus has a much finer limit than dispersion: 7.5e-10 above became a line,
    // 0.075 here does not.
    EXPECT_EQ(Explode(shallow).arcs, 1);
}
