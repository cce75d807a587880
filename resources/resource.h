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
