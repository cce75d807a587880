/*
 * Implements a report list whose columns, rows, selection mark and styles live in the window
 * record behind its handle. The methods look that record up afresh through ListRecord or RowOf and
 * answer -1, 0, FALSE or an empty string when the handle names no list. Headings and row texts are
 * separate vectors tied together by index, so a column edit has to change both. A row may hold
 * fewer texts than there are columns; the missing ones read as empty.
 */
#include <algorithm>

#include "mfc/afxcmn.h"
#include "mfc/afxwindows.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Also null for a window of another kind, so one null check in the caller covers both cases.
AfxWindowRecord* ListRecord(HWND hWnd) {
    AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    return record != nullptr && record->kind == AfxWindowKind::kListView ? record : nullptr;
}

// The pointer goes into the rows vector, so inserting or erasing a row makes it invalid.
AfxListRow* RowOf(HWND hWnd, int nItem) {
    AfxWindowRecord* record = ListRecord(hWnd);
    if (record == nullptr || nItem < 0 || nItem >= static_cast<int>(record->rows.size())) return nullptr;
    return &record->rows[static_cast<size_t>(nItem)];
}

} // namespace

// The header has no record of its own; it counts the columns of the list it was made for.
int CHeaderCtrl::GetItemCount() const {
    const AfxWindowRecord* record = ListRecord(m_list);
    return record != nullptr ? static_cast<int>(record->columns.size()) : 0;
}

CListCtrl::CListCtrl() : m_header(nullptr) {}

CListCtrl::~CListCtrl() = default;

// Answers where the column really went, which can be less than nCol: asking for 7 in a list of two
// columns gives 2. The last parameter is ignored.
int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int) {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr || nCol < 0) return -1;
    const int at = std::min(nCol, static_cast<int>(record->columns.size()));
    // A negative width is stored as 0, because SubItemHitTest adds the widths up and needs edges
    // that do not run backwards.
    record->columns.insert(record->columns.begin() + at, AfxListColumn{lpszColumnHeading, nFormat, std::max(nWidth, 0)});
    // Texts at or after the new column move right with their headings: an insert at 1 turns a, b,
    // c into a, empty, b, c. A row too short to reach the column already reads as empty there.
    for (AfxListRow& row : record->rows)
        if (at < static_cast<int>(row.texts.size())) row.texts.insert(row.texts.begin() + at, CString());
    return at;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr || nCol < 0 || nCol >= static_cast<int>(record->columns.size())) return FALSE;
    record->columns.erase(record->columns.begin() + nCol);
    // Removes the column's text where the row has one, so that the later texts move left with
    // their headings.
    for (AfxListRow& row : record->rows)
        if (nCol < static_cast<int>(row.texts.size())) row.texts.erase(row.texts.begin() + nCol);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
    const AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr || nCol < 0 || nCol >= static_cast<int>(record->columns.size())) return 0;
    return record->columns[static_cast<size_t>(nCol)].width;
}

// The header is made anew on each call so that it follows the current m_hWnd. It is a member of
// the list, so the caller must not delete it.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
    m_header = CHeaderCtrl(m_hWnd);
    return &m_header;
}

int CListCtrl::GetItemCount() const {
    const AfxWindowRecord* record = ListRecord(m_hWnd);
    return record != nullptr ? static_cast<int>(record->rows.size()) : 0;
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem) {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr) return -1;
    // Clamped at both ends, unlike InsertColumn, which refuses a negative index: in a list of
    // three rows, -5 becomes 0 and 99 becomes 3.
    const int at = std::clamp(nItem, 0, static_cast<int>(record->rows.size()));
    AfxListRow row;
    row.texts.push_back(lpszItem);
    record->rows.insert(record->rows.begin() + at, row);
    // The mark follows its row: with the mark on 2, an insert at 1 makes it 3. A mark of -1 lies
    // below any position and stays.
    if (record->selectionMark >= at) ++record->selectionMark;
    return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    // RowOf is also null when there is no list, so record needs no check of its own.
    if (RowOf(m_hWnd, nItem) == nullptr) return FALSE;
    record->rows.erase(record->rows.begin() + nItem);
    // The mark is dropped whichever row went, even one after the marked row.
    record->selectionMark = -1;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr) return FALSE;
    record->rows.clear();
    record->selectionMark = -1;
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText) {
    AfxListRow* row = RowOf(m_hWnd, nItem);
    if (row == nullptr || nSubItem < 0) return FALSE;
    // Lengthens the row with empty texts up to the one wanted: setting sub-item 3 in a row with
    // one text makes four. The number of columns sets no limit.
    if (nSubItem >= static_cast<int>(row->texts.size())) row->texts.resize(static_cast<size_t>(nSubItem) + 1);
    row->texts[static_cast<size_t>(nSubItem)] = lpszText;
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    const AfxListRow* row = RowOf(m_hWnd, nItem);
    if (row == nullptr || nSubItem < 0 || nSubItem >= static_cast<int>(row->texts.size())) return CString();
    return row->texts[static_cast<size_t>(nSubItem)];
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    AfxListRow* row = RowOf(m_hWnd, nItem);
    if (row == nullptr) return FALSE;
    row->data = dwData;
    return TRUE;
}

