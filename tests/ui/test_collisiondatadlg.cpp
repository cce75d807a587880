// The result dialog in process: "3wpz", resizing, the status line, keep-focus, zoom and highlight,
// marker visibility, closing and unloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arxentry.h"
#include "collisiondatadlg.h"
#include "ed/edmessages.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "mfc/afxres.h"
#include "mfc/afxwindows.h"
#include "tcollisioncmdgroup.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "xboxzonecontainer.h"
#include "xcollisionsign.h"

namespace {

// Drives the dialog without running a check: tests put collision records straight into its engine,
// list their markers as rows and then send messages or scripted input. The dialog is not opened in
// SetUp, so a test can first change what opening depends on.
class ResultDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        gExtensionModulePtr.m_hModuleResource = AfxProgramInstance();
        hostcontrol::ClearInput();
        hostcontrol::ClearTranscript();
    }
    void TearDown() override {
        // Also runs after tests that have closed the dialog themselves, so it relies on the call
        // doing nothing when there is no dialog.
        group.DestroyCollisionDlg();
        gExtensionModulePtr.m_hModuleResource = nullptr;
    }

    // Goes through the command, as a user would, and returns the global pointer: the same dialog
    // while one exists, null when its window could not be made.
    TCollisionDataDlg* Open() {
        group.CmdShowCollisionDlg();
        return gCollisionDataDlg;
    }

    // Two elements and one collision between them, with its marker; the row lists it.
    AcDbObjectId AddCollision(TCollisionDataDlg* dialog, AcDbObjectId a, AcDbObjectId b, const AcGePoint3d& point) {
        // Adds just the record, which is handed to the engine; the marker and the row come later
        // from ListMarkers. The returned id is null each time and tells nothing.
        auto* sign = new XCollisionSign;
        sign->Set(a, b, point, 4, 2);
        dialog->Engine()->AddCollision(sign);
        return AcDbObjectId::kNull;
    }

    // Makes the markers of the records added and lists one row per marker.
    std::vector<AcDbObjectId> ListMarkers(TCollisionDataDlg* dialog) {
        // Has to follow the AddCollision calls, since it makes markers for the records present at
        // that moment. Rows are appended in the order of the mark map, so an index into the
        // returned ids is also the row number when the list was empty before.
        dialog->Engine()->CreateCollisionMarks(1);
        XBoxZoneContainer::MarkMap marks;
        dialog->Engine()->GetMarkMap(marks);
        std::vector<AcDbObjectId> ids;
        TNoteListCtrl& list = dialog->ResultList();
        for (const auto& mark : marks) {
            const int row = list.InsertItem(list.GetItemCount(), "风管与桥架");
            list.SetItemText(row, 1, "a;b");
            // The item data ties the row to its marker: it holds the marker's id as a number.
            list.SetItemData(row, static_cast<DWORD_PTR>(mark.first.asOldId()));
            ids.push_back(mark.first);
        }
        return ids;
    }

    static Adesk::UInt16 ColorOf(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        // An entity that does not open gives 0, which differs from the colours 1, 3, 5 and 256
        // that the tests expect.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
        const Adesk::UInt16 color = entity->colorIndex();
        entity->close();
        return color;
    }

    static bool IsVisible(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        // False means hidden or not openable, so a false answer alone does not prove that the
        // marker still exists.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool visible = entity->visibility() == AcDb::kVisible;
        entity->close();
        return visible;
    }

    AcDbObjectId AddLine(const AcGePoint3d& a, const AcGePoint3d& b, Adesk::UInt16 color) {
        auto* line = new AcDbLine(a, b);
        line->setColorIndex(color);
        return AddTestEntity(doc.Db(), line);
    }

    TempRegistry registry;
    TestDocument doc;
    TCollisionCmdGroup group;
};

TEST_F(ResultDialogTest, ThreeWpzOpensOneDialogShowsItAgainRestoredAndTheCloseBoxEndsIt) {
    TCollisionDataDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(AfxIconResourceId(dialog->GetIcon(TRUE)), 202u);
    // Opening must put the resource handle back to what it was, here null.
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    // Minimised first, so that the second command has to restore the window as well as return the
    // same dialog.
    dialog->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(Open(), dialog);
    EXPECT_FALSE(dialog->IsIconic());
    // Esc hides it and keeps it.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(Open(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    // The close box destroys the window, the engine and the object; the next "3wpz" starts anew.
    hostcontrol::QueueInput("@close 200");
    hostcontrol::RunInput();
    EXPECT_EQ(gCollisionDataDlg, nullptr);
    EXPECT_TRUE(AfxTopLevelWindows().empty());
    // A new object may land at the old address, so the pointers are not compared; the visible
    // window is what counts.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(gCollisionDataDlg->IsWindowVisible());
}

