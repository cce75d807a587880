// Windows, message maps, dialog data exchange and the list control of the MFC stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control/hostcontrol.h"
#include "mfc/afxcmn.h"
#include "mfc/afxextension.h"
#include "mfc/afxres.h"
#include "mfc/afxwin.h"
#include "mfc/afxwindows.h"

namespace {

constexpr UINT kTemplate = 200;  // the module's result dialog, linked into this program
constexpr int kCheck = 203;
constexpr int kList = 202;
constexpr int kStatus = 206;

// One log for all handlers and the destructor below, so the tests can check the order of events
// across them. SetUp empties it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Supplies the fields, the exchange and two click handlers. TestDialog replaces one of these
// handlers in its own map and inherits the other.
class BaseDialog : public CDialog {
public:
    BaseDialog() : CDialog(kTemplate) {}
    int m_check = 1;
    CString m_status = "ready";
    CListCtrl m_list;

protected:
    // Runs in both directions: fields to controls when the dialog is initialised, controls to
    // fields on UpdateData(TRUE). The list is bound in the first pass, so m_list has no window
    // before Create.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kList, m_list);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Text(pDX, kStatus, m_status);
    }
    afx_msg void OnCheck() { Log().push_back("base check"); }
    afx_msg void OnSettings() { Log().push_back("base settings"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseDialog, CDialog)
ON_BN_CLICKED(kCheck, OnCheck)
ON_BN_CLICKED(201, OnSettings)
END_MESSAGE_MAP()

// A derived map takes its own messages first and chains to the base map for the rest.
class TestDialog : public BaseDialog {
public:
    // Logged before the base destructors run, so it marks the point from which this class's
    // handlers can no longer be reached.
    ~TestDialog() override { Log().push_back("deleted"); }
    // Set it just for objects made with new; a dialog on the stack would otherwise be deleted
    // twice.
    BOOL m_deleteAtEnd = FALSE;
    int m_sizes = 0;

protected:
    BOOL OnInitDialog() override {
        // m_sizes is counted by OnSize, so this entry records how many size messages came before
        // initialisation.
        Log().push_back("init after " + std::to_string(m_sizes) + " size");
        return CDialog::OnInitDialog();
    }
    // Does not pass OK on to CDialog, which would close the dialog in the middle of a test.
    void OnOK() override { Log().push_back("ok"); }
    void PostNcDestroy() override {
        Log().push_back("post nc destroy");
        // Must stay the last statement, as no member may be touched once the object is gone.
        if (m_deleteAtEnd) delete this;
    }
    afx_msg void OnCheck() {
        UpdateData(TRUE);
        Log().push_back("derived check " + std::to_string(m_check));
    }
    afx_msg void OnDestroy() {
        // Shows that the child controls still exist while the parent handles its destroy message;
        // they go afterwards.
        Log().push_back(std::string("destroy, list bound ") + (m_list.m_hWnd != nullptr ? "yes" : "no"));
        CDialog::OnDestroy();
    }
    afx_msg void OnSize(UINT, int, int) { ++m_sizes; }
    afx_msg void OnDblclk(NMHDR* header, LRESULT* result) {
        // The value put in result becomes the return value of SendMessage for the notification, 7
        // in the test below.
        Log().push_back("dblclk " + std::to_string(header->idFrom));
        *result = 7;
    }
    // Weights the two parameters differently, so that swapping them would show: 3 and 4 give 3 +
    // 10 * 4 = 43, the other way round 34.
    afx_msg LRESULT OnCustom(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + 10 * l); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, BaseDialog)
ON_BN_CLICKED(kCheck, OnCheck)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_NOTIFY(NM_DBLCLK, kList, OnDblclk)
ON_MESSAGE(WM_USER + 5, OnCustom)
END_MESSAGE_MAP()

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        m_previous = AfxGetResourceHandle();
        // Dialogs, strings and icons are found through this handle, so it is set before a test
        // creates anything, and TearDown restores the previous one.
        AfxSetResourceHandle(AfxProgramInstance());
        hostcontrol::ClearTranscript();
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    HINSTANCE m_previous = nullptr;
};

TEST_F(WindowsTest, ResourcesAreFoundThroughTheResourceHandleOnly) {
    ASSERT_NE(AfxFindDialogTemplate(AfxProgramInstance(), kTemplate), nullptr);
    EXPECT_STREQ(AfxFindDialogTemplate(AfxProgramInstance(), kTemplate)->caption, "碰撞检查");
    EXPECT_STREQ(AfxFindStringResource(AfxProgramInstance(), 100), "kiv_collisionDetec");
    EXPECT_NE(AfxFindIconResource(AfxProgramInstance(), 202), nullptr);
    EXPECT_EQ(AfxFindDialogTemplate(AfxProgramInstance(), 999), nullptr);
    EXPECT_EQ(AfxFindResourceScript(nullptr), nullptr);
    // The address of a local serves as a handle that is not null but belongs to no module; the
    // lookup has to answer null for it too.
    int notAHandle = 0;
    EXPECT_EQ(AfxFindResourceScript(reinterpret_cast<HINSTANCE>(&notAHandle)), nullptr);

    // Without a resource handle the same template and icon are no longer found: Create fails and
    // leaves m_hWnd null.
    AfxSetResourceHandle(nullptr);
    TestDialog dialog;
    EXPECT_FALSE(dialog.Create(kTemplate));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(AfxGetApp()->LoadIcon(202), nullptr);
}

TEST_F(WindowsTest, CreateBuildsTheControlsSendsSizeThenInitAndKeepsTheWindowHidden) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    EXPECT_EQ(Log(), std::vector<std::string>({"init after 1 size"}));
    EXPECT_FALSE(dialog.IsWindowVisible());
    const AfxWindowRecord* record = AfxFindWindowRecord(dialog.m_hWnd);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->children.size(), 13u);
    EXPECT_EQ(AfxFindDialogWindow(kTemplate), dialog.m_hWnd);
    // Init wrote the fields to the controls and bound the list.
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), 1u);
    CString status;
    dialog.GetDlgItem(kStatus)->GetWindowText(status);
    EXPECT_EQ(status, "ready");
    EXPECT_EQ(CWnd::FromHandle(AfxFindChildWindow(dialog.m_hWnd, kList)), &dialog.m_list);
    // 161 x 301 dialog units are 241 x 451 client pixels; the list stands at (10, 106).
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 241, 451));
    CRect window;
    dialog.GetWindowRect(&window);
    // The frame adds 8 pixels to the client width and 30 to its height: 241 + 8 = 249 and 451 + 30
    // = 481.
    EXPECT_EQ(window, CRect(100, 100, 100 + 249, 100 + 481));
    CRect list;
    dialog.m_list.GetWindowRect(&list);
    // GetWindowRect answers in screen coordinates, so they are converted before comparing with the
    // place inside the dialog.
    dialog.ScreenToClient(&list);
    EXPECT_EQ(list, CRect(10, 106, 229, 423));
}

