/*
 * Carries the result window from its creation to the point where it deletes itself, and ties each
 * list row to a marker and two elements in the drawing. OnInitDialog records the starting layout,
 * against which later resizing is computed, and the list is rebuilt from saved rows whenever its
 * size changes. A double click goes from the row's item data to the engine's marks, then colours
 * the two elements and zooms. The colours replaced on the way are held in m_highlighted, so
 * RestoreColors has to run before a new pair is coloured and before the window goes. Switches and
 * texts pass through DoDataExchange as one set, which is why handlers read the controls before
 * anything writes them back.
 */
#include "collisiondatadlg.h"

#include <cstdlib>
#include <new>

#include "ap/apdocmanager.h"
#include "arxdbgdoclockwrite.h"
#include "db/dbhostapp.h"
#include "ed/acutprintf.h"
#include "ed/eddisplay.h"
#include "ed/edmessages.h"
#include "kiv_core/kivzoom.h"
#include "kiv_core/tacdbobjectptr.h"
#include "resource.h"
#include "tccollisionsetdlg.h"
#include "tmoduleresources.h"
#include "xboxzonecontainer.h"
#include "xcollisionsign.h"

IMPLEMENT_DYNAMIC(TCollisionDataDlg, CDialog)

BEGIN_MESSAGE_MAP(TCollisionDataDlg, CDialog)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_LABEL, OnLabel)
ON_WM_SIZE()
ON_WM_SIZING()
ON_NOTIFY(NM_DBLCLK, IDC_RESULT_LIST, OnDblclkResultList)
ON_BN_CLICKED(IDC_SHOW_MARKERS, OnShowMarkers)
ON_BN_CLICKED(IDC_SETTINGS, OnSettings)
ON_BN_CLICKED(IDC_CIVIL, OnCivil)
ON_BN_CLICKED(IDC_TRAY, OnTray)
ON_BN_CLICKED(IDC_DUCT, OnDuct)
ON_BN_CLICKED(IDC_PIPE, OnPipe)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

namespace {

constexpr double kZoomSize = 500.0;
constexpr Adesk::UInt16 kHighlightColor = 1;
constexpr int kFirstColumnWidth = 120;
// Four more than the first column's width, so the two columns together stay 4 pixels narrower than
// the list: a list 600 wide gets columns of 120 and 476.
constexpr int kSecondColumnShrink = 124;
constexpr DWORD kListExtendedStyle = 0x421;

AcDbDatabase* WorkingDatabase() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The reverse of the asOldId cast with which FillResultRows stores a marker id in a row.
AcDbObjectId IdOfItemData(DWORD_PTR data) {
    AcDbObjectId id;
    id.setFromOldId(static_cast<Adesk::IntPtr>(data));
    return id;
}

} // namespace

// The engine is allocated with nothrow, so m_engine may be null from the start, and the methods
// that use it test for that. m_initialised stays 0 until OnInitDialog ends, which keeps OnSize
// from working with a list control not yet attached.
TCollisionDataDlg::TCollisionDataDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_showMarkers(1), m_buildings(1), m_cableTrays(1), m_ducts(1), m_waterPipes(1),
      m_countText("0"), m_engine(new (std::nothrow) XBoxZoneContainer(1000.0, 1000.0, 1000.0)),
      m_initialised(0), m_icon(nullptr) {}

// After a normal close OnDestroy has already deleted the engine and set the pointer to null, so
// this delete does nothing then.
TCollisionDataDlg::~TCollisionDataDlg() {
    delete m_engine;
    m_engine = nullptr;
}

// Works in both directions: UpdateData(TRUE) fills all these members from the controls and
// UpdateData(FALSE) writes them all back. A call made for one text therefore moves the five
// switches as well.
void TCollisionDataDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESULT_LIST, m_resultList);
    DDX_Check(pDX, IDC_SHOW_MARKERS, m_showMarkers);
    DDX_Check(pDX, IDC_CIVIL, m_buildings);
    DDX_Check(pDX, IDC_TRAY, m_cableTrays);
    DDX_Check(pDX, IDC_DUCT, m_ducts);
    DDX_Check(pDX, IDC_PIPE, m_waterPipes);
    DDX_Text(pDX, IDC_STATUS_TEXT, m_statusText);
    DDX_Text(pDX, IDC_COUNT_TEXT, m_countText);
}

// UpdateData(FALSE) also rewrites the check boxes from their members, so those members have to
// match what the user last ticked.
void TCollisionDataDlg::SetStatusText(const char* text) {
    m_statusText = text;
    UpdateData(FALSE);
}

