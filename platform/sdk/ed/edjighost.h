// Host side of the drag loop (ed/edjig.h): what a jig showed last. Not an SDK interface: the system
// never includes it.
//
// The preview is the recording of the jig's entity after its last update (the colour of each
// primitive as drawn); frames counts the updates of the drags since the last reset.
#pragma once

#include "gi/girecorder.h"
#include "platform_api.h"

PLATFORM_API const AcGiRecordingWorldDraw& acedHostJigPreview();
PLATFORM_API int acedHostJigFrames();
// Empties the preview and sets the frame count to 0.
PLATFORM_API void acedHostResetJigPreview();
