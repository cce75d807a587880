// The module's resource script: its dialog templates, icon and strings, compiled into the module
// and found through its resource handle (mfc/afxres.h). Positions and sizes are dialog units.
#include "mfc/afxres.h"
#include "resource.h"

namespace {

// The auto style makes a box flip its own check mark when clicked, so the dialog only has to read
// the state.
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLeftText = SS_LEFT | WS_VISIBLE;
// ES_AUTOHSCROLL lets a number longer than the box scroll sideways; without it typing stops at the
// right edge of the 37 to 42 unit fields.
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// WS_GROUP and WS_TABSTOP are left out on purpose of use: the first button of a set adds them
// itself, and the others belong to its group.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr DWORD kLine = SS_ETCHEDHORZ | WS_VISIBLE;
// A fixed frame without minimize box or sizing border. DS_SETFONT makes the template's typeface
// and point size count, and dialog units scale with that font, so a font change resizes the whole
// layout.
constexpr DWORD kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Item order is the tab order, as in a Windows template, so moving an entry changes keyboard
// navigation. The status and count texts start empty but have ids of their own, so code can reach
// them; IDC_STATIC items share one id and cannot be told apart by it. Margins are 7 units: 7 + 146
// = 153, and 161 - 153 leaves 8 at the right.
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

// The radio group starts at the item with WS_GROUP, and no later item starts another, so a second
// set of radio buttons needs its own WS_GROUP or it would share one selection with the first.
// Clearance rows are 17 units apart (58, 75, 92, 109, 126); the last one stands late in the array,
// so Tab reaches it after the zone button.
const AfxDialogItem kSettingsItems[] = {
    {"BUTTON", IDC_SOFT_CLEARANCE, "软碰撞间距设置", 7, 43, 72, 10, kCheckBox},
    {"EDIT", IDC_DUCT_DUCT, "", 57, 58, 37, 12, kEdit},
    {"EDIT", IDC_DUCT_TRAY, "", 57, 75, 37, 12, kEdit},
    {"EDIT", IDC_DUCT_PIPE, "", 57, 92, 37, 12, kEdit},
    {"EDIT", IDC_TRAY_PIPE, "", 57, 109, 37, 12, kEdit},
    {"BUTTON", IDOK, "确定", 7, 222, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", IDCANCEL, "取消", 62, 222, 46, 14, kPushButton},
    {"BUTTON", IDC_STATIC, "风管标高基准", 7, 7, 101, 29, BS_GROUPBOX | WS_VISIBLE},
    {"BUTTON", IDC_ELEVATION_CENTRE, "中线", 12, 20, 32, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDC_ELEVATION_TOP, "顶高", 44, 20, 32, 10, kRadio},
    {"BUTTON", IDC_ELEVATION_BOTTOM, "底高", 76, 20, 32, 10, kRadio},
    {"STATIC", IDC_STATIC, "风管与风管:", 7, 60, 45, 8, kLeftText},
    {"STATIC", IDC_STATIC, "风管与桥架:", 7, 76, 45, 8, kLeftText},
    {"STATIC", IDC_STATIC, "风管与水管:", 7, 93, 45, 8, kLeftText},
    {"STATIC", IDC_STATIC, "桥架与水管:", 7, 111, 45, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 99, 59, 9, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 99, 77, 9, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 99, 93, 9, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 99, 111, 9, 8, kLeftText},
    {"BUTTON", IDC_ZONE_SETTINGS, "分区算法设置", 7, 203, 101, 14, kPushButton},
    {"STATIC", IDC_STATIC, "", 7, 197, 101, 1, kLine},
    {"EDIT", IDC_BUILDING_OTHERS, "", 57, 126, 37, 12, kEdit},
    {"STATIC", IDC_STATIC, "土建与其它:", 7, 128, 45, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 99, 128, 9, 8, kLeftText},
    {"STATIC", IDC_STATIC, "", 7, 143, 101, 1, kLine},
    {"BUTTON", IDC_INCLUDE_COLUMN, "柱", 8, 162, 24, 10, kCheckBox},
    {"BUTTON", IDC_INCLUDE_WALL, "墙", 41, 162, 24, 10, kCheckBox},
    {"BUTTON", IDC_INCLUDE_OPENING, "门窗", 75, 162, 32, 10, kCheckBox},
    {"BUTTON", IDC_INCLUDE_STAIR, "楼梯", 8, 180, 28, 10, kCheckBox},
    {"BUTTON", IDC_INCLUDE_BEAM, "梁", 41, 180, 24, 10, kCheckBox},
    {"BUTTON", IDC_INCLUDE_SLAB, "平板", 75, 180, 32, 10, kCheckBox},
    {"STATIC", IDC_STATIC, "参与碰撞的建筑构件：", 7, 147, 81, 8, kLeftText},
};

// IDC_ZONE_Y and IDC_ZONE_Z have the numbers of IDC_SOFT_CLEARANCE and IDC_DUCT_DUCT (211, 212),
// which works because a control id is looked up within its own dialog. Each label sits 3 units
// below the top of its field, centring 8 units of text in 14: 19 gives 22.
const AfxDialogItem kZoneSizeItems[] = {
    {"BUTTON", IDOK, "确定", 48, 77, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", IDCANCEL, "取消", 105, 77, 50, 14, kPushButton},
    {"EDIT", IDC_ZONE_X, "", 53, 19, 42, 14, kEdit},
    {"EDIT", IDC_ZONE_Y, "", 53, 35, 42, 14, kEdit},
    {"EDIT", IDC_ZONE_Z, "", 53, 51, 42, 14, kEdit},
    {"BUTTON", IDC_STATIC, "区域划分尺寸", 7, 7, 148, 62, BS_GROUPBOX | WS_VISIBLE},
    {"STATIC", IDC_STATIC, "X轴方向:", 13, 22, 33, 8, kLeftText},
    {"STATIC", IDC_STATIC, "Y轴方向:", 13, 38, 33, 8, kLeftText},
    {"STATIC", IDC_STATIC, "Z轴方向:", 13, 54, 33, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 103, 38, 9, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 103, 54, 9, 8, kLeftText},
    {"STATIC", IDC_STATIC, "mm", 103, 22, 9, 8, kLeftText},
};

// Item counts come from the array sizes, so a control added above is counted without an edit here.
// Only the result dialog can be resized and minimized, hence its own style.
const AfxDialogTemplate kDialogs[] = {
    {IDD_COLLISION_DATA, "碰撞检查", "宋体", 9, 161, 301,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | DS_SETFONT,
     kCollisionDataItems, static_cast<int>(sizeof(kCollisionDataItems) / sizeof(kCollisionDataItems[0]))},
    {IDD_SETTINGS, "设置", "宋体", 9, 115, 247, kModalDialog, kSettingsItems,
     static_cast<int>(sizeof(kSettingsItems) / sizeof(kSettingsItems[0]))},
    {IDD_ZONE_SIZE, "分区算法设置", "宋体", 9, 162, 98, kModalDialog, kZoneSizeItems,
     static_cast<int>(sizeof(kZoneSizeItems) / sizeof(kZoneSizeItems[0]))},
};

const AfxIconResource kIcons[] = {
    {IDI_COLLISION, "kiv_collision.ico"},
};

const AfxStringResource kStrings[] = {
    {IDS_MODULE_NAME, "kiv_collisionDetec"},
};

// Holds pointers to the tables, not copies; they stay valid because the tables have static
// storage.
const AfxResourceScript kScript = {
    kDialogs, static_cast<int>(sizeof(kDialogs) / sizeof(kDialogs[0])),
    kIcons, static_cast<int>(sizeof(kIcons) / sizeof(kIcons[0])),
    kStrings, static_cast<int>(sizeof(kStrings) / sizeof(kStrings[0])),
};

} // namespace

// kScript is local to this source file, so the macro has to be used here, after its definition.
KIV_RESOURCE_SCRIPT(kScript)
