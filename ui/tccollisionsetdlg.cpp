/*
 * Moves the collision settings between the registry under HKEY_CURRENT_USER, the dialog's members
 * and its controls. OnInitDialog fills the members through ReadInt and ReadDouble, and UpdateData
 * then carries them to the controls by way of DoDataExchange. OnOK runs the same exchange the
 * other way, checks the distances and writes the members back. The value names tie loading to
 * saving, so a name changed in one must change in the other.
 */
#include "tccollisionsetdlg.h"

#include "mfc/afxmodal.h"
#include "resource.h"
#include "tsubareapartitiondlg.h"
#include "xcollidedtookit.h"

namespace {

constexpr double kDefaultClearance = 200.0;
constexpr int kDefaultDuctElevation = 2;

// A stored value as stored; a value that cannot be read gives the default.
int ReadInt(const char* name, int fallback) {
    // The result of the read decides, not the content of value: if a failing read has touched
    // value, fallback is still returned.
    int value = fallback;
    return GetCollisionRegInt(value, name, HKEY_CURRENT_USER) ? value : fallback;
}

double ReadDouble(const char* name, double fallback) {
    double value = 0.0;
    return GetCollisionRegDouble(value, name, HKEY_CURRENT_USER) ? value : fallback;
}

// The distance edits, in the order they are enabled.
constexpr int kDistanceEdits[] = {IDC_DUCT_DUCT, IDC_DUCT_TRAY, IDC_DUCT_PIPE, IDC_TRAY_PIPE,
                                  IDC_BUILDING_OTHERS};

} // namespace

BEGIN_MESSAGE_MAP(TCCollisionSetDlg, CDialog)
ON_BN_CLICKED(IDC_SOFT_CLEARANCE, OnCheckSoftClearance)
ON_BN_CLICKED(IDC_ZONE_SETTINGS, OnZoneSettings)
END_MESSAGE_MAP()

TCCollisionSetDlg::TCCollisionSetDlg(CWnd* pParent)
    : CDialog(IDD_SETTINGS, pParent), m_bSoftClearance(0), m_dTrayPipe(0.0), m_dDuctTray(0.0),
      m_dDuctDuct(0.0), m_dDuctPipe(0.0), m_nDuctElevation(kDefaultDuctElevation), m_dBuildingOthers(0.0),
      m_bColumn(1), m_bWall(0), m_bOpening(0), m_bStair(0), m_bBeam(1), m_bSlab(0) {}

TCCollisionSetDlg::~TCCollisionSetDlg() = default;

void TCCollisionSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SOFT_CLEARANCE, m_bSoftClearance);
    DDX_Text(pDX, IDC_TRAY_PIPE, m_dTrayPipe);
    DDX_Text(pDX, IDC_DUCT_TRAY, m_dDuctTray);
    DDX_Text(pDX, IDC_DUCT_DUCT, m_dDuctDuct);
    DDX_Text(pDX, IDC_DUCT_PIPE, m_dDuctPipe);
    // The member is the index of the checked button counted from IDC_ELEVATION_CENTRE, 0 to 2, or
    // -1 when none is checked. DDX_Radio needs that button to start its group in the template.
    DDX_Radio(pDX, IDC_ELEVATION_CENTRE, m_nDuctElevation);
    DDX_Text(pDX, IDC_BUILDING_OTHERS, m_dBuildingOthers);
    DDX_Check(pDX, IDC_INCLUDE_COLUMN, m_bColumn);
    DDX_Check(pDX, IDC_INCLUDE_WALL, m_bWall);
    DDX_Check(pDX, IDC_INCLUDE_OPENING, m_bOpening);
    DDX_Check(pDX, IDC_INCLUDE_STAIR, m_bStair);
    DDX_Check(pDX, IDC_INCLUDE_BEAM, m_bBeam);
    DDX_Check(pDX, IDC_INCLUDE_SLAB, m_bSlab);
}

BOOL TCCollisionSetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A stored reference outside the three radio buttons would show none and be written back as -1;
    // it is taken as one that cannot be read.
    m_nDuctElevation = ReadInt("DuctElType", kDefaultDuctElevation);
    if (m_nDuctElevation < 0 || m_nDuctElevation > 2) m_nDuctElevation = kDefaultDuctElevation;
    m_bSoftClearance = ReadInt("IsUseColRue", 0);
    m_dDuctDuct = ReadDouble("DuctColDuct", kDefaultClearance);
    m_dDuctTray = ReadDouble("DuctColCab", kDefaultClearance);
    m_dDuctPipe = ReadDouble("DuctColPipe", kDefaultClearance);
    m_dTrayPipe = ReadDouble("CabColPipe", kDefaultClearance);
    m_dBuildingOthers = ReadDouble("BuildColOthers", kDefaultClearance);
    // The six fallbacks repeat the presets of kBuildingKinds in tcollisioncollect.cpp. If they
    // differed, the dialog would show another choice than GetBuildingElementKinds uses while
    // nothing is stored.
    m_bColumn = ReadInt("IncludeColumn", 1);
    m_bWall = ReadInt("IncludeWall", 0);
    m_bOpening = ReadInt("IncludeOpening", 0);
    m_bStair = ReadInt("IncludeStair", 0);
    // The beam switch is stored under the name that GetBuildingElementKinds ties to KIV_VERTSLAB.
    m_bBeam = ReadInt("IncludeVertSlab", 1);
    m_bSlab = ReadInt("IncludeSlab", 0);
    // The base class has already run an exchange with the constructor's values; this one shows
    // what was read since.
    UpdateData(FALSE);
    // Must follow UpdateData, because it takes the switch from the check box and not from the
    // member.
    OnCheckSoftClearance();
    return TRUE;
}

// Reads the one control directly instead of calling UpdateData(TRUE), so a half-typed distance
// raises no message when the box is clicked.
void TCCollisionSetDlg::OnCheckSoftClearance() {
    CWnd* check = GetDlgItem(IDC_SOFT_CLEARANCE);
    m_bSoftClearance = check != nullptr ? static_cast<BOOL>(check->SendMessage(BM_GETCHECK)) : 0;
    for (const int id : kDistanceEdits)
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(m_bSoftClearance != 0);
}

void TCCollisionSetDlg::OnOK() {
    // Text that is not a number fails the exchange; the dialog stays open and nothing is written.
    if (!UpdateData(TRUE)) return;
    // All five are tested before the first write, so a refusal leaves the registry as it was. Zero
    // passes. Disabled edits are read too, so a stored -5 blocks OK even with the switch off.
    for (const double distance : {m_dDuctDuct, m_dDuctTray, m_dDuctPipe, m_dTrayPipe, m_dBuildingOthers}) {
        if (distance >= 0.0) continue;
        AfxMessageBox("输入的值不能为负值!", MB_OK, 0);
        return;
    }
    SetCollisionRegInt(m_nDuctElevation, "DuctElType", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bSoftClearance, "IsUseColRue", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dDuctDuct, "DuctColDuct", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dDuctTray, "DuctColCab", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dDuctPipe, "DuctColPipe", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dTrayPipe, "CabColPipe", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dBuildingOthers, "BuildColOthers", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bColumn, "IncludeColumn", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bWall, "IncludeWall", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bOpening, "IncludeOpening", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bStair, "IncludeStair", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bBeam, "IncludeVertSlab", HKEY_CURRENT_USER);
    SetCollisionRegInt(m_bSlab, "IncludeSlab", HKEY_CURRENT_USER);
    CDialog::OnOK();
}

void TCCollisionSetDlg::OnZoneSettings() {
    TSubAreaPartitionDlg dialog(nullptr);
    dialog.DoModal();
}
