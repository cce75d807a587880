// TNoteListCtrl: the result list of the collision dialog. It writes the text of the cell under the
// mouse into the status line of its parent dialog, or the hint when the mouse is over no cell.
#pragma once

#include "mfc/afxcmn.h"

class TNoteListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(TNoteListCtrl)

public:
    TNoteListCtrl();
    ~TNoteListCtrl() override;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The cell the mouse was over last (-1: none).
    int m_hoverItem;
    int m_hoverSubItem;
};
