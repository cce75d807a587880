// TCollisionDataDlg: the modeless result dialog of the collision check ("碰撞检查", template 200).
//
// It owns the collision engine for its whole life, holds the four discipline switches and the
// show-markers switch, runs a check from its default button and shows one row per collision: column
// 0 the two kind names ("%s与%s"), column 1 the two descriptions, the item data the integer value of
// the collision's marker solid id. A double click on a row colours both elements red and zooms to
// the collision; the previous highlight is undone first, and a new check or closing the dialog
// undoes the last one. "3wpz" creates it or shows it again (TCollisionCmdGroup).
//
// Ends of its life: closing it (the close box) erases the markers, restores the colours and
// destroys the window, whose destruction deletes the engine and the dialog object and clears
// gCollisionDataDlg; deleting the object (the module unloads) destroys the window with it and
// leaves the markers in the drawing. Either way the object is deleted once.
#pragma once

#include <list>
#include <map>
#include <utility>
#include <vector>

#include "db/acdb.h"
#include "mfc/afxwin.h"
#include "tnotelistctrl.h"

class XBoxZoneContainer;
class AcTransactionManager;
class TDbHvacEquipment;

// The status line's hint, shown whenever the mouse is over no cell of the list.
constexpr const char kResultListHint[] = "双击列表行可定位到图中碰撞位置。";

class TCollisionDataDlg : public CDialog {
    DECLARE_DYNAMIC(TCollisionDataDlg)

public:
    enum { IDD = 200 };
    using RowTexts = std::vector<CString>;

    explicit TCollisionDataDlg(CWnd* pParent = nullptr);
    ~TCollisionDataDlg() override;

    void SetStatusText(const char* text);

    // Zoom, highlight and marker visibility.
    void ZoomToCollision(const AcDbObjectId& markerId);
    void RestoreColors();
    void RememberColors(const AcDbObjectId& id1, Adesk::UInt16 color1, const AcDbObjectId& id2,
                        Adesk::UInt16 color2);
    int SetEntityColor(const AcDbObjectId& id, Adesk::UInt16& oldColor, Adesk::UInt16 newColor);
    void ShowMarkers(int show);
    // The transaction manager of the current document; null without one.
    AcTransactionManager* GetCurDocTransactionManager();

    // The check run: from the designer's selection to the marker solids and the rows. A collision
    // whose marker the drawing refuses gets no row; their number is written on the command line.
    void RunCheck();
    void ClearResults();
    int ComputeExtents(const AcDbObjectIdArray& topIds, const AcDbObjectIdArray& nestedIds,
                       const std::vector<AcGeMatrix3d>& nestedTransforms, AcGePoint3d& min, AcGePoint3d& max);
    void FillResultRows();

    // The description and the kind name of each element described so far, by id.
    using DescriptionCache = std::map<AcDbObjectId, std::pair<CString, CString>>;
    // Element descriptions: the kind name and the description of each element, with sizes in
    // millimetres and elevations in metres, read afresh from the element at every call; given a
    // cache, once for each element the cache does not hold yet (the rows of one check name an
    // element in many pairs, and it does not change while they are filled).
    void DescribePair(const AcDbObjectId& id1, const AcDbObjectId& id2, CString& info, CString& kind1,
                      CString& kind2, DescriptionCache* cache = nullptr);
    void DescribeElement(const AcDbObjectId& id, CString& description, CString& kind);
    static CString GetPipeSystemName(int systemCode);
    static int SplitSizeText(const char* text, CString& first, CString& second, CString& rest);
    static void GetAirHandlerSize(TDbHvacEquipment* unit, double& length, double& width, double& height);
    static void GetDisciplineName(int shellKind, CString& name);
    int CountRowsOfDiscipline(int shellKind);

    // Labels ("标注"): the collision point and the two label lines of a row, 1 when the row gets a
    // label; whether an element is a duct flange; and elevation-only texts, which no flow of the
    // dialog uses.
    int GetLabelTexts(const AcDbObjectId& markerId, int row, AcGePoint3d* point, CString& text1, CString& text2);
    int IsFlangeElement(const AcDbObjectId& id);
    void GetElevationTexts(const AcDbObjectId& markerId, AcGePoint3d* point, CString& text1, CString& text2);
    void DescribeElevation(const AcDbObjectId& id, int kind, CString& text);

    // State for the check and for tests.
    TNoteListCtrl& ResultList() { return m_resultList; }
    XBoxZoneContainer* Engine() const { return m_engine; }
    const std::map<AcDbObjectId, Adesk::UInt16>& HighlightedColors() const { return m_highlighted; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void PostNcDestroy() override;

    void SetDialogIcon();
    void SaveLayoutRects();
    void InitListColumns();
    void SaveRows(std::list<RowTexts>& out);
    void RestoreRows(const std::list<RowTexts>& in);

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnLabel();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnDblclkResultList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShowMarkers();
    afx_msg void OnSettings();
    afx_msg void OnCivil();
    afx_msg void OnTray();
    afx_msg void OnDuct();
    afx_msg void OnPipe();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    TNoteListCtrl m_resultList;
    BOOL m_showMarkers;
    BOOL m_buildings;
    BOOL m_cableTrays;
    BOOL m_ducts;
    BOOL m_waterPipes;
    CString m_statusText;
    CString m_countText;
    XBoxZoneContainer* m_engine;
    CRect m_refWindowRect;
    CRect m_refListRect;
    CRect m_refStatusRect;
    BOOL m_initialised;
    HICON m_icon;
    std::map<AcDbObjectId, Adesk::UInt16> m_highlighted;
};

// The one result dialog; null while there is none.
extern TCollisionDataDlg* gCollisionDataDlg;