TEST_F(ResultDialogTest, AWindowThatCannotBeMadeLeavesNoDialogAndTheNext3wpzTriesAgain) {
    // Without the module handle the dialog's resources cannot be found, so making the window
    // fails.
    gExtensionModulePtr.m_hModuleResource = nullptr;
    // The global must be null again after the failure; a pointer left behind would make the next
    // command show a dialog that has no window.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(AfxTopLevelWindows().empty());
    gExtensionModulePtr.m_hModuleResource = AfxProgramInstance();
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(gCollisionDataDlg->IsWindowVisible());
}

TEST_F(ResultDialogTest, DeletingTheDialogWithItsWindowOpenDeletesItOnceAndKeepsTheMarkers) {
    TCollisionDataDlg* dialog = Open();
    const AcDbObjectId a = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 3);
    // One line stands for both elements, which is enough to get a record and its marker.
    AddCollision(dialog, a, a, AcGePoint3d(5, 0, 0));
    const std::vector<AcDbObjectId> markers = ListMarkers(dialog);
    // Deletes the object directly while its window is open, not by way of the close box. The
    // window must go with it, and the markers stay in the drawing.
    group.DestroyCollisionDlg();
    EXPECT_EQ(gCollisionDataDlg, nullptr);
    EXPECT_TRUE(AfxTopLevelWindows().empty());
    EXPECT_TRUE(IsVisible(markers[0]));
    // The second call finds no dialog and must not delete again.
    group.DestroyCollisionDlg();
}

TEST_F(ResultDialogTest, TheEdgeBeingDraggedStopsAtTheFirstSizeAndGrowingIsFree) {
    TCollisionDataDlg* dialog = Open();
    CRect first;
    // The size at opening is the smallest one allowed, so the expected rectangles are built from
    // it and not from fixed numbers.
    dialog->GetWindowRect(&first);
    const int w = first.Width();
    const int h = first.Height();
    // The edge under the mouse gives way and the opposite one stays: a left drag to width 100
    // moves the left side to 600 - w and keeps the right at 600. The height of 100 is below the
    // minimum too but is left alone, since that drag does not change it. The last case is larger
    // than the minimum and passes unchanged.
    struct Case {
        UINT edge;
        CRect dragged;
        CRect kept;
    } cases[] = {
        {WMSZ_LEFT, {500, 0, 600, 100}, {600 - w, 0, 600, 100}},
        {WMSZ_RIGHT, {500, 0, 600, 100}, {500, 0, 500 + w, 100}},
        {WMSZ_TOP, {0, 500, 100, 600}, {0, 600 - h, 100, 600}},
        {WMSZ_BOTTOM, {0, 500, 100, 600}, {0, 500, 100, 500 + h}},
        {WMSZ_TOPLEFT, {500, 500, 600, 600}, {600 - w, 600 - h, 600, 600}},
        {WMSZ_TOPRIGHT, {500, 500, 600, 600}, {500, 600 - h, 500 + w, 600}},
        {WMSZ_BOTTOMLEFT, {500, 500, 600, 600}, {600 - w, 500, 600, 500 + h}},
        {WMSZ_BOTTOMRIGHT, {500, 500, 600, 600}, {500, 500, 500 + w, 500 + h}},
        {WMSZ_BOTTOMRIGHT, {0, 0, w + 50, h + 70}, {0, 0, w + 50, h + 70}},
    };
    for (const Case& c : cases) {
        CRect rect = c.dragged;
        // WM_SIZING hands over a pointer to the proposed rectangle, and the handler corrects it in
        // place; hence the copy of the case's rectangle.
        dialog->SendMessage(WM_SIZING, c.edge, reinterpret_cast<LPARAM>(static_cast<LPRECT>(rect)));
        EXPECT_EQ(rect, c.kept) << c.edge;
    }
}

