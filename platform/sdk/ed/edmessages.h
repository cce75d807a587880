// Window messages the host sends to the windows of its applications.
//
// WM_ACAD_KEEPFOCUS asks a modeless dialog whether the host should leave the keyboard focus in it;
// the dialog answers non-zero to keep it.
#pragma once

#define WM_ACAD_KEEPFOCUS 0x7101
