/*
 * Loads three zone sizes from the current user's registry values into edit fields and, on OK,
 * checks them as a set before storing them, so a rejected entry leaves the stored values as they
 * were and the dialog open.
 */
#include "tsubareapartitiondlg.h"

#include "mfc/afxmodal.h"
#include "resource.h"
#include "xcollidedtookit.h"

namespace {

constexpr double kDefaultZoneSize = 2000.0;

// A stored value as stored; a value that cannot be read gives the default.
double ReadZoneSize(const char* name) {
    double value = 0.0;
    return GetCollisionRegDouble(value, name, HKEY_CURRENT_USER) ? value : kDefaultZoneSize;
}

} // namespace

BEGIN_MESSAGE_MAP(TSubAreaPartitionDlg, CDialog)
END_MESSAGE_MAP()

TSubAreaPartitionDlg::TSubAreaPartitionDlg(CWnd* pParent)
    : CDialog(IDD_ZONE_SIZE, pParent), m_dZoneX(kDefaultZoneSize), m_dZoneY(kDefaultZoneSize),
      m_dZoneZ(kDefaultZoneSize) {}

TSubAreaPartitionDlg::~TSubAreaPartitionDlg() = default;

void TSubAreaPartitionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ZONE_X, m_dZoneX);
    DDX_Text(pDX, IDC_ZONE_Y, m_dZoneY);
    DDX_Text(pDX, IDC_ZONE_Z, m_dZoneZ);
}

BOOL TSubAreaPartitionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_dZoneX = ReadZoneSize("Part_Xaxis");
    m_dZoneY = ReadZoneSize("Part_Yaxis");
    m_dZoneZ = ReadZoneSize("Part_Zaxis");
    // The base class has already filled the fields from the constructor's defaults, so the values
    // just read need a second transfer to show.
    UpdateData(FALSE);
    return TRUE;
}

void TSubAreaPartitionDlg::OnOK() {
    // Text that does not parse as a number fails here, after the exchange has told the user. Zero
    // passes the next test, since just values below 0.0 are refused.
    if (!UpdateData(TRUE)) return;
    if (m_dZoneX < 0.0 || m_dZoneY < 0.0 || m_dZoneZ < 0.0) {
        AfxMessageBox("输入的值不能为负值!", MB_OK, 0);
        return;
    }
    SetCollisionRegDouble(m_dZoneX, "Part_Xaxis", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dZoneY, "Part_Yaxis", HKEY_CURRENT_USER);
    SetCollisionRegDouble(m_dZoneZ, "Part_Zaxis", HKEY_CURRENT_USER);
    CDialog::OnOK();
}