TEST_F(ResultDialogTest, ResizingKeepsEveryRowInOrderWithItsItemDataAndWidensTheColumns) {
    TCollisionDataDlg* dialog = Open();
    TNoteListCtrl& list = dialog->ResultList();
    const char* texts[] = {"风管与桥架", "桥架与梁", "风管与立柱"};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, texts[i]);
        list.SetItemText(i, 1, std::to_string(i).c_str());
        // Each row gets its own number, so a row that lost its data or swapped it with another
        // would show.
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    // The selection mark and the status text are set to something other than their resting state,
    // so that the resize can be seen to reset both.
    list.SetSelectionMark(1);
    dialog->SetStatusText("cell");
    CRect window;
    dialog->GetWindowRect(&window);
    dialog->MoveWindow(window.left, window.top, window.Width() + 60, window.Height() + 40);
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetItemText(i, 0), texts[i]);
        EXPECT_EQ(list.GetItemText(i, 1), std::to_string(i).c_str());
        EXPECT_EQ(list.GetItemData(i), static_cast<DWORD_PTR>(100 + i));
    }
    EXPECT_EQ(list.GetSelectionMark(), -1);
    CRect listRect;
    list.GetWindowRect(&listRect);
    EXPECT_EQ(listRect.Width(), 219 + 60);
    // The second column takes what the first leaves: the list's width less 124.
    EXPECT_EQ(list.GetColumnWidth(1), listRect.Width() - 124);
    CRect status;
    dialog->GetDlgItem(206)->GetWindowRect(&status);
    // GetWindowRect gives screen coordinates, while the expected place is relative to the dialog.
    dialog->ScreenToClient(&status);
    // The line moves down with the added height and stretches with the added width: from 10, 467
    // to 289, 479, still 12 high.
    EXPECT_EQ(status, CRect(10, 427 + 40, 10 + 219 + 60, 427 + 40 + 12));
    CString shown;
    dialog->GetDlgItem(206)->GetWindowText(shown);
    EXPECT_EQ(shown, kResultListHint);
}

TEST_F(ResultDialogTest, TheStatusLineShowsTheCellUnderTheMouseAndTheHintElsewhere) {
    TCollisionDataDlg* dialog = Open();
    TNoteListCtrl& list = dialog->ResultList();
    list.InsertItem(0, "风管与桥架");
    list.SetItemText(0, 1, "风管500*300;桥架300*100");
    auto status = [&] {
        CString text;
        dialog->GetDlgItem(206)->GetWindowText(text);
        return std::string(text.GetString());
    };
    // The list's own coordinates: y 25 falls in the first row, x 130 in its second column and x 10
    // in its first.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(130, 25));
    EXPECT_EQ(status(), "风管500*300;桥架300*100");
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 25));
    EXPECT_EQ(status(), "风管与桥架");
    // Below the single row there is no cell, so the hint comes back.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 200));
    EXPECT_EQ(status(), kResultListHint);
    // Puts a cell's text back first; otherwise the hint would already be there and the move over
    // the dialog would prove nothing.
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 25));
    dialog->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(status(), kResultListHint);
}

TEST_F(ResultDialogTest, TheFocusStaysWhileTheCursorIsOverTheWindow) {
    TCollisionDataDlg* dialog = Open();
    CRect window;
    dialog->GetWindowRect(&window);
    // The right and bottom edges of a rectangle lie just outside it: a cursor at right is out, one
    // at right - 1 and bottom - 1 is still in.
    const CPoint points[] = {{window.left + 20, window.top + 10}, {window.right, window.top + 10},
                             {window.right - 1, window.bottom - 1}, {window.left - 1, window.top}};
    const LRESULT answers[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        SetCursorPos(points[i].x, points[i].y);
        // 1 asks the host to leave the focus with the dialog, 0 lets it go back to the drawing.
        EXPECT_EQ(dialog->SendMessage(WM_ACAD_KEEPFOCUS), answers[i]) << i;
    }
}

TEST_F(ResultDialogTest, ADoubleClickRedsBothElementsZoomsAndTheNextOneRestoresTheFirst) {
    TCollisionDataDlg* dialog = Open();
    const AcDbObjectId a = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 3);
    const AcDbObjectId b = AddLine(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0), 256);
    const AcDbObjectId c = AddLine(AcGePoint3d(20, -5, 0), AcGePoint3d(20, 5, 0), 5);
    // Row 0 has to list the pair a and b, and row 1 the record with c on both sides.
    AddCollision(dialog, a, b, AcGePoint3d(5, 0, 0));
    AddCollision(dialog, c, c, AcGePoint3d(20, 0, 0));
    ListMarkers(dialog);
    hostcontrol::ClearTranscript();
    hostcontrol::QueueInput("@dblclick 200 202 0");
    hostcontrol::RunInput();
    EXPECT_EQ(ColorOf(a), 1);
    EXPECT_EQ(ColorOf(b), 1);
    // The view is centred on the collision point, not on either element.
    EXPECT_EQ(hostcontrol::Transcript(), "[zoom] centre 5,0,0 width 500 height 500\n");
    hostcontrol::QueueInput("@dblclick 200 202 1");
    hostcontrol::RunInput();
    // The second double click gives a and b their own colours back before it reddens c; 256 is the
    // colour by layer and must return as such, not as a fixed colour.
    EXPECT_EQ(ColorOf(a), 3);
    EXPECT_EQ(ColorOf(b), 256);
    EXPECT_EQ(ColorOf(c), 1);
    // c is both elements of its record but is held once. Saving it a second time, when it is
    // already red, would lose its colour 5.
    EXPECT_EQ(dialog->HighlightedColors().size(), 1u);
    // Closing gives the colour back and erases the markers.
    hostcontrol::QueueInput("@close 200");
    hostcontrol::RunInput();
    EXPECT_EQ(ColorOf(c), 5);
}

