/*
 * Carries out script lines that stand for a user's mouse and keys on open dialogs, and writes
 * dialogs out as text. AfxRunDialogScriptLine splits the line and picks a Run function by verb;
 * that function resolves the dialog and, where needed, the control through FindDialog and
 * FindControl, checks the remaining words, changes the window record and then sends the matching
 * message to the dialog. The record is changed before the message, so handlers see the new state.
 * A refused line leaves the records as they were and passes its reason back in error.
 */
#include "mfc/afxscript.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/afxoutput.h"
#include "mfc/afxwin.h"
#include "mfc/afxwindows.h"
#include "ed/edinputtext.h"

namespace {

// Accepts a whole decimal word from -65536 to 65535. "12x" fails because strtol stops at the x,
// and a number too big for long fails because strtol returns the limit of long, which is out of
// range. The value may be overwritten even when the answer is false.
bool ReadNumber(const std::string& word, long& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return *end == '\0' && value >= -65536 && value <= 65535;
}

// Besides the two names, a number may be negative here, whereas a dialog id may not.
bool ReadControlId(const std::string& word, int& id) {
    if (word == "IDOK") {
        id = IDOK;
        return true;
    }
    if (word == "IDCANCEL") {
        id = IDCANCEL;
        return true;
    }
    long value = 0;
    if (!ReadNumber(word, value)) return false;
    id = static_cast<int>(value);
    return true;
}

// What a line acts on, or the reason it cannot.
struct Target {
    HWND dialog = nullptr;
    AfxWindowRecord* control = nullptr;
    std::string error;
};

// With shownOnly false a hidden dialog is found too, which @show needs.
Target FindDialog(const std::string& word, bool shownOnly) {
    Target target;
    long id = 0;
    // Negative ids are refused before the cast to UINT, which would turn them into large positive
    // ones.
    if (!ReadNumber(word, id) || id < 0) {
        target.error = "no dialog named";
        return target;
    }
    target.dialog = AfxFindDialogWindow(static_cast<UINT>(id));
    const AfxWindowRecord* record = AfxFindWindowRecord(target.dialog);
    if (record == nullptr || (shownOnly && !record->visible)) {
        // The handle of a hidden dialog is cleared as well, so callers need to test only dialog.
        target.dialog = nullptr;
        target.error = "dialog " + word + " is not open";
    }
    return target;
}

Target FindControl(const std::vector<std::string>& words) {
    // A missing first word is passed on as an empty string, which ReadNumber refuses, so an empty
    // line gets "no dialog named".
    Target target = FindDialog(words.size() > 0 ? words[0] : std::string(), true);
    if (target.dialog == nullptr) return target;
    int id = 0;
    if (words.size() < 2 || !ReadControlId(words[1], id)) {
        target.error = "no control named";
        return target;
    }
    target.control = AfxFindWindowRecord(AfxFindChildWindow(target.dialog, id));
    // A control that is both disabled and hidden is reported as disabled.
    if (target.control == nullptr)
        target.error = "dialog " + words[0] + " has no control " + words[1];
    else if (!target.control->enabled || !target.control->visible)
        target.error = "control " + words[1] + " of dialog " + words[0] + " is " +
                       (target.control->enabled ? "hidden" : "disabled");
    // The record found above is dropped once there is a reason against it, which keeps the rule
    // that a control comes without an error.
    if (!target.error.empty()) target.control = nullptr;
    return target;
}

bool IsButton(const AfxWindowRecord& control) {
    return control.kind == AfxWindowKind::kPushButton || control.kind == AfxWindowKind::kCheckBox ||
           control.kind == AfxWindowKind::kRadioButton;
}

// The type bits have this meaning only for buttons, so Click also checks the kind of the control.
bool IsAuto(const AfxWindowRecord& control) {
    const DWORD type = control.style & 0xF;
    return type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
}

// The radio buttons of the group that holds the control: from the nearest control at or before it
// that starts a group up to the next one that does.
void ClearRadioGroup(HWND dialog, const AfxWindowRecord& radio) {
    // The child list is copied, so the walk does not depend on the dialog's record staying in
    // place.
    const std::vector<HWND> children = AfxFindWindowRecord(dialog)->children;
    size_t at = 0;
    while (at < children.size() && children[at] != radio.handle)
        ++at;
    size_t first = at;
    // Without a WS_GROUP control before it, the group starts at the dialog's first child.
    while (first > 0 && (AfxFindWindowRecord(children[first])->style & WS_GROUP) == 0)
        --first;
    for (size_t i = first; i < children.size(); ++i) {
        AfxWindowRecord* other = AfxFindWindowRecord(children[i]);
        // The control that starts the group carries WS_GROUP itself, so only later ones end the
        // walk. With radio buttons A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts at A,
        // clears A and B, and stops at D.
        if (i > first && (other->style & WS_GROUP) != 0) break;
        if (other->kind == AfxWindowKind::kRadioButton && other != &radio) other->checked = 0;
    }
}

// A button that is not automatic keeps its state here; its dialog gets the command and decides.
// The message comes last because a handler may change or destroy the dialog, and control is not
// used after it.
void Click(HWND dialog, AfxWindowRecord& control) {
    if (IsAuto(control) && control.kind == AfxWindowKind::kCheckBox) control.checked = control.checked == 0 ? 1 : 0;
    if (IsAuto(control) && control.kind == AfxWindowKind::kRadioButton) {
        control.checked = 1;
        ClearRadioGroup(dialog, control);
    }
    AfxSendWindowMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.id), BN_CLICKED),
                         reinterpret_cast<LPARAM>(control.handle));
}