TEST_F(WindowsTest, MessagesWalkTheDerivedMapThenTheBaseMapThenTheDefault) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.ShowWindow(SW_SHOW);
    Log().clear();
    // Changes the box without notifying the dialog, so the click has to be sent separately. The
    // handler then reads back 0.
    dialog.CheckDlgButton(kCheck, 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kCheck, BN_CLICKED), 0);
    // TestDialog's map has no entry for 201, so the message goes on to BaseDialog's map. For
    // kCheck both maps have one and the derived entry wins.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    NMHDR header = {dialog.m_list.m_hWnd, kList, NM_DBLCLK};
    EXPECT_EQ(dialog.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&header)), 7);
    // Same control, other code: neither map has an entry for NM_CLICK, so nothing is logged and
    // the result is 0.
    header.code = NM_CLICK;
    EXPECT_EQ(dialog.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(dialog.SendMessage(WM_USER + 5, 3, 4), 43);
    EXPECT_EQ(Log(), std::vector<std::string>({"derived check 0", "base settings", "ok", "dblclk 202"}));
    // The close box of a dialog is its cancel: the window is hidden, not destroyed.
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(WindowsTest, ShowWindowRestoresAMinimisedWindow) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(dialog.IsIconic());
    // SW_SHOW shows a window in its current state, so it stays minimised. SW_SHOWNORMAL is what
    // restores it.
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsIconic());
    dialog.ShowWindow(SW_SHOWNORMAL);
    EXPECT_FALSE(dialog.IsIconic());
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(WindowsTest, DestroyWindowSendsDestroyThenTheChildrenGoThenPostNcDestroyMayDeleteTheObject) {
    // Has to be on the heap, because PostNcDestroy deletes it.
    auto* dialog = new TestDialog;
    dialog->m_deleteAtEnd = TRUE;
    ASSERT_TRUE(dialog->Create(kTemplate));
    // Copied now, since the object and its members are gone once DestroyWindow returns.
    const HWND hWnd = dialog->m_hWnd;
    const HWND list = dialog->m_list.m_hWnd;
    Log().clear();
    EXPECT_TRUE(dialog->DestroyWindow());
    EXPECT_EQ(Log(), std::vector<std::string>({"destroy, list bound yes", "post nc destroy", "deleted"}));
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(AfxFindDialogWindow(kTemplate), nullptr);
}

