#include "ed/edjig.h"

#include "db/dbentity.h"
#include "ed/edjighost.h"

ACRX_DEFINE_MEMBERS(AcEdJig, AcRxObject);

namespace {

struct JigHostState {
    AcEdJigInputSource source = nullptr;
    AcGiRecordingWorldDraw preview;
    int frames = 0;
};

JigHostState& hostState() {
    static auto* state = new JigHostState;
    return *state;
}

AcEdJigInput nextInput() {
    const AcEdJigInputSource source = hostState().source;
    return source != nullptr ? source() : AcEdJigInput{};
}

void drawPreview(AcDbEntity* entity) {
    JigHostState& state = hostState();
    state.preview.clear();
    state.preview.drawEntity(entity);
    ++state.frames;
}

} // namespace

AcEdJigInputSource acedHostSetJigInputSource(AcEdJigInputSource source) {
    const AcEdJigInputSource before = hostState().source;
    hostState().source = source;
    return before;
}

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
        m_lastInput = Input::kNone;
        const DragStatus status = sampler();
        const Input input = m_lastInput;
        if (input == Input::kNone || input == Input::kEnded) return kCancel;
        if (status == kNormal) {
            update();
            drawPreview(entity());
        }
        if (status != kNormal && status != kNoChange) return status;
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
    for (;;) {
        const AcEdJigInput input = nextInput();
        switch (input.kind) {
        case AcEdJigInput::kCursor:
        case AcEdJigInput::kPick:
            m_lastInput = input.kind == AcEdJigInput::kPick ? Input::kPick : Input::kCursor;
            point = input.point;
            return kNormal;
        case AcEdJigInput::kEnter:
            if ((m_controls & kNullResponseAccepted) == 0) continue;
            m_lastInput = Input::kOther;
            return kNull;
        case AcEdJigInput::kNotAPoint:
            m_lastInput = Input::kOther;
            return kOther;
        case AcEdJigInput::kEnd:
            break;
        }
        m_lastInput = Input::kEnded;
        return kCancel;
    }
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d&) {
    return acquirePoint(point);
}
