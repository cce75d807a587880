// The script lines that act on dialogs, through the host's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ed/edhoststate.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "mfc/afxcmn.h"
#include "mfc/afxextension.h"
#include "mfc/afxres.h"
#include "mfc/afxwin.h"

namespace {

// Record of the handlers that ran, in order. The static outlives a test, so SetUp has to empty it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Dialog over template 200 whose handlers write to Log, which shows a test what reached them and
// in what order.
class ScriptedDialog : public CDialog {
public:
    ScriptedDialog() : CDialog(200) {}
    int m_markers = 1;
    CListCtrl m_list;

protected:
    // Runs in both directions: creation attaches m_list to list 202 and sets box 203 from
    // m_markers, and UpdateData(TRUE) reads the box back.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 202, m_list);
        DDX_Check(pDX, 203, m_markers);
    }
    // The base OnOK is not called, so the dialog stays open and later lines still reach it.
    void OnOK() override { Log().push_back("ok"); }
    afx_msg void OnMarkers() {
        UpdateData(TRUE);
        Log().push_back("markers " + std::to_string(m_markers));
    }
    afx_msg void OnLabel() { Log().push_back("label while " + acedHostState().runningCommand); }
    afx_msg void OnDblclk(NMHDR*, LRESULT* result) {
        Log().push_back("dblclk row " + std::to_string(m_list.GetSelectionMark()));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScriptedDialog, CDialog)
ON_BN_CLICKED(203, OnMarkers)
ON_BN_CLICKED(200, OnLabel)
ON_NOTIFY(NM_DBLCLK, 202, OnDblclk)
END_MESSAGE_MAP()

class DialogScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        m_previous = AfxGetResourceHandle();
        // The template is looked up through the resource handle, so this comes before Create; the
        // old handle is saved first because TearDown restores it even when Create fails.
        AfxSetResourceHandle(AfxProgramInstance());
        ASSERT_TRUE(dialog.Create(200));
        dialog.ShowWindow(SW_SHOW);
        // m_list is attached to its control during Create, so columns and rows can be added only
        // from here on.
        dialog.m_list.InsertColumn(0, "碰撞描述", LVCFMT_LEFT, 120);
        dialog.m_list.InsertColumn(1, "碰撞信息", LVCFMT_LEFT, 95);
        dialog.m_list.InsertItem(0, "a与b");
        dialog.m_list.SetItemText(0, 1, "x;y");
        dialog.m_list.SetItemData(0, 17);
        dialog.m_list.InsertItem(1, "c与d");
        hostcontrol::ClearInput();
        hostcontrol::ClearTranscript();
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    // The transcript gathers from the last clear, so a second Run in one test also returns the
    // first one's text unless it is cleared between.
    std::string Run(const std::string& script) {
        hostcontrol::QueueInput(script);
        hostcontrol::RunInput();
        return hostcontrol::Transcript();
    }
    HINSTANCE m_previous = nullptr;
    ScriptedDialog dialog;
};

TEST_F(DialogScriptTest, LinesPostWhatTheUserWouldThroughTheDialogsMap) {
    // Box 203 starts on. The click turns it off and logs markers 0, check off finds it off already
    // and logs nothing, and check on logs markers 1. IDOK and 1 are the same button, hence two ok
    // entries.
    EXPECT_EQ(Run("@click 200 203\n@check 200 203 off\n@check 200 203 on\n@click 200 200\n@click 200 IDOK\n"
                  "@click 200 1\n@dblclick 200 202 1\n"),
              "");
    EXPECT_EQ(Log(), std::vector<std::string>({"markers 0", "markers 1", "label while ", "ok", "ok", "dblclk row 1"}));
    EXPECT_TRUE(dialog.m_list.GetItemState(1, LVIS_SELECTED) != 0);
    // The close box of the dialog is its cancel: hidden, and no longer open to lines.
    EXPECT_EQ(Run("@close 200\n@click 200 203"), "** line 2: @click: dialog 200 is not open\n");
    EXPECT_FALSE(dialog.IsWindowVisible());
}

