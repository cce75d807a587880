// The result dialog's "标注": a multi-leader label at every listed collision whose two elements both
// have a description.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arxentry.h"
#include "collisiondatadlg.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "kiv_core/kivannotation.h"
#include "kiv_core/tdbsymbmultileader.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "mfc/afxres.h"
#include "tcollisioncmdgroup.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "xboxzonecontainer.h"
#include "xcollisionsign.h"

namespace {

// The diameter sign Φ matters here: EveryFieldOfTheLabel expects it in the drawing as the text
// code %%C. kTray has no such sign, so its text must come through unchanged.
const char* const kDuct = "风管Φ200,中心标高3.00m";
const char* const kTray = "桥架300*100,标高3.00m";

// Each test gets a fresh registry, drawing and command group. SetUp opens the result dialog
// through the real command, and the tests then fill its list by hand with List and press the
// button with PressLabel.
class CollisionLabels : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource handle is set before the command opens the dialog and goes back to null in
        // TearDown after the dialog is destroyed, so it is valid for the dialog's whole life.
        gExtensionModulePtr.m_hModuleResource = AfxProgramInstance();
        // Input and transcript belong to the process, not to the fixture. Leftovers from an
        // earlier test would break the exact transcript comparison for the empty list.
        hostcontrol::ClearInput();
        hostcontrol::ClearTranscript();
        // The expected leader length depends on this scale: 10 units on paper times 100 gives 1000
        // in the drawing.
        doc.Db()->setDimscale(100.0);
        group.CmdShowCollisionDlg();
        // This pointer is borrowed from the global the command fills. The dialog goes away through
        // DestroyCollisionDlg, so the tests must not delete it.
        dialog = gCollisionDataDlg;
    }
    void TearDown() override {
        // This runs before the fixture's members are destroyed, so the dialog still has its
        // drawing and registry while it closes.
        group.DestroyCollisionDlg();
        gExtensionModulePtr.m_hModuleResource = nullptr;
    }

    AcDbObjectId AddLine(double y) {
        return AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(0, y, 3000), AcGePoint3d(1000, y, 3000)));
    }

    // One collision of a and b at point, listed with its info text; the marker id.
    AcDbObjectId List(AcDbObjectId a, AcDbObjectId b, const AcGePoint3d& point, const char* info) {
        // The sign is handed to the engine below and is not deleted here. The order matters: it
        // must be in the engine before marks are created, or there would be no marker to look up.
        auto* sign = new XCollisionSign;
        sign->Set(a, b, point, 4, 2);
        dialog->Engine()->AddCollision(sign);
        dialog->Engine()->CreateCollisionMarks(1);
        XBoxZoneContainer::MarkMap marks;
        dialog->Engine()->GetMarkMap(marks);
        AcDbObjectId marker;
        // The map leads from marker to sign, so the marker is found by searching for the sign's
        // pointer. Marks of earlier List calls may be in the map too. Without a match the id stays
        // null.
        for (const auto& mark : marks)
            if (mark.second == sign) marker = mark.first;
        TNoteListCtrl& list = dialog->ResultList();
        // Rows are appended, so the list keeps the order of the List calls. The test with too few
        // handles relies on that to know which label comes first.
        const int row = list.InsertItem(list.GetItemCount(), "风管与桥架");
        list.SetItemText(row, 1, info);
        // The marker's old id in the item data is the link this helper makes from the row back to
        // its collision; the row's texts do not identify it.
        list.SetItemData(row, static_cast<DWORD_PTR>(marker.asOldId()));
        return marker;
    }

    void PressLabel() {
        // The numbers are the dialog and then the control in it. Queueing does nothing until
        // RunInput plays the line, so the labels exist when this method returns.
        hostcontrol::QueueInput("@click 200 200");
        hostcontrol::RunInput();
    }

    // The labels come back open. A caller must pass them to Close before the next step that needs
    // them, and must not use the pointers afterwards.
    std::vector<TDbSymbMultiLeader*> Labels() { return OpenAll<TDbSymbMultiLeader>(doc.Db()); }
    static void Close(const std::vector<TDbSymbMultiLeader*>& labels) { CloseAll(labels); }

    TempRegistry registry;
    TestDocument doc;
    TCollisionCmdGroup group;
    TCollisionDataDlg* dialog = nullptr;
};

} // namespace

