// Element descriptions: kind names and descriptions of pipework and building elements.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "collisiondatadlg.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbefitting.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_watermodel/tdbpipe.h"
#include "kiv_watermodel/tdbpump.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "win/registry.h"
#include "xcollidedtookit.h"

namespace {

using Map = TDbXDataMap;

// For elements that run between two points. The heights of the ends go in here and the remaining
// data through the map. The new object is returned unowned until AddTestEntity puts it into the
// drawing.
AcDbEntity* Run(TDbPipeBase* run, AcGePoint3d start, AcGePoint3d end, const std::function<void(Map&)>& fill) {
    run->SetStartPoint(start);
    run->SetEndPoint(end);
    Map map;
    fill(map);
    run->SetXDataMap(map);
    return run;
}

// For elements whose position is itself an entry of the map, such as Pt0 or Mid, so there are no
// end points to set.
AcDbEntity* Mapped(TDbInterfacesObj* element, const std::function<void(Map&)>& fill) {
    Map map;
    fill(map);
    element->SetXDataMap(map);
    return element;
}

// The service name is set before the caller's values, so a case can replace it: AnotherService
// writes "Other" over it and expects no description at all.
AcDbEntity* Duct(double z0, double z1, const std::function<void(Map&)>& fill) {
    return Run(new TDbHvacDuct, AcGePoint3d(0, 0, z0), AcGePoint3d(4000, 0, z1), [&](Map& m) {
        m.SetAt("FitSrv", "HvacFit");
        fill(m);
    });
}

// R2 is the width and R3 the height, measured along Normal. With the axis at 3000 the top is 3000
// + 300 / 2 = 3150, shown as 3.15m, and the bottom 2850. Without Normal the half height is not
// applied, so the top reads 3.00m.
AcDbEntity* RectDuct(double z0, double z1, bool normal = true) {
    return Duct(z0, z1, [=](Map& m) {
        m.SetAt("R2", 500.0);
        m.SetAt("R3", 300.0);
        if (normal) m.SetAt("Normal", AcGeVector3d(0, 0, 1));
    });
}

// The shown size includes insulation on both sides: 100 + 2 * 50 = 200. The code chooses the kind
// name. For code 40 the sizes come from the size text instead, and a text without a comma gives
// two zeros.
AcDbEntity* WaterPipe(int code, double z0, double z1, const char* size = "") {
    auto* pipe = new TDbPipe;
    pipe->SetStartPoint(AcGePoint3d(0, 0, z0));
    pipe->SetEndPoint(AcGePoint3d(3000, 0, z1));
    pipe->SetDiameter(100.0);
    pipe->SetSystemCode(code);
    pipe->SetSizeText(size);
    pipe->GetFields().SetField("INSULATE_THICK", 50.0);
    return pipe;
}

AcDbEntity* Equipment(int code, const std::function<void(Map&)>& fill) {
    return Mapped(new TDbHvacEquipment, [&](Map& m) {
        // The lower-case spelling is on purpose different from the one in Duct: service names are
        // matched without regard to case.
        m.SetAt("FitSrv", "hvacfit");
        m.SetAt("Runtime", code);
        // The height of the equipment is taken from this point, which is why these cases all end
        // in 2.50m.
        m.SetAt("Pt0", AcGePoint3d(0, 0, 2500));
        fill(m);
    });
}

// One row of the table. The element is given as a function because it must be built inside the
// test, after its registry and drawing exist; the table itself is built at program start.
struct Case {
    const char* name;
    int ductElType;  // -1: not stored
    std::function<AcDbEntity*()> make;
    const char* kind;
    const char* description;
};

class DescriptionTest : public ::testing::TestWithParam<Case> {};

// Builds the element, stores the duct's reference setting if the case has one, and compares both
// texts in full.
TEST_P(DescriptionTest, DescribesTheElement) {
    const Case& c = GetParam();
    TempRegistry registry;
    TestDocument doc;
    // With -1 nothing is written, and since the registry is new for each case the dialog meets a
    // missing value and falls back to the bottom of the duct.
    if (c.ductElType >= 0) SetCollisionRegInt(c.ductElType, "DuctElType", HKEY_CURRENT_USER);
    const AcDbObjectId id = AddTestEntity(doc.Db(), c.make());
    TCollisionDataDlg dialog;
    // Both texts start out filled, so the cases that expect empty strings prove that
    // DescribeElement clears them rather than leaving them alone.
    CString description = "old";
    CString kind = "old";
    dialog.DescribeElement(id, description, kind);
    EXPECT_EQ(std::string(kind.GetString()), c.kind);
    EXPECT_EQ(std::string(description.GetString()), c.description);
}

// Ends that differ by 0.0009 count as level, ends that differ by 1 as sloped, though both heights
// then print as 3.00m. A slope is written lowest first, whichever end is lower: 3200 to 3000 gives
// 3.00m~3.20m. A stored reference of 3 leaves the description empty but keeps the kind, even for a
// sloped duct.
const Case kCases[] = {
    {"DuctCentreLine", 0, [] { return RectDuct(3000, 3000); }, "风管", "风管500*300,中线标高3.00m"},
    {"DuctTop", 1, [] { return RectDuct(3000, 3000); }, "风管", "风管500*300,顶部标高3.15m"},
    {"DuctBottom", 2, [] { return RectDuct(3000, 3000); }, "风管", "风管500*300,底部标高2.85m"},
    {"DuctReferenceMissing", -1, [] { return RectDuct(3000, 3000); }, "风管", "风管500*300,底部标高2.85m"},
    {"DuctWithoutNormal", 1, [] { return RectDuct(3000, 3000, false); }, "风管", "风管500*300,顶部标高3.00m"},
    {"DuctJustLevel", 0, [] { return RectDuct(3000, 3000.0009); }, "风管", "风管500*300,中线标高3.00m"},
    {"DuctSloped", 1, [] { return RectDuct(3200, 3000); }, "风管", "风管500*300,标高(3.00m~3.20m)"},
    {"DuctJustSloped", 0, [] { return RectDuct(3000, 3001); }, "风管", "风管500*300,标高(3.00m~3.00m)"},
    {"DuctReferenceOutOfRange", 3, [] { return RectDuct(3000, 3200); }, "风管", ""},
    {"RoundDuctTop", 1,
     [] {
         return Duct(3000, 3000, [](Map& m) {
             m.SetAt("R2", 400.0);
             // I0 of 1 marks the round shape, and R2 is then the diameter. The value 2 in a later
             // case is neither round nor rectangular and gets a kind without a description.
             m.SetAt("I0", 1);
             // The length of 2 is deliberate. The top must be 3000 + 400 / 2 = 3200; using the
             // normal without scaling it to unit length would give 3400.
             m.SetAt("Normal", AcGeVector3d(0, 0, 2));
         });
     },
     "风管", "风管Φ400,顶部标高3.20m"},
    {"DuctOfAnotherShape", 0, [] { return Duct(3000, 3000, [](Map& m) { m.SetAt("I0", 2); }); }, "风管", ""},
    {"TrayWithoutSizes", 0,
     [] {
         // No sizes are stored, and the tray is still described, with 0*0, instead of being left
         // out.
         return Run(new TDbECabletry, AcGePoint3d(0, 0, 3000), AcGePoint3d(0, 100, 3000),
                    [](Map& m) { m.SetAt("FitSrv", "CABFIT"); });
     },
     "桥架", "桥架0*0,标高3.00m"},
    {"TrayTee", 0,
     [] {
         return Mapped(new TDbEFitting, [](Map& m) {
             m.SetAt("FitSrv", "CabFit");
             m.SetAt("Runtime", 5);
             // A tee has no ends, so its height comes from the middle point.
             m.SetAt("Mid", AcGePoint3d(0, 0, 2750));
         });
     },
     "桥架三通", "桥架三通,2.75m"},
    {"TrayFittingOfAnotherCode", 0,
     [] {
         return Mapped(new TDbEFitting, [](Map& m) {
             m.SetAt("FitSrv", "CabFit");
             // Another code of the same class and service yields neither kind nor description, so
             // the code alone decides here.
             m.SetAt("Runtime", 3);
         });
     },
     "", ""},
    {"DuctFlange", 0,
     [] {
         return Mapped(new TDbHvacFitting, [](Map& m) {
             m.SetAt("FitSrv", "HvacFit");
             m.SetAt("Runtime", 9);
             m.SetAt("Pt0", AcGePoint3d(0, 0, 3000));
         });
     },
     "风管法兰", "风管法兰,标高3.00m"},
    {"DuctFittingOfAnotherCode", 0,
     [] {
         return Mapped(new TDbHvacFitting, [](Map& m) {
             m.SetAt("FitSrv", "HvacFit");
             m.SetAt("Runtime", 8);
         });
     },
     "", ""},
    {"AnotherService", 0, [] { return Duct(3000, 3000, [](Map& m) { m.SetAt("FitSrv", "Other"); }); }, "", ""},
    {"EquipmentWithItsOwnName", 0,
     [] {
         return Equipment(6, [](Map& m) {
             m.SetAt("S5", "风机盘管");
             // The width is stored as 0.5 and shown as 500, while R3 of 300 stays as it is. So a
             // small value is taken as metres and converted, a large one as millimetres.
             m.SetAt("R2", 0.5);
             m.SetAt("R3", 300.0);
         });
     },
     "风机盘管", "风机盘管500*300,标高2.50m"},
    {"BranchPipe", 0,
     [] {
         return Equipment(14, [](Map& m) {
             // R28 and R2 become the last two sizes, 100 and 50. The 137 in front of them is none
             // of the values this case sets.
             m.SetAt("R28", 100.0);
             m.SetAt("R2", 50.0);
         });
     },
     "多联机分歧管", "多联机分歧管137*100*50,标高2.50m"},
    {"RoundOutlet", 0,
     [] {
         return Equipment(11, [](Map& m) {
             // As with ducts, 1 means round: the text shows R28 as the diameter and R3 after it,
             // instead of a width and height.
             m.SetAt("I0", 1);
             m.SetAt("R28", 250.0);
             m.SetAt("R3", 80.0);
         });
     },
     "风口", "风口Φ250*80,标高2.50m"},
    {"AxialFan", 0, [] { return Equipment(12, [](Map& m) { m.SetAt("S5", "SWF-6"); }); }, "轴流风机",
     "轴流风机 SWF-6,标高2.50m"},
    {"EquipmentOfAnotherCode", 0, [] { return Equipment(7, [](Map&) {}); }, "", ""},
    {"ChilledWaterSupply", 0, [] { return WaterPipe(30, 2800, 2800); }, "空调冷水供水管", "空调冷水供水管Φ200,标高2.80m"},
    {"WaterPipeSloped", 0, [] { return WaterPipe(22, 2800, 2600); }, "水管", "水管Φ200,标高(2.60m~2.80m)"},
    {"Refrigerant", 0, [] { return WaterPipe(40, 3000, 3000, "12.7,6.35"); }, "冷媒管", "冷媒管Φ12.70,Φ6.35,标高3.00m"},
    {"RefrigerantWithoutComma", 0, [] { return WaterPipe(40, 3000, 3000, "12.7"); }, "冷媒管",
     "冷媒管Φ0.00,Φ0.00,标高3.00m"},
    {"Pump", 0,
     [] {
         auto* pump = new TDbPump;
         // The pump's text is its kind followed directly by the height of this point, 450 becoming
         // 0.45m.
         pump->SetPositionPoint(AcGePoint3d(0, 0, 450));
         return pump;
     },
     "水泵", "水泵0.45m"},
    {"Column", 0,
     [] {
         auto* column = new TDbColumn;
         // The column's height is printed in millimetres, unlike the elevations of the other
         // elements, which are in metres.
         column->SetHeight(3600.0);
         return column;
     },
     "立柱", "立柱 高3600"},
    {"Beam", 0,
     [] {
         auto* beam = new TDbVertSlab;
         beam->SetStartPoint(TADSGePoint3d(0, 1500, 2600));
         beam->SetEndPoint(TADSGePoint3d(6000, 1500, 2600));
         beam->SetThickness(300.0);
         // The top is the height of the axis plus this height: 2600 + 600 = 3200, printed as 3.2m
         // with one decimal. The thickness does not appear in the text.
         beam->SetHeights(600.0, 600.0);
         return beam;
     },
     "梁", "梁 顶标高3.2m 高0.6m"},
    {"PlainLine", 0, [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); }, "", ""},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Elements, DescriptionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Descriptions, APairJoinsTwoDescriptionsWithASemicolonAndASingleOneStandsAlone) {
    TempRegistry registry;
    TestDocument doc;
    const AcDbObjectId duct = AddTestEntity(doc.Db(), RectDuct(3000, 3000));
    const AcDbObjectId line = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId pipe = AddTestEntity(doc.Db(), WaterPipe(30, 2800, 2800));
    TCollisionDataDlg dialog;
    CString info, kind1, kind2;
    dialog.DescribePair(duct, pipe, info, kind1, kind2);
    EXPECT_EQ(info, "风管500*300,底部标高2.85m;空调冷水供水管Φ200,标高2.80m");
    EXPECT_EQ(kind2, "空调冷水供水管");
    // The first element has no description, so the text must not begin with a semicolon. The same
    // strings are reused, which also shows that the old kind1 is overwritten.
    dialog.DescribePair(line, duct, info, kind1, kind2);
    EXPECT_EQ(info, "风管500*300,底部标高2.85m");
    EXPECT_EQ(kind1, "");
    dialog.DescribePair(line, AcDbObjectId::kNull, info, kind1, kind2);
    EXPECT_EQ(info, "");
}

