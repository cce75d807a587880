/*
 * Implements CWnd as a thin object over window records that are looked up by handle; position,
 * text, check state and flags live in the record, so methods look it up first and fall back to a
 * default result when it is gone. A message enters through SendMessage or AfxSendWindowMessage,
 * runs through WindowProc, and OnWndMsg searches the message maps from derived to base. What no
 * handler takes goes to DefWindowProc, which a handler can also reach through Default().
 * Destroying a window may delete its CWnd, so code that runs afterwards avoids touching the object
 * or a record pointer fetched earlier.
 */
#include <utility>

#include "mfc/afxwin.h"
#include "mfc/afxwindows.h"

// Reaches the protected virtuals of a CWnd for the window table.
class CWndAccess {
public:
    static void PostNcDestroy(CWnd* wnd) { wnd->PostNcDestroy(); }
    static LRESULT WindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return wnd->WindowProc(message, wParam, lParam);
    }
};

namespace {

// The wnd pointer is only compared, not dereferenced, because the object may already be deleted
// while its entry is still listed.
struct HandledMessage {
    const CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The messages being handled, innermost last; kept apart from the windows' objects, which a
// handler may delete.
std::vector<HandledMessage>& Handling() {
    // Allocated once and not deleted, so a CWnd destroyed during static destruction can still use
    // it.
    static auto* handling = new std::vector<HandledMessage>;
    return *handling;
}

} // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// End of the map chain: the entry with a null pfnThunk stops the inner loop of FindMessageEntry
// and the null base pointer stops the outer one.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

// The first match wins, and the walk starts at the most derived map, so a derived entry hides a
// base entry for the same message. The id range includes both ends: nID 100 and nLastID 110 accept
// 100, 105 and 110.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfnThunk != nullptr; ++entry) {
            if (entry->nMessage != message || entry->nCode != code) continue;
            if (id >= entry->nID && id <= entry->nLastID) return entry;
        }
    }
    return nullptr;
}

// The map is empty, so a plain CWnd, such as a placeholder from FromHandle, leaves its messages to
// DefWindowProc.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr) {}

// By now the derived parts are gone, so the WM_DESTROY and PostNcDestroy sent from here reach only
// CWnd's own versions, not overrides. A derived class that needs them must destroy its window
// earlier.
CWnd::~CWnd() {
    if (AfxFindWindowRecord(m_hWnd) != nullptr) DestroyWindow();
}

// A bound object takes precedence. Otherwise one placeholder is made per record and reused, so
// repeated calls give the same pointer. It is not stored as bound, which leaves the window free
// for a later Attach.
CWnd* CWnd::FromHandle(HWND hWnd) {
    AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    if (record == nullptr) return nullptr;
    if (record->bound != nullptr) return record->bound;
    if (record->placeholder == nullptr) {
        record->placeholder = new CWnd;
        record->placeholder->m_hWnd = hWnd;
    }
    return record->placeholder;
}

// Keeps the pairing one to one: it refuses an unknown handle, an object that already has a window,
// and a window that already has an object.
BOOL CWnd::Attach(HWND hWnd) {
    AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    if (record == nullptr || m_hWnd != nullptr || record->bound != nullptr) return FALSE;
    record->bound = this;
    m_hWnd = hWnd;
    return TRUE;
}

// Clearing m_hWnd leaves the destructor no handle to destroy, so the window outlives this object.
HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    if (AfxWindowRecord* record = AfxFindWindowRecord(hWnd))
        if (record->bound == this) record->bound = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

// Binding is enough to redirect messages, since AfxSendWindowMessage finds the target through
// FromHandle, which prefers the bound object.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    return Attach(hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    return pParent != nullptr && Attach(AfxFindChildWindow(pParent->m_hWnd, static_cast<int>(nID)));
}

// Calls this object's own WindowProc directly, without going through the object bound in the
// record.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (AfxFindWindowRecord(m_hWnd) == nullptr) return 0;
    return WindowProc(message, wParam, lParam);
}