// The dialog has no button 2, yet Esc reaches it: the base cancel hides the modeless dialog.
TEST_F(DialogScriptTest, EscReachesADialogWithoutACancelButton) {
    // The first line hides the dialog, so the two after it find it not open.
    EXPECT_EQ(Run("@click 200 IDCANCEL\n@click 200 IDCANCEL\n@click 200 2"),
              "** line 2: @click: dialog 200 is not open\n** line 3: @click: dialog 200 is not open\n");
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Hiding did not destroy the window, so showing it opens it to lines again. Now the plain
    // number 2 is looked up as a control and fails, while IDCANCEL had worked as a click without
    // one.
    dialog.ShowWindow(SW_SHOW);
    hostcontrol::ClearTranscript();
    EXPECT_EQ(Run("@click 200 2\n@check 200 IDCANCEL on"),
              "** line 1: @click: dialog 200 has no control 2\n"
              "** line 2: @check: dialog 200 has no control IDCANCEL\n");
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(Log().empty());
}

TEST_F(DialogScriptTest, BadLinesChangeNothingAndLeaveAnErrorLine) {
    dialog.GetDlgItem(200)->EnableWindow(FALSE);
    // Row 2 is one past the last, as the list has rows 0 and 1. Dialog 201 is refused though
    // dialog 200 has a button 201, since the first number names a dialog.
    const std::string transcript =
        Run("@click 201 1\n@click 200 999\n@click 200 206\n@click 200 200\n@check 200 203 maybe\n"
            "@check 200 1 on\n@dblclick 200 202 2\n@dblclick 200 203 0\n@click 200\n@close 200 1\n@show x");
    EXPECT_EQ(transcript,
              "** line 1: @click: dialog 201 is not open\n"
              "** line 2: @click: dialog 200 has no control 999\n"
              "** line 3: @click: control 206 of dialog 200 is not a button\n"
              "** line 4: @click: control 200 of dialog 200 is disabled\n"
              "** line 5: @check: takes a dialog, a control and on or off\n"
              "** line 6: @check: control 1 of dialog 200 is not a check box\n"
              "** line 7: @dblclick: list 202 of dialog 200 has no row 2\n"
              "** line 8: @dblclick: control 203 of dialog 200 is not a list\n"
              "** line 9: @click: no control named\n"
              "** line 10: @close: takes a dialog\n"
              "** line 11: @show: no dialog named\n");
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(dialog.IsDlgButtonChecked(203), 1u);
}

TEST_F(DialogScriptTest, ShowDumpsTheCaptionEveryControlAndEveryRow) {
    dialog.GetDlgItem(206)->SetWindowText("双击列表行可定位到图中碰撞位置。");
    // A hidden dialog can still be dumped by @show, while @click treats it as not open.
    dialog.ShowWindow(SW_HIDE);
    EXPECT_EQ(Run("@show 200"),
              "[dialog 200] \"碰撞检查\" hidden\n"
              "  check 203 \"显示碰撞点标识\" on\n"
              "  list 202 \"\" rows=2 mark=-1\n"
              "    column 0 \"碰撞描述\" width=120\n"
              "    column 1 \"碰撞信息\" width=95\n"
              "    row 0 data=17: \"a与b\" | \"x;y\"\n"
              "    row 1 data=0: \"c与d\" | \"\"\n"
              "  button 1 \"开始碰撞检查\"\n"
              "  button 201 \"设置\"\n"
              "  button 200 \"标注\"\n"
              "  static 206 \"双击列表行可定位到图中碰撞位置。\"\n"
              "  group -1 \"选择构件碰撞检查\"\n"
              "  static -1 \"碰撞个数:\"\n"
              "  static 229 \"\"\n"
              "  check 231 \"土建\" off\n"
              "  check 232 \"桥架\" off\n"
              "  check 233 \"风管\" off\n"
              "  check 234 \"水管\" off\n");
}

TEST_F(DialogScriptTest, TheHostsOrbitRunsUntilABlankLineAndDialogLinesStillReachTheDialog) {
    // The first click arrives while the orbit waits for ENTER and logs its name; the blank line is
    // that ENTER, so the second click finds no running command.
    EXPECT_EQ(Run("3dorbit\n@click 200 200\n\n@click 200 200"), "Command: 3dorbit\nPress ENTER to exit.");
    EXPECT_EQ(Log(), std::vector<std::string>({"label while 3DORBIT", "label while "}));
}

} // namespace