TEST_F(WindowsTest, DeletingTheObjectOfALiveWindowDestroysTheWindowWithoutItsOwnHandlers) {
    auto* dialog = new TestDialog;
    ASSERT_TRUE(dialog->Create(kTemplate));
    const HWND hWnd = dialog->m_hWnd;
    Log().clear();
    // The window is destroyed by a base class destructor, when the TestDialog part no longer
    // exists. Its OnDestroy and PostNcDestroy are therefore not called, and the log holds
    // "deleted" alone.
    delete dialog;
    EXPECT_EQ(Log(), std::vector<std::string>({"deleted"}));
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WindowsTest, DataExchangeFailsForAControlTheDialogLacks) {
    // Adds an exchange with control 999, which the template does not have, after the valid ones.
    // Create succeeds all the same.
    class Lacking : public TestDialog {
    protected:
        void DoDataExchange(CDataExchange* pDX) override {
            TestDialog::DoDataExchange(pDX);
            DDX_Check(pDX, 999, m_missing);
        }
        int m_missing = 0;
    } dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    dialog.CheckDlgButton(kCheck, 0);
    dialog.GetDlgItem(kStatus)->SetWindowText("typed");
    // The exchange runs in order and fails at the last step. The fields before it have already
    // taken the control values, so a FALSE result does not mean that nothing changed.
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_status, "typed");
}

TEST_F(WindowsTest, TheListKeepsRowsAndItemDataAndHitTestsByItsFixedGeometry) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    CListCtrl& list = dialog.m_list;
    list.InsertColumn(0, "a", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "b", LVCFMT_LEFT, 50);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    // An index past the end is cut to the number of rows, here 0. The next insertion at 0 pushes
    // "first" down to row 1.
    EXPECT_EQ(list.InsertItem(5, "first"), 0);
    EXPECT_EQ(list.InsertItem(0, "second"), 0);
    list.SetItemText(0, 1, "second b");
    list.SetItemData(0, 42);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 1), "second b");
    EXPECT_EQ(list.GetItemText(1, 1), "");
    EXPECT_EQ(list.GetItemData(0), 42u);
    // Header 0..19, row 0 at 20..35, row 1 at 36..51; columns 0..119 and 120..169.
    struct Case {
        // The points sit on the edges of the cells: (119, 35) is the last pixel of row 0, column
        // 0, and (120, 36) the first of row 1, column 1. The misses lie just outside the columns,
        // the header or the last row.
        int x, y, item, subItem;
    } cases[] = {{0, 20, 0, 0}, {119, 35, 0, 0}, {120, 36, 1, 1}, {169, 51, 1, 1}, {170, 30, -1, -1},
                 {10, 19, -1, -1}, {10, 52, -1, -1}, {-1, 25, -1, -1}};
    for (const Case& c : cases) {
        // Item and subitem start at 5, so a miss has to write -1 over them to pass.
        LVHITTESTINFO info = {{c.x, c.y}, 0, 5, 5};
        EXPECT_EQ(list.SubItemHitTest(&info), c.item) << c.x << "," << c.y;
        EXPECT_EQ(info.iItem, c.item);
        EXPECT_EQ(info.iSubItem, c.subItem);
    }
    list.SetSelectionMark(1);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    // Removing the rows also resets the mark, while both columns stay until they are deleted
    // themselves.
    list.DeleteAllItems();
    EXPECT_EQ(list.GetSelectionMark(), -1);
    EXPECT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 1);
}

TEST_F(WindowsTest, MessageBoxesGoToTheTranscriptOnALineOfTheirOwnAndAreAnsweredWithTheFirstButton) {
    EXPECT_EQ(AfxMessageBox("请先关闭三维动态观察器!"), IDOK);
    EXPECT_EQ(AfxMessageBox("sure?", MB_YESNO | MB_ICONQUESTION), IDYES);
    // The unsigned argument picks the overload that takes a string resource number, so the text of
    // string 100 is shown.
    EXPECT_EQ(AfxMessageBox(100u), IDOK);
    EXPECT_EQ(hostcontrol::Transcript(),
              "[message] 请先关闭三维动态观察器!\n[message] sure?\n[message] kiv_collisionDetec\n");
}

} // namespace