// The id that Enter (IDOK) or Esc (IDCANCEL) sends, 0 for any other word.
int DialogKeyId(const std::string& word) {
    return word == "IDOK" ? IDOK : word == "IDCANCEL" ? IDCANCEL : 0;
}

// Enter and Esc reach every dialog, with or without a button of that id: a dialog that lacks the
// button gets the command from no control, as the keyboard sends it. False when the line is no
// such key press (a button of that id then takes the click).
bool PressDialogKey(const std::vector<std::string>& words) {
    // Exactly two words are needed; with more, the line falls through to RunClick, which gives the
    // reason.
    const int id = words.size() == 2 ? DialogKeyId(words[1]) : 0;
    if (id == 0) return false;
    const HWND dialog = FindDialog(words[0], true).dialog;
    // A dialog that is not open also gives false, so that FindControl can report it.
    if (dialog == nullptr || AfxFindChildWindow(dialog, id) != nullptr) return false;
    // The zero lParam tells a handler that no control sent the command.
    AfxSendWindowMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    return true;
}

bool RunClick(const std::vector<std::string>& words, std::string& error) {
    if (PressDialogKey(words)) return true;
    Target target = FindControl(words);
    if (target.control == nullptr) {
        error = target.error;
        return false;
    }
    // The word count is checked after the control, so a line with several mistakes reports the
    // dialog or control first.
    if (words.size() != 2) {
        error = "takes a dialog and a control";
        return false;
    }
    if (!IsButton(*target.control)) {
        error = "control " + words[1] + " of dialog " + words[0] + " is not a button";
        return false;
    }
    Click(target.dialog, *target.control);
    return true;
}

bool RunCheck(const std::vector<std::string>& words, std::string& error) {
    Target target = FindControl(words);
    if (target.control == nullptr) {
        error = target.error;
        return false;
    }
    if (words.size() != 3 || (words[2] != "on" && words[2] != "off")) {
        error = "takes a dialog, a control and on or off";
        return false;
    }
    if (target.control->kind != AfxWindowKind::kCheckBox && target.control->kind != AfxWindowKind::kRadioButton) {
        error = "control " + words[1] + " of dialog " + words[0] + " is not a check box";
        return false;
    }
    const bool on = words[2] == "on";
    // Clicking only on a difference makes the line repeatable: "on" for a ticked box sends no
    // message and does not untick it.
    if ((target.control->checked != 0) != on) Click(target.dialog, *target.control);
    return true;
}

