// TSubAreaPartitionDlg: the modal zone-size dialog (template 203, "分区算法设置"): the three zone
// sizes of the zone grid, read from the registry when it opens and written by OK.
#pragma once

#include "mfc/afxwin.h"

class TSubAreaPartitionDlg : public CDialog {
public:
    explicit TSubAreaPartitionDlg(CWnd* pParent = nullptr);
    ~TSubAreaPartitionDlg() override;

    double m_dZoneX;
    double m_dZoneY;
    double m_dZoneZ;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
