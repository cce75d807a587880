// Resource ids of the module's resource script (kiv_collision_rc.cpp).
#pragma once

#define IDS_MODULE_NAME 100

#define IDD_COLLISION_DATA 200
#define IDI_COLLISION 202

// Controls of the result dialog.
#define IDC_LABEL 200
#define IDC_SETTINGS 201
#define IDC_RESULT_LIST 202
#define IDC_SHOW_MARKERS 203
#define IDC_STATUS_TEXT 206
#define IDC_COUNT_TEXT 229
#define IDC_CIVIL 231
#define IDC_TRAY 232
#define IDC_DUCT 233
#define IDC_PIPE 234

#define IDD_SETTINGS 201
#define IDD_ZONE_SIZE 203

// Controls of the settings dialog.
#define IDC_ELEVATION_CENTRE 208
#define IDC_ELEVATION_TOP 209
#define IDC_ELEVATION_BOTTOM 210
#define IDC_SOFT_CLEARANCE 211
#define IDC_DUCT_DUCT 212
#define IDC_DUCT_TRAY 213
#define IDC_DUCT_PIPE 214
#define IDC_TRAY_PIPE 215
#define IDC_BUILDING_OTHERS 216
#define IDC_INCLUDE_COLUMN 217
#define IDC_INCLUDE_WALL 218
#define IDC_INCLUDE_OPENING 219
#define IDC_INCLUDE_STAIR 220
#define IDC_INCLUDE_BEAM 221
#define IDC_INCLUDE_SLAB 222
#define IDC_ZONE_SETTINGS 230

// Controls of the zone-size dialog.
#define IDC_ZONE_X 207
#define IDC_ZONE_Y 211
#define IDC_ZONE_Z 212
