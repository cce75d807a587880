// MFC common controls: CListCtrl (a list view in report view) and its header control.
//
// The list's columns, rows, item data, selection and extended style live in its window record
// (mfc/afxwindows.h). A row holds one text per column and its item data; InsertItem puts a row at
// an index (clamped to 0 .. count) and answers that index, or -1 without a window. Texts of
// columns beyond the row's are empty. The selection mark is the row the user clicked last (-1: none):
// deleting rows clears it. SubItemHitTest maps a point in the list's client coordinates through the
// fixed geometry of mfc/afxwindows.h (a header 20 pixels high, rows of 16 pixels, columns from
// x = 0): iItem and iSubItem are the row and column under the point, both -1 when it is over no
// cell, and the result is iItem.
#pragma once

#include "mfc/afxwin.h"

#define LVCFMT_LEFT 0x0
#define LVCFMT_RIGHT 0x1
#define LVCFMT_CENTER 0x2

#define LVS_EX_GRIDLINES 0x1u
#define LVS_EX_FULLROWSELECT 0x20u
#define LVS_EX_INFOTIP 0x400u

#define LVIS_FOCUSED 0x1u
#define LVIS_SELECTED 0x2u

#define LVHT_NOWHERE 0x1u
#define LVHT_ONITEMLABEL 0x4u

#define LVM_FIRST 0x1000u
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

class PLATFORM_API CHeaderCtrl {
public:
    explicit CHeaderCtrl(HWND list) : m_list(list) {}
    int GetItemCount() const;

private:
    HWND m_list;
};

class PLATFORM_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    CListCtrl();
    ~CListCtrl() override;

    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    CHeaderCtrl* GetHeaderCtrl();

    int GetItemCount() const;
    int InsertItem(int nItem, const char* lpszItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);

    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);

    int SubItemHitTest(LPLVHITTESTINFO pInfo) const;

private:
    CHeaderCtrl m_header;
};
