// The module's resource script: its dialog templates, icon and strings, compiled into the module
// and found through its resource handle (mfc/afxres.h). Positions and sizes are dialog units.
#include "mfc/afxres.h"
#include "resource.h"

namespace {

constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLeftText = SS_LEFT | WS_VISIBLE;

const AfxDialogItem kCollisionDataItems[] = {
    {"BUTTON", IDC_SHOW_MARKERS, "显示碰撞点标识", 7, 60, 73, 10, kCheckBox},
    {"SysListView32", IDC_RESULT_LIST, "", 7, 71, 146, 211,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", IDOK, "开始碰撞检查", 50, 7, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", IDC_SETTINGS, "设置", 7, 7, 32, 14, kPushButton},
    {"BUTTON", IDC_LABEL, "标注", 121, 7, 32, 14, kPushButton},
    {"STATIC", IDC_STATUS_TEXT, "", 7, 285, 146, 8, kLeftText},
    {"BUTTON", IDC_STATIC, "选择构件碰撞检查", 7, 25, 146, 33, BS_GROUPBOX | WS_VISIBLE},
    {"STATIC", IDC_STATIC, "碰撞个数:", 89, 61, 36, 8, kLeftText},
    {"STATIC", IDC_COUNT_TEXT, "", 128, 60, 25, 11, SS_CENTER | WS_VISIBLE},
    {"BUTTON", IDC_CIVIL, "土建", 12, 40, 29, 10, kCheckBox},
    {"BUTTON", IDC_TRAY, "桥架", 47, 40, 29, 10, kCheckBox},
    {"BUTTON", IDC_DUCT, "风管", 83, 40, 29, 10, kCheckBox},
    {"BUTTON", IDC_PIPE, "水管", 119, 40, 29, 10, kCheckBox},
};

const AfxDialogTemplate kDialogs[] = {
    {IDD_COLLISION_DATA, "碰撞检查", "宋体", 9, 161, 301,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | DS_SETFONT,
     kCollisionDataItems, static_cast<int>(sizeof(kCollisionDataItems) / sizeof(kCollisionDataItems[0]))},
};

const AfxIconResource kIcons[] = {
    {IDI_COLLISION, "kiv_collision.ico"},
};

const AfxStringResource kStrings[] = {
    {IDS_MODULE_NAME, "kiv_collisionDetec"},
};

const AfxResourceScript kScript = {
    kDialogs, static_cast<int>(sizeof(kDialogs) / sizeof(kDialogs[0])),
    kIcons, static_cast<int>(sizeof(kIcons) / sizeof(kIcons[0])),
    kStrings, static_cast<int>(sizeof(kStrings) / sizeof(kStrings[0])),
};

} // namespace

KIV_RESOURCE_SCRIPT(kScript)
