// The check run in process: from "开始碰撞检查" through the selection to the rows, the count and the
// markers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arxentry.h"
#include "collisiondatadlg.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_watermodel/tdbpipe.h"
#include "mfc/afxres.h"
#include "tcollisioncmdgroup.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "win/registry.h"
#include "xboxzonecontainer.h"
#include "xcollidedtookit.h"

namespace {

// A straight run of the pipework model with its key/value data.
template <class RunClass>
AcDbEntity* MakeRun(const AcGePoint3d& a, const AcGePoint3d& b, const std::function<void(TDbXDataMap&)>& fill) {
    // The run comes back as a bare pointer outside any database; the tests pass it straight to
    // AddTestEntity.
    auto* run = new RunClass;
    run->SetStartPoint(a);
    run->SetEndPoint(b);
    TDbXDataMap map;
    fill(map);
    run->SetXDataMap(map);
    return run;
}

// Width goes to R2 and height to R3, with the axis in the middle of the section: a 300 high duct
// at 3000 has its underside at 2850, which the result rows show as 2.85m.
AcDbEntity* Duct(const AcGePoint3d& a, const AcGePoint3d& b, double width, double height) {
    return MakeRun<TDbHvacDuct>(a, b, [&](TDbXDataMap& map) {
        map.SetAt("FitSrv", "HvacFit");
        map.SetAt("R2", width);
        map.SetAt("R3", height);
        map.SetAt("Normal", AcGeVector3d(0, 0, 1));
    });
}

AcDbEntity* Tray(const AcGePoint3d& a, const AcGePoint3d& b, double width, double height) {
    return MakeRun<TDbECabletry>(a, b, [&](TDbXDataMap& map) {
        map.SetAt("FitSrv", "CabFit");
        map.SetAt("B", width);
        map.SetAt("H", height);
    });
}

AcDbEntity* Pipe(const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* pipe = new TDbPipe;
    pipe->SetStartPoint(a);
    pipe->SetEndPoint(b);
    pipe->SetDiameter(100.0);
    pipe->SetSystemCode(30);
    // Insulation counts on both sides of the pipe, so the rows show 100 + 2 * 50 = Φ200.
    pipe->GetFields().SetField("INSULATE_THICK", 50.0);
    return pipe;
}

AcDbEntity* Column(double x, double y, double size, double height) {
    auto* column = new TDbColumn;
    // The outline is closed, so four corners are enough and the first isn't repeated. A size of
    // 400 at x 4500 spans 4300 to 4700.
    QZGePoly2D outline(QZGePoly2D::kClosed);
    const double h = size / 2.0;
    outline.AppendNode(TADSGePoint3d(x - h, y - h, 0), 0.0);
    outline.AppendNode(TADSGePoint3d(x + h, y - h, 0), 0.0);
    outline.AppendNode(TADSGePoint3d(x + h, y + h, 0), 0.0);
    outline.AppendNode(TADSGePoint3d(x - h, y + h, 0), 0.0);
    column->SetOutline(outline);
    column->SetSectionShape(1);
    column->SetHeight(height);
    return column;
}

AcDbEntity* Beam(const AcGePoint3d& a, const AcGePoint3d& b, double thickness, double height) {
    auto* beam = new TDbVertSlab;
    beam->SetStartPoint(TADSGePoint3d(a));
    beam->SetEndPoint(TADSGePoint3d(b));
    beam->SetThickness(thickness);
    // Both ends get the same height, measured up from the axis points: a beam at 2600 with height
    // 600 tops out at 3200, the 3.2m in the rows.
    beam->SetHeights(height, height);
    return beam;
}

// Opens the collision dialog afresh for each test and takes it down afterwards, so rows, count and
// markers start empty. Tests add entities, feed a script through Run, then read the outcome
// through Rows, Count and Markers.
class CheckRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource module has to be set before the dialog is created and stays set until
        // TearDown has destroyed it.
        gExtensionModulePtr.m_hModuleResource = AfxProgramInstance();
        hostcontrol::ClearInput();
        group.CmdShowCollisionDlg();
        ASSERT_NE(gCollisionDataDlg, nullptr);
        // Drops whatever opening the dialog printed, so that a test's transcript starts with its
        // own script.
        hostcontrol::ClearTranscript();
    }
    void TearDown() override {
        group.DestroyCollisionDlg();
        gExtensionModulePtr.m_hModuleResource = nullptr;
    }
    // The services drawing of the README.
    void AddServices() {
        // Five pairs meet: the duct with tray, pipe and column, and the beam with tray and pipe.
        // The beam runs at y 1500, clear of the duct and the column, which stay within 250 of y 0.
        AcDbDatabase* db = doc.Db();
        AddTestEntity(db, Duct(AcGePoint3d(0, 0, 3000), AcGePoint3d(6000, 0, 3000), 500, 300));
        AddTestEntity(db, Tray(AcGePoint3d(3000, -2000, 3000), AcGePoint3d(3000, 2000, 3000), 300, 100));
        AddTestEntity(db, Pipe(AcGePoint3d(1500, -2000, 3000), AcGePoint3d(1500, 2000, 3000)));
        AddTestEntity(db, Column(4500, 0, 400, 3600));
        AddTestEntity(db, Beam(AcGePoint3d(0, 1500, 2600), AcGePoint3d(6000, 1500, 2600), 300, 600));
    }
    // The transcript keeps growing from one Run to the next, so a test that compares the whole
    // text after an earlier Run calls ClearTranscript first.
    std::string Run(const std::string& script) {
        hostcontrol::QueueInput(script);
        hostcontrol::RunInput();
        return hostcontrol::Transcript();
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        TNoteListCtrl& list = gCollisionDataDlg->ResultList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(std::string(list.GetItemText(i, 0)) + " " + std::string(list.GetItemText(i, 1)));
        return rows;
    }
    // Reads the number as the dialog displays it, independently of the list that Rows walks.
    std::string Count() {
        CString count;
        gCollisionDataDlg->GetDlgItem(229)->GetWindowText(count);
        return count.GetString();
    }
    int Markers(bool visibleOnly = false) {
        XBoxZoneContainer::MarkMap marks;
        gCollisionDataDlg->Engine()->GetMarkMap(marks);
        int count = 0;
        for (const auto& mark : marks) {
            AcDbEntity* marker = nullptr;
            // A marker that was erased can't be opened this way, so it drops out of the count even
            // if the engine's map still names it.
            if (acdbOpenAcDbEntity(marker, mark.first, AcDb::kForRead) != Acad::eOk) continue;
            if (!visibleOnly || marker->visibility() == AcDb::kVisible) ++count;
            // An entity left open for read would block a later open for write, such as hiding or
            // erasing the marker.
            marker->close();
        }
        return count;
    }

    // Members are destroyed in reverse order, so the command group goes before the drawing, and
    // the drawing before the registry.
    TempRegistry registry;
    TestDocument doc;
    TCollisionCmdGroup group;
};

