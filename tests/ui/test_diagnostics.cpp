// The diagnostic commands' filter of checkable entities and their drawing of faces and marks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/adshost.h"
#include "ads/adsrb.h"
#include "db/acdb.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_watermodel/tdbpump.h"
#include "tcollisiondiagnostics.h"
#include "testdrawing.h"

TEST(CheckableFilter, NestsOneAndGroupPerClassInsideOneOrGroup) {
    resbuf* filter = BuildCheckableFilter();
    ASSERT_NE(filter, nullptr);
    std::vector<std::string> items;
    // Reading rstring is valid for the whole chain because the codes used in it, -4 for operators
    // and 0 for class names, both carry strings.
    for (const resbuf* rb = filter; rb != nullptr; rb = rb->rbnext)
        items.push_back(std::to_string(rb->restype) + " " + rb->resval.rstring);
    // Thirty classes take three items each, an opening, a name and a closing, plus the outer pair:
    // 92 in total.
    ASSERT_EQ(items.size(), 1u + 30u * 3u + 1u);
    EXPECT_EQ(items.front(), "-4 <or");
    EXPECT_EQ(items[1], "-4 <and");
    EXPECT_EQ(items[2], "0 KIV_PIPE");
    EXPECT_EQ(items[3], "-4 and>");
    // Third from the end is the name of the last group, since its closing and the outer closing
    // follow it.
    EXPECT_EQ(items[items.size() - 3], "0 INSERT");
    EXPECT_EQ(items.back(), "-4 or>");
    EXPECT_TRUE(acedHostFilterIsValid(filter));
    // These objects stay outside any drawing; they serve only to ask the filter about their class.
    AcDbBlockReference insert;
    AcDbLine line;
    EXPECT_TRUE(acedHostFilterMatches(filter, &insert));
    EXPECT_FALSE(acedHostFilterMatches(filter, &line));
    // The chain belongs to the caller and is released here; the strings in items are copies.
    acutRelRb(filter);
}

namespace {

// By default a horizontal duct 1000 long along X at height 3000. The edge cases pass their own
// ends to force an overflow.
AcDbObjectId AddDuct(AcDbDatabase* db, const AcGePoint3d& start = AcGePoint3d(0, 0, 3000),
                     const AcGePoint3d& end = AcGePoint3d(1000, 0, 3000)) {
    auto* duct = new TDbHvacDuct(start, end);
    duct->GetXDataMap()->SetAt("R2", 400.0);
    duct->GetXDataMap()->SetAt("R3", 200.0);
    duct->GetXDataMap()->SetAt("Normal", AcGeVector3d(0, 0, 1));
    return AddTestEntity(db, duct);
}

} // namespace

TEST(DiagnosticDrawing, ShellFacesOfADuctMovedByTheTransform) {
    TestDocument doc;
    const AcDbObjectId duct = AddDuct(doc.Db());
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5e6, 0, 0));
    // The transform stands for a reference's placement: the duct stays at the origin and only the
    // drawn faces move by 5e6.
    DrawEntityShellFaces(duct, &move);
    const std::vector<AcDbFace*> faces = OpenAll<AcDbFace>(doc.Db());
    ASSERT_EQ(faces.size(), 6u);
    // The box starts empty and grows by one face at a time, so its X range must end up as the
    // moved duct's, 5e6 to 5e6 + 1000.
    AcDbExtents box;
    for (const AcDbFace* face : faces) {
        AcDbExtents one;
        face->getGeomExtents(one);
        box.addExt(one);
    }
    CloseAll(faces);
    EXPECT_NEAR(box.minPoint().x, 5e6, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, 5e6 + 1000, 1e-6);
    // A layer's id is a valid object id but not an entity. The count below must therefore still be
    // the six faces from before.
    DrawEntityShellFaces(doc.Db()->layerZero(), nullptr); // no entity: nothing
    EXPECT_EQ(OpenAll<AcDbFace>(doc.Db()).size(), 6u);
    CloseAll(OpenAll<AcDbFace>(doc.Db()));
}

