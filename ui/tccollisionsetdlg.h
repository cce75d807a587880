// TCCollisionSetDlg: the modal settings dialog (template 201, "设置"): the duct elevation
// reference of the descriptions, the clearance (soft) checking switch with its five distances, and
// the six kinds of building element that take part in a check. Every value is read from the
// registry when the dialog opens and all thirteen are written by OK; a negative distance is
// refused. "分区算法设置" opens the zone-size dialog on top of it.
#pragma once

#include "mfc/afxwin.h"

class TCCollisionSetDlg : public CDialog {
public:
    explicit TCCollisionSetDlg(CWnd* pParent = nullptr);
    ~TCCollisionSetDlg() override;

    BOOL m_bSoftClearance;
    double m_dTrayPipe;
    double m_dDuctTray;
    double m_dDuctDuct;
    double m_dDuctPipe;
    int m_nDuctElevation;
    double m_dBuildingOthers;
    BOOL m_bColumn;
    BOOL m_bWall;
    BOOL m_bOpening;
    BOOL m_bStair;
    BOOL m_bBeam;
    BOOL m_bSlab;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnCheckSoftClearance();
    afx_msg void OnZoneSettings();

    DECLARE_MESSAGE_MAP()
};
