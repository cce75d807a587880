/*
 * Turns mouse movement over the list into status text in the parent dialog, remembering the last
 * cell hit so that moves within one cell write nothing.
 */
#include "tnotelistctrl.h"

#include "collisiondatadlg.h"

IMPLEMENT_DYNAMIC(TNoteListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(TNoteListCtrl, CListCtrl)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

TNoteListCtrl::TNoteListCtrl() : m_hoverItem(-1), m_hoverSubItem(-1) {}

TNoteListCtrl::~TNoteListCtrl() = default;

void TNoteListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    LVHITTESTINFO info = {point, 0, -1, -1};
    SubItemHitTest(&info);
    // Both members start at -1, so a first move over empty space changes nothing; leaving a cell
    // later does, and brings the hint back.
    if (info.iItem != m_hoverItem || info.iSubItem != m_hoverSubItem) {
        m_hoverItem = info.iItem;
        m_hoverSubItem = info.iSubItem;
        CWnd* parent = GetParent();
        // Only the result dialog has a status line to write to.
        if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(TCollisionDataDlg))) {
            auto* dialog = static_cast<TCollisionDataDlg*>(parent);
            if (m_hoverItem == -1 || m_hoverSubItem == -1)
                dialog->SetStatusText(kResultListHint);
            else
                dialog->SetStatusText(GetItemText(m_hoverItem, m_hoverSubItem));
        }
    }
    CListCtrl::OnMouseMove(nFlags, point);
}