// The rest of the line after its first two words, blanks before it removed.
std::string TextAfterTwoWords(const std::string& rest) {
    // Each pass skips blanks and then one word. For "200 1001  12 mm" the search ends behind 1001,
    // and the result is "12 mm" with its inner blank kept. A line that ends with the second word
    // gives the empty text.
    size_t at = 0;
    for (int word = 0; word < 2; ++word) {
        at = rest.find_first_not_of(" \t", at);
        if (at == std::string::npos) return std::string();
        at = rest.find_first_of(" \t", at);
        if (at == std::string::npos) return std::string();
    }
    const size_t value = rest.find_first_not_of(" \t", at);
    return value == std::string::npos ? std::string() : rest.substr(value);
}

// The unsplit line is needed because the text may contain blanks; the words serve only to find the
// control. A control that was found guarantees at least two words, so words[0] and words[1] can be
// used in the messages.
bool RunText(const std::string& rest, std::string& error) {
    const std::vector<std::string> words = edinputtext::Words(rest);
    Target target = FindControl(words);
    if (target.control == nullptr) {
        error = target.error;
        return false;
    }
    if (target.control->kind != AfxWindowKind::kEdit) {
        error = "control " + words[1] + " of dialog " + words[0] + " is not an edit box";
        return false;
    }
    target.control->text = TextAfterTwoWords(rest).c_str();
    // EN_CHANGE follows the new text, so a handler that reads the edit box gets what was typed.
    AfxSendWindowMessage(target.dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(target.control->id), EN_CHANGE),
                         reinterpret_cast<LPARAM>(target.control->handle));
    return true;
}

bool RunDoubleClick(const std::vector<std::string>& words, std::string& error) {
    Target target = FindControl(words);
    if (target.control == nullptr) {
        error = target.error;
        return false;
    }
    long row = 0;
    if (words.size() != 3 || !ReadNumber(words[2], row)) {
        error = "takes a dialog, a list and a row";
        return false;
    }
    if (target.control->kind != AfxWindowKind::kListView) {
        error = "control " + words[1] + " of dialog " + words[0] + " is not a list";
        return false;
    }
    // The row must be checked before the cast to size_t below. A list of 3 rows takes 0 to 2, and
    // an empty list takes none.
    if (row < 0 || row >= static_cast<long>(target.control->rows.size())) {
        error = "list " + words[1] + " of dialog " + words[0] + " has no row " + words[2];
        return false;
    }
    // Clearing all rows first leaves the clicked one as the only selected row.
    for (AfxListRow& other : target.control->rows)
        other.selected = false;
    target.control->rows[static_cast<size_t>(row)].selected = true;
    target.control->selectionMark = static_cast<int>(row);
    // The header is a local variable, so a handler must not keep the pointer it receives in
    // lParam.
    NMHDR header = {target.control->handle, static_cast<UINT_PTR>(target.control->id), NM_DBLCLK};
    AfxSendWindowMessage(target.dialog, WM_NOTIFY, static_cast<WPARAM>(target.control->id),
                         reinterpret_cast<LPARAM>(&header));
    return true;
}

bool RunClose(const std::vector<std::string>& words, std::string& error) {
    Target target = FindDialog(words.size() > 0 ? words[0] : std::string(), true);
    if (target.dialog == nullptr || words.size() != 1) {
        error = target.dialog == nullptr ? target.error : "takes a dialog";
        return false;
    }
    // Only WM_CLOSE is sent; what happens to the window is up to the dialog, and CDialog turns the
    // message into its cancel command.
    AfxSendWindowMessage(target.dialog, WM_CLOSE);
    return true;
}

bool RunShow(const std::vector<std::string>& words, std::string& error) {
    Target target = FindDialog(words.size() > 0 ? words[0] : std::string(), false);
    if (target.dialog == nullptr || words.size() != 1) {
        error = target.dialog == nullptr ? target.error : "takes a dialog";
        return false;
    }
    std::string dump = AfxDialogDump(target.dialog);
    // The dump ends with a newline and WriteLine ends the line itself, so one is removed. The
    // dialog was found just above, so the dump is not empty.
    dump.pop_back();
    afxoutput::WriteLine(dump);
    return true;
}

// Quotes inside the text are not escaped.
std::string Quoted(const CString& text) {
    return "\"" + std::string(text.GetString()) + "\"";
}