// A missing row also answers 0, so the result cannot be told from a stored 0.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    const AfxListRow* row = RowOf(m_hWnd, nItem);
    return row != nullptr ? row->data : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    AfxListRow* row = RowOf(m_hWnd, nItem);
    if (row == nullptr) return FALSE;
    // Selection is the one state kept here; a mask without it is accepted and changes nothing.
    if ((nMask & LVIS_SELECTED) == 0) return TRUE;
    const bool select = (nState & LVIS_SELECTED) != 0;
    AfxWindowRecord* record = ListRecord(m_hWnd);
    // Single selection: selecting a row clears the others.
    if (select && (record->style & LVS_SINGLESEL) != 0)
        for (AfxListRow& other : record->rows)
            other.selected = false;
    // Must come after the clearing loop, which clears this row as well. The selection mark is left
    // alone.
    row->selected = select;
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    const AfxListRow* row = RowOf(m_hWnd, nItem);
    return row != nullptr && row->selected ? (LVIS_SELECTED & nMask) : 0;
}

int CListCtrl::GetSelectionMark() const {
    const AfxWindowRecord* record = ListRecord(m_hWnd);
    return record != nullptr ? record->selectionMark : -1;
}

// An index outside the rows clears the mark to -1; the answer is the mark as it was before.
int CListCtrl::SetSelectionMark(int iIndex) {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr) return -1;
    const int previous = record->selectionMark;
    record->selectionMark = iIndex >= 0 && iIndex < static_cast<int>(record->rows.size()) ? iIndex : -1;
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const {
    const AfxWindowRecord* record = ListRecord(m_hWnd);
    return record != nullptr ? record->extendedStyle : 0;
}

// Replaces the whole style, so a caller that adds one bit must combine it with GetExtendedStyle
// first.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr) return 0;
    const DWORD previous = record->extendedStyle;
    record->extendedStyle = dwNewStyle;
    return previous;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) const {
    if (pInfo == nullptr) return -1;
    // The answer is set to a miss first, so that the early returns below leave consistent fields.
    pInfo->iItem = -1;
    pInfo->iSubItem = -1;
    pInfo->flags = LVHT_NOWHERE;
    const AfxWindowRecord* record = ListRecord(m_hWnd);
    if (record == nullptr) return -1;
    const CSize client = AfxClientSize(m_hWnd);
    const POINT p = pInfo->pt;
    // The header band counts as a miss. Without this test, a point just above the first row would
    // give a negative difference that the division rounds to row 0.
    if (p.x < 0 || p.x >= client.cx || p.y < kAfxListHeaderHeight || p.y >= client.cy) return -1;
    const int row = (p.y - kAfxListHeaderHeight) / kAfxListRowHeight;
    if (row >= static_cast<int>(record->rows.size())) return -1;
    int left = 0;
    // Finds the column by adding up widths: with 50 and 80, x 49 is in column 0, x 50 in column 1
    // and x 130 in none. A column of width 0 cannot be hit.
    for (size_t column = 0; column < record->columns.size(); ++column) {
        const int right = left + record->columns[column].width;
        if (p.x >= left && p.x < right) {
            pInfo->iItem = row;
            pInfo->iSubItem = static_cast<int>(column);
            pInfo->flags = LVHT_ONITEMLABEL;
            return row;
        }
        left = right;
    }
    return -1;
}
