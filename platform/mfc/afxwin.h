// MFC windows: CCmdTarget with message maps, CWnd, CDialog, the simple controls, dialog data
// exchange, the application object, AfxMessageBox and the cursor.
//
// Windows are records of the window table (mfc/afxwindows.h); a CWnd is bound to at most one and a
// record to at most one CWnd. Messages are sent at once (PostMessage too: there is one thread and
// no queue): CWnd::WindowProc asks OnWndMsg, which walks the message map of the object's class and
// then each base map; an entry matches its message, and for WM_COMMAND the notification code and
// control id (LOWORD and HIWORD of wParam), for WM_NOTIFY the NMHDR's code and idFrom. Each entry
// holds a typed thunk made by the ON_ macros inside BEGIN_MESSAGE_MAP: a function that casts the
// target to the map's own class and calls the handler with the handler's own signature. A message
// no map takes goes to DefWindowProc: WM_CLOSE destroys the window (a dialog sends itself IDCANCEL
// instead), WM_SETICON keeps the icon, BM_GETCHECK and BM_SETCHECK read and set a button's check
// state, everything else answers 0. A handler's Default() passes the message being handled to
// DefWindowProc.
//
// DestroyWindow sends WM_DESTROY to the window, destroys its children (each gets WM_DESTROY and
// its CWnd's PostNcDestroy), takes the window out of the table, clears m_hWnd and calls
// PostNcDestroy last: a class that deletes itself there is not touched afterwards. A CWnd
// destroyed while bound to a live window destroys that window first (its own class's handlers no
// longer run then, as in MFC).
//
// CDialog::Create finds the template in the current resource handle's resources
// (mfc/afxres.h; FALSE when there is none, or the dialog has a window already), makes the dialog
// window and its controls (dialog units to pixels, mfc/afxwindows.h), sends WM_SIZE with the client
// size and then WM_INITDIALOG (OnInitDialog), and shows the window when the template has
// WS_VISIBLE. IDOK and IDCANCEL reach the virtual OnOK and OnCancel through CDialog's map; for a
// modeless dialog EndDialog hides the window. A dialog runs modally only through DoModal
// (mfc/afxmodal.h says how its loop takes the user's input).
//
// UpdateData(save) runs DoDataExchange; a DDX call whose control the dialog lacks, or a value that
// does not convert, marks the exchange failed (CDataExchange::Fail) and UpdateData answers FALSE;
// the other items are still exchanged. DDX_Check exchanges a check or radio button's state as 0 or
// 1 (the platform has no three-state box): any non-zero value ticks it, and a ticked one gives 1.
// DDX_Text a control's text, DDX_Control binds a CWnd to the control (once); DDX_Radio and
// DDX_Text of a double are in mfc/afxmodal.h.
#pragma once

#include <vector>

#include "mfc/afx.h"
#include "mfc/afxgeometry.h"
#include "platform_api.h"

#define afx_msg

class CCmdTarget;
class CWnd;

using AfxMessageThunk = BOOL (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AfxMessageThunk pfnThunk;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entries are constant data: every thunk is a lambda without captures, converted to a function
// pointer, so the map needs no constructor when the module loads.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                                       \
        using TheBaseClass = baseClass;                                                                    \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr }                                                                                  \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};                           \
    return &map;                                                                                             \
    }

#define KIV_AFX_THUNK(body)                                                                                  \
    [](CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL {                          \
        ThisClass* self = static_cast<ThisClass*>(target);                                                   \
        (void)self;                                                                                          \
        (void)wParam;                                                                                        \
        (void)lParam;                                                                                        \
        (void)result;                                                                                        \
        body;                                                                                                \
        return TRUE;                                                                                         \
    }

#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, KIV_AFX_THUNK(self->OnClose())},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, KIV_AFX_THUNK(self->OnDestroy())},
#define ON_WM_SIZE()                                                                                         \
    {WM_SIZE, 0, 0, 0,                                                                                       \
     KIV_AFX_THUNK(self->OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),               \
                                static_cast<short>(HIWORD(lParam))))},
