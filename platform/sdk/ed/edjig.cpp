/*
 * Runs a drag as a loop steered by two answers: the sampler's status, and the kind of input that
 * acquirePoint records in m_lastInput. drag() needs both, because a cursor sample and a pick each
 * give kNormal. The preview and its frame count are shared by the jigs of the process until
 * acedHostResetJigPreview clears them.
 */
#include "ed/edjig.h"

#include <string>

#include "db/dbentity.h"
#include "ed/acutprintf.h"
#include "ed/edinput.h"
#include "ed/edjighost.h"
#include "ed/edpoint.h"
#include "ed/edinputtext.h"

ACRX_DEFINE_MEMBERS(AcEdJig, AcRxObject);

namespace {

struct JigHostState {
    AcGiRecordingWorldDraw preview;
    int frames = 0;
};

JigHostState& hostState() {
    static auto* state = new JigHostState;
    return *state;
}

void drawPreview(AcDbEntity* entity) {
    JigHostState& state = hostState();
    // Clearing first leaves only the latest frame in the preview, while frames goes on counting.
    state.preview.clear();
    state.preview.drawEntity(entity);
    ++state.frames;
}

} // namespace

const AcGiRecordingWorldDraw& acedHostJigPreview() {
    return hostState().preview;
}

int acedHostJigFrames() {
    return hostState().frames;
}

void acedHostResetJigPreview() {
    hostState().preview.clear();
    hostState().frames = 0;
}

AcEdJig::AcEdJig() = default;

AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::drag() {
    for (;;) {
        // Reset each turn so that a sampler which never calls acquirePoint is noticed; otherwise
        // the previous turn's input would keep the loop running.
        m_lastInput = Input::kNone;
        const DragStatus status = sampler();
        const Input input = m_lastInput;
        // Tested before the status, so a sampler that answers kNormal without input can't loop
        // forever.
        if (input == Input::kNone || input == Input::kEnded) return kCancel;
        if (status == kNormal) {
            update();
            drawPreview(entity());
        }
        if (status != kNormal && status != kNoChange) return status;
        // Comes after the drawing, so the picked position is updated and shown before the drag
        // ends.
        if (input == Input::kPick) return kNormal;
    }
}

AcEdJig::DragStatus AcEdJig::sampler() {
    return kCancel;
}

Adesk::Boolean AcEdJig::update() {
    return true;
}

AcDbEntity* AcEdJig::entity() const {
    return nullptr;
}

AcDbDimDataPtrArray* AcEdJig::dimData(const double) {
    return nullptr;
}

Acad::ErrorStatus AcEdJig::setDimValue(const AcDbDimData*, const double) {
    return Acad::eNotApplicable;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
    AcEdInputLine line;
    while (acedHostTakeInputLine(line)) {
        const std::string text = edinputtext::Trim(line.text);
        if (text.empty()) {
            if ((m_controls & kNullResponseAccepted) == 0) continue;
            m_lastInput = Input::kEnter;
            return kNull;
        }
        const bool cursor = edinputtext::FirstWord(text) == "@drag";
        // Drops the five characters of "@drag": "@drag 3,4" leaves "3,4", and a bare "@drag"
        // leaves an empty answer.
        const std::string answer = cursor ? edinputtext::Trim(text.substr(5)) : text;
        AcGePoint3d world;
        // Any other text starting with '@' is refused before it is parsed as a point.
        if ((!cursor && text[0] == '@') || !AcEdPoint::readUserPoint(answer, world)) {
            acedHostRejectInputLine(
                line,
                (cursor ? std::string("@drag: ") + (answer.empty() ? "no point" : answer) : edinputtext::FirstWord(text)) +
                    ": not a point (cancelled)");
            break;
        }
        if (!cursor) acutPrintf("%s", text.c_str());
        m_lastInput = cursor ? Input::kCursor : Input::kPick;
        point = world;
        return kNormal;
    }
    m_lastInput = Input::kEnded;
    return kCancel;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d&) {
    return acquirePoint(point);
}
