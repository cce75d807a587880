// The settings dialog and the zone-size dialog run modally on scripted input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control/hostcontrol.h"
#include "mfc/afxextension.h"
#include "mfc/afxres.h"
#include "mfc/afxscript.h"
#include "mfc/afxwindows.h"
#include "tccollisionsetdlg.h"
#include "tempregistry.h"
#include "testinput.h"
#include "tsubareapartitiondlg.h"
#include "xcollidedtookit.h"

namespace {

// Tests compare the whole transcript with these, so a second message or any other output would
// fail them.
const char* const kNegative = "[message] 输入的值不能为负值!\n";
const char* const kNotANumber = "[message] 请输入一个数字。\n";

// Runs the real dialogs on lines of text. The resource handle is shared by the process, so it is
// saved before and put back after every test; the registry and the input belong to one test.
class SettingsDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(AfxProgramInstance());
        hostcontrol::ClearTranscript();
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    // Runs the settings dialog on the lines; its result.
    INT_PTR RunSettings(const std::vector<std::string>& lines) {
        // The old lines are replaced, but input.rejected is left alone. A test that runs the
        // dialog several times has to keep that in mind when it looks at the refusals.
        input.lines.assign(lines.begin(), lines.end());
        TCCollisionSetDlg dialog;
        // The dialog reads the registry as it opens, so stored values must be set before this
        // call. If the lines run out while it is open, it ends with IDCANCEL.
        return dialog.DoModal();
    }

    TempRegistry registry;
    TestInput input;

private:
    HINSTANCE m_previous = nullptr;
};

// Tells only whether a value is stored, as either type, so that a test can ask without knowing how
// the dialog writes it.
bool HasValue(const char* name) {
    double real = 0.0;
    int integer = 0;
    return GetCollisionRegDouble(real, name, HKEY_CURRENT_USER) ||
           GetCollisionRegInt(integer, name, HKEY_CURRENT_USER);
}

double Real(const char* name) {
    // The result stays at -99 when the value is missing. The dialog refuses negative distances, so
    // this cannot be mistaken for one it wrote.
    double value = -99.0;
    GetCollisionRegDouble(value, name, HKEY_CURRENT_USER);
    return value;
}

int Integer(const char* name) {
    // As in Real, -99 marks a missing value; the integers expected in these tests are 0, 1 and 2.
    int value = -99;
    GetCollisionRegInt(value, name, HKEY_CURRENT_USER);
    return value;
}

} // namespace

