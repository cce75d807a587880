// KivGeLib: the kernel's geometry settings.
//
// g_nCirDeviation is the factor of the arc dispersion tolerance (1 unless changed): arcs are cut
// into chords within 1.0 x g_nCirDeviation drawing units in a millimetre drawing and
// 0.001 x g_nCirDeviation in a metre drawing (DocGetCurMeterUnitDraw), so that an arc disperses into
// the same chords whatever the drawing's unit. CurrentDispersion() is that tolerance for the
// current document (the millimetre one when there is none).
#pragma once

#include "platform_api.h"

namespace KivGeLib {
PLATFORM_API extern double g_nCirDeviation;
PLATFORM_API double CurrentDispersion();
} // namespace KivGeLib
