// Modal dialogs of the MFC stand-in: the loop's ends, radio groups and numbers in the data exchange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control/hostcontrol.h"
#include "mfc/afxextension.h"
#include "mfc/afxmodal.h"
#include "mfc/afxres.h"
#include "mfc/afxwindows.h"
#include "testinput.h"

namespace {

constexpr UINT kSettings = 201; // the module's settings dialog, linked into this program

// The settings dialog's radio group 208..210 and edit 212, exchanged by the test's own fields.
class RadioDialog : public CDialog {
public:
    RadioDialog() : CDialog(kSettings) {}
    int radio = -1;
    double number = 0.0;
    bool endInInit = false;
    bool refuseCancel = false;
    int cancels = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, 208, radio);
        DDX_Text(pDX, 212, number);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (endInInit) EndDialog(7);
        return TRUE;
    }
    void OnCancel() override {
        ++cancels;
        if (!refuseCancel) CDialog::OnCancel();
    }
};

class Modal : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = AfxGetResourceHandle();
        AfxSetResourceHandle(AfxProgramInstance());
        hostcontrol::ClearTranscript();
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    TestInput input;

private:
    HINSTANCE m_previous = nullptr;
};

const AfxWindowRecord* Control(int id) {
    return AfxFindWindowRecord(AfxFindChildWindow(AfxFindDialogWindow(kSettings), id));
}

} // namespace

TEST_F(Modal, RadioGroupsAndNumbersGoBothWays) {
    // Notes what the controls showed after OnInitDialog and what OK read back.
    class Probe : public RadioDialog {
    public:
        std::vector<UINT> checked;
        std::string text;

    protected:
        BOOL OnInitDialog() override {
            RadioDialog::OnInitDialog();
            for (const int id : {208, 209, 210})
                checked.push_back(Control(id)->checked);
            text = Control(212)->text.GetString();
            return TRUE;
        }
    };
    for (const int value : {0, 2, 3, -1}) {
        Probe probe;
        probe.radio = value;
        probe.number = 0.1 + 0.2;
        input.lines = {"@click 201 1"};
        EXPECT_EQ(probe.DoModal(), IDOK);
        const UINT on = 1;
        EXPECT_EQ(probe.checked, (std::vector<UINT>{value == 0 ? on : 0u, 0u, value == 2 ? on : 0u}))
            << value;
        EXPECT_EQ(probe.text, "0.3") << value;
        EXPECT_EQ(probe.radio, value == 0 || value == 2 ? value : -1) << value; // none checked reads -1
        EXPECT_EQ(probe.number, 0.3) << value;                                  // "%.15g" read back
    }
    RadioDialog typed;
    input.lines = {"@click 201 209", "@text 201 212  \t-12.5e3 ", "@click 201 1"};
    EXPECT_EQ(typed.DoModal(), IDOK);
    EXPECT_EQ(typed.radio, 1);
    EXPECT_EQ(typed.number, -12500.0);
}

TEST_F(Modal, TheLoopsEnds) {
    RadioDialog ending;
    ending.endInInit = true;
    input.lines = {"@click 201 1"};
    EXPECT_EQ(ending.DoModal(), 7); // ended while it was made: no line is taken
    EXPECT_EQ(input.lines.size(), 1u);
    EXPECT_EQ(AfxFindDialogWindow(kSettings), nullptr);

    RadioDialog stubborn;
    stubborn.refuseCancel = true;
    input.lines = {"@click 201 2"};
    EXPECT_EQ(stubborn.DoModal(), IDCANCEL); // the end of the input ends it all the same
    EXPECT_EQ(stubborn.cancels, 2);

    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(hostcontrol::Transcript(), "");
}
