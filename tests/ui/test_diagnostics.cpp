// The diagnostic commands' filter of checkable entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adshost.h"
#include "ads/adsrb.h"
#include "db/acdb.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "tcollisiondiagnostics.h"
#include "testdrawing.h"

// The filter is a flat chain in which string markers open and close the groups. Each class takes
// three items, "<and", its name and "and>", so 30 classes and the outer pair make 1 + 90 + 1 = 92
// items.
TEST(CheckableFilter, NestsOneAndGroupPerClassInsideOneOrGroup) {
    resbuf* filter = BuildCheckableFilter();
    ASSERT_NE(filter, nullptr);
    std::vector<std::string> items;
    // Reading rstring from each node relies on the chain holding string items only; a numeric item
    // in the filter would make this loop invalid.
    for (const resbuf* rb = filter; rb != nullptr; rb = rb->rbnext)
        items.push_back(std::to_string(rb->restype) + " " + rb->resval.rstring);
    ASSERT_EQ(items.size(), 1u + 30u * 3u + 1u);
    EXPECT_EQ(items.front(), "-4 <or");
    EXPECT_EQ(items[1], "-4 <and");
    EXPECT_EQ(items[2], "0 KIV_PIPE");
    EXPECT_EQ(items[3], "-4 and>");
    // The last class name is third from the end, because its own "and>" and the closing "or>"
    // follow it.
    EXPECT_EQ(items[items.size() - 3], "0 INSERT");
    EXPECT_EQ(items.back(), "-4 or>");
    EXPECT_TRUE(acedHostFilterIsValid(filter));
    AcDbBlockReference insert;
    AcDbLine line;
    EXPECT_TRUE(acedHostFilterMatches(filter, &insert));
    EXPECT_FALSE(acedHostFilterMatches(filter, &line));
    // The chain belongs to the caller and is released after the last check that reads it.
    acutRelRb(filter);
}

namespace {

// A duct 1000 long with the section 400 by 200 and an upright normal, which gives it a solid box
// with six faces.
AcDbObjectId AddDuct(AcDbDatabase* db) {
    auto* duct = new TDbHvacDuct(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000));
    duct->GetXDataMap()->SetAt("R2", 400.0);
    duct->GetXDataMap()->SetAt("R3", 200.0);
    duct->GetXDataMap()->SetAt("Normal", AcGeVector3d(0, 0, 1));
    return AddTestEntity(db, duct);
}

} // namespace

// The box around all drawn faces must run from 5e6 to 5e6 + 1000 in X. That shows both that the
// transform reached the faces and that the duct's length was kept.
TEST(DiagnosticDrawing, ShellFacesOfADuctMovedByTheTransform) {
    TestDocument doc;
    const AcDbObjectId duct = AddDuct(doc.Db());
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5e6, 0, 0));
    DrawEntityShellFaces(duct, &move);
    const std::vector<AcDbFace*> faces = OpenAll<AcDbFace>(doc.Db());
    ASSERT_EQ(faces.size(), 6u);
    AcDbExtents box;
    for (const AcDbFace* face : faces) {
        AcDbExtents one;
        face->getGeomExtents(one);
        box.addExt(one);
    }
    CloseAll(faces);
    EXPECT_NEAR(box.minPoint().x, 5e6, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, 5e6 + 1000, 1e-6);
    DrawEntityShellFaces(doc.Db()->layerZero(), nullptr); // no entity: nothing
    EXPECT_EQ(OpenAll<AcDbFace>(doc.Db()).size(), 6u);
    CloseAll(OpenAll<AcDbFace>(doc.Db()));
}

// The two corners are told apart by radius: 10 at the minimum and 40 at the maximum. The checks by
// index rely on the circles being read back in the order in which they were drawn.
TEST(DiagnosticDrawing, BoxCornersOfADuctAndNoneForWhatHasNoBox) {
    TestDocument doc;
    const AcDbObjectId duct = AddDuct(doc.Db());
    DrawEntityExtentsMarks(duct, nullptr);
    std::vector<AcDbCircle*> circles = OpenAll<AcDbCircle>(doc.Db());
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0]->radius(), 10.0);
    EXPECT_EQ(circles[1]->radius(), 40.0);
    EXPECT_EQ(circles[0]->normal(), AcGeVector3d::kZAxis);
    EXPECT_NEAR(circles[0]->center().x, 0.0, 1e-9);
    EXPECT_NEAR(circles[1]->center().x, 1000.0, 1e-9);
    EXPECT_LT(circles[0]->center().z, circles[1]->center().z);
    CloseAll(circles);

    // The circles of the duct are still in the drawing, so an unchanged count of two means that
    // the line added none.
    const AcDbObjectId line = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 1)));
    DrawEntityExtentsMarks(line, nullptr);
    circles = OpenAll<AcDbCircle>(doc.Db());
    EXPECT_EQ(circles.size(), 2u); // no marks at the corners of an empty box
    CloseAll(circles);
}