#define ON_WM_SIZING()                                                                                       \
    {WM_SIZING, 0, 0, 0, KIV_AFX_THUNK(self->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)))},
#define ON_WM_MOUSEMOVE()                                                                                    \
    {WM_MOUSEMOVE, 0, 0, 0,                                                                                  \
     KIV_AFX_THUNK(self->OnMouseMove(static_cast<UINT>(wParam), CPoint(static_cast<short>(LOWORD(lParam)),   \
                                                                        static_cast<short>(HIWORD(lParam)))))},
#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), KIV_AFX_THUNK(self->memberFxn())},
#define ON_BN_CLICKED(id, memberFxn)                                                                         \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), static_cast<UINT>(id), KIV_AFX_THUNK(self->memberFxn())},
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFxn)                                                   \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(firstId), static_cast<UINT>(lastId),              \
     KIV_AFX_THUNK(self->memberFxn(static_cast<UINT>(LOWORD(wParam))))},
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                       \
     KIV_AFX_THUNK(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result))},
#define ON_MESSAGE(message, memberFxn)                                                                       \
    {static_cast<UINT>(message), 0, 0, 0, KIV_AFX_THUNK(*result = self->memberFxn(wParam, lParam))},

class PLATFORM_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget();
    ~CCmdTarget() override;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    // The map entry of the chain that takes the message, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};

class CDataExchange;

class PLATFORM_API CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The CWnd bound to the window; for a window without one, a CWnd that the window table keeps
    // until the window goes. Null for a handle that is no live window.
    static CWnd* FromHandle(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual BOOL DestroyWindow();
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    // Sends WM_SIZE with the new client size.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetParent() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The keyboard focus (mfc/afxmodal.h): SetFocus gives it to this window and answers the window
    // that had it (null for none); GetFocus answers the window that has it.
    CWnd* SetFocus();
    static CWnd* GetFocus();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the message being handled to DefWindowProc.
    LRESULT Default();
    virtual void PostNcDestroy();
    virtual void DoDataExchange(CDataExchange* pDX);

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    friend class CWndAccess;
    DECLARE_MESSAGE_MAP()
};

// Sends a message to a window through its CWnd (the platform's counterpart of ::SendMessage).
PLATFORM_API LRESULT AfxSendWindowMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
PLATFORM_API BOOL IsWindow(HWND hWnd);
PLATFORM_API BOOL GetCursorPos(LPPOINT lpPoint);
PLATFORM_API BOOL SetCursorPos(int x, int y);

class PLATFORM_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int nResult);

    UINT m_nIDHelp;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // While a modal loop runs: TRUE, and the result EndDialog gives it (-1 before).
    BOOL m_bModal;
    int m_nModalResult;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Builds the window and the controls of a template; FALSE when it is not found.
    BOOL CreateFromTemplate(UINT nIDTemplate, CWnd* pParentWnd);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class PLATFORM_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    int GetCheck() const;
    void SetCheck(int nCheck);
};

class PLATFORM_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};

class PLATFORM_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control of that id; null (and the exchange failed) when the dialog lacks it.
    HWND PrepareCtrl(int nIDC);
    void Fail() { m_bFailed = TRUE; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE;
};

PLATFORM_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
PLATFORM_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// The host's application object; LoadIcon looks in the current resource handle's resources (null
// when the icon is not there).
class PLATFORM_API CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    HICON LoadIcon(UINT nIDResource) const;
};

PLATFORM_API CWinApp* AfxGetApp();
// The resource id an icon handle was loaded from; 0 for none.
PLATFORM_API UINT AfxIconResourceId(HICON hIcon);

// Writes the message box to the transcript, a line "[message] TEXT", and answers it as the user
// does: with the box's first button (IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO and
// MB_YESNOCANCEL, IDABORT, IDRETRY).
PLATFORM_API int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string resource of that id (empty when it is missing).
PLATFORM_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