// There is no queue: the handler has finished by the time this returns, and its result is dropped.
// TRUE only means that the window existed at the start.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (AfxFindWindowRecord(m_hWnd) == nullptr) return FALSE;
    SendMessage(message, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Default() reads this entry to find the message again. Nested messages push and pop above it,
    // so the pop below removes this same entry.
    Handling().push_back({this, message, wParam, lParam});
    LRESULT result = 0;
    // A handler may destroy the window and delete this object: only an unhandled message (whose
    // handler never ran) goes on to the default handling.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    Handling().pop_back();
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Messages other than WM_COMMAND and WM_NOTIFY are looked up with code 0 and id 0, so their
    // map entries must accept those values.
    UINT code = 0;
    UINT id = 0;
    if (message == WM_COMMAND) {
        // For example, wParam 0x00030065 gives code 3 and id 101.
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr) return FALSE;
        code = header->code;
        id = static_cast<UINT>(header->idFrom);
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, code, id);
    // A thunk that returns FALSE counts as unhandled, and WindowProc then runs the default
    // handling.
    return entry != nullptr && entry->pfnThunk(this, wParam, lParam, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    if (record == nullptr) return 0;
    switch (message) {
    case WM_CLOSE:
        // The record is gone after this call and the object may be too, so nothing but the return
        // may follow.
        DestroyWindow();
        return 0;
    case WM_SETICON: {
        const HICON previous = record->bigIcon;
        if (wParam == ICON_BIG) record->bigIcon = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    // The check state is the record's, so these messages, CButton and the parent's CheckDlgButton
    // share one value.
    case BM_GETCHECK:
        return static_cast<LRESULT>(record->checked);
    case BM_SETCHECK:
        record->checked = static_cast<UINT>(wParam);
        return 0;
    default:
        return 0;
    }
}

// Searches from the innermost message outwards for one sent to this object, since a handler may
// have sent messages to other windows in between. Called outside a handler, it returns 0.
LRESULT CWnd::Default() {
    const auto& handling = Handling();
    for (auto it = handling.rbegin(); it != handling.rend(); ++it) {
        if (it->wnd != this) continue;
        // Copied because the default handling can send further messages, and a push may reallocate
        // the list under the iterator.
        const HandledMessage current = *it;
        return DefWindowProc(current.message, current.wParam, current.lParam);
    }
    return 0;
}

void CWnd::PostNcDestroy() {}

void CWnd::DoDataExchange(CDataExchange*) {}

// Default() leads to DestroyWindow for WM_CLOSE, so an override that does not call this keeps the
// window open.
void CWnd::OnClose() {
    Default();
}

void CWnd::OnDestroy() {
    Default();
}

// The arguments are ignored because Default() replays the message as it was received; an override
// cannot alter it by passing other values.
void CWnd::OnSize(UINT, int, int) {
    Default();
}

void CWnd::OnSizing(UINT, LPRECT) {
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

namespace {

// Destroys one window and everything below it; the CWnd of each is told after its children.
void DestroyTree(HWND hWnd) {
    AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    if (record == nullptr) return;
    // Sent while the children still exist. For a parent P with child C the order is WM_DESTROY to
    // P, WM_DESTROY to C, PostNcDestroy of C, PostNcDestroy of P.
    AfxSendWindowMessage(hWnd, WM_DESTROY);
    // The handler may have destroyed this window, so the earlier pointer cannot be reused.
    record = AfxFindWindowRecord(hWnd);
    if (record == nullptr) return;
    // A copy, because handlers may change the list during the loop; a child that is already gone
    // is skipped by the check at the top.
    const std::vector<HWND> children = record->children;
    for (HWND child : children)
        DestroyTree(child);
    record = AfxFindWindowRecord(hWnd);
    if (record == nullptr) return;
    // Taken before the record is dropped, as the record is not to be read afterwards.
    CWnd* bound = record->bound;
    AfxDropWindowRecord(hWnd);
    if (bound == nullptr) return;
    // Cleared first so that an override of PostNcDestroy may delete the object without its
    // destructor trying to destroy the window again. That call comes last because bound may dangle
    // after it.
    bound->m_hWnd = nullptr;
    CWndAccess::PostNcDestroy(bound);
}

} // namespace


// An unbound window gets a placeholder through FromHandle, so its default handling still runs.
LRESULT AfxSendWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd != nullptr ? CWndAccess::WindowProc(wnd, message, wParam, lParam) : 0;
}

BOOL IsWindow(HWND hWnd) {
    return AfxFindWindowRecord(hWnd) != nullptr;
}

namespace {

// The position is just a stored value; changing it sends no mouse message.
CPoint& Cursor() {
    static CPoint cursor;
    return cursor;
}

} // namespace

BOOL GetCursorPos(LPPOINT lpPoint) {
    if (lpPoint == nullptr) return FALSE;
    *lpPoint = Cursor();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Cursor() = CPoint(x, y);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (AfxFindWindowRecord(m_hWnd) == nullptr) return FALSE;
    // PostNcDestroy may delete this object, so no member is used after this call.
    DestroyTree(m_hWnd);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call succeeded. A minimised
// window still counts as visible, and hiding keeps the minimised flag.
BOOL CWnd::ShowWindow(int nCmdShow) {
    AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    if (record == nullptr) return FALSE;
    const BOOL wasVisible = record->visible ? TRUE : FALSE;
    switch (nCmdShow) {
    case SW_HIDE:
        record->visible = false;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        record->visible = true;
        record->minimised = false;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        record->visible = true;
        record->minimised = true;
        break;
    default:
        record->visible = true;
        break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr && record->visible;
}

BOOL CWnd::IsIconic() const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr && record->minimised;
}

// Returns the previous disabled state: disabling an enabled window gives FALSE, and disabling it
// again gives TRUE.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    if (record == nullptr) return FALSE;
    const BOOL wasDisabled = record->enabled ? FALSE : TRUE;
    record->enabled = bEnable != FALSE;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr && record->enabled;
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    if (lpRect == nullptr || record == nullptr) return;
    CRect rect = record->rect;
    // A child's rectangle is relative to its parent's client area: (10,20,60,40) under a client
    // origin of (100,200) becomes (110,220,160,240).
    if (record->parent != nullptr) {
        const CPoint origin = AfxClientOrigin(record->parent);
        rect.OffsetRect(origin.x, origin.y);
    }
    *lpRect = rect;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    const CSize size = AfxClientSize(m_hWnd);
    *lpRect = CRect(0, 0, size.cx, size.cy);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    if (lpPoint == nullptr) return;
    const CPoint origin = AfxClientOrigin(m_hWnd);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    const CPoint origin = AfxClientOrigin(m_hWnd);
    // Both corners move by the same offset, so the size is kept.
    static_cast<CRect*>(lpRect)->OffsetRect(-origin.x, -origin.y);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    if (lpPoint == nullptr) return;
    const CPoint origin = AfxClientOrigin(m_hWnd);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    if (lpRect == nullptr) return;
    const CPoint origin = AfxClientOrigin(m_hWnd);
    static_cast<CRect*>(lpRect)->OffsetRect(origin.x, origin.y);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL) {
    AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    if (record == nullptr) return;
    record->rect = CRect(x, y, x + nWidth, y + nHeight);
    // Measured after the new rectangle is stored. WM_SIZE carries the client size, width in the
    // low word: 300 by 200 gives 0x00C8012C.
    const CSize client = AfxClientSize(m_hWnd);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (lpRect == nullptr) return;
    // Turns edges into a size: (10,20,110,70) becomes 100 by 50 at (10,20).
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::Invalidate(BOOL) {}

void CWnd::UpdateWindow() {}

void CWnd::SetWindowText(const char* text) {
    if (AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd)) record->text = text;
}

void CWnd::GetWindowText(CString& text) const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    text = record != nullptr ? record->text : CString();
}