// With a cache each element is read once and every pair reads as it does without one, in either
// order, with an element twice, with an id that names nothing.
TEST(Descriptions, APairDescribedThroughACacheReadsAsWithout) {
    TempRegistry registry;
    TestDocument doc;
    const AcDbObjectId duct = AddTestEntity(doc.Db(), RectDuct(3000, 3000));
    const AcDbObjectId line = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId pipe = AddTestEntity(doc.Db(), WaterPipe(30, 2800, 2800));
    // The list repeats the first pair at the end, when both elements are already cached, and
    // includes a null id as the second element.
    const std::pair<AcDbObjectId, AcDbObjectId> pairs[] = {
        {duct, pipe}, {pipe, duct}, {line, duct}, {duct, duct}, {pipe, AcDbObjectId::kNull}, {duct, pipe},
    };
    TCollisionDataDlg dialog;
    TCollisionDataDlg::DescriptionCache cache;
    for (const auto& pair : pairs) {
        // New strings for each pair, so a text left over from the previous pair cannot make the
        // two results look equal.
        CString info, kind1, kind2, cachedInfo, cachedKind1, cachedKind2;
        dialog.DescribePair(pair.first, pair.second, info, kind1, kind2);
        dialog.DescribePair(pair.first, pair.second, cachedInfo, cachedKind1, cachedKind2, &cache);
        EXPECT_EQ(cachedInfo, info);
        EXPECT_EQ(cachedKind1, kind1);
        EXPECT_EQ(cachedKind2, kind2);
    }
    // Six pairs but four entries: duct, pipe, line and the null id, which is cached like the
    // others.
    EXPECT_EQ(cache.size(), 4u);
    // Read once: a change after the first reading is not seen through the cache.
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, pipe, AcDb::kForWrite), Acad::eOk);
    // The pipe is erased to make a fresh reading impossible to mistake for the cached one; the
    // text expected below still contains it.
    object->erase();
    object->close();
    CString info, kind1, kind2;
    dialog.DescribePair(duct, pipe, info, kind1, kind2, &cache);
    EXPECT_EQ(info, "风管500*300,底部标高2.85m;空调冷水供水管Φ200,标高2.80m");
}

TEST(Descriptions, SizeTextsSplitAtTheirFirstTwoCommas) {
    CString a, b, c;
    // The third part takes everything after the second comma, later commas included, so four
    // fields still split into three.
    EXPECT_EQ(TCollisionDataDlg::SplitSizeText("a,b,c,d", a, b, c), 1);
    EXPECT_EQ(std::string(a) + "|" + std::string(b) + "|" + std::string(c), "a|b|c,d");
    // No comma means failure, returned as 0. The strings still hold the parts of the previous
    // split, so their being empty afterwards shows that they are cleared.
    EXPECT_EQ(TCollisionDataDlg::SplitSizeText("管径", a, b, c), 0);
    EXPECT_TRUE(a.IsEmpty() && b.IsEmpty() && c.IsEmpty());
    EXPECT_EQ(TCollisionDataDlg::GetPipeSystemName(41), "VRV其它管");
    // Codes without a name of their own, above and below the known ones, fall back to the general
    // name for a water pipe.
    EXPECT_EQ(TCollisionDataDlg::GetPipeSystemName(43), "水管");
    EXPECT_EQ(TCollisionDataDlg::GetPipeSystemName(19), "水管");
}

} // namespace