TEST(DiagnosticDrawing, BoxCornersOfADuctAndNoneForWhatHasNoBox) {
    TestDocument doc;
    const AcDbObjectId duct = AddDuct(doc.Db());
    DrawEntityExtentsMarks(duct, nullptr);
    std::vector<AcDbCircle*> circles = OpenAll<AcDbCircle>(doc.Db());
    ASSERT_EQ(circles.size(), 2u);
    // The two radii tell the corners apart: 10 at the lower corner of the box, 40 at the upper
    // one.
    EXPECT_EQ(circles[0]->radius(), 10.0);
    EXPECT_EQ(circles[1]->radius(), 40.0);
    EXPECT_EQ(circles[0]->normal(), AcGeVector3d::kZAxis);
    EXPECT_NEAR(circles[0]->center().x, 0.0, 1e-9);
    EXPECT_NEAR(circles[1]->center().x, 1000.0, 1e-9);
    EXPECT_LT(circles[0]->center().z, circles[1]->center().z);
    CloseAll(circles);

    // A line has a geometric extent, yet it is not an element the check knows how to box, so the
    // two circles of the duct remain the only ones.
    const AcDbObjectId line = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 1)));
    DrawEntityExtentsMarks(line, nullptr);
    circles = OpenAll<AcDbCircle>(doc.Db());
    EXPECT_EQ(circles.size(), 2u); // no marks at the corners of an empty box
    CloseAll(circles);
}

namespace {

// The largest finite double. Multiplying it by anything above 1 that matters here gives infinity,
// which is what the edge cases want.
constexpr double kMax = 1.7976931348623157e308;

bool IsFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The body is a block whose line spans 600 by 400 by 600, giving the pump a box to scale. With an
// X scale of kMax, the end at 300 overflows.
AcDbObjectId AddPump(AcDbDatabase* db, const AcGeScale3d& scale) {
    const AcDbObjectId body = AddTestBlock(db, "Body");
    AddTestEntity(db, new AcDbLine(AcGePoint3d(-300, -200, 0), AcGePoint3d(300, 200, 600)), "0", "Body");
    auto* pump = new TDbPump;
    pump->SetBlockId(body);
    pump->SetInsertPoint(AcGePoint3d(1000, 0, 0));
    pump->SetDirectionPoint(AcGePoint3d(0, 1, 0));
    pump->SetInsertScale(scale);
    return AddTestEntity(db, pump);
}

// Elements and moves at the edge of the doubles, whose faces or box corners overflow.
struct EdgeCase {
    const char* name;
    std::function<AcDbObjectId(AcDbDatabase*)> add;
    AcGeMatrix3d transform;
};

std::vector<EdgeCase> EdgeCases() {
    return {
        {"pump scaled by the largest double",
         [](AcDbDatabase* db) { return AddPump(db, AcGeScale3d(kMax, 1, 1)); }, AcGeMatrix3d::kIdentity},
        {"duct from the largest double to -1e300",
         [](AcDbDatabase* db) {
             // The far end is large enough to count: doubles near kMax lie about 2e292 apart, so
             // kMax + 1e300 does not round back to kMax but overflows, and the duct's length
             // becomes infinite.
             return AddDuct(db, AcGePoint3d(kMax, 3000, 1800), AcGePoint3d(-1e300, 3000, 1800));
         },
         AcGeMatrix3d::kIdentity},
        {"duct moved by a reference scaled by the largest double",
         [](AcDbDatabase* db) { return AddDuct(db); }, AcGeMatrix3d::scaling(kMax)},
    };
}

} // namespace