TEST_F(SettingsDialogs, AnEmptyRegistryShowsTheDefaults) {
    // Button 230 opens the second dialog on top of the first. It has to be closed before the last
    // line, since the first dialog takes no clicks while the other is open.
    EXPECT_EQ(
        RunSettings({"@show 201", "@click 201 230", "@show 203", "@click 203 IDCANCEL", "@click 201 2"}),
        IDCANCEL);
    const std::string shown = hostcontrol::Transcript();
    for (const char* line :
         {"[dialog 201] \"设置\" shown\n", "  check 211 \"软碰撞间距设置\" off\n",
          "  edit 212 \"200\" disabled\n", "  edit 215 \"200\" disabled\n", "  edit 216 \"200\" disabled\n",
          "  radio 208 \"中线\" off\n", "  radio 210 \"底高\" on\n", "  check 217 \"柱\" on\n",
          "  check 218 \"墙\" off\n", "  check 221 \"梁\" on\n", "  check 222 \"平板\" off\n",
          "[dialog 203] \"分区算法设置\" shown\n", "  edit 207 \"2000\"\n", "  edit 212 \"2000\"\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << shown;
    // Showing the defaults must not store them: neither dialog was confirmed, so the registry
    // stays empty.
    EXPECT_FALSE(HasValue("DuctColDuct"));
    EXPECT_FALSE(HasValue("Part_Xaxis"));
    EXPECT_TRUE(input.rejected.empty());
}

TEST_F(SettingsDialogs, OkWritesAllThirteenValues) {
    // The switch 211 comes first because the edits are disabled until it is on. The blanks around
    // the 0 are part of the test: the entry must still be read as a number.
    EXPECT_EQ(RunSettings({"@check 201 211 on", "@text 201 212 300", "@text 201 216  0 ", "@click 201 208",
                           "@check 201 218 on", "@check 201 221 off", "@click 201 1"}),
              IDOK);
    // The reference is the position of the radio button, 208 being the first. The three distances
    // not typed over are written with their default of 200.
    EXPECT_EQ(Integer("DuctElType"), 0);
    EXPECT_EQ(Integer("IsUseColRue"), 1);
    EXPECT_EQ(Real("DuctColDuct"), 300.0);
    EXPECT_EQ(Real("DuctColCab"), 200.0);
    EXPECT_EQ(Real("DuctColPipe"), 200.0);
    EXPECT_EQ(Real("CabColPipe"), 200.0);
    EXPECT_EQ(Real("BuildColOthers"), 0.0);
    EXPECT_EQ(Integer("IncludeColumn"), 1);
    EXPECT_EQ(Integer("IncludeWall"), 1);
    EXPECT_EQ(Integer("IncludeOpening"), 0);
    EXPECT_EQ(Integer("IncludeStair"), 0);
    EXPECT_EQ(Integer("IncludeVertSlab"), 0);
    EXPECT_EQ(Integer("IncludeSlab"), 0);
    // No line asked for a listing, so an empty transcript means that no message appeared.
    EXPECT_EQ(hostcontrol::Transcript(), "");
    EXPECT_TRUE(input.rejected.empty());
}

TEST_F(SettingsDialogs, TheSwitchEnablesTheEditsWhichKeepTheirValues) {
    SetCollisionRegDouble(150.5, "DuctColCab", HKEY_CURRENT_USER);
    SetCollisionRegInt(1, "IsUseColRue", HKEY_CURRENT_USER);
    // The second text comes after the switch went off, so it is refused and 120 stays in the edit.
    // OK then replaces the stored 150.5 with it although the edit is disabled.
    EXPECT_EQ(RunSettings({"@text 201 213 120", "@check 201 211 off", "@text 201 213 130", "@show 201",
                           "@click 201 1"}),
              IDOK);
    // The number in front is the position of the line in the input, counted from 1.
    EXPECT_EQ(input.rejected, (std::vector<std::string>{"3: @text: control 213 of dialog 201 is disabled"}));
    EXPECT_NE(hostcontrol::Transcript().find("  edit 213 \"120\" disabled\n"), std::string::npos);
    EXPECT_EQ(Integer("IsUseColRue"), 0);
    EXPECT_EQ(Real("DuctColCab"), 120.0); // written while disabled
}

TEST_F(SettingsDialogs, EntriesThatAreRefused) {
    // Besides plain words, the entries cover what a C number parser would let through: nan, a
    // value too large for a double, and digits followed by a unit. The first one has no text and
    // empties the edit.
    const struct {
        std::vector<std::string> entries;
        const char* message;
    } cases[] = {
        {{"@text 201 214 -1"}, kNegative},
        {{"@text 201 214 -0.001", "@text 201 216 -5"}, kNegative}, // two negatives, one message
        {{"@text 201 212"}, kNotANumber},
        {{"@text 201 212 abc"}, kNotANumber},
        {{"@text 201 212 nan"}, kNotANumber},
        {{"@text 201 212 1e400"}, kNotANumber},
        {{"@text 201 212 12mm"}, kNotANumber},
        {{"@text 201 212 x", "@text 201 213 y"}, kNotANumber}, // two bad entries, one message
    };
    for (const auto& c : cases) {
        hostcontrol::ClearTranscript();
        // With an empty registry the edits are disabled, and the entries would be turned away as
        // input before the dialog could judge them.
        std::vector<std::string> lines = {"@check 201 211 on"};
        lines.insert(lines.end(), c.entries.begin(), c.entries.end());
        lines.push_back("@click 201 1");
        EXPECT_EQ(RunSettings(lines), IDCANCEL) << c.entries[0]; // stays open until the input runs out
        EXPECT_EQ(hostcontrol::Transcript(), c.message) << c.entries[0];
        // The check comes before any writing, so a refused OK leaves even the valid settings
        // unstored.
        EXPECT_FALSE(HasValue("DuctElType")) << c.entries[0];
    }
}

TEST_F(SettingsDialogs, AWrongNumberTakesTheFocusAndAFixedOneIsWritten) {
    // Notes which control has the focus after each OK.
    class FocusProbe : public TCCollisionSetDlg {
    public:
        std::vector<int> focus;

    protected:
        void OnOK() override {
            // The base class runs first, because it is what checks the entries and moves the
            // focus; the probe records the outcome.
            TCCollisionSetDlg::OnOK();
            focus.push_back(CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0);
        }
    };
    // The lines are set directly because RunSettings would create its own dialog instead of the
    // probe.
    input.lines = {"@check 201 211 on", "@text 201 215 abc", "@click 201 1", "@click 201 2"};
    FocusProbe probe;
    EXPECT_EQ(probe.DoModal(), IDCANCEL);
    // One entry, as the cancelling click does not pass through OnOK, and it names the edit with
    // the bad text.
    EXPECT_EQ(probe.focus, std::vector<int>{215});

    // The refused OK leaves the dialog usable: the same edit is corrected and a second OK
    // succeeds. Zero is accepted, since only negative values are refused.
    EXPECT_EQ(RunSettings({"@check 201 211 on", "@text 201 215 abc", "@click 201 1", "@text 201 215 0",
                           "@click 201 1"}),
              IDOK);
    EXPECT_EQ(Real("CabColPipe"), 0.0);
}

TEST_F(SettingsDialogs, AStoredReferenceOutOfRangeIsTakenAsUnread) {
    // The valid positions are 0 to 2, so these lie just outside on both sides and further away.
    // The dialog shows the default, 底高, and OK replaces the bad value with 2.
    for (const int stored : {-1, 3, 7}) {
        SetCollisionRegInt(stored, "DuctElType", HKEY_CURRENT_USER);
        hostcontrol::ClearTranscript();
        EXPECT_EQ(RunSettings({"@show 201", "@click 201 1"}), IDOK);
        EXPECT_NE(hostcontrol::Transcript().find("  radio 210 \"底高\" on\n"), std::string::npos) << stored;
        EXPECT_EQ(Integer("DuctElType"), 2) << stored;
    }
    // The counterpart: a value in range survives an OK without any change by the user.
    SetCollisionRegInt(1, "DuctElType", HKEY_CURRENT_USER);
    EXPECT_EQ(RunSettings({"@click 201 1"}), IDOK);
    EXPECT_EQ(Integer("DuctElType"), 1);
}

// Any non-zero stored switch is on (as the check reads it); OK writes it back as 1, never raw.
TEST_F(SettingsDialogs, AStoredSwitchIsShownAndWrittenAsOnOrOff) {
    const struct {
        const char* name;
        const char* box;
        int stored;
        const char* shown;
        int written;
    } cases[] = {
        {"IsUseColRue", "  check 211 \"软碰撞间距设置\"", 3, " on\n", 1},
        {"IsUseColRue", "  check 211 \"软碰撞间距设置\"", -1, " on\n", 1},
        {"IsUseColRue", "  check 211 \"软碰撞间距设置\"", 0, " off\n", 0},
        {"IncludeColumn", "  check 217 \"柱\"", 7, " on\n", 1},
        {"IncludeSlab", "  check 222 \"平板\"", -1, " on\n", 1},
    };
    for (const auto& c : cases) {
        // The cases share one registry, and every OK writes all settings, so each case stores its
        // own value again before opening the dialog.
        SetCollisionRegInt(c.stored, c.name, HKEY_CURRENT_USER);
        hostcontrol::ClearTranscript();
        EXPECT_EQ(RunSettings({"@show 201", "@click 201 1"}), IDOK) << c.name << c.stored;
        EXPECT_NE(hostcontrol::Transcript().find(std::string(c.box) + c.shown), std::string::npos)
            << c.name << c.stored << hostcontrol::Transcript();
        EXPECT_EQ(Integer(c.name), c.written) << c.name << c.stored;
    }
    // A switch that is on enables the distances.
    SetCollisionRegInt(-1, "IsUseColRue", HKEY_CURRENT_USER);
    // Nothing ticks the switch here. The text is accepted only if the stored -1 already enabled
    // the edits, which the empty list of refusals confirms.
    EXPECT_EQ(RunSettings({"@text 201 212 50", "@click 201 1"}), IDOK);
    EXPECT_EQ(Real("DuctColDuct"), 50.0);
    EXPECT_TRUE(input.rejected.empty());
}

TEST_F(SettingsDialogs, TheZoneSizesStayWrittenWhenTheSettingsAreCancelled) {
    // A negative size can be stored but not confirmed, so the script has to replace it with 0
    // before OK.
    SetCollisionRegDouble(-5.0, "Part_Yaxis", HKEY_CURRENT_USER);
    // OK in dialog 203 writes at once, independently of the settings dialog beneath it. Cancelling
    // that one afterwards must not undo the sizes, and its own values must stay unwritten.
    EXPECT_EQ(RunSettings({"@click 201 230", "@show 203", "@text 203 211 0", "@text 203 207 1500.25",
                           "@click 203 1", "@text 201 212 -1", "@click 201 2"}),
              IDCANCEL);
    EXPECT_NE(hostcontrol::Transcript().find("  edit 211 \"-5\"\n"), std::string::npos); // shown as stored
    EXPECT_EQ(Real("Part_Xaxis"), 1500.25);
    EXPECT_EQ(Real("Part_Yaxis"), 0.0);
    // The third size was not touched and is written with its default.
    EXPECT_EQ(Real("Part_Zaxis"), 2000.0);
    EXPECT_FALSE(HasValue("DuctColDuct"));
}

TEST_F(SettingsDialogs, ANegativeZoneSizeIsRefused) {
    // The zone dialog runs on its own here. Two negative entries give one message, the dialog
    // stays open, and the last click cancels it.
    input.lines = {"@text 203 212 -1", "@text 203 207 -2", "@click 203 1", "@click 203 2"};
    TSubAreaPartitionDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(hostcontrol::Transcript(), kNegative);
    EXPECT_FALSE(HasValue("Part_Xaxis"));
}

TEST_F(SettingsDialogs, TheModalLoopTakesOnlyLinesForItsOwnDialog) {
    // Dialog 203 is open from the second line to the eighth. The empty fifth line and the listing
    // of dialog 201 are missing from the refusals: both are accepted meanwhile, while clicks on
    // 201 are not.
    EXPECT_EQ(RunSettings({"@click 201 230", "@click 201 1", "3wpz", "@select all", "", "@show 201",
                           "@click 999 1", "@click 203 1", "@click 201 1"}),
              IDOK);
    EXPECT_EQ(input.rejected, (std::vector<std::string>{
                                  "2: @click: dialog 201 waits for dialog 203", "3: 3wpz: dialog 203 is open",
                                  "4: @select: dialog 203 is open", "7: @click: dialog 999 is not open"}));
    // The dialogs are looked up by number, so null shows that the windows themselves were removed
    // and not just hidden.
    EXPECT_EQ(AfxFindDialogWindow(201), nullptr); // both windows are gone
    EXPECT_EQ(AfxFindDialogWindow(203), nullptr);
}

TEST_F(SettingsDialogs, TheEndOfInputCancelsEveryOpenDialog) {
    // The input ends with both dialogs open and changed. Both must close as if cancelled, so
    // neither the typed size nor the switch reaches the registry.
    EXPECT_EQ(RunSettings({"@check 201 211 on", "@click 201 230", "@text 203 207 10"}), IDCANCEL);
    EXPECT_FALSE(HasValue("Part_Xaxis"));
    EXPECT_FALSE(HasValue("IsUseColRue"));
    EXPECT_EQ(AfxFindDialogWindow(201), nullptr);
}
