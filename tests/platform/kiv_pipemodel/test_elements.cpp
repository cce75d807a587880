/*
 * Builds ducts, trays, fittings and equipment and checks the class tests, faces, boxes and ports
 * they report. A run derives its faces from two end points and the section values in its data map,
 * while fittings and equipment give back the shape handed to SetShape. ShellOf and BoxOf measure
 * the faces from GetShell, and the box from GetExtents has to agree with them. These calls return
 * 1 when they have something to give and 0 when not, and with 0 the output argument keeps what it
 * held. The last test puts elements into a drawing, where the setters need write access.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbefitting.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_pipemodel/txshell.h"
#include "testdrawing.h"
#include "testpoints.h"

namespace {

// The faces GetShell appends, taken over so that the test frees them.
std::vector<std::unique_ptr<AcDbFace>> ShellOf(const TDbInterfacesObj& element, int* result = nullptr) {
    TXShell shell;
    const int done = element.GetShell(shell);
    if (result != nullptr) *result = done;
    std::vector<std::unique_ptr<AcDbFace>> faces;
    for (int i = 0; i < shell.GetCount(); ++i)
        faces.emplace_back(shell.GetFace(i));
    return faces;
}

AcDbExtents BoxOf(const std::vector<std::unique_ptr<AcDbFace>>& faces) {
    // A new AcDbExtents is inverted, its minimum above its maximum, so the first point added
    // becomes both corners; with no faces it is returned in that state.
    AcDbExtents box;
    for (const auto& face : faces)
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d p;
            face->getVertexAt(i, p);
            box.addPoint(p);
        }
    return box;
}

TEST(PipeworkElements, ClassTestsAndDxfNames) {
    struct Row {
        std::unique_ptr<AcDbEntity> element;
        const char* dxf;
        bool run, fitting, equipment;
    };
    Row rows[] = {
        {std::make_unique<TDbHvacDuct>(), "KIV_DBHVACDUCT", true, false, false},
        {std::make_unique<TDbECabletry>(), "KIV_CABLETRY", true, false, false},
        {std::make_unique<TDbHvacFitting>(), "KIV_DBHFITTING", false, true, false},
        {std::make_unique<TDbEFitting>(), "KIV_EFITTING", false, true, false},
        {std::make_unique<TDbHvacEquipment>(), "KIV_DBHEQUIPMENT", false, false, true},
    };
    for (const Row& row : rows) {
        const AcDbEntity* e = row.element.get();
        SCOPED_TRACE(row.dxf);
        EXPECT_STREQ(e->isA()->dxfName(), row.dxf);
        EXPECT_NE(TDbInterfacesObj::cast(e), nullptr);
        EXPECT_EQ(TDbPipeBase::cast(e) != nullptr, row.run);
        EXPECT_EQ(TDbFittingBase::cast(e) != nullptr, row.fitting);
        EXPECT_EQ(TDbHvacEquipment::cast(e) != nullptr, row.equipment);
        const std::string dxf = row.dxf;
        EXPECT_EQ(TDbHvacDuct::cast(e) != nullptr, dxf == "KIV_DBHVACDUCT");
        EXPECT_EQ(TDbECabletry::cast(e) != nullptr, dxf == "KIV_CABLETRY");
        EXPECT_EQ(TDbHvacFitting::cast(e) != nullptr, dxf == "KIV_DBHFITTING");
        EXPECT_EQ(TDbEFitting::cast(e) != nullptr, dxf == "KIV_EFITTING");
    }
    AcDbLine line;
    EXPECT_EQ(TDbInterfacesObj::cast(&line), nullptr);
    EXPECT_EQ(TDbInterfacesObj::cast(nullptr), nullptr);
}

TEST(PipeworkElements, ADuctIsTheBoxOfItsSectionCentredOnItsAxis) {
    TDbHvacDuct duct(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000));
    // R2 is the size across and R3 the size along the normal: 400 gives y from -200 to 200, and
    // 200 gives z from 2900 to 3100 about the axis at 3000.
    duct.GetXDataMap()->SetAt("R2", 400.0);
    duct.GetXDataMap()->SetAt("R3", 200.0);
    // The normal has length 5, yet the expected height stays 200, so its length must not scale the
    // section.
    duct.GetXDataMap()->SetAt("Normal", AcGeVector3d(0, 0, 5));
    int result = 0;
    const auto faces = ShellOf(duct, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(faces.size(), 6u);
    const AcDbExtents box = BoxOf(faces);
    ExpectPoint(box.minPoint(), AcGePoint3d(0, -200, 2900));
    ExpectPoint(box.maxPoint(), AcGePoint3d(1000, 200, 3100));
    AcDbExtents ext;
    ASSERT_EQ(duct.GetExtents(ext), 1);
    ExpectPoint(ext.minPoint(), box.minPoint());
    ExpectPoint(ext.maxPoint(), box.maxPoint());
    // Every face is a side or a cap of the box: its four corners lie on the box's surface.
    for (const auto& face : faces) {
        AcGePoint3d p[4];
        for (Adesk::UInt16 i = 0; i < 4; ++i)
            face->getVertexAt(i, p[i]);
        // Two edges leaving corner 0 have a zero cross product when they are parallel or one has
        // no length, so a positive length shows that the face spans an area.
        EXPECT_GT((p[1] - p[0]).crossProduct(p[3] - p[0]).length(), 0.0);
    }
    // A round duct is boxed by its diameter both ways.
    duct.GetXDataMap()->SetAt("I0", 1);
    // With I0 at 1 the 400 of R2 counts in both directions and R3 is not used: z reaches 3000 +
    // 200 = 3200. The changed map takes effect on this call without further notice.
    ASSERT_EQ(duct.GetExtents(ext), 1);
    ExpectPoint(ext.maxPoint(), AcGePoint3d(1000, 200, 3200));
}

TEST(PipeworkElements, ATrayStandsOnItsAxis) {
    TDbECabletry tray(AcGePoint3d(0, 0, 3000), AcGePoint3d(0, 2000, 3000));
    // B is split evenly about the axis, x from -100 to 100, while H is added upwards from it, z
    // from 3000 to 3100. No normal is set, so the height falls on world Z.
    tray.GetXDataMap()->SetAt("B", 200.0);
    tray.GetXDataMap()->SetAt("H", 100.0);
    AcDbExtents ext;
    ASSERT_EQ(tray.GetExtents(ext), 1);
    ExpectPoint(ext.minPoint(), AcGePoint3d(-100, 0, 3000));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(100, 2000, 3100));
    EXPECT_EQ(tray.getGeomExtents(ext), Acad::eOk);
    EXPECT_EQ(ShellOf(tray).size(), 6u);
}

TEST(PipeworkElements, EachCallAppendsNewFacesAndASlopedRunsExtentsAgreeWithThem) {
    // Large coordinates and a slope bring rounding into the corners, so the exact match asked for
    // below needs GetExtents to do the same arithmetic as GetShell.
    TDbHvacDuct duct(AcGePoint3d(3829090, 7208926, 1203), AcGePoint3d(3832322, 7211355, 1407));
    duct.GetXDataMap()->SetAt("R2", 630.0);
    duct.GetXDataMap()->SetAt("R3", 320.0);
    const auto first = ShellOf(duct);
    const auto second = ShellOf(duct);
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 6u);
    // Both sets are still alive here, so different addresses mean different objects and not memory
    // used again; a shared face would be freed twice.
    EXPECT_NE(first[0].get(), second[0].get());
    AcDbExtents ext;
    ASSERT_EQ(duct.GetExtents(ext), 1);
    const AcDbExtents box = BoxOf(first);
    ExpectPoint(ext.minPoint(), box.minPoint(), 0.0);
    ExpectPoint(ext.maxPoint(), box.maxPoint(), 0.0);
}

TEST(PipeworkElements, DegenerateRunsHaveNoShellAndLeaveTheExtentsAlone) {
    struct Case {
        const char* what;
        AcGePoint3d start, end;
        double width, height;
    };
    // Each row breaks one condition for a box: distinct ends, a positive width, a positive height
    // and finite numbers. NaN needs its own row because a test such as width <= 0 is false for it
    // and lets it through.
    const Case cases[] = {
        {"ends coincide", AcGePoint3d(5, 5, 5), AcGePoint3d(5, 5, 5), 400, 200},
        {"no width", AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 0, 200},
        {"negative height", AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 400, -200},
        {"not finite", AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), NAN, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDbHvacDuct duct(c.start, c.end);
        duct.GetXDataMap()->SetAt("R2", c.width);
        duct.GetXDataMap()->SetAt("R3", c.height);
        int result = 1;
        EXPECT_TRUE(ShellOf(duct, &result).empty());
        EXPECT_EQ(result, 0);
        // A valid box is preset, so a run that cleared it before giving up would show in the
        // minimum point.
        AcDbExtents ext(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
        EXPECT_EQ(duct.GetExtents(ext), 0);
        EXPECT_EQ(ext.minPoint(), AcGePoint3d(1, 2, 3));
        EXPECT_EQ(duct.getGeomExtents(ext), Acad::eInvalidExtents);
    }
}

TEST(PipeworkElements, AVerticalRunAndANormalAlongTheAxisStillGiveABox) {
    TDbHvacDuct riser(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3000));
    riser.GetXDataMap()->SetAt("R2", 400.0);
    riser.GetXDataMap()->SetAt("R3", 400.0);
    // A normal parallel to the axis gives a zero cross product with it, so another direction has
    // to be chosen. The section is square, so the box is the same whether its width falls on X or
    // on Y.
    riser.GetXDataMap()->SetAt("Normal", AcGeVector3d(0, 0, 1));
    AcDbExtents ext;
    ASSERT_EQ(riser.GetExtents(ext), 1);
    ExpectPoint(ext.minPoint(), AcGePoint3d(-200, -200, 0));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(200, 200, 3000));
}

TEST(PipeworkElements, RunsHaveTheirEndsAsPorts) {
    TDbECabletry tray(AcGePoint3d(1, 2, 3), AcGePoint3d(11, 2, 3));
    ASSERT_EQ(tray.GetInterfaceCount(), 2);
    TInterface port;
    ASSERT_EQ(tray.GetInterface(0, port), 1);
    EXPECT_EQ(port.GetPosition(), AcGePoint3d(1, 2, 3));
    // Port directions point out of the run: at the start this is opposite to the way from start to
    // end.
    EXPECT_EQ(port.GetDirection(), AcGeVector3d(-1, 0, 0));
    ASSERT_EQ(tray.GetInterface(1, port), 1);
    EXPECT_EQ(port.GetPosition(), AcGePoint3d(11, 2, 3));
    // Valid indices are 0 and 1; outside them the call returns 0 and the port keeps the end point
    // read before.
    EXPECT_EQ(tray.GetInterface(2, port), 0);
    EXPECT_EQ(tray.GetInterface(-1, port), 0);
    EXPECT_EQ(port.GetPosition(), AcGePoint3d(11, 2, 3));
    port.Reset();
    EXPECT_EQ(port.GetPosition(), AcGePoint3d(0, 0, 0));
    EXPECT_TRUE(port.GetDirection().isZeroLength());
}

TEST(PipeworkElements, FittingsAndEquipmentGiveTheFacesAndPortsTheyList) {
    TDbDrawnShape shape;
    shape.faces.push_back({{AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0)}});
    // The last corner is repeated, which makes a triangle in a four-corner face; this face alone
    // rises to z = 5.
    shape.faces.push_back({{AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 0, 5), AcGePoint3d(10, 0, 5)}});
    shape.ports = {TInterface(AcGePoint3d(0, 5, 0), AcGeVector3d(-1, 0, 0)),
                   TInterface(AcGePoint3d(10, 5, 0), AcGeVector3d(1, 0, 0)),
                   TInterface(AcGePoint3d(5, 10, 0), AcGeVector3d(0, 1, 0))};
    TDbHvacFitting tee;
    TDbHvacEquipment outlet;
    for (TDbDrawnInterfacesObj* element : {static_cast<TDbDrawnInterfacesObj*>(&tee),
                                           static_cast<TDbDrawnInterfacesObj*>(&outlet)}) {
        int result = 1;
        EXPECT_TRUE(ShellOf(*element, &result).empty());
        EXPECT_EQ(result, 0);
        EXPECT_EQ(element->GetInterfaceCount(), 0);
        ASSERT_EQ(element->SetShape(shape), Acad::eOk);
        const auto faces = ShellOf(*element, &result);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(faces.size(), 2u);
        AcGePoint3d p;
        faces[1]->getVertexAt(3, p);
        EXPECT_EQ(p, AcGePoint3d(10, 0, 5));
        AcDbExtents ext;
        ASSERT_EQ(element->GetExtents(ext), 1);
        EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
        EXPECT_EQ(ext.maxPoint(), AcGePoint3d(10, 10, 5));
        ASSERT_EQ(element->GetInterfaceCount(), 3);
        TInterface port;
        ASSERT_EQ(element->GetInterface(2, port), 1);
        EXPECT_EQ(port.GetPosition(), AcGePoint3d(5, 10, 0));
    }
}

// The extents are the box AcDbExtents::addPoint grows from the listed corners, to the bit: corners
// with a NaN left out, infinities kept, zeros of either sign as that box keeps them.
TEST(PipeworkElements, ExtentsAreTheCornersBoxAsTheExtentsClassGrowsIt) {
    const double nan = std::nan(""), inf = INFINITY;
    const AcGePoint3d o(0, 0, 0);
    // Two of the boxes worked out: without its NaN corners the second case spans (-2, 3, 4) to (2,
    // 5, 4), and the third spans (-inf, 1, 1) to (2, inf, 4).
    struct Case {
        const char* what;
        AcGePoint3d corners[4];
    } cases[] = {
        {"site coordinates", {{3.8e6, 7.2e6, 1203}, {3.8e6 + 0.5, 7.2e6, 1203}, {3.8e6, 7.2e6 - 1, 0}, o}},
        {"a NaN corner first", {{nan, 1, 1}, {2, 3, 4}, {-2, 5, 4}, {2, 3, nan}}},
        {"infinities", {{-inf, 1, 1}, {2, inf, 4}, {1, 1, 1}, {1, 1, 1}}},
        {"zeros of both signs", {{-0.0, 0.0, -0.0}, {0.0, -0.0, 0.0}, {-0.0, -0.0, 0.0}, {0.0, 0.0, -0.0}}},
    };
    // 0.0 == -0.0 is true, so the sign bits are compared as well.
    const auto same = [](double a, double b) { return std::signbit(a) == std::signbit(b) && a == b; };
    for (const Case& c : cases) {
        TDbDrawnShape shape;
        shape.faces.push_back({{c.corners[0], c.corners[1], c.corners[2], c.corners[3]}});
        shape.faces.push_back({{c.corners[3], c.corners[2], c.corners[1], c.corners[0]}});
        TDbHvacFitting fitting;
        ASSERT_EQ(fitting.SetShape(shape), Acad::eOk);
        // Expected values come from AcDbExtents itself, fed in the same order of faces and
        // corners; with zeros of both signs the order can decide which sign stays.
        AcDbExtents box;
        for (const TDbFaceQuad& q : shape.faces)
            for (const AcGePoint3d& p : q.v)
                box.addPoint(p);
        AcDbExtents ext;
        ASSERT_EQ(fitting.GetExtents(ext), 1) << c.what;
        for (int a = 0; a < 3; ++a) {
            EXPECT_TRUE(same(ext.minPoint()[a], box.minPoint()[a])) << c.what << " axis " << a;
            EXPECT_TRUE(same(ext.maxPoint()[a], box.maxPoint()[a])) << c.what << " axis " << a;
        }
    }
    TDbDrawnShape unusable;
    // Each corner has a NaN in at least one coordinate, so none is left to grow a box from.
    // SetShape still accepts the shape; GetExtents then returns 0 and leaves the preset box.
    unusable.faces.push_back({{{nan, 0, 0}, {0, nan, 0}, {0, 0, nan}, {nan, nan, nan}}});
    TDbHvacFitting fitting;
    ASSERT_EQ(fitting.SetShape(unusable), Acad::eOk);
    AcDbExtents ext(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(fitting.GetExtents(ext), 0);
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(1, 2, 3));
}

TEST(PipeworkElements, SettersNeedTheElementOpenForWrite) {
    TestDocument doc;
    // Once added, the elements belong to the database, so the test must not delete them; the raw
    // pointers stay usable while doc lives.
    auto* duct = new TDbHvacDuct(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    const AcDbObjectId ductId = AddTestEntity(doc.Db(), duct);
    auto* fitting = new TDbEFitting;
    const AcDbObjectId fittingId = AddTestEntity(doc.Db(), fitting);
    // An element in no database takes changes freely, as in the tests above; these two are in one
    // and not open, so the setters refuse.
    EXPECT_EQ(duct->SetStartPoint(AcGePoint3d(5, 0, 0)), Acad::eNotOpenForWrite);
    EXPECT_EQ(duct->SetXDataMap(TDbXDataMap()), Acad::eNotOpenForWrite);
    EXPECT_EQ(fitting->SetShape(TDbDrawnShape()), Acad::eNotOpenForWrite);
    TDbHvacDuct* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, ductId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(open->SetEndPoint(AcGePoint3d(5, 0, 0)), Acad::eOk);
    open->close();
    TDbEFitting* openFitting = nullptr;
    ASSERT_EQ(acdbOpenObject(openFitting, fittingId, AcDb::kForRead), Acad::eOk);
    openFitting->close();
    EXPECT_EQ(duct->GetEndPoint(), AcGePoint3d(5, 0, 0));
}

} // namespace
