/*
 * Keeps the process's windows in one table and answers lookups and geometry questions about them.
 * A record enters through AfxNewWindowRecord and leaves through AfxDropWindowRecord, which keep
 * the handle map and the creation-order list in step. The searches rely on that, and on the parent
 * and child links, when they use a looked-up record without a null test.
 */
#include "mfc/afxwindows.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "mfc/afxwin.h"

namespace {

struct WindowTable {
    std::uintptr_t next = 0x100;
    // A std::map keeps its elements in place, so a record reference stays valid while other
    // windows are added or dropped.
    std::map<HWND, AfxWindowRecord> records;
    std::vector<HWND> order;
};

// Created on first use and never destroyed, like every registry of the platform.
WindowTable& Table() {
    static auto* table = new WindowTable;
    return *table;
}

bool IsTopLevel(const AfxWindowRecord& record) {
    return record.parent == nullptr;
}

} // namespace

AfxWindowRecord* AfxFindWindowRecord(HWND hWnd) {
    if (hWnd == nullptr) return nullptr;
    auto& records = Table().records;
    auto it = records.find(hWnd);
    return it == records.end() ? nullptr : &it->second;
}

AfxWindowRecord& AfxNewWindowRecord() {
    WindowTable& table = Table();
    const HWND handle = reinterpret_cast<HWND>(table.next++);
    AfxWindowRecord& record = table.records[handle];
    record.handle = handle;
    table.order.push_back(handle);
    return record;
}

// An unknown handle is ignored. Records of the window's own children stay in the table, so the
// caller has to drop those separately.
void AfxDropWindowRecord(HWND hWnd) {
    WindowTable& table = Table();
    auto it = table.records.find(hWnd);
    if (it == table.records.end()) return;
    if (AfxWindowRecord* parent = AfxFindWindowRecord(it->second.parent)) {
        auto& children = parent->children;
        children.erase(std::remove(children.begin(), children.end(), hWnd), children.end());
    }
    // Copied out first because erasing the record frees the field.
    CWnd* placeholder = it->second.placeholder;
    table.records.erase(it);
    table.order.erase(std::remove(table.order.begin(), table.order.end(), hWnd), table.order.end());
    if (placeholder != nullptr) {
        // A CWnd still bound to a window destroys that window in its destructor, so the handle is
        // cleared before the delete.
        placeholder->m_hWnd = nullptr;
        delete placeholder;
    }
}

std::vector<HWND> AfxTopLevelWindows() {
    std::vector<HWND> windows;
    for (HWND h : Table().order)
        if (IsTopLevel(Table().records[h])) windows.push_back(h);
    return windows;
}

HWND AfxFindDialogWindow(UINT templateId) {
    const std::vector<HWND> windows = AfxTopLevelWindows();
    // Walks backwards so that the newest matching dialog wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const AfxWindowRecord* record = AfxFindWindowRecord(*it);
        if (record->kind == AfxWindowKind::kDialog && record->templateId == templateId) return *it;
    }
    return nullptr;
}

HWND AfxFindChildWindow(HWND parent, int id) {
    const AfxWindowRecord* record = AfxFindWindowRecord(parent);
    if (record == nullptr) return nullptr;
    for (HWND child : record->children)
        if (AfxFindWindowRecord(child)->id == id) return child;
    return nullptr;
}

namespace {

// The frame around a window's client area: left, top, right and bottom widths.
CRect FrameOf(const AfxWindowRecord& record) {
    // The CRect carries four separate widths, not a rectangle; the top is 4 + 22 = 26.
    if (IsTopLevel(record)) return CRect(kAfxFrameWidth, kAfxFrameWidth + kAfxCaptionHeight, kAfxFrameWidth, kAfxFrameWidth);
    if ((record.style & WS_BORDER) != 0) return CRect(kAfxBorderWidth, kAfxBorderWidth, kAfxBorderWidth, kAfxBorderWidth);
    return CRect();
}

} // namespace

CPoint AfxClientOrigin(HWND hWnd) {
    const AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    if (record == nullptr) return CPoint();
    const CRect frame = FrameOf(*record);
    // A dialog at (100, 100) gives (104, 126); a bordered child at (10, 20) inside it gives (104 +
    // 10 + 2, 126 + 20 + 2) = (116, 148).
    CPoint origin(record->rect.left + frame.left, record->rect.top + frame.top);
    if (!IsTopLevel(*record)) {
        const CPoint parent = AfxClientOrigin(record->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    return origin;
}

CSize AfxClientSize(HWND hWnd) {
    const AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    if (record == nullptr) return CSize();
    const CRect frame = FrameOf(*record);
    const int width = record->rect.Width() - frame.left - frame.right;
    const int height = record->rect.Height() - frame.top - frame.bottom;
    // A window smaller than its frame gets 0, not a negative size: a top-level width of 6 gives 6
    // - 4 - 4 = -2, hence 0.
    return CSize(std::max(width, 0), std::max(height, 0));
}
