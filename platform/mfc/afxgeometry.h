// Win32 window geometry and messages as the MFC stand-in uses them: POINT, SIZE, RECT with the MFC
// wrappers CPoint, CSize and CRect, the message numbers, notification header and show commands.
//
// Rectangles are half-open: right and bottom lie just outside (PtInRect is true for left <= x <
// right and top <= y < bottom). The message numbers are the Windows ones.
#pragma once

#include "win/wintypes.h"

// Left without a definition: the struct only gives HICON a pointer type of its own, so that other
// handles do not convert to it.
struct HICON__;
using HICON = HICON__*;

struct tagPOINT {
    LONG x;
    LONG y;
};
using POINT = tagPOINT;
using LPPOINT = POINT*;

struct tagSIZE {
    LONG cx;
    LONG cy;
};
using SIZE = tagSIZE;

struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using RECT = tagRECT;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    // Not explicit, so a plain POINT passes wherever a CPoint is expected.
    CPoint(POINT p) : POINT(p) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int w, int h) : SIZE{w, h} {}
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // Negative when right lies to the left of left; nothing in this class puts swapped edges in
    // order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // An inverted rectangle counts as empty too: left 10 and right 5 give the width -5.
    BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // In the rectangle 0, 0, 10, 10 the point 9, 9 is inside and 10, 9 is not. An empty or
    // inverted rectangle holds no point.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    CPoint TopLeft() const { return CPoint(left, top); }
    // The pointer is to this very object: a function that writes through it changes the rectangle,
    // and it must not outlive it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

inline WORD LOWORD(DWORD_PTR v) {
    return static_cast<WORD>(v & 0xFFFF);
}
// Bits 16 to 31; the mask drops what a 64-bit value holds above them. 0x00030002 gives 3 here and
// 2 from LOWORD.
inline WORD HIWORD(DWORD_PTR v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// The high word is widened before the shift, because a bare WORD would be promoted to int and
// could be shifted into the sign bit.
inline WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
// The halves come back unsigned: -1 packed as a WORD reads as 65535 through LOWORD, so signed
// coordinates need a cast to short.
inline LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// Messages.
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_SETTEXT 0x000C
#define WM_CLOSE 0x0010
#define WM_SETICON 0x0080
#define WM_NOTIFY 0x004E
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_MOUSEMOVE 0x0200
#define WM_SIZING 0x0214
#define WM_USER 0x0400

// Button notifications and command ids.
#define BN_CLICKED 0
#define EN_CHANGE 0x0300
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
// Several controls of one dialog may carry this id, so it cannot pick out a single one.
#define IDC_STATIC (-1)

// Common-control notifications.
#define NM_FIRST 0u
// Unsigned arithmetic wraps: 0u - 2u is 0xFFFFFFFE, which fits the unsigned code field of NMHDR.
#define NM_CLICK (NM_FIRST - 2u)
#define NM_DBLCLK (NM_FIRST - 3u)

// Travels by address in the lParam of WM_NOTIFY.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// WM_SIZE types.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_SIZING edges.
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
// A corner is the sum of its edges (top 3 and left 1 give 4), but these are not bit flags: 3 is
// the top, not left with right. Compare whole values.
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

// ShowWindow commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9

// WM_SETICON kinds.
#define ICON_SMALL 0
#define ICON_BIG 1

// Message boxes.
#define MB_OK 0x0u
#define MB_OKCANCEL 0x1u
#define MB_ABORTRETRYIGNORE 0x2u
#define MB_YESNOCANCEL 0x3u
#define MB_YESNO 0x4u
#define MB_RETRYCANCEL 0x5u
// The icon is a number in bits 4 to 7 and the button set one in bits 0 to 3. 0x30 is the warning,
// not error with question, so mask before comparing.
#define MB_ICONERROR 0x10u
#define MB_ICONQUESTION 0x20u
#define MB_ICONWARNING 0x30u
#define MB_ICONINFORMATION 0x40u

// Window and control styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
// Two bits, one of them WS_BORDER, so a test for a caption must compare with the whole value.
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
// The same bits as WS_GROUP and WS_TABSTOP. Which meaning holds depends on whether the style
// belongs to a control or to a framed window.
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define DS_SETFONT 0x40u
#define DS_MODALFRAME 0x80u

#define BS_PUSHBUTTON 0x0u
#define BS_DEFPUSHBUTTON 0x1u
#define BS_CHECKBOX 0x2u
// Button types are numbers in the low four bits: 0x3 contains the bit of BS_DEFPUSHBUTTON, so mask
// with 0xF and compare.
#define BS_AUTOCHECKBOX 0x3u
#define BS_RADIOBUTTON 0x4u
#define BS_GROUPBOX 0x7u
#define BS_AUTORADIOBUTTON 0x9u
#define BST_UNCHECKED 0u
#define BST_CHECKED 1u

#define SS_LEFT 0x0u
#define SS_CENTER 0x1u
#define SS_RIGHT 0x2u
#define SS_ETCHEDHORZ 0x10u

#define ES_LEFT 0x0u
#define ES_AUTOHSCROLL 0x80u

#define LVS_REPORT 0x1u
#define LVS_SINGLESEL 0x4u
#define LVS_SHOWSELALWAYS 0x8u
