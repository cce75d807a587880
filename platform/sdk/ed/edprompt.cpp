/*
 * Puts text prompts on the command line and answers them from the host's input lines. The shorter
 * acedGetString forwards to the one with a buffer length, which prompts, takes a line, echoes it
 * and only then accepts it or hands it back.
 */
#include "ed/edprompt.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ed/acutprintf.h"
#include "ed/adscodes.h"
#include "ed/edinput.h"
#include "win/printabletext.h"

int acedPrompt(const char* text) {
    if (text != nullptr) acutPrintf("%s", text);
    return RTNORM;
}

int acedGetString(int cronly, const char* prompt, char* result) {
    return acedGetString(cronly, prompt, result, kAcedMaxStringAnswer + 1);
}

int acedGetString(int, const char* prompt, char* result, size_t bufLen) {
    // Checked before prompting, so a bad call uses up no input line; it also keeps bufLen - 1
    // below from wrapping round.
    if (result == nullptr || bufLen < 1) return RTERROR;
    acedPrompt(prompt);
    AcEdInputLine line;
    if (!acedHostTakeInputLine(line)) return RTCAN;
    const size_t first = line.text.find_first_not_of(" \t");
    const size_t last = line.text.find_last_not_of(" \t");
    // The echo shows what was typed as valid UTF-8; the answer itself stays as typed.
    const std::string typed = first == std::string::npos ? "" : line.text.substr(first, last - first + 1);
    acutPrintf("%s", platformtext::PrintableText(typed).c_str());
    if (first != std::string::npos && line.text[first] == '@') {
        // Without a blank after the word the count is huge, and substr stops at the end of the
        // text.
        const std::string word = line.text.substr(first, line.text.find_first_of(" \t", first) - first);
        acedHostRejectInputLine(line, word + ": not an answer to the text prompt (cancelled)");
        return RTCAN;
    }
    const size_t limit = std::min(kAcedMaxStringAnswer, bufLen - 1);
    // The length includes the blanks around the answer, as they are copied too.
    if (line.text.size() > limit) {
        acedHostRejectInputLine(line, "an answer longer than " + std::to_string(limit) + " bytes");
        return RTERROR;
    }
    std::memcpy(result, line.text.c_str(), line.text.size() + 1);
    return RTNORM;
}