TEST_F(CollisionLabels, AnEmptyListHasNothingToLabel) {
    PressLabel();
    // The whole transcript is compared, so this also shows that no meter was started and no zoom
    // made.
    EXPECT_EQ(hostcontrol::Transcript(), "[message] 没有可以标注的碰撞点!\n");
    EXPECT_TRUE(Labels().empty());
}

TEST_F(CollisionLabels, EveryFieldOfTheLabel) {
    const AcGePoint3d point(3000, 0, 3000);
    // Plain lines have no description of their own, so the two label texts can come only from the
    // row's info text, split at the semicolon.
    List(AddLine(0), AddLine(10), point, (std::string(kDuct) + ";" + kTray).c_str());
    PressLabel();
    const std::vector<TDbSymbMultiLeader*> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    const TDbSymbMultiLeader& label = *labels[0];
    EXPECT_STREQ(label.GetText1(), "风管%%C200,中心标高3.00m");
    EXPECT_STREQ(label.GetText2(), kTray);
    ASSERT_EQ(label.GetLeaderVertexes().size(), 1u);
    // The leader's single vertex is the collision point itself; the other end, where the text
    // sits, is GetLeaderPoint.
    EXPECT_EQ(label.GetLeaderVertexes()[0], point);
    // The leader is 1000 long at 45 degrees, which is about 707.1 along both X and Y. From (3000,
    // 0, 3000) its end is expected near (3707.1, 707.1, 3000), with the height unchanged.
    const double reach = 10.0 * 100.0 * std::sqrt(0.5);
    EXPECT_NEAR(label.GetLeaderPoint().x, 3000 + reach, 1e-9);
    EXPECT_NEAR(label.GetLeaderPoint().y, reach, 1e-9);
    EXPECT_EQ(label.GetLeaderPoint().z, 3000.0);
    EXPECT_NEAR(label.GetLayoutRotation(), 0.0, 1e-15);
    EXPECT_EQ(label.GetTextAlign(), 1);
    EXPECT_EQ(RecordName(label.GetTextStyleId()), "_KIV_DIM");
    EXPECT_EQ(RecordName(label.GetTextLayerId()), LAY_TEXT);
    EXPECT_EQ(label.GetTextHeight(), 1.2);
    EXPECT_EQ(label.GetArrow(), 1);
    EXPECT_EQ(label.GetTextBaseLen(), label.GetDefaultTextBaseLen(1) + 1.0);
    EXPECT_EQ(label.IsTextBaseLenOnPaper(), 1);
    EXPECT_STREQ(label.layer(), LAY_LEADER_DIM);
    Close(labels);
    const std::string transcript = hostcontrol::Transcript();
    // With one row listed the meter is expected to run from 0 to 1. It must also be restored at
    // the end, which is checked below.
    EXPECT_NE(transcript.find("[meter] \"正在进行标注请稍候...\" 0..1\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("[zoom] centre 3000,0,3000 width 500 height 500\n"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("[meter] restored\n"), std::string::npos) << transcript;
}

TEST_F(CollisionLabels, RowsWithoutBothDescriptionsOrWithAFlangeAreZoomedButNotLabelled) {
    auto* flange = new TDbHvacDuct(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    // The code 9 makes this element count as a flange even though the object is a duct. Its row
    // carries both descriptions, so the flange is the one reason left for not labelling it.
    flange->GetXDataMap()->SetAt("Runtime", 9);
    const AcDbObjectId flangeId = AddTestEntity(doc.Db(), flange);
    const std::string both = std::string(kDuct) + ";" + kTray;
    List(AddLine(0), AddLine(10), AcGePoint3d(100, 0, 0), kDuct);         // one description only
    List(flangeId, AddLine(20), AcGePoint3d(200, 0, 0), both.c_str());    // a flange
    List(AddLine(30), AddLine(40), AcGePoint3d(300, 0, 0), both.c_str()); // labelled
    PressLabel();
    const std::vector<TDbSymbMultiLeader*> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetLeaderVertexes()[0], AcGePoint3d(300, 0, 0));
    Close(labels);
    const std::string transcript = hostcontrol::Transcript();
    size_t zooms = 0;
    // The search restarts one character after the last hit; restarting at the hit itself would
    // find the same entry forever.
    for (size_t at = transcript.find("[zoom]"); at != std::string::npos;
         at = transcript.find("[zoom]", at + 1))
        ++zooms;
    EXPECT_EQ(zooms, 3u); // one zoom per row
    PressLabel();
    Close(Labels());
    EXPECT_EQ(Labels().size(), 2u); // a second press labels again
    Close(Labels());
}

TEST_F(CollisionLabels, UnderAMovedUserSystemTheLeaderStillPointsUpAndRight) {
    // The origin is far from zero and the axes are unturned. A leader end worked out in user
    // coordinates and not moved back would miss the point by millions of units.
    ASSERT_EQ(doc.Db()->setUcs(AcGePoint3d(4e6, 3e6, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)),
              Acad::eOk);
    const AcGePoint3d point(4e6 + 10, 3e6 + 10, 3000);
    List(AddLine(0), AddLine(10), point, (std::string(kDuct) + ";" + kTray).c_str());
    PressLabel();
    const std::vector<TDbSymbMultiLeader*> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    const AcGeVector3d leader = labels[0]->GetLeaderPoint() - point;
    // The tolerance is wider than the 1e-9 used near the origin, because doubles around 4e6 lie
    // about 5e-10 apart and the subtraction keeps that rounding.
    EXPECT_NEAR(leader.x, 1000 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(leader.y, 1000 * std::sqrt(0.5), 1e-6);
    Close(labels);
}

// Four handles are left: the leader layer, the label style, the text layer and the first label take
// them; the second label is refused, deleted and told on the command line.
TEST_F(CollisionLabels, ALabelTheDrawingRefusesIsReported) {
    const std::string both = std::string(kDuct) + ";" + kTray;
    List(AddLine(0), AddLine(10), AcGePoint3d(100, 0, 3000), both.c_str());
    List(AddLine(20), AddLine(30), AcGePoint3d(300, 0, 3000), both.c_str());
    // This comes after both List calls, since the lines and marks they add need handles as well.
    // Called earlier, it would starve the setup instead of the second label.
    LeaveHandles(doc.Db(), 4);
    PressLabel();
    const std::vector<TDbSymbMultiLeader*> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetLeaderVertexes()[0], AcGePoint3d(100, 0, 3000));
    Close(labels);
    const std::string transcript = hostcontrol::Transcript();
    // The report must follow the restored meter, and it counts the refused labels: one of two
    // here.
    EXPECT_NE(transcript.find("[meter] restored\n\n1个标注无法加入图形!"), std::string::npos) << transcript;
}

// The leader goes along the user X axis turned by a quarter of pi, wherever the user system points.
TEST_F(CollisionLabels, UnderATurnedUserSystemTheLeaderFollowsItsXAxis) {
    const std::string both = std::string(kDuct) + ";" + kTray;
    // The turns put the leader at 135, 225 and 0 degrees. For the last one, -45 plus 45, the
    // expected offset is (1000, 0).
    for (const double turn : {0.5 * M_PI, M_PI, -0.25 * M_PI}) {
        const AcGeVector3d x(std::cos(turn), std::sin(turn), 0);
        // The Y axis is Z cross X, which keeps the system right-handed for every turn.
        ASSERT_EQ(doc.Db()->setUcs(AcGePoint3d(4e6, 3e6, 0), x, AcGeVector3d::kZAxis.crossProduct(x)),
                  Acad::eOk);
        // List and engine are emptied for the next turn, but labels from earlier turns stay in the
        // drawing. That is why the count is compared with the one taken before the press.
        dialog->ResultList().DeleteAllItems();
        dialog->Engine()->Clear();
        const AcGePoint3d point(4e6 + 10, 3e6 + 10, 3000);
        List(AddLine(0), AddLine(10), point, both.c_str());
        const std::vector<TDbSymbMultiLeader*> earlier = Labels();
        // After this, only the size of the vector is used, not the closed labels in it.
        Close(earlier);
        PressLabel();
        const std::vector<TDbSymbMultiLeader*> labels = Labels();
        ASSERT_EQ(labels.size(), earlier.size() + 1) << turn;
        // The last label is taken as the one just added, which relies on OpenAll returning
        // entities in the order they were added.
        const AcGeVector3d leader = labels.back()->GetLeaderPoint() - point;
        EXPECT_NEAR(leader.x, 1000 * std::cos(turn + 0.25 * M_PI), 1e-6) << turn;
        EXPECT_NEAR(leader.y, 1000 * std::sin(turn + 0.25 * M_PI), 1e-6) << turn;
        // The rotation may differ from the turn by a full circle: -45 degrees may be stored as
        // 315. The remainder by 2 pi brings such a difference back to zero.
        EXPECT_NEAR(std::remainder(labels.back()->GetLayoutRotation() - turn, 2 * M_PI), 0.0, 1e-12) << turn;
        Close(labels);
    }
}
