/*
 * Checks the geometry, the class names and the per-document data of building elements: walls,
 * openings, slabs, stairs, columns and corner windows. Most tests fill an element through its
 * setters and compare its outline, plan extents or number of drawn faces with values worked out by
 * hand. Drawing goes through DrawnFaces, which collects the entities an element draws, counts the
 * faces and releases them all. StraightWall gives the wall tests a common starting wall, which
 * some of them then bend into an arc. The last test must start with no document open, because it
 * checks the answers without one first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "db/dbarc.h"
#include "db/dbface.h"
#include "ed/edhoststate.h"
#include "kiv_core/kivdocdata.h"
#include "kiv_core/kivexport.h"
#include "kiv_core/kivgelib.h"
#include "kiv_core/qzgiexplodedraw.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdbwallpatch.h"
#include "testdrawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The caller owns the wall. It runs along X with 100 to its left and 140 to its right, so its body
// spans y from -140 to 100 and z from 500 to 3500.
TDbWall* StraightWall() {
    auto* wall = new TDbWall;
    wall->SetStartPoint(TADSGePoint3d(0, 0, 0));
    wall->SetEndPoint(TADSGePoint3d(1000, 0, 0));
    wall->SetWidths(100, 140);
    wall->SetWallElevation(500);
    wall->SetHeight(3000);
    return wall;
}

// The faces an element draws; the collected entities are released.
int DrawnFaces(const TEntityBase& element, std::vector<AcGePoint3d>* firstFace = nullptr) {
    AcDbVoidPtrArray entities(0, 8);
    QZGiExplodeDraw draw(entities);
    element.DrawGeometry(&draw);
    int faces = 0;
    for (int i = 0; i < entities.length(); ++i) {
        // The array holds untyped pointers, so they are first taken as entities; the cast then
        // gives null for one that is not a face, and that one is skipped without being counted.
        auto* face = AcDbFace::cast(static_cast<AcDbEntity*>(entities[i]));
        if (face == nullptr) continue;
        // Only the first face hands out its corners. They are added to the vector, not put in
        // place of its contents, so the caller should pass an empty one.
        if (faces++ == 0 && firstFace != nullptr)
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                AcGePoint3d p;
                face->getVertexAt(k, p);
                firstFace->push_back(p);
            }
    }
    // The entities are plain pointers which nothing else frees. They are released after the last
    // use of a face, and the array must come back empty so that none of them is reached again.
    KivExport::ReleaseEntSet(entities);
    EXPECT_EQ(entities.length(), 0);
    return faces;
}

} // namespace

TEST(TDbWall, StraightOutlineAndSides) {
    std::unique_ptr<TDbWall> wall(StraightWall());
    QZGePoly2D outline;
    wall->GetOutlinePoly1(500, outline, 1);
    ASSERT_EQ(outline.Length(), 4);
    EXPECT_TRUE(outline.IsClosed());
    EXPECT_EQ(outline.SegmentCount(), 4);
    // Left side (width 2) first, from the axis start to its end, then the right side back.
    EXPECT_NEAR(outline[0]->Distance(TADSGePoint3d(0, 100, 500)), 0, 1e-9);
    EXPECT_NEAR(outline[1]->Distance(TADSGePoint3d(1000, 100, 500)), 0, 1e-9);
    EXPECT_NEAR(outline[2]->Distance(TADSGePoint3d(1000, -140, 500)), 0, 1e-9);
    EXPECT_NEAR(outline[3]->Distance(TADSGePoint3d(0, -140, 500)), 0, 1e-9);
    // Side 2 is the left, 3 the right, and 0 asks for the whole width, 100 + 140 = 240.
    EXPECT_EQ(wall->GetWidth(2), 100);
    EXPECT_EQ(wall->GetWidth(3), 140);
    EXPECT_EQ(wall->GetWidth(0), 240);

    QZGeCurveSegment left(1), right(1);
    // Both side curves run from the start of the axis to its end, so the right one ends at x 1000.
    // In the outline above, the right side is walked backwards.
    wall->GetSideCurve(left, right, 0.0, 0, true);
    EXPECT_TRUE(left.Is(QZGeCurveSegment::kLine));
    EXPECT_EQ(left.GetStartPoint().Y(), 100);
    EXPECT_EQ(right.GetEndPoint().X(), 1000);
    EXPECT_EQ(right.GetEndPoint().Z(), 500);

    AcGePoint3d s, e;
    wall->getStartPoint(s);
    wall->getEndPoint(e);
    EXPECT_EQ(e.x, 1000);
    double end = 0;
    // The parameter along the axis is its length: 1000 for this wall and 1000 * pi / 2, about
    // 1570.8, for the quarter circle in the next test.
    wall->getEndParam(end);
    EXPECT_NEAR(end, 1000, 1e-9);

    TADSGePoint3d min, max;
    // GetPlanExtents returns 0 when it succeeds. The heights follow from the elevation: from 500
    // up to 500 + 3000 = 3500.
    ASSERT_EQ(wall->GetPlanExtents(min, max), 0);
    EXPECT_EQ(min.Y(), -140);
    EXPECT_EQ(min.Z(), 500);
    EXPECT_EQ(max.Z(), 3500);
    EXPECT_NEAR(wall->GetDirectionAngle(), 0.0, 1e-15);
}

TEST(TDbWall, ArcWallOutline) {
    std::unique_ptr<TDbWall> wall(StraightWall());
    // A quarter circle of radius 1000 about the origin, counter-clockwise.
    wall->SetStartPoint(TADSGePoint3d(1000, 0, 0));
    wall->SetEndPoint(TADSGePoint3d(0, 1000, 0));
    // The arc is given as the angle swept from start to end, positive for counter-clockwise. The
    // centre then lies to the left of the axis, so the left side has radius 1000 - 100 = 900 and
    // the right one 1000 + 140 = 1140.
    wall->SetArc(kPi / 2);
    QZGePoly2D outline;
    wall->GetOutlinePoly1(0, outline, 1);
    ASSERT_EQ(outline.Length(), 4);
    EXPECT_NEAR(std::hypot(outline[0]->X(), outline[0]->Y()), 900, 1e-9); // left is inside
    EXPECT_NEAR(std::hypot(outline[2]->X(), outline[2]->Y()), 1140, 1e-9);
    // The left side is walked along the axis and the right side against it, so the same quarter
    // turn has opposite signs at nodes 0 and 2.
    EXPECT_NEAR(outline.GetAngle(0), kPi / 2, 1e-15);
    EXPECT_NEAR(outline.GetAngle(2), -kPi / 2, 1e-15);
    double end = 0;
    wall->getEndParam(end);
    EXPECT_NEAR(end, 1000 * kPi / 2, 1e-9);
    AcGePoint3d mid;
    // Half the parameter is half the arc length, which is the point at 45 degrees with x about
    // 707.1.
    ASSERT_EQ(wall->getPointAtParam(end / 2, mid), Acad::eOk);
    EXPECT_NEAR(mid.x, 1000 * std::cos(kPi / 4), 1e-9);
    std::unique_ptr<AcDbCurve> axis(wall->AsAcDbCurve());
    EXPECT_NE(AcDbArc::cast(axis.get()), nullptr);
}

TEST(TDbWall, DrawsItsBodyAsFaces) {
    std::unique_ptr<TDbWall> wall(StraightWall());
    std::vector<AcGePoint3d> first;
    // Four sides, then two triangles at the bottom and two at the top.
    EXPECT_EQ(DrawnFaces(*wall, &first), 8);
    ASSERT_EQ(first.size(), 4u);
    // The first face is a side: its corner 0 lies at the bottom, z 500, and its corner 2 at the
    // top, z 3500.
    EXPECT_EQ(first[0].z, 500);
    EXPECT_EQ(first[2].z, 3500);
    wall->SetStartPoint(TADSGePoint3d(1000, 0, 0));
    wall->SetEndPoint(TADSGePoint3d(0, 1000, 0));
    wall->SetArc(kPi / 2);
    // Eight parts per arc side, two ends, and the caps.
    EXPECT_GT(DrawnFaces(*wall), 18);
    // A wall that was never given points draws nothing, and drawing into a null target returns 0.
    std::unique_ptr<TDbWall> empty(new TDbWall);
    EXPECT_EQ(DrawnFaces(*empty), 0);
    EXPECT_EQ(empty->DrawGeometry(nullptr), 0);
}

TEST(TDbWall, ClassesAndNames) {
    TDbCurtainWall curtain;
    EXPECT_STREQ(curtain.isA()->dxfName(), "KIV_CURTAIN_WALL");
    // The cast succeeds only if the curtain wall's class descends from TDbWall, so code that picks
    // walls by this cast gets curtain walls as well.
    EXPECT_NE(TDbWall::cast(&curtain), nullptr);
    TDbWallPatch patch;
    EXPECT_STREQ(patch.isA()->dxfName(), "KIV_WALL_PATCH");
}

TEST(TDbOpening, OutlineStandsInTheWallPlane) {
    TDbOpening opening;
    opening.SetWidth(800);
    opening.SetHeight(2000);
    opening.SetPosition(TADSGePoint3d(500, 0, 100));
    // The direction is two units long on purpose of the check: the outline must still reach 400 to
    // each side, half of the width 800, and not 800. The position is the middle of the bottom
    // edge, so z runs from 100 to 2100.
    opening.SetDirection(AcGeVector3d(0, 2, 0));
    QZGePoly2D outline;
    opening.GetOutline(outline);
    ASSERT_EQ(outline.Length(), 4);
    EXPECT_NEAR(outline[0]->Distance(TADSGePoint3d(500, -400, 100)), 0, 1e-9);
    EXPECT_NEAR(outline[2]->Distance(TADSGePoint3d(500, 400, 2100)), 0, 1e-9);
    EXPECT_EQ(opening.GetElevation(), 100);
    TADSGePoint3d min, max;
    ASSERT_EQ(opening.GetPlanExtents(min, max), 0);
    EXPECT_EQ(max.Z(), 2100);
    EXPECT_STREQ(opening.isA()->dxfName(), "KIV_OPENING");
}

TEST(TDbVertSlab, BodyExtentsAndHoles) {
    TDbVertSlab beam;
    beam.SetStartPoint(TADSGePoint3d(0, 0, 1000));
    beam.SetEndPoint(TADSGePoint3d(4000, 0, 1000));
    beam.SetThickness(200);
    // The two heights differ, and the extents must reach the larger one: 1000 + 500 = 1500. The
    // thickness lies half on each side of the axis, hence y from -100.
    beam.SetHeights(300, 500);
    EXPECT_EQ(DrawnFaces(beam), 6);
    TADSGePoint3d min, max;
    ASSERT_EQ(beam.GetPlanExtents(min, max), 0);
    EXPECT_EQ(min.Y(), -100);
    EXPECT_EQ(min.Z(), 1000);
    EXPECT_EQ(max.Z(), 1500);
    // The centre is 70 off the middle plane and is moved onto it, so the nodes have y 0. The first
    // corner is half a width and half a height away: 2000 - 150 = 1850 and 1200 - 100 = 1100.
    EXPECT_TRUE(beam.AddHole(TADSGePoint3d(2000, 70, 1200), 300, 200));
    ASSERT_EQ(beam.HoleCount(), 1);
    const QZGePoly2D& hole = beam.GetHole(0);
    ASSERT_EQ(hole.Length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(hole[i]->Y(), 0.0, 1e-12); // on the middle plane
    EXPECT_NEAR(hole[0]->Distance(TADSGePoint3d(1850, 0, 1100)), 0, 1e-9);
    // A height of 0 asks for a round hole, whose outline has 40 nodes. A width of 0 has no such
    // meaning and is refused below, as is a centre that is not a number.
    EXPECT_TRUE(beam.AddHole(TADSGePoint3d(1000, 0, 1200), 100, 0));
    EXPECT_EQ(beam.GetHole(1).Length(), 40);
    EXPECT_FALSE(beam.AddHole(TADSGePoint3d(1000, 0, 1200), 0, 100));
    EXPECT_FALSE(beam.AddHole(TADSGePoint3d(NAN, 0, 1200), 10, 10));
    // Without points set, the slab has no length: it draws no face, and its extents report failure
    // through a result other than 0.
    TDbVertSlab point;
    EXPECT_EQ(DrawnFaces(point), 0);
    EXPECT_NE(point.GetPlanExtents(min, max), 0);
}

// Finite inputs whose hole would overflow at the edge of the doubles add no hole.
TEST(TDbVertSlab, AHoleThatOverflowsIsRefused) {
    // This is the largest finite double. Taking it from -1e300 already gives minus infinity,
    // because 1e300 is far more than the gap between neighbouring doubles there, about 2e292. In
    // the other two cases, half of it is added to itself, which overflows as well.
    constexpr double kMax = 1.7976931348623157e308;
    struct Case {
        const char* name;
        TADSGePoint3d start;
        TADSGePoint3d centre;
        double width;
        double height;
    } cases[] = {
        {"start far up, centre far down: the offset overflows", TADSGePoint3d(0, 3000, kMax),
         TADSGePoint3d(2000, 3000, -1e300), 240, 120},
        {"round hole reaching past the largest x", TADSGePoint3d(0, 3000, 2400),
         TADSGePoint3d(kMax, 3000, 2600), kMax, 0},
        {"square hole reaching past the largest z", TADSGePoint3d(0, 3000, 2400),
         TADSGePoint3d(2000, 3000, kMax), 240, kMax},
    };
    for (const Case& c : cases) {
        TDbVertSlab beam;
        beam.SetStartPoint(c.start);
        beam.SetEndPoint(TADSGePoint3d(6000, 3000, 2400));
        beam.SetThickness(250);
        beam.SetHeights(600, 600);
        // Each case has a beam of its own, so a count of 0 shows that the refused hole was not
        // added in part.
        EXPECT_FALSE(beam.AddHole(c.centre, c.width, c.height)) << c.name;
        EXPECT_EQ(beam.HoleCount(), 0) << c.name;
    }
}

TEST(TDbSlab, PlanExtentsInTheWorld) {
    TDbSlab slab;
    QZGePoly2D outline(1);
    for (const auto& p : {TADSGePoint3d(0, 0, 100), TADSGePoint3d(10, 0, 100), TADSGePoint3d(10, 20, 100)})
        outline.AppendNode(p, 0.0);
    slab.SetOutline(outline);
    slab.SetThickness(50);
    // A zero vector has no direction and is refused. Any other length is accepted and brought to
    // 1: (0, 0, -2) becomes (0, 0, -1).
    EXPECT_FALSE(slab.SetNormal(AcGeVector3d(0, 0, 0)));
    ASSERT_TRUE(slab.SetNormal(AcGeVector3d(0, 0, -2)));
    EXPECT_EQ(slab.GetNormal().Z(), -1.0);
    // A unit normal keeps its digits (a second save writes the same text).
    const AcGeVector3d unit(-0.7614177612776886, 0.5278103093734564, -0.3763765005017834);
    // Dividing a unit vector by its computed length again could change its last digits, so the
    // components are compared exactly and not within a tolerance.
    ASSERT_TRUE(slab.SetNormal(unit));
    EXPECT_EQ(slab.GetNormal().X(), unit.x);
    EXPECT_EQ(slab.GetNormal().Y(), unit.y);
    EXPECT_EQ(slab.GetNormal().Z(), unit.z);
    // The unit normal above replaced the downward one, which the extents below need, so it is set
    // again.
    ASSERT_TRUE(slab.SetNormal(AcGeVector3d(0, 0, -2)));
    TADSGePoint3d min, max;
    ASSERT_EQ(slab.GetPlanExtents(min, max), 0);
    // The object system of (0, 0, -1) turns X over and puts z 100 at world z -100.
    EXPECT_NEAR(min.X(), -10, 1e-12);
    EXPECT_NEAR(max.Y(), 20, 1e-12);
    // The thickness counts along the normal: 100 to 150 in the slab's own system becomes -100 down
    // to -150 in the world.
    EXPECT_NEAR(min.Z(), -150, 1e-12);
    EXPECT_NEAR(max.Z(), -100, 1e-12);
}

TEST(TDbStair, EveryClassIsAStairWithItsName) {
    const std::unique_ptr<TDbStair> stairs[] = {
        std::make_unique<TDbRectStair>(),      std::make_unique<TDbLineStair>(),
        std::make_unique<TDbArcStair>(),       std::make_unique<TDbCurveStair>(),
        std::make_unique<TDbMultiStair>(),     std::make_unique<TDbParallelStair>(),
        std::make_unique<TDbCornerStair>(),    std::make_unique<TDbDoubleMulStair>(),
        std::make_unique<TDbScissorsStair>(),  std::make_unique<TDbCrossStair>(),
        std::make_unique<TDbTriangleStair>(),  std::make_unique<TDbRectCornerStair>(),
        std::make_unique<TDbAutoStair>(),
    };
    // The names stand in the same order as the stairs above and are matched by index, so a new
    // class needs an entry at the same place in both lists and a higher bound in the loop.
    const char* names[] = {"KIV_RECTSTAIR",     "KIV_LINESTAIR",     "KIV_ARCSTAIR",      "KIV_CURVESTAIR",
                           "KIV_MULTISTAIR",    "KIV_PARALLELSTAIR", "KIV_CORNERSTAIR",   "KIV_DOUBLEMULSTAIR",
                           "KIV_SCISSORSSTAIR", "KIV_CROSSSTAIR",    "KIV_TRIANGLESTAIR", "KIV_RECTCORNERSTAIR",
                           "KIV_AUTOSTAIR"};
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_STREQ(stairs[i]->isA()->dxfName(), names[i]);
        EXPECT_NE(TDbStair::cast(stairs[i].get()), nullptr);
    }
    // Entry 1 is a line stair. It shares the base class with the rectangular one but must not pass
    // for it.
    EXPECT_EQ(TDbRectStair::cast(stairs[1].get()), nullptr);
    // The cast is not checked at run time. It holds because entry 0 is made as a TDbRectStair, so
    // that entry has to stay first.
    TDbRectStair& rect = static_cast<TDbRectStair&>(*stairs[0]);
    rect.SetStepNum(1, 200);
    rect.SetStepNum(2, 100);
    EXPECT_EQ(rect.GetStepNum1() + rect.GetStepNum2(), 300);
    QZGePoly2D outline(1);
    outline.AppendNode(TADSGePoint3d(0, 0, 0), 0);
    // Two opposite corners are enough for the plan extents. The two results of 3000 are unrelated:
    // x comes from this corner, z from the elevation 100 plus the height 2900.
    outline.AppendNode(TADSGePoint3d(3000, 1200, 0), 0);
    rect.SetOutline(outline);
    rect.SetElevation(100);
    rect.SetStairHeight(2900);
    TADSGePoint3d min, max;
    ASSERT_EQ(rect.GetPlanExtents(min, max), 0);
    EXPECT_EQ(max.X(), 3000);
    EXPECT_EQ(max.Z(), 3000);
}

TEST(TDbColumn, DataAndExtents) {
    TDbColumn column;
    QZGePoly2D round(1);
    // The angle of a node belongs to the arc that leads to the next one, so two nodes with pi each
    // make a full circle of radius 200. Both nodes have y 0, so the extents of -200 and 200 can
    // only come from the arcs.
    round.AppendNode(TADSGePoint3d(200, 0, 0), kPi);
    round.AppendNode(TADSGePoint3d(-200, 0, 0), kPi);
    column.SetOutline(round);
    column.SetSectionShape(TColumnData::kCircular);
    column.SetElevation(0);
    column.SetHeight(3000);
    TADSGePoint3d min, max;
    ASSERT_EQ(column.GetPlanExtents(min, max), 0);
    EXPECT_NEAR(min.Y(), -200, 1e-9);
    EXPECT_NEAR(max.Y(), 200, 1e-9);
}

TEST(TDbCornerWin, FlagsTypeAndExtents) {
    TDbCornerWin window;
    window.SetWinType("带形窗");
    window.SetFlags(TDbCornerWin::kHoleLike);
    EXPECT_STREQ(window.GetWinType(), "带形窗");
    TADSGePoint3d min, max;
    // With no outline set there is nothing to measure, and the result is not 0.
    EXPECT_NE(window.GetPlanExtents(min, max), 0);
    QZGePoly2D path(0);
    path.AppendNode(TADSGePoint3d(0, 0, 0), 0);
    path.AppendNode(TADSGePoint3d(0, 1000, 0), 0);
    // The outlines are numbered from 0, so number 3 comes back as the fourth, d, while a stays
    // empty. One outline is enough for the extents, whose top is 900 + 1500 = 2400.
    window.SetOutline(3, path);
    window.SetElevation(900);
    window.SetHeight(1500);
    ASSERT_EQ(window.GetPlanExtents(min, max), 0);
    EXPECT_EQ(max.Y(), 1000);
    EXPECT_EQ(max.Z(), 2400);
    QZGePoly2D a, b, c, d;
    window.GetOutlines(a, b, c, d);
    EXPECT_EQ(d.Length(), 2);
    EXPECT_EQ(a.Length(), 0);
}

TEST(KivDocData, RunningCommandAndUnit) {
    // These three checks need a time without an open document, so they stand before TestDocument.
    // There is then no data, the metre flag is 0 and the factor is 1.0.
    EXPECT_EQ(GetCurDocData(), nullptr);
    EXPECT_EQ(DocGetCurMeterUnitDraw(), 0);
    EXPECT_EQ(KivGeLib::CurrentDispersion(), 1.0);
    TestDocument doc;
    PelmPerDocData* data = GetCurDocData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GetCurDocData(), data);
    EXPECT_STREQ(data->GetCurCommand(), "");
    // The command is looked up in the host state at each call, so the data fetched earlier shows
    // the change without being fetched again.
    acedHostState().runningCommand = "3DORBIT";
    EXPECT_STREQ(data->GetCurCommand(), "3DORBIT");
    // The host state is shared beyond this test, so the command is cleared for the code that runs
    // after it.
    acedHostState().runningCommand.clear();
    EXPECT_EQ(DocGetCurMeterUnitDraw(), 0);
    // Only the drawing's unit changes here, and both answers follow: the flag goes from 0 to 1 and
    // the factor from 1.0 to 0.001, the share of a metre that a millimetre is.
    doc.Db()->setInsunits(AcDb::kUnitsMeters);
    EXPECT_EQ(DocGetCurMeterUnitDraw(), 1);
    EXPECT_EQ(KivGeLib::CurrentDispersion(), 0.001);
}