BOOL TCollisionDataDlg::OnInitDialog() {
    // The base call runs the first data exchange, which attaches m_resultList to its control; the
    // layout and column steps below need it attached.
    CDialog::OnInitDialog();
    SetDialogIcon();
    SaveLayoutRects();
    InitListColumns();
    m_initialised = 1;
    return TRUE;
}

void TCollisionDataDlg::SetDialogIcon() {
    m_icon = AfxGetApp()->LoadIcon(IDI_COLLISION);
    SetIcon(m_icon, TRUE);
}

// The list and status rectangles are kept in client coordinates because MoveWindow expects them
// for child windows. Of the window's own rectangle just the width and height are used later.
void TCollisionDataDlg::SaveLayoutRects() {
    GetWindowRect(&m_refWindowRect);
    ScreenToClient(&m_refWindowRect);
    m_resultList.GetWindowRect(&m_refListRect);
    ScreenToClient(&m_refListRect);
    if (CWnd* status = GetDlgItem(IDC_STATUS_TEXT)) {
        status->GetWindowRect(&m_refStatusRect);
        ScreenToClient(&m_refStatusRect);
    }
}

void TCollisionDataDlg::InitListColumns() {
    m_resultList.DeleteAllItems();
    // Deleting from the last column down keeps the remaining indices valid.
    for (int column = m_resultList.GetHeaderCtrl()->GetItemCount() - 1; column >= 0; --column)
        m_resultList.DeleteColumn(column);
    m_resultList.SetExtendedStyle(m_resultList.GetExtendedStyle() | kListExtendedStyle);
    CRect list;
    m_resultList.GetWindowRect(&list);
    ScreenToClient(&list);
    m_resultList.InsertColumn(0, "碰撞描述", LVCFMT_LEFT, kFirstColumnWidth);
    // The width is taken from the list's present size, so the method has to run again after each
    // resize. It also deletes the rows, so a caller that wants them must save them first.
    m_resultList.InsertColumn(1, "碰撞信息", LVCFMT_LEFT, list.Width() - kSecondColumnShrink);
    SetStatusText(kResultListHint);
}

void TCollisionDataDlg::SaveRows(std::list<RowTexts>& out) {
    out.clear();
    const int columns = m_resultList.GetHeaderCtrl()->GetItemCount();
    // Rows are saved last to first because RestoreRows inserts each one at position 0: A, B, C is
    // saved as C, B, A and comes back as A, B, C.
    for (int row = m_resultList.GetItemCount() - 1; row >= 0; --row) {
        RowTexts texts;
        for (int column = 0; column < columns; ++column)
            texts.push_back(m_resultList.GetItemText(row, column));
        CString data;
        data.Format("%d", static_cast<int>(m_resultList.GetItemData(row)));
        texts.push_back(data);
        out.push_back(texts);
    }
}

void TCollisionDataDlg::RestoreRows(const std::list<RowTexts>& in) {
    for (const RowTexts& texts : in) {
        if (texts.empty()) continue;
        m_resultList.InsertItem(0, texts[0]);
        if (texts.size() > 1) m_resultList.SetItemText(0, 1, texts[1]);
        if (texts.size() > 2) m_resultList.SetItemData(0, static_cast<DWORD_PTR>(std::atoi(texts[2])));
    }
}

void TCollisionDataDlg::OnSize(UINT nType, int cx, int cy) {
    // WM_SIZE already arrives while the window is being created, before the reference rectangles
    // hold anything.
    if (!m_initialised) return;
    CRect window;
    GetWindowRect(&window);
    // The change is measured from the starting size, not from the previous one, so repeated
    // resizing adds up no drift. A window grown from 600 by 400 to 700 by 450 makes the list 100
    // wider and 50 higher than at the start.
    const int dW = window.Width() - m_refWindowRect.Width();
    const int dH = window.Height() - m_refWindowRect.Height();
    std::list<RowTexts> rows;
    // Must come before InitListColumns, which empties the list.
    SaveRows(rows);
    m_resultList.MoveWindow(m_refListRect.left, m_refListRect.top, m_refListRect.Width() + dW,
                            m_refListRect.Height() + dH);
    m_resultList.Invalidate();
    InitListColumns();
    if (CWnd* status = GetDlgItem(IDC_STATUS_TEXT)) {
        // The status line keeps its height and moves down with the bottom edge; its width follows
        // the list's width, not its own earlier one.
        status->MoveWindow(m_refStatusRect.left, m_refStatusRect.top + dH, m_refListRect.Width() + dW,
                           m_refStatusRect.Height());
        status->Invalidate();
    }
    RestoreRows(rows);
    CDialog::OnSize(nType, cx, cy);
}

