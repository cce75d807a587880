// The window table: every window of the process as a record addressed by its handle. The MFC
// stand-in's windows live here; the script lines of the host and the tests read them. Not an MFC
// interface: the system reaches windows only through CWnd and its classes.
//
// A record holds the window's class (dialog, push button, check box, radio button, edit, static,
// group box, list view), control id, style, text, rectangle, state (visible, enabled, checked,
// minimised), parent and children (in creation order), the CWnd bound to it, the template it was
// made from (dialogs), its big icon, and for a list view its columns and rows.
//
// Handles are small integers that are never reused. Rectangles of top-level windows are in screen
// coordinates, those of children in their parent's client coordinates.
//
// Fixed geometry (there is no screen): a top-level window has a frame 4 pixels wide on every side
// and a caption 22 pixels high above its client area; a bordered child has a 2 pixel border; a
// dialog unit is 3/2 pixels both ways (the dialog font's base units). A new dialog's window stands
// at screen (100, 100). The client area of a list view shows a header 20 pixels high, then its
// rows, 16 pixels each, from the top; columns run from x = 0 in their order and widths, without
// scrolling.
#pragma once

#include <string>
#include <vector>

#include "mfc/afxgeometry.h"
#include "mfc/cstring.h"
#include "platform_api.h"

class CWnd;

enum class AfxWindowKind { kDialog, kPushButton, kCheckBox, kRadioButton, kEdit, kStatic, kGroupBox, kListView };

struct PLATFORM_API AfxListColumn {
    CString heading;
    int format = 0;
    int width = 0;
};

struct PLATFORM_API AfxListRow {
    std::vector<CString> texts;  // one per column; missing ones are empty
    DWORD_PTR data = 0;
    bool selected = false;
};

struct PLATFORM_API AfxWindowRecord {
    HWND handle = nullptr;
    AfxWindowKind kind = AfxWindowKind::kStatic;
    int id = 0;
    DWORD style = 0;
    CString text;
    CRect rect;
    bool visible = false;
    bool enabled = true;
    bool minimised = false;
    UINT checked = 0;
    HWND parent = nullptr;
    std::vector<HWND> children;
    CWnd* bound = nullptr;
    // A CWnd the table made for FromHandle of an unbound window; deleted with the window.
    CWnd* placeholder = nullptr;
    UINT templateId = 0;
    HICON bigIcon = nullptr;
    // List views.
    std::vector<AfxListColumn> columns;
    std::vector<AfxListRow> rows;
    int selectionMark = -1;
    DWORD extendedStyle = 0;
};

constexpr int kAfxFrameWidth = 4;
constexpr int kAfxCaptionHeight = 22;
constexpr int kAfxBorderWidth = 2;
constexpr int kAfxListHeaderHeight = 20;
constexpr int kAfxListRowHeight = 16;
constexpr int kAfxDialogOrigin = 100;

// The record of a live window, or null.
PLATFORM_API AfxWindowRecord* AfxFindWindowRecord(HWND hWnd);
// Makes a record (handle filled in); the caller fills the rest.
PLATFORM_API AfxWindowRecord& AfxNewWindowRecord();
// Takes the record out of the table (and out of its parent's children); the placeholder CWnd is
// deleted.
PLATFORM_API void AfxDropWindowRecord(HWND hWnd);
// The top-level windows in creation order.
PLATFORM_API std::vector<HWND> AfxTopLevelWindows();
// The top-level dialog made last from that template, or null.
PLATFORM_API HWND AfxFindDialogWindow(UINT templateId);
// The child of parent with that control id (the first one), or null.
PLATFORM_API HWND AfxFindChildWindow(HWND parent, int id);
// The screen point of a window's client origin.
PLATFORM_API CPoint AfxClientOrigin(HWND hWnd);
// The window's client area size.
PLATFORM_API CSize AfxClientSize(HWND hWnd);