// What the drawing could not save is not drawn: every face and mark added has finite values.
TEST(DiagnosticDrawing, NothingDrawnAtTheEdgeOfTheDoublesIsNoNumber) {
    for (const EdgeCase& c : EdgeCases()) {
        TestDocument doc;
        const AcDbObjectId id = c.add(doc.Db());
        // Zero means that nothing was refused by the drawing. A face or mark skipped for its
        // values is not counted as refused.
        EXPECT_EQ(DrawEntityShellFaces(id, &c.transform), 0) << c.name;
        EXPECT_EQ(DrawEntityExtentsMarks(id, &c.transform), 0) << c.name;
        const std::vector<AcDbFace*> faces = OpenAll<AcDbFace>(doc.Db());
        // The loops accept any number of faces, even none; what they demand is that whatever was
        // added has finite corners.
        for (const AcDbFace* face : faces)
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                AcGePoint3d corner;
                face->getVertexAt(k, corner);
                EXPECT_TRUE(IsFinite(corner)) << c.name;
            }
        CloseAll(faces);
        const std::vector<AcDbCircle*> circles = OpenAll<AcDbCircle>(doc.Db());
        for (const AcDbCircle* circle : circles) {
            EXPECT_TRUE(IsFinite(circle->center())) << c.name;
            EXPECT_TRUE(std::isfinite(circle->radius())) << c.name;
        }
        CloseAll(circles);
    }
}

// A circle cannot be stretched: its marks stand, unstretched, at the corners the reference moves.
TEST(DiagnosticDrawing, MarksOfAStretchedReferenceStandAtItsMovedCorners) {
    TestDocument doc;
    const AcDbObjectId duct = AddDuct(doc.Db());
    AcGeMatrix3d stretch;
    // Y is doubled while X and Z keep their length, so this transform would turn a circle into an
    // ellipse and cannot be applied to one.
    stretch.setCoordSystem(AcGePoint3d(5e6, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis * 2.0,
                           AcGeVector3d::kZAxis);
    DrawEntityExtentsMarks(duct, nullptr);
    DrawEntityExtentsMarks(duct, &stretch);
    // The duct's own marks are at 0 and 1 and the stretched ones at 2 and 3, so the pairs are
    // compared at a distance of two. This relies on the order of adding.
    const std::vector<AcDbCircle*> marks = OpenAll<AcDbCircle>(doc.Db()); // plain ones first
    ASSERT_EQ(marks.size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        AcGePoint3d corner = marks[i]->center();
        corner.transformBy(stretch);
        EXPECT_TRUE(marks[2 + i]->center().isEqualTo(corner)) << i;
        EXPECT_EQ(marks[2 + i]->radius(), marks[i]->radius()) << i;
    }
    CloseAll(marks);
    // Faces are described by their corners, so unlike circles they can take the uneven scale; all
    // six must be there.
    DrawEntityShellFaces(duct, &stretch); // faces stretch
    const std::vector<AcDbFace*> faces = OpenAll<AcDbFace>(doc.Db());
    EXPECT_EQ(faces.size(), 6u);
    CloseAll(faces);
}

// A drawing with no handle left takes what it can; the rest is counted as refused.
TEST(DiagnosticDrawing, WhatTheDrawingRefusesIsCounted) {
    TestDocument doc;
    const AcDbObjectId duct = AddDuct(doc.Db());
    // This follows AddDuct, which needs a handle too.
    LeaveHandles(doc.Db(), 3);
    EXPECT_EQ(DrawEntityShellFaces(duct, nullptr), 3); // six faces, three handles
    std::vector<AcDbFace*> faces = OpenAll<AcDbFace>(doc.Db());
    EXPECT_EQ(faces.size(), 3u);
    CloseAll(faces);
    // The three faces used the last handles, so both marks are refused and no circle may be left
    // behind.
    EXPECT_EQ(DrawEntityExtentsMarks(duct, nullptr), 2);
    EXPECT_TRUE(OpenAll<AcDbCircle>(doc.Db()).empty());
}