// The starting size is the smallest allowed. The edge being dragged is the one corrected, so the
// opposite edge stays put: with a minimum of 600, a left edge dragged to 500 against a right edge
// at 1000 is set back to 400.
void TCollisionDataDlg::OnSizing(UINT fwSide, LPRECT pRect) {
    const int minWidth = m_refWindowRect.Width();
    const int minHeight = m_refWindowRect.Height();
    const bool narrow = pRect->right - pRect->left < minWidth;
    const bool low = pRect->bottom - pRect->top < minHeight;
    const bool left = fwSide == WMSZ_LEFT || fwSide == WMSZ_TOPLEFT || fwSide == WMSZ_BOTTOMLEFT;
    const bool right = fwSide == WMSZ_RIGHT || fwSide == WMSZ_TOPRIGHT || fwSide == WMSZ_BOTTOMRIGHT;
    const bool top = fwSide == WMSZ_TOP || fwSide == WMSZ_TOPLEFT || fwSide == WMSZ_TOPRIGHT;
    const bool bottom = fwSide == WMSZ_BOTTOM || fwSide == WMSZ_BOTTOMLEFT || fwSide == WMSZ_BOTTOMRIGHT;
    if (narrow && left) pRect->left = pRect->right - minWidth;
    if (narrow && right) pRect->right = pRect->left + minWidth;
    if (low && top) pRect->top = pRect->bottom - minHeight;
    if (low && bottom) pRect->bottom = pRect->top + minHeight;
    CDialog::OnSizing(fwSide, pRect);
}

// AutoCAD sends this message to ask whether a modeless dialog wants to keep the focus. The answer
// is yes while the cursor is over the window; both the cursor and the rectangle are in screen
// coordinates.
LRESULT TCollisionDataDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    CPoint cursor;
    GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(cursor) ? 1 : 0;
}

void TCollisionDataDlg::OnMouseMove(UINT nFlags, CPoint point) {
    SetStatusText(kResultListHint);
    CDialog::OnMouseMove(nFlags, point);
}

void TCollisionDataDlg::OnCivil() {
    // Brings the new tick into its member at once. Otherwise the next mouse move, through
    // SetStatusText and UpdateData(FALSE), would put the box back to its old state. The three
    // handlers below do the same for their boxes.
    UpdateData(TRUE);
}

void TCollisionDataDlg::OnTray() {
    UpdateData(TRUE);
}

void TCollisionDataDlg::OnDuct() {
    UpdateData(TRUE);
}

void TCollisionDataDlg::OnPipe() {
    UpdateData(TRUE);
}

void TCollisionDataDlg::OnSettings() {
    // Declared before the dialog, so it lives through the modal loop and is destroyed after the
    // dialog object.
    TModuleResources resources;
    TCCollisionSetDlg settings(nullptr);
    settings.DoModal();
}

// OnLabel and its helpers are in collisionlabels.cpp.

void TCollisionDataDlg::OnClose() {
    // With no drawing open there are no markers to erase and no colours to restore, and nothing to
    // lock.
    if (WorkingDatabase() == nullptr) {
        DestroyWindow();
        return;
    }
    if (m_engine != nullptr) m_engine->EraseCollisionMarks();
    ArxDbgDocLockWrite lock(WorkingDatabase());
    lock.lock();
    // Needs the document lock, and needs m_highlighted, which is gone once the window has been
    // destroyed.
    RestoreColors();
    // The window's destruction deletes this object: nothing of it is touched afterwards.
    DestroyWindow();
}

void TCollisionDataDlg::OnDestroy() {
    CDialog::OnDestroy();
    delete m_engine;
    // Set to null because the destructor, reached through PostNcDestroy, deletes the same pointer
    // again.
    m_engine = nullptr;
    gCollisionDataDlg = nullptr;
}

void TCollisionDataDlg::PostNcDestroy() {
    // This is the last call the window makes on the object, so the dialog must have been created
    // with new, and no member may be used after it.
    delete this;
}

void TCollisionDataDlg::OnDblclkResultList(NMHDR*, LRESULT* pResult) {
    const int row = m_resultList.GetSelectionMark();
    // The selection mark is -1 when no row has been selected, for instance on a double click in an
    // empty list.
    if (row != -1) ZoomToCollision(IdOfItemData(m_resultList.GetItemData(row)));
    if (pResult != nullptr) *pResult = 0;
}

