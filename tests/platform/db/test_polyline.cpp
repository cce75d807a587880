/*
 * Checks how a polyline built from 2D vertices, bulges, an elevation and a normal turns into
 * separate lines and arcs, how it counts its segments and which input it refuses. Exploding fills
 * an array with new entities that the caller has to release, while the polyline itself stays
 * usable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpolyline.h"
#include "ge/matrix3d.h"

namespace {

void Release(AcDbVoidPtrArray& set) {
    for (int i = 0; i < set.length(); ++i) delete static_cast<AcDbEntity*>(set[i]);
    set.removeAll();
}

} // namespace

TEST(AcDbPolyline, ExplodesIntoLinesAndArcsInOrder) {
    // A slot: straight, half circle (counter-clockwise), straight back, half circle, closed.
    AcDbPolyline slot;
    slot.addVertexAt(0, AcGePoint2d(0, 0));
    // A bulge is the tangent of a quarter of the arc's angle and applies to the segment leaving
    // its vertex, so 1.0 is a half circle. Over the 50 units to the next vertex that gives radius
    // 25 and centre (100, 25).
    slot.addVertexAt(1, AcGePoint2d(100, 0), 1.0);
    slot.addVertexAt(2, AcGePoint2d(100, 50));
    slot.addVertexAt(3, AcGePoint2d(0, 50), 1.0);
    slot.setClosed(true);
    slot.setElevation(30);
    EXPECT_EQ(slot.numSegments(), 4u);
    AcDbVoidPtrArray set;
    ASSERT_EQ(slot.explode(set), Acad::eOk);
    ASSERT_EQ(set.length(), 4);
    EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(set[0])), nullptr);
    auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(set[1]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 25.0, 1e-12);
    EXPECT_NEAR(arc->center().distanceTo(AcGePoint3d(100, 25, 30)), 0.0, 1e-12);
    AcGePoint3d mid;
    double p0 = 0.0, p1 = 0.0;
    arc->getStartParam(p0);
    arc->getEndParam(p1);
    // Halfway through the sweep x is 100 + 25, so the arc bulges out of the slot and not into it.
    arc->getPointAtParam((p0 + p1) / 2, mid);
    EXPECT_NEAR(mid.x, 125.0, 1e-9);
    EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(set[2])), nullptr);
    EXPECT_NE(AcDbArc::cast(static_cast<AcDbEntity*>(set[3])), nullptr);
    Release(set);

    AcDbExtents box;
    ASSERT_EQ(slot.getGeomExtents(box), Acad::eOk);
    EXPECT_NEAR(box.minPoint().x, -25.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, 125.0, 1e-9);
}

TEST(AcDbPolyline, ClockwiseSegmentIsTheArcFromItsEnd) {
    AcDbPolyline p;
    p.addVertexAt(0, AcGePoint2d(0, 0), -1.0);
    p.addVertexAt(1, AcGePoint2d(100, 0));
    AcDbVoidPtrArray set;
    p.explode(set);
    auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(set[0]));
    ASSERT_NE(arc, nullptr);
    AcGePoint3d s, top;
    // The arc runs counter-clockwise, so it starts at the segment's end (100, 0); a quarter turn
    // later it is at the top, (50, 50).
    arc->getStartPoint(s);
    EXPECT_NEAR(s.x, 100.0, 1e-9);
    arc->getPointAtParam(arc->startAngle() + 1.5707963267948966, top);
    EXPECT_NEAR(top.y, 50.0, 1e-9);
    Release(set);
    // The polyline's own parameter still runs from its first vertex.
    AcGePoint3d start, middle;
    p.getStartPoint(start);
    p.getPointAtParam(0.5, middle);
    EXPECT_EQ(start.x, 0.0);
    EXPECT_NEAR(middle.y, 50.0, 1e-9);
}

TEST(AcDbPolyline, ClosureRuleAndRefusals) {
    AcDbPolyline p;
    for (const auto& v : {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(1, 1), AcGePoint2d(0, 0)})
        p.addVertexAt(p.numVerts(), v);
    EXPECT_EQ(p.numSegments(), 3u);
    // Closing adds a segment just when the last vertex differs from the first: four vertices with
    // a repeat stay at 3, and the three left after the removal give 2 + 1.
    p.setClosed(true);
    EXPECT_EQ(p.numSegments(), 3u); // the last vertex repeats the first
    p.removeVertexAt(3);
    EXPECT_EQ(p.numSegments(), 3u);
    p.setClosed(false);
    EXPECT_EQ(p.numSegments(), 2u);
    EXPECT_EQ(p.addVertexAt(9, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
    EXPECT_EQ(p.addVertexAt(0, AcGePoint2d(NAN, 0)), Acad::eInvalidInput);
    EXPECT_EQ(p.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    AcDbPolyline empty;
    AcDbVoidPtrArray set;
    EXPECT_EQ(empty.explode(set), Acad::eInvalidInput);
    EXPECT_EQ(set.length(), 0);
}

TEST(AcDbPolyline, DownwardNormalAndTransforms) {
    AcDbPolyline p;
    ASSERT_EQ(p.setNormal(AcGeVector3d(0, 0, -1)), Acad::eOk);
    p.setElevation(10);
    p.addVertexAt(0, AcGePoint2d(1, 2));
    AcGePoint3d w;
    p.getPointAt(0, w);
    // With the normal pointing down, the polyline's x axis becomes world -x while y stays, so (1,
    // 2) at elevation 10 lands at (-1, 2, -10).
    EXPECT_NEAR(w.distanceTo(AcGePoint3d(-1, 2, -10)), 0.0, 1e-12);
    ASSERT_EQ(p.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    p.getPointAt(0, w);
    EXPECT_NEAR(w.distanceTo(AcGePoint3d(4, 2, -10)), 0.0, 1e-12);
    AcGeMatrix3d stretch;
    // Stretching one axis would turn arcs into ellipses, which a bulge cannot describe; it is
    // refused even though this polyline has no arc.
    stretch.entry[0][0] = 2.0;
    EXPECT_EQ(p.transformBy(stretch), Acad::eCannotScaleNonUniformly);
}
