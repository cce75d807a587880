// Host side of the drag loop (ed/edjig.h): where a jig's input comes from and what it showed last.
// Not an SDK interface: the system never includes it.
//
// Input is pulled one answer at a time from the jig input source that the host installs; without
// one, the input has run out at once. A source answers with one of:
// - a cursor sample: the cursor moved to a point (world coordinates);
// - the pick: the user picked a point there;
// - Enter; an answer that is not a point; or the end of the input.
// The preview is the recording of the jig's entity after its last update (the colour of each
// primitive as drawn); frames counts the updates of the drags since the last reset.
#pragma once

#include "ge/point3d.h"
#include "gi/girecorder.h"
#include "platform_api.h"

struct PLATFORM_API AcEdJigInput {
    enum Kind { kCursor, kPick, kEnter, kNotAPoint, kEnd };
    Kind kind = kEnd;
    AcGePoint3d point;
};

// Fills the next input; the source is called once per acquirePoint.
using AcEdJigInputSource = AcEdJigInput (*)();

// Installs the source (null: none); gives the one installed before.
PLATFORM_API AcEdJigInputSource acedHostSetJigInputSource(AcEdJigInputSource source);

PLATFORM_API const AcGiRecordingWorldDraw& acedHostJigPreview();
PLATFORM_API int acedHostJigFrames();
// Empties the preview and sets the frame count to 0.
PLATFORM_API void acedHostResetJigPreview();
