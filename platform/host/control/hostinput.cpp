/*
 * Carries out script text line by line. QueueInput splits it into numbered lines in one shared
 * queue, and RunNextInputLine takes the front line and treats it as a comment, an "@" directive or
 * a command. While a command runs, the SDK's prompts draw their answers from the same queue, so
 * the lines after a command go to its prompts before any is run as the next command. Errors go to
 * the transcript with the number of the line.
 */
#include "host/control/hostinput.h"

#include <cctype>
#include <deque>
#include <vector>

#include "ads/adsselprompt.h"
#include "ap/apdocmanager.h"
#include "ed/acutprintf.h"
#include "ed/edhoststate.h"
#include "ed/edinput.h"
#include "ed/edinputtext.h"
#include "mfc/afxscript.h"
#include "host/control/hostcommands.h"
#include "host/control/hostcontrol.h"
#include "host/control/transcript.h"
#include "host/drawing/drawingfile.h"
#include "win/printabletext.h"

namespace hostcontrol {

namespace {

using InputLine = AcEdInputLine;

// Made on first use and never destroyed, so it can still be reached while static objects are being
// torn down.
std::deque<InputLine>& Input() {
    static auto* input = new std::deque<InputLine>;
    return *input;
}

using edinputtext::Trim;

// Expects text that is already trimmed; a "#" after leading blanks would be missed otherwise.
bool IsComment(const std::string& trimmed) {
    return !trimmed.empty() && trimmed[0] == '#';
}

// The text holds what the script line held; it is shown as valid UTF-8 (platform/win/printabletext.h).
void ErrorLine(int number, const std::string& text) {
    AppendTranscriptLine("** line " + std::to_string(number) + ": " + platformtext::PrintableText(text));
}

// The next line that is not a comment.
bool TakeLine(InputLine& line) {
    auto& input = Input();
    while (!input.empty()) {
        InputLine next = input.front();
        input.pop_front();
        // Comments are dropped, but blank lines are handed on, because an empty line is an answer
        // in itself: it ends the orbit, for example.
        if (IsComment(Trim(next.text))) continue;
        line = next;
        return true;
    }
    return false;
}

// What the SDK's prompts pull their answers from.
class ScriptInputSource : public AcEdInputSource {
public:
    bool takeLine(AcEdInputLine& line) override { return TakeLine(line); }
    void reject(const AcEdInputLine& line, const std::string& reason) override { ErrorLine(line.number, reason); }
};

ScriptInputSource& TheSource() {
    static auto* source = new ScriptInputSource;
    return *source;
}

void Save(int number, const std::string& file) {
    if (file.empty()) {
        ErrorLine(number, "@save: no file named");
        return;
    }
    AcApDocument* doc = acDocManagerPtr()->curDocument();
    if (doc == nullptr) {
        ErrorLine(number, "@save: no drawing is open");
        return;
    }
    std::string error;
    if (!SaveDrawingFile(doc->database(), file, &error)) ErrorLine(number, "@save: " + error);
}

// "@select ..." at the command line: what the user selects before typing a command.
void SelectPickFirst(int number, const std::string& answer) {
    std::vector<AcDbObjectId> ids;
    std::string error;
    const int result = acedHostReadSelectAnswer(answer, nullptr, ids, error);
    // Only RTREJ leaves the earlier selection in place. Any other result replaces it with ids,
    // even when that is empty.
    if (result == RTREJ) {
        ErrorLine(number, error);
        return;
    }
    acedHostSetPickFirst(ids);
}

void RunDirective(const InputLine& line, const std::string& trimmed) {
    // Splits at the first blank: "@save  a.dwg" gives the word "@save" and the rest "a.dwg".
    // Without a blank the whole line is the word and the rest is empty.
    const size_t blank = trimmed.find_first_of(" \t");
    const std::string word = trimmed.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : Trim(trimmed.substr(blank));
    if (word == "@commands" && rest.empty()) {
        StartTranscriptLine();
        AppendToTranscript(CommandListing());
    } else if (word == "@commands") {
        ErrorLine(line.number, "@commands: takes nothing after it");
    } else if (word == "@save") {
        Save(line.number, rest);
    } else if (word == "@select") {
        SelectPickFirst(line.number, rest);
    } else if (AfxIsDialogScriptVerb(word)) {
        std::string error;
        if (!AfxRunDialogScriptLine(word, rest, error)) ErrorLine(line.number, error);
    } else if (word == "@drag") {
        ErrorLine(line.number, word + ": no point is asked for");
    } else {
        ErrorLine(line.number, word + ": not a script line");
    }
}

} // namespace

void InstallScriptInput() {
    acedHostSetInputSource(&TheSource());
}

void QueueInput(const std::string& text) {
    // Installs the script source only when none is set, so a source installed earlier stays in
    // use.
    if (acedHostInputSource() == nullptr) InstallScriptInput();
    size_t start = 0;
    // A byte-order mark is no part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    // Numbering starts again at 1 with each call, and blank lines and comments count too, so the
    // numbers match the lines of the text given.
    int number = 1;
    while (start < text.size()) {
        // "a\n\nb" gives the lines "a", "" and "b"; a line break at the very end adds no further
        // empty line.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Text with CRLF line ends leaves a "\r" here, which is no part of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Input().push_back({line, number++});
        start = end + 1;
    }
}

void ClearInput() {
    Input().clear();
}

size_t PendingInputLines() {
    // Counts comments and blank lines as well, so TakeInputLine may return false although this is
    // not 0.
    return Input().size();
}

bool TakeInputLine(std::string& line) {
    InputLine next;
    if (!TakeLine(next)) return false;
    line = next.text;
    return true;
}

namespace {

// Declared ahead because RunLine and Orbit call each other.
void RunLine(const InputLine& line);

// The host's own 3D orbit: it stays the running command until a blank line ends it; every other line
// is carried out at the command line meanwhile, so dialog lines still reach their dialogs.
void Orbit() {
    AcEdHostState& state = acedHostState();
    const std::string previous = state.runningCommand;
    state.runningCommand = "3DORBIT";
    acutPrintf("\nPress ENTER to exit.");
    InputLine line;
    // Running out of input ends the orbit as a blank line does. A line run here may itself take
    // further lines from the queue for its prompts.
    while (TakeLine(line) && !Trim(line.text).empty())
        RunLine(line);
    state.runningCommand = previous;
}

bool IsOrbit(const std::string& name) {
    // With the length fixed at 7, the loop below cannot read past the end of the literal.
    if (name.size() != 7) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "3DORBIT"[i]) return false;
    return true;
}

void RunLine(const InputLine& line) {
    const std::string trimmed = Trim(line.text);
    if (trimmed.empty() || IsComment(trimmed)) return;
    if (trimmed[0] == '@') {
        RunDirective(line, trimmed);
        return;
    }
    // The line as typed may hold any bytes; the transcript is UTF-8 and shows each of them.
    const std::string typed = platformtext::PrintableText(trimmed);
    StartTranscriptLine();
    AppendToTranscript("Command: " + typed);
    // Tested before RunCommand, so the host's orbit comes ahead of any registered command of that
    // name, in upper or lower case.
    if (IsOrbit(typed)) {
        Orbit();
        return;
    }
    RunCommand(typed);
}

} // namespace

bool RunNextInputLine() {
    auto& input = Input();
    if (input.empty()) return false;
    const InputLine line = input.front();
    // The line leaves the queue before it is run; otherwise the first prompt of the command would
    // take the command's own line as its answer.
    input.pop_front();
    RunLine(line);
    return true;
}

void RunInput() {
    // The queue is looked at afresh each time, so lines queued while another line runs are carried
    // out too.
    while (RunNextInputLine()) {
    }
}

void StartTranscriptLine() {
    if (!TranscriptAtLineStart()) AppendToTranscript("\n");
}

} // namespace hostcontrol
