// The host's status-bar progress meter.
//
// acedSetStatusBarProgressMeter(text, min, max) shows a meter with that text over the range min to
// max (min may equal max) at position min, replacing a meter shown before; it answers 0, or -1 and
// shows nothing for min above max. acedSetStatusBarProgressMeterPos(pos) moves the shown meter, pos
// taken into the range; -1 when no meter is shown. acedRestoreStatusBar() takes the meter away.
//
// What the user would see goes to the output sink the host installed (ed/edoutputsink.h; the
// transcript in kivhost and the tests), one line per phase:
//     [meter] "TEXT" MIN..MAX
// when a meter is shown and
//     [meter] restored
// when a shown meter is taken away (restoring a status bar without a meter writes nothing). Each
// line stands on a line of its own. Positions are not written; the host reads them (ads/adshost.h).
// A null text counts as an empty one.
#pragma once

#include "platform_api.h"

PLATFORM_API int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos);
PLATFORM_API int acedSetStatusBarProgressMeterPos(int pos);
PLATFORM_API void acedRestoreStatusBar();
