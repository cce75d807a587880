/*
 * Scales a shared deviation by drawing unit: 1.0 gives 0.001 in metres.
 */
#include "kiv_core/kivgelib.h"

#include "kiv_core/kivdocdata.h"

namespace KivGeLib {

double g_nCirDeviation = 1.0;

double CurrentDispersion() {
    return (DocGetCurMeterUnitDraw() != 0 ? 0.001 : 1.0) * g_nCirDeviation;
}

} // namespace KivGeLib
