// The user's mouse on dialogs: the script lines that act on the controls of a dialog, carried out
// by posting what the user's action would post, so that every effect goes through the dialog's own
// message map. Not an MFC interface: the host's command line (and a modal dialog's loop) hands the
// lines over.
//
//   @click DLG CTRL          a click on a button: a push button sends BN_CLICKED to its dialog; an
//                            automatic check box toggles first, an automatic radio button checks
//                            itself and clears the other radio buttons of its group first
//   @check DLG CTRL on|off   a click on a check box (or radio button) unless it already is so
//   @text DLG CTRL VALUE     typing into an edit box: its text becomes VALUE (the rest of the line
//                            after the control, blanks before it removed; nothing: the empty text),
//                            then EN_CHANGE goes to the dialog
//   @dblclick DLG CTRL ROW   a double click on a row of a list: the row becomes the selected row and
//                            the selection mark, then NM_DBLCLK goes to the dialog
//   @close DLG               the close box: WM_CLOSE to the dialog
//   @show DLG                writes the dialog's dump to the transcript (docs/transcript.md)
//
// DLG is a template id: the dialog made last from it. CTRL is a control id, or IDOK / IDCANCEL,
// which every dialog takes for @click: the button of that id when it has one, else the command
// Enter (IDOK) or Esc (IDCANCEL) sends, from no control (a modeless dialog hides on its cancel).
// A dialog is open while its window exists and is shown; @show also shows a hidden one. A line for
// a dialog that is not open, a control it lacks, one that is disabled or hidden or of the wrong
// kind, a row the list lacks or words that do not read changes nothing and gives the reason.
#pragma once

#include <string>

#include "platform_api.h"
#include "win/wintypes.h"

// Whether word (with its '@') is one of the verbs above.
PLATFORM_API bool AfxIsDialogScriptVerb(const std::string& word);
// Carries out the line (verb and the rest of the line); false with error set when it cannot, error
// then starting with the verb ("@click: dialog 200 is not open").
PLATFORM_API bool AfxRunDialogScriptLine(const std::string& verb, const std::string& rest, std::string& error);
// The dump of @show, without the transcript.
PLATFORM_API std::string AfxDialogDump(HWND dialog);
