/*
 * Runs modal dialogs by pulling input lines in a loop nested inside the caller, and moves radio
 * choices and numbers between controls and variables. DoModal gives each line to runModalLine,
 * which either refuses it or passes it to the dialog script; handlers started by that line may set
 * m_nModalResult and so end the loop. The focus is one handle for the whole process, which
 * DDX_Text uses to point at an entry it could not read.
 */
#include "mfc/afxmodal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ed/edinput.h"
#include "mfc/afxscript.h"
#include "mfc/afxwindows.h"
#include "ed/edinputtext.h"

namespace {

// Kept as a handle rather than a CWnd pointer, so that GetFocus can test whether the window still
// exists.
HWND& focusWindow() {
    static HWND focus = nullptr;
    return focus;
}

UINT templateOf(HWND dialog) {
    const AfxWindowRecord* record = AfxFindWindowRecord(dialog);
    return record != nullptr ? record->templateId : 0;
}

// Carries out one line of the user's input for the modal dialog; false with the reason when the
// line is handed back.
bool runModalLine(HWND dialog, const std::string& line, std::string& reason) {
    const std::string text = edinputtext::Trim(line);
    if (text.empty()) return true;
    const std::string verb = edinputtext::FirstWord(text);
    const std::string modal = std::to_string(templateOf(dialog));
    if (verb[0] != '@' || !AfxIsDialogScriptVerb(verb)) {
        reason = verb + ": dialog " + modal + " is open";
        return false;
    }
    const std::string rest = edinputtext::AfterFirstWord(text);
    const std::string target = edinputtext::FirstWord(edinputtext::Trim(rest));
    // strtoul reads 12x as 12, so the spelling is compared with the template number below. A word
    // that does not match goes on to the script, which gives its own reason.
    const HWND other = AfxFindDialogWindow(static_cast<UINT>(std::strtoul(target.c_str(), nullptr, 10)));
    if (verb != "@show" && other != nullptr && other != dialog &&
        target == std::to_string(templateOf(other))) {
        const AfxWindowRecord* record = AfxFindWindowRecord(other);
        // A hidden dialog is not waiting for anybody; its line goes on to the script, which
        // reports that it is not open.
        if (record != nullptr && record->visible) {
            reason = verb + ": dialog " + target + " waits for dialog " + modal;
            return false;
        }
    }
    return AfxRunDialogScriptLine(verb, rest, reason);
}

bool isGroupStart(const AfxWindowRecord& control) {
    return (control.style & WS_GROUP) != 0;
}

// The radio buttons of the group that starts at the control id.
std::vector<AfxWindowRecord*> radioGroup(HWND dialog, HWND first) {
    std::vector<AfxWindowRecord*> group;
    const AfxWindowRecord* parent = AfxFindWindowRecord(dialog);
    if (parent == nullptr) return group;
    bool inside = false;
    for (const HWND child : parent->children) {
        AfxWindowRecord* control = AfxFindWindowRecord(child);
        // The first control is exempt from the end test, since it carries WS_GROUP itself. For A
        // (group), B, C (group), starting at A collects A and B.
        if (child == first) {
            inside = true;
        } else if (inside && (isGroupStart(*control) || control->kind != AfxWindowKind::kRadioButton)) {
            break;
        }
        if (inside && control->kind == AfxWindowKind::kRadioButton) group.push_back(control);
    }
    return group;
}

bool readNumber(const std::string& text, double& value) {
    const std::string number = edinputtext::Trim(text);
    if (number.empty()) return false;
    char* end = nullptr;
    // strtod reports overflow through errno but does not clear it on success, so an old ERANGE
    // would refuse a good number.
    errno = 0;
    const double read = std::strtod(number.c_str(), &end);
    // The end test refuses trailing text, and isfinite refuses the words nan and inf, which strtod
    // accepts. value is written only after these tests pass.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    return true;
}

} // namespace

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr) return -1;
    m_bModal = TRUE;
    // -1 means no result yet. It is set before the window is made because a WM_INITDIALOG handler
    // may already end the dialog, and that result must survive.
    m_nModalResult = -1;
    if (!CreateFromTemplate(m_nIDTemplate, m_pParentWnd)) {
        m_bModal = FALSE;
        return -1;
    }
    // A dialog that ended itself during initialisation is not shown at all.
    if (m_nModalResult == -1 && !IsWindowVisible()) ShowWindow(SW_SHOW);
    // The window test ends the loop when a handler destroys the window without giving a result;
    // that counts as IDCANCEL below.
    while (m_nModalResult == -1 && IsWindow(m_hWnd)) {
        AcEdInputLine line;
        if (!acedHostTakeInputLine(line)) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            if (m_nModalResult == -1) m_nModalResult = IDCANCEL;
            break;
        }
        std::string reason;
        if (!runModalLine(m_hWnd, line.text, reason)) acedHostRejectInputLine(line, reason);
    }
    // Copied before the window is destroyed, so that handlers run by the destruction cannot change
    // the answer.
    const int result = m_nModalResult == -1 ? IDCANCEL : m_nModalResult;
    if (IsWindow(m_hWnd)) DestroyWindow();
    m_bModal = FALSE;
    return result;
}

CWnd* CWnd::SetFocus() {
    CWnd* before = GetFocus();
    // A handle without a window record leaves the focus where it was.
    if (AfxFindWindowRecord(m_hWnd) != nullptr) focusWindow() = m_hWnd;
    return before;
}

CWnd* CWnd::GetFocus() {
    const HWND focus = focusWindow();
    return IsWindow(focus) ? CWnd::FromHandle(focus) : nullptr;
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX == nullptr) return;
    const HWND first = pDX->PrepareCtrl(nIDC);
    if (first == nullptr) return;
    const std::vector<AfxWindowRecord*> group = radioGroup(pDX->m_pDlgWnd->m_hWnd, first);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        // The lowest index wins if several buttons are checked.
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->checked != 0) {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    // Writes the records directly, so the dialog gets no click message. The value 1 in a group of
    // three gives 0, 1, 0.
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->checked = static_cast<int>(i) == value ? 1u : 0u;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    if (pDX == nullptr || pDX->m_bFailed) return;
    const HWND control = pDX->PrepareCtrl(nIDC);
    AfxWindowRecord* record = AfxFindWindowRecord(control);
    if (record == nullptr) return;
    if (!pDX->m_bSaveAndValidate) {
        // Fifteen significant digits keep binary rounding out of sight: 0.1 shows as 0.1.
        record->text.Format("%.15g", value);
        return;
    }
    double read = 0.0;
    if (readNumber(record->text.GetString(), read)) {
        value = read;
        return;
    }
    AfxMessageBox(kAfxNumberMessage, MB_OK, 0);
    if (CWnd* wnd = CWnd::FromHandle(control)) wnd->SetFocus();
    pDX->Fail();
}
