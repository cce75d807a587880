// AcEdJig: the host's drag loop. A jig shows an entity that follows the cursor until the user
// picks a point (or presses Enter, or cancels).
//
// drag() calls sampler() again and again; the sampler asks for the next input with acquirePoint.
// After a sampler that answers kNormal, update() is called and entity() is drawn into the host's
// preview (ed/edjighost.h); after kNoChange nothing is updated or drawn. The prompt is the
// caller's (acedPrompt before drag). The drag ends:
// - when the input was the pick (not a cursor sample): kNormal, whether the sampler answered
//   kNormal (updated and drawn first) or kNoChange (the entity already stands there);
// - when the sampler answers anything else (kNull, kCancel, ...): that status;
// - when the input has run out: kCancel, whatever the sampler answered, so that no drag hangs.
// A sampler that takes no input ends the drag with kCancel as well.
//
// acquirePoint takes the next input line (ed/edinput.h) and gives it as a point in world
// coordinates; points are typed in user coordinates, "x,y" or "x,y,z" (ed/edpoint.h):
// - "@drag POINT": a cursor sample, kNormal (nothing is echoed: the cursor only moved);
// - "POINT": the pick, kNormal; the line is echoed as typed;
// - a blank line: Enter, kNull when the user input controls include kNullResponseAccepted (without
//   it an Enter is passed over and the next line is taken);
// - the end of the input: kCancel;
// - any other line (one that is not a point, another script line) is handed back to the input
//   source, which writes its error line, and counts as the user's cancel: kCancel.
// The point is set only with kNormal. The other controls are kept and change nothing: the headless
// host has no ortho mode, no last point and no limits, and always takes a z.
//
// dimData and setDimValue are the hooks for dynamic dimensions; the host shows none, so they are
// never called, and their defaults answer null and eNotApplicable.
#pragma once

#include "acarray.h"
#include "adesk.h"
#include "ge/point3d.h"
#include "rx/rxobject.h"

class AcDbEntity;
class AcDbDimData;
using AcDbDimDataPtrArray = AcArray<AcDbDimData*>;

class PLATFORM_API AcEdJig : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdJig);

    enum UserInputControls : int {
        kGovernedByOrthoMode = 0x0001,
        kNullResponseAccepted = 0x0002,
        kDontEchoCancelForCtrlC = 0x0004,
        kDontUpdateLastPoint = 0x0008,
        kNoDwgLimitsChecking = 0x0010,
        kNoZeroResponseAccepted = 0x0020,
        kNoNegativeResponseAccepted = 0x0040,
        kAccept3dCoordinates = 0x0080,
    };

    enum DragStatus : int {
        kModeless = -17,
        kNoChange = -6,
        kCancel = -4,
        kOther = -3,
        kNull = -1,
        kNormal = 0,
    };

    AcEdJig();
    ~AcEdJig() override;
    AcEdJig(const AcEdJig&) = delete;
    AcEdJig& operator=(const AcEdJig&) = delete;

    DragStatus drag();
    virtual DragStatus sampler();
    virtual Adesk::Boolean update();
    virtual AcDbEntity* entity() const;
    virtual AcDbDimDataPtrArray* dimData(const double dimScale);
    virtual Acad::ErrorStatus setDimValue(const AcDbDimData* dimData, const double dimValue);

    DragStatus acquirePoint(AcGePoint3d& point);
    // The same; the base point (a rubber band's start) is not drawn by the host.
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);

    UserInputControls userInputControls() const { return m_controls; }
    void setUserInputControls(UserInputControls controls) { m_controls = controls; }

private:
    enum class Input { kNone, kCursor, kPick, kEnter, kEnded };

    UserInputControls m_controls = static_cast<UserInputControls>(0);
    // What the last acquirePoint took.
    Input m_lastInput = Input::kNone;
};