void TCollisionDataDlg::ZoomToCollision(const AcDbObjectId& markerId) {
    if (!markerId.isValid() || m_engine == nullptr) return;
    ArxDbgDocLockWrite lock(WorkingDatabase());
    lock.lock();
    const XBoxZoneContainer::MarkMap& marks = m_engine->GetMarks();
    const auto found = marks.find(markerId);
    // The mark is looked up before any colour changes, so a row whose marker the engine does not
    // hold leaves the present highlight alone.
    if (found == marks.end() || found->second == nullptr) return;
    AcDbObjectId id1;
    AcDbObjectId id2;
    AcGePoint3d point;
    int kind1 = 0;
    int kind2 = 0;
    found->second->Get(id1, id2, point, kind1, kind2);
    // Must precede the colouring below. If both collisions share an element, its present colour is
    // the highlight red, and that would be remembered as its own colour.
    RestoreColors();
    Adesk::UInt16 color1 = 0;
    Adesk::UInt16 color2 = 0;
    const int red1 = SetEntityColor(id1, color1, kHighlightColor);
    const int red2 = SetEntityColor(id2, color2, kHighlightColor);
    // An element that could not be coloured is passed as a null id and so is not remembered;
    // otherwise the initial 0 would be written to it as its old colour.
    RememberColors(red1 ? id1 : AcDbObjectId::kNull, color1, red2 ? id2 : AcDbObjectId::kNull, color2);
    KivExport::ArxZoomTo(TADSGePoint3d(point), kZoomSize, kZoomSize);
}

void TCollisionDataDlg::RestoreColors() {
    for (const auto& entry : m_highlighted) {
        Adesk::UInt16 scratch = 0;
        if (entry.first.isValid()) SetEntityColor(entry.first, scratch, entry.second);
    }
    // Emptied after use, so a second call in a row changes nothing.
    m_highlighted.clear();
}

void TCollisionDataDlg::RememberColors(const AcDbObjectId& id1, Adesk::UInt16 color1, const AcDbObjectId& id2,
                                       Adesk::UInt16 color2) {
    // Forgets the earlier entries without restoring them; the caller has to run RestoreColors
    // first.
    m_highlighted.clear();
    // The first entry of an id wins: a record of one element remembers the colour it had before.
    if (id1.isValid()) m_highlighted.emplace(id1, color1);
    if (id2.isValid()) m_highlighted.emplace(id2, color2);
}

// Returns 1 only when the colour was set. On 0 oldColor is left as the caller had it and must not
// be taken for a colour that was read.
int TCollisionDataDlg::SetEntityColor(const AcDbObjectId& id, Adesk::UInt16& oldColor, Adesk::UInt16 newColor) {
    if (!id.isValid()) return 0;
    TAcDbObjectPtr object(id, AcDb::kForWrite);
    AcDbEntity* entity = AcDbEntity::cast(object.Get());
    if (entity == nullptr) return 0;
    oldColor = entity->colorIndex();
    entity->setColorIndex(newColor, true);
    return 1;
}

void TCollisionDataDlg::OnShowMarkers() {
    // m_showMarkers has to take the new tick before it is used two lines further down.
    UpdateData(TRUE);
    ArxDbgDocLockWrite lock(WorkingDatabase());
    lock.lock();
    ShowMarkers(m_showMarkers ? 1 : 0);
}

// The solids are hidden, not erased, so they can be shown again and their ids in the rows remain
// usable.
void TCollisionDataDlg::ShowMarkers(int show) {
    if (m_engine == nullptr) return;
    XBoxZoneContainer::MarkMap marks;
    m_engine->GetMarkMap(marks);
    for (const auto& mark : marks) {
        if (!mark.first.isValid()) continue;
        TAcDbObjectPtr object(mark.first, AcDb::kForWrite);
        if (AcDbEntity* marker = AcDbEntity::cast(object.Get()))
            marker->setVisibility(show != 0 ? AcDb::kVisible : AcDb::kInvisible, true);
    }
    acedUpdateDisplay();
    // With the drawing closed there is no document whose graphics could be flushed.
    if (AcTransactionManager* manager = GetCurDocTransactionManager()) manager->flushGraphics();
}

AcTransactionManager* TCollisionDataDlg::GetCurDocTransactionManager() {
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    return doc != nullptr ? doc->transactionManager() : nullptr;
}