TEST_F(CheckRunTest, TheServicesDrawingGivesItsFiveRowsInMarkerOrder) {
    AddServices();
    const std::string transcript = Run("@click 200 1\n@select all");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the transcript and leaves the rest free.
    EXPECT_EQ(transcript.rfind("\n请选择碰撞检查的对象(对象类型:土建 桥架 风管 水管 )<退出>:@select all\n"
                               "[meter] \"正在收集信息请稍候...\" 0..0\n[meter] restored\n",
                               0),
              0u)
        << transcript;
    EXPECT_EQ(Rows(), std::vector<std::string>({
                          "风管与空调冷水供水管 风管500*300,底部标高2.85m;空调冷水供水管Φ200,标高3.00m",
                          "空调冷水供水管与梁 空调冷水供水管Φ200,标高3.00m;梁 顶标高3.2m 高0.6m",
                          "风管与桥架 风管500*300,底部标高2.85m;桥架300*100,标高3.00m",
                          "桥架与梁 桥架300*100,标高3.00m;梁 顶标高3.2m 高0.6m",
                          "风管与立柱 风管500*300,底部标高2.85m;立柱 高3600",
                      }));
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(Markers(true), 5);
    EXPECT_TRUE(gCollisionDataDlg->IsWindowVisible());
}

