/*
 * Reads one input line as the answer to a selection prompt and turns it into the name of a single
 * entity. The line must pass the keyword check and the single-entity check before the host
 * resolves it against the filter. Lines refused on the way go through Cancel, which reports the
 * reason to the input source and yields RTCAN.
 */
#include "kiv_core/kivselectentity.h"

#include <string>
#include <vector>

#include "ads/adsselprompt.h"
#include "ap/apdocmanager.h"
#include "ed/acutprintf.h"
#include "ed/edinput.h"
#include "ed/edinputtext.h"
#include "win/printabletext.h"

namespace {

// A blank or tab must follow the keyword, so "@selected" does not match.
bool IsSelectLine(const std::string& typed) {
    return typed == "@select" || typed.rfind("@select ", 0) == 0 || typed.rfind("@select\t", 0) == 0;
}

int Cancel(const AcEdInputLine& line, const std::string& reason) {
    acedHostRejectInputLine(line, reason + " (cancelled)");
    return RTCAN;
}

} // namespace

int SelectEntity(const char* prompt, TEntitySet& entity, TRBList& filter) {
    const ads_name none = {0, 0};
    // Emptied before the first return, so a failed call cannot leave an earlier selection in
    // entity.
    entity.SetName(none);
    if (acDocManagerPtr()->curDocument() == nullptr) return RTERROR;
    if (prompt != nullptr) acutPrintf("%s", prompt);
    AcEdInputLine line;
    if (!acedHostTakeInputLine(line)) return RTCAN;
    const std::string typed = edinputtext::Trim(line.text);
    // Echoed as every prompt echoes: valid UTF-8 that cannot move the cursor or end the line.
    acutPrintf("%s", platformtext::PrintableText(typed).c_str());
    if (!IsSelectLine(typed)) {
        const std::string word = typed.substr(0, typed.find_first_of(" \t"));
        return Cancel(line, (word.empty() ? std::string("a blank line") : word) +
                                ": not an answer to the selection prompt");
    }
    // 7 is the length of "@select", so "@select 2F" leaves "2F".
    const std::string answer = edinputtext::Trim(typed.substr(7));
    if (answer == "all" || answer.find_first_of(" \t") != std::string::npos)
        return Cancel(line, "@select: takes one entity");
    std::vector<AcDbObjectId> ids;
    std::string error;
    const int result = acedHostReadSelectAnswer(answer, filter.Get(), ids, error);
    if (result == RTREJ) return Cancel(line, error);
    // RTNORM with no id or several becomes RTERROR; other result codes pass through unchanged.
    if (result != RTNORM || ids.size() != 1) return result == RTNORM ? RTERROR : result;
    ads_name name;
    if (acdbGetAdsName(name, ids[0]) != Acad::eOk) return RTERROR;
    entity.SetName(name);
    return RTNORM;
}
