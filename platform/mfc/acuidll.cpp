/*
 * Counts calls in a function-local static that starts at zero.
 */
#include "mfc/acuidll.h"

namespace {

int& InitCount() {
    static int count = 0;
    return count;
}

} // namespace

void InitAcUiDLL() {
    ++InitCount();
}

int AcUiInitCount() {
    return InitCount();
}
