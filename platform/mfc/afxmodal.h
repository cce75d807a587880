// Modal dialogs and the data exchange of radio groups and numbers.
//
// CDialog::DoModal makes the dialog's window from its template (like Create; a modal dialog is
// shown whatever its template's style), sends WM_SIZE and WM_INITDIALOG, and then runs its own
// loop over the user's input (ed/edinput.h) until EndDialog gives a result; it destroys the window
// and answers that result (-1 when the template is not found or the dialog already has a window).
// A dialog opened from a handler of a modal dialog runs its loop inside the other one's: 203
// inside 201 inside the modeless 200. The loop takes each line as the user's hand on the screen:
// - a dialog line (mfc/afxscript.h: @click, @check, @text, @dblclick, @close, @show) is carried
//   out when it acts on this dialog (or only shows one: @show of any dialog); a line for another
//   dialog (one that a modal dialog covers) is handed back with "@VERB: dialog D waits for dialog
//   M", and one that cannot be carried out with its own reason;
// - a blank line is passed over;
// - any other line (a command, @select, @save, ...) cannot reach the host while the dialog is up
//   and is handed back with "WORD: dialog M is open".
// Lines handed back leave the input source's error line and change nothing. When the input has run
// out the dialog is cancelled: IDCANCEL goes through its map (OnCancel), and the loop ends with
// IDCANCEL even if the dialog does not end itself, so nothing waits for input that never comes.
//
// DDX_Radio(pDX, id, value): the group of radio buttons that starts at the control id (which has
// WS_GROUP) and runs through the following radio buttons up to the next control with WS_GROUP or
// the next control that is no radio button. Saving gives the index of the checked one, -1 for none;
// loading checks the button at value and clears the others (a value out of range checks none).
//
// DDX_Text(pDX, id, double& value): loading writes the number with "%.15g". Saving reads the
// control's text without the blanks around it; it must be a finite number written in full
// ("", "abc", "nan", "1e400", "12mm" are not). Otherwise the message box kAfxNumberMessage is
// shown, the control gets the focus, value is left as it was and the exchange fails (UpdateData
// answers FALSE). Once an exchange has failed, further number items are passed over, so one
// wrong entry gives one message.
#pragma once

#include "mfc/afxwin.h"

// The message of a number that does not read.
constexpr const char* kAfxNumberMessage = "请输入一个数字。";

PLATFORM_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