const char* KindWord(AfxWindowKind kind) {
    switch (kind) {
    case AfxWindowKind::kDialog:
        return "dialog";
    case AfxWindowKind::kPushButton:
        return "button";
    case AfxWindowKind::kCheckBox:
        return "check";
    case AfxWindowKind::kRadioButton:
        return "radio";
    case AfxWindowKind::kEdit:
        return "edit";
    case AfxWindowKind::kStatic:
        return "static";
    case AfxWindowKind::kGroupBox:
        return "group";
    case AfxWindowKind::kListView:
        return "list";
    }
    // Reached only for a value that is none of the cases above; the switch has no default.
    return "window";
}

void DumpList(const AfxWindowRecord& list, std::ostringstream& out) {
    // This continues the control's own line, which AfxDialogDump leaves open for a list.
    out << " rows=" << list.rows.size() << " mark=" << list.selectionMark << "\n";
    for (size_t c = 0; c < list.columns.size(); ++c)
        out << "    column " << c << " " << Quoted(list.columns[c].heading) << " width=" << list.columns[c].width
            << "\n";
    for (size_t r = 0; r < list.rows.size(); ++r) {
        const AfxListRow& row = list.rows[r];
        out << "    row " << r << " data=" << row.data << (row.selected ? " selected" : "") << ":";
        // The larger count pads short rows and still shows texts beyond the last column. Three
        // columns with the texts a and b give "a" | "b" | "".
        for (size_t c = 0; c < std::max(list.columns.size(), row.texts.size()); ++c)
            out << (c == 0 ? " " : " | ") << Quoted(c < row.texts.size() ? row.texts[c] : CString());
        out << "\n";
    }
}

} // namespace

bool AfxIsDialogScriptVerb(const std::string& word) {
    return word == "@click" || word == "@check" || word == "@text" || word == "@dblclick" || word == "@close" ||
           word == "@show";
}

bool AfxRunDialogScriptLine(const std::string& verb, const std::string& rest, std::string& error) {
    const std::vector<std::string> words = edinputtext::Words(rest);
    // A reason left from an earlier line must not survive a successful one.
    error.clear();
    bool done = false;
    if (verb == "@click")
        done = RunClick(words, error);
    else if (verb == "@check")
        done = RunCheck(words, error);
    else if (verb == "@text")
        done = RunText(rest, error);
    else if (verb == "@dblclick")
        done = RunDoubleClick(words, error);
    else if (verb == "@close")
        done = RunClose(words, error);
    else if (verb == "@show")
        done = RunShow(words, error);
    else
        error = "not a dialog line";
    // The Run functions give the bare reason, and the verb is put before it here, once for all of
    // them.
    if (!done) error = verb + ": " + error;
    return done;
}

// An unknown handle gives an empty string; otherwise the text is one line for the dialog and then
// its children in order, each line ending with a newline.
std::string AfxDialogDump(HWND dialog) {
    const AfxWindowRecord* record = AfxFindWindowRecord(dialog);
    if (record == nullptr) return std::string();
    std::ostringstream out;
    // Hidden takes precedence: a dialog that is both hidden and minimised is written as hidden.
    out << "[dialog " << record->templateId << "] " << Quoted(record->text)
        << (!record->visible ? " hidden" : record->minimised ? " minimised" : " shown");
    if (record->bigIcon != nullptr) out << " icon=" << AfxIconResourceId(record->bigIcon);
    out << "\n";
    for (HWND child : record->children) {
        const AfxWindowRecord& control = *AfxFindWindowRecord(child);
        // The marks follow the text in a fixed order: on or off for check boxes and radio buttons,
        // then disabled, then hidden. An unticked, disabled check box 1005 with the text Grid
        // reads: check 1005 "Grid" off disabled.
        out << "  " << KindWord(control.kind) << " " << control.id << " " << Quoted(control.text);
        if (control.kind == AfxWindowKind::kCheckBox || control.kind == AfxWindowKind::kRadioButton)
            out << (control.checked != 0 ? " on" : " off");
        if (!control.enabled) out << " disabled";
        if (!control.visible) out << " hidden";
        if (control.kind == AfxWindowKind::kListView)
            DumpList(control, out);
        else
            out << "\n";
    }
    return out.str();
}