// The drawing has two handles left: the marker layer takes one, the first marker the other; the
// four collisions the drawing refuses markers for are told on the command line, not listed.
TEST_F(CheckRunTest, CollisionsWhoseMarkersTheDrawingRefusesAreReported) {
    AddServices();
    // Must follow AddServices, because the five entities need handles of their own.
    LeaveHandles(doc.Db(), 2);
    const std::string transcript = Run("@click 200 1\n@select all");
    EXPECT_NE(transcript.find("\n4个碰撞点的标识无法加入图形, 未列入结果!"), std::string::npos) << transcript;
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Markers(true), 1);
    EXPECT_TRUE(gCollisionDataDlg->IsWindowVisible());
}

TEST_F(CheckRunTest, WithTheMarkersSwitchedOffTheNextCheckMakesThemHidden) {
    AddServices();
    Run("@check 200 203 off\n@click 200 1\n@select all");
    // All five markers exist but none is visible: the switch affects how they are shown, not
    // whether they are made.
    EXPECT_EQ(Markers(), 5);
    EXPECT_EQ(Markers(true), 0);
    // Only the switch is used here, with no new check, so the existing markers themselves must
    // change.
    Run("@check 200 203 on");
    EXPECT_EQ(Markers(true), 5);
}

TEST_F(CheckRunTest, ACancelledSelectionLeavesTheListEmptyAndTheMarkersErased) {
    AddServices();
    Run("@click 200 1\n@select all");
    ASSERT_EQ(Count(), "5");
    hostcontrol::ClearTranscript();
    // The transcript ends at the echoed selection with no meter lines, so the run stops before any
    // collecting starts. The five earlier results must be gone all the same.
    EXPECT_EQ(Run("@click 200 1\n@select none"),
              "\n请选择碰撞检查的对象(对象类型:土建 桥架 风管 水管 )<退出>:@select none");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(Markers(), 0);
    EXPECT_TRUE(gCollisionDataDlg->IsWindowVisible());
}

TEST_F(CheckRunTest, WithEveryDisciplineOffTheMarkersAreErasedAndTheRowsStay) {
    AddServices();
    Run("@click 200 1\n@select all");
    hostcontrol::ClearTranscript();
    // An empty transcript means that not even the selection prompt appeared. The markers go while
    // rows and count stay at five, unlike after a cancelled selection.
    EXPECT_EQ(Run("@check 200 231 off\n@check 200 232 off\n@check 200 233 off\n@check 200 234 off\n@click 200 1"), "");
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(Markers(), 0);
}

TEST_F(CheckRunTest, TheHostsOrbitRefusesTheCheckAndKeepsTheRows) {
    AddServices();
    Run("@click 200 1\n@select all");
    hostcontrol::ClearTranscript();
    // The click arrives while the orbit command is still waiting for ENTER, so the message takes
    // the place of the selection prompt.
    EXPECT_EQ(Run("3DORBIT\n@click 200 1\n\n"), "Command: 3DORBIT\nPress ENTER to exit.\n[message] 请先关闭三维动态观察器!\n");
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(CheckRunTest, OnlyBuildingElementsPromptForThemAndAZoneSizeBelowZeroIsTheDefault) {
    AddServices();
    // The values are written after SetUp has opened the dialog, so the check must still pick them
    // up. The -5 is replaced by the default 2000, while the valid 1500 is used as it stands.
    SetCollisionRegDouble(-5.0, "Part_Zaxis", HKEY_CURRENT_USER);
    SetCollisionRegDouble(1500.0, "Part_Xaxis", HKEY_CURRENT_USER);
    EXPECT_EQ(Run("@check 200 232 off\n@check 200 233 off\n@check 200 234 off\n@click 200 1\n@select all"),
              "\n请选择碰撞检查的对象(对象类型:土建 )<退出>:@select all\n[meter] \"正在收集信息请稍候...\" 0..0\n"
              "[meter] restored\n[meter] \"正在进行碰撞检查请稍候...\" 0..20\n[meter] restored\n"
              "[meter] \"检查中...\" 0..0\n[meter] restored\n");
    double x = 0, y = 0, z = 0;
    gCollisionDataDlg->Engine()->GetZoneSize(x, y, z);
    EXPECT_EQ(x, 1500.0);
    EXPECT_EQ(z, 2000.0);
    // Only column and beam remain to be compared, and they lie apart: the column reaches y 200 and
    // the beam starts at y 1350.
    EXPECT_TRUE(Rows().empty());
}

} // namespace
