/*
 * Builds a dialog's window record and its controls' child records from a template, then drives the
 * dialog through messages. Creation sends WM_SIZE and then WM_INITDIALOG, where OnInitDialog loads
 * the controls with UpdateData(FALSE); OK saves them with UpdateData(TRUE) before ending, while
 * Cancel ends without saving. The DDX functions copy between a control's record and a variable in
 * the direction m_bSaveAndValidate gives. Loaded icons and the application object are kept for the
 * whole process, and message boxes write their text and answer at once.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mfc/afxextension.h"
#include "mfc/afxoutput.h"
#include "mfc/afxres.h"
#include "mfc/afxwin.h"
#include "mfc/afxwindows.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() : CDialog(0, nullptr) {}

// Construction makes no window. The result stays -1 until EndDialog stores one, which it does only
// while m_bModal is set.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd), m_bModal(FALSE),
      m_nModalResult(-1) {}

CDialog::~CDialog() = default;

namespace {

// A dialog unit is 3/2 pixels both ways.
int Pixels(int units) {
    // Integer division drops the half pixel: 7 units give 21 / 2 = 10 pixels.
    return units * 3 / 2;
}

// The low four style bits are a button type only for the class BUTTON, so the class is tested
// first. An unlisted button type counts as a push button, an unlisted class as a static.
AfxWindowKind KindOf(const AfxDialogItem& item) {
    const DWORD type = item.style & 0xF;
    if (std::strcmp(item.className, "SysListView32") == 0) return AfxWindowKind::kListView;
    if (std::strcmp(item.className, "EDIT") == 0) return AfxWindowKind::kEdit;
    if (std::strcmp(item.className, "BUTTON") != 0) return AfxWindowKind::kStatic;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return AfxWindowKind::kCheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return AfxWindowKind::kRadioButton;
    case BS_GROUPBOX:
        return AfxWindowKind::kGroupBox;
    default:
        return AfxWindowKind::kPushButton;
    }
}

void AddControl(HWND parent, const AfxDialogItem& item) {
    AfxWindowRecord& record = AfxNewWindowRecord();
    record.kind = KindOf(item);
    record.id = item.id;
    record.style = item.style | WS_CHILD;
    record.text = item.text;
    // Both edges are scaled, not the width, so controls that touch in dialog units also touch in
    // pixels: x = 5, cx = 5 gives 7 to 15, and a neighbour at x = 10 starts at 15.
    record.rect = CRect(Pixels(item.x), Pixels(item.y), Pixels(item.x + item.cx), Pixels(item.y + item.cy));
    record.visible = (item.style & WS_VISIBLE) != 0;
    record.enabled = (item.style & WS_DISABLED) == 0;
    record.parent = parent;
    const HWND handle = record.handle;
    // Children stay in template order; radio groups and the dialog dump depend on it.
    AfxFindWindowRecord(parent)->children.push_back(handle);
}

} // namespace

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(nIDTemplate, pParentWnd);
}

BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, CWnd*) {
    // An object holds one window at a time; a second creation fails and leaves the first window
    // alone.
    if (m_hWnd != nullptr) return FALSE;
    const AfxDialogTemplate* dialog = AfxFindDialogTemplate(AfxGetResourceHandle(), nIDTemplate);
    if (dialog == nullptr) return FALSE;
    AfxWindowRecord& record = AfxNewWindowRecord();
    record.kind = AfxWindowKind::kDialog;
    record.id = 0;
    record.style = dialog->style;
    record.text = dialog->caption;
    record.templateId = nIDTemplate;
    // The template's size is the client area, so the frame on both sides and the caption are added
    // to get the outer rectangle.
    const int width = Pixels(dialog->cx) + 2 * kAfxFrameWidth;
    const int height = Pixels(dialog->cy) + 2 * kAfxFrameWidth + kAfxCaptionHeight;
    record.rect = CRect(kAfxDialogOrigin, kAfxDialogOrigin, kAfxDialogOrigin + width, kAfxDialogOrigin + height);
    // The record and the object must point at each other before the messages below are sent, or
    // they would not reach this dialog's handlers.
    record.bound = this;
    m_hWnd = record.handle;
    // A handler may destroy the window during creation, so the handle is kept in a local for the
    // IsWindow checks that follow.
    const HWND handle = m_hWnd;
    for (int i = 0; i < dialog->itemCount; ++i)
        AddControl(handle, dialog->items[i]);
    const CSize client = AfxClientSize(handle);
    // The size goes out before WM_INITDIALOG, when the controls already exist but have not been
    // loaded with data.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    SendMessage(WM_INITDIALOG);
    if (IsWindow(handle) && (dialog->style & WS_VISIBLE) != 0) ShowWindow(SW_SHOW);
    return IsWindow(handle);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// An override that skips this base version leaves the controls without their initial values,
// unless it calls UpdateData(FALSE) itself.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed exchange keeps the dialog open, so the user can correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    // A modal dialog only records its result here and its loop does the rest; a modeless one is
    // hidden, and its window continues to exist.
    if (m_bModal) {
        m_nModalResult = nResult;
        return;
    }
    ShowWindow(SW_HIDE);
}

// Sending a command instead of calling OnCancel lets a derived class's map entry for IDCANCEL
// handle the close box too.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The close box of a dialog is its cancel.
    if (message == WM_CLOSE) return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return CWnd::DefWindowProc(message, wParam, lParam);
}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    const HWND control = m_pDlgWnd != nullptr ? AfxFindChildWindow(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    // The exchange is marked as failed here, but callers still have to handle the null handle.
    if (control == nullptr) Fail();
    return control;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // A control object that already has a window is left alone, so repeated UpdateData calls
    // attach it once.
    if (pDX == nullptr || rControl.m_hWnd != nullptr) return;
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (control != nullptr && !rControl.SubclassWindow(control)) pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX == nullptr) return;
    AfxWindowRecord* record = AfxFindWindowRecord(pDX->PrepareCtrl(nIDC));
    if (record == nullptr) return;
    // A box is ticked or not: a stored switch may hold any non-zero value for "on" (-1, 3, ...),
    // and what goes back is 0 or 1, so that OK neither keeps an odd value nor turns a switch off.
    if (pDX->m_bSaveAndValidate)
        value = record->checked != 0 ? 1 : 0;
    else
        record->checked = value != 0 ? 1u : 0u;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX == nullptr) return;
    AfxWindowRecord* record = AfxFindWindowRecord(pDX->PrepareCtrl(nIDC));
    if (record == nullptr) return;
    if (pDX->m_bSaveAndValidate)
        value = record->text;
    else
        record->text = value;
}

namespace {

// Icons loaded so far; a handle is an index + 1 into it.
std::vector<UINT>& LoadedIcons() {
    // The list is never deleted, so handles can still be resolved while other static objects are
    // destroyed at exit.
    static auto* icons = new std::vector<UINT>;
    return *icons;
}

} // namespace

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    if (AfxFindIconResource(AfxGetResourceHandle(), nIDResource) == nullptr) return nullptr;
    auto& icons = LoadedIcons();
    icons.push_back(nIDResource);
    // The size after the push is the new index + 1: the first icon gets handle 1, which leaves
    // null free to mean failure. Loading the same id again gives a new handle.
    return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(icons.size()));
}

UINT AfxIconResourceId(HICON hIcon) {
    const auto index = reinterpret_cast<std::uintptr_t>(hIcon);
    const auto& icons = LoadedIcons();
    // A null or unknown handle gives 0.
    return index >= 1 && index <= icons.size() ? icons[index - 1] : 0;
}

CWinApp* AfxGetApp() {
    static auto* app = new CWinApp;
    return app;
}

int AfxMessageBox(const char* lpszText, UINT nType, UINT) {
    afxoutput::WriteLine(std::string("[message] ") + (lpszText != nullptr ? lpszText : ""));
    // The low four bits select the button set, and each set has one fixed answer, so no caller
    // waits for a user.
    switch (nType & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    // A missing string still writes a message line, with empty text, and is answered as usual.
    const char* text = AfxFindStringResource(AfxGetResourceHandle(), nIDPrompt);
    return AfxMessageBox(text != nullptr ? text : "", nType, nIDHelp);
}