int CWnd::GetDlgCtrlID() const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr ? record->id : 0;
}

// May return a placeholder when no object is bound to the control.
CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(AfxFindChildWindow(m_hWnd, nID));
}

CWnd* CWnd::GetParent() const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr ? FromHandle(record->parent) : nullptr;
}

// Sent as a message so that a WM_SETICON handler sees the change, whereas GetIcon reads the record
// directly.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr && bBigIcon ? record->bigIcon : nullptr;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (AfxWindowRecord* record = AfxFindWindowRecord(AfxFindChildWindow(m_hWnd, nIDButton))) record->checked = nCheck;
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    const AfxWindowRecord* record = AfxFindWindowRecord(AfxFindChildWindow(m_hWnd, nIDButton));
    return record != nullptr ? record->checked : 0;
}

// The override of DoDataExchange reports failure through m_bFailed of the exchange object, which
// lives only for this call.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

// Reads the record without sending BM_GETCHECK, so message handlers do not see the query; SetCheck
// likewise bypasses them.
int CButton::GetCheck() const {
    const AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd);
    return record != nullptr ? static_cast<int>(record->checked) : 0;
}

void CButton::SetCheck(int nCheck) {
    if (AfxWindowRecord* record = AfxFindWindowRecord(m_hWnd)) record->checked = static_cast<UINT>(nCheck);
}