TEST_F(ResultDialogTest, ADoubleClickWithNoRowSelectedDoesNothing) {
    TCollisionDataDlg* dialog = Open();
    const AcDbObjectId a = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 3);
    AddCollision(dialog, a, a, AcGePoint3d(5, 0, 0));
    ListMarkers(dialog);
    hostcontrol::ClearTranscript();
    // The notification is sent by hand, because the scripted double click names a row and this
    // test needs none selected.
    NMHDR header = {dialog->ResultList().m_hWnd, 202, NM_DBLCLK};
    EXPECT_EQ(dialog->SendMessage(WM_NOTIFY, 202, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(ColorOf(a), 3);
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

TEST_F(ResultDialogTest, TheShowMarkersBoxHidesAndShowsEveryMarkerAndFlushesOnlyWithADocument) {
    TCollisionDataDlg* dialog = Open();
    const AcDbObjectId a = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 3);
    AddCollision(dialog, a, a, AcGePoint3d(5, 0, 0));
    // A second record, so that a box that changes just one marker would fail.
    AddCollision(dialog, a, AddLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0), 3), AcGePoint3d(1, 1, 0));
    const std::vector<AcDbObjectId> markers = ListMarkers(dialog);
    hostcontrol::ClearTranscript();
    hostcontrol::QueueInput("@check 200 203 off");
    hostcontrol::RunInput();
    EXPECT_FALSE(IsVisible(markers[0]));
    EXPECT_FALSE(IsVisible(markers[1]));
    EXPECT_EQ(hostcontrol::Transcript(), "[display] updated\n[display] graphics flushed\n");
    hostcontrol::QueueInput("@click 200 203");
    // A click toggles the box, which was off, so the markers show again.
    hostcontrol::RunInput();
    EXPECT_TRUE(IsVisible(markers[0]));
    // With the drawing closed the markers do not open; the display is updated, nothing flushed.
    hostcontrol::CloseAllDocuments();
    hostcontrol::ClearTranscript();
    // Called directly, so that the missing drawing is the one thing that differs from the run
    // above.
    dialog->ShowMarkers(0);
    EXPECT_EQ(hostcontrol::Transcript(), "[display] updated\n");
}

TEST_F(ResultDialogTest, TheLabelButtonLabelsTheListAndTheSettingsButtonRunsTheSettingsDialog) {
    Open();
    // The second click opens the settings dialog, and the next two lines act on it while it runs.
    // The last click comes after it has closed and shows that the result dialog still answers.
    hostcontrol::QueueInput("@click 200 200\n@click 200 201\n@show 201\n@close 201\n@click 200 200");
    hostcontrol::RunInput();
    const std::string transcript = hostcontrol::Transcript();
    EXPECT_EQ(transcript.rfind("[message] 没有可以标注的碰撞点!\n[dialog 201] \"设置\" shown", 0), 0u) << transcript;
    // The search starts at 10, past the start of the first message, so it can only find a second
    // one.
    EXPECT_NE(transcript.find("[message] 没有可以标注的碰撞点!", 10), std::string::npos) << transcript;
    // Running the settings dialog must leave neither its resource handle nor its window behind.
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    EXPECT_EQ(AfxFindDialogWindow(201), nullptr);
}

TEST_F(ResultDialogTest, ClosingWithNoDrawingOpenOnlyDestroysTheWindow) {
    Open();
    // Closing normally restores colours and erases markers in the drawing; with no document open
    // that work has nothing to act on, and the window must still go.
    hostcontrol::CloseAllDocuments();
    hostcontrol::QueueInput("@close 200");
    hostcontrol::RunInput();
    EXPECT_EQ(gCollisionDataDlg, nullptr);
    EXPECT_TRUE(AfxTopLevelWindows().empty());
}

} // namespace
