/*
 * Holds the state of one process-wide progress meter and writes an output line when it is shown or
 * taken away; moving it changes the state alone.
 */
#include "ads/adsstatusbar.h"

#include <algorithm>

#include "ads/adshost.h"
#include "ed/edoutputsink.h"

namespace {

AcEdProgressMeter& meter() {
    static AcEdProgressMeter* m = new AcEdProgressMeter;
    return *m;
}

} // namespace

const AcEdProgressMeter& acedHostProgressMeter() {
    return meter();
}

int acedSetStatusBarProgressMeter(const char* label, int minPos, int maxPos) {
    // Also guards the position call: std::clamp needs a low bound not above the high one. In a
    // range 0 to 10, position 15 becomes 10.
    if (minPos > maxPos) return -1;
    AcEdProgressMeter& m = meter();
    m.shown = true;
    m.text = label != nullptr ? label : "";
    m.minPos = minPos;
    m.maxPos = maxPos;
    m.pos = minPos;
    acedOutputLine("[meter] \"" + m.text + "\" " + std::to_string(minPos) + ".." + std::to_string(maxPos));
    return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
    AcEdProgressMeter& m = meter();
    if (!m.shown) return -1;
    m.pos = std::clamp(pos, m.minPos, m.maxPos);
    return 0;
}

void acedRestoreStatusBar() {
    AcEdProgressMeter& m = meter();
    if (!m.shown) return;
    m = AcEdProgressMeter();
    acedOutputLine("[meter] restored");
}
