/*
 * Passes each item straight to acutPrintf and returns the stream for chaining.
 */
#include "kiv_core/tadsprintf.h"

#include "ed/acutprintf.h"

const TADSPrintf KivGeLib::adsout;

const TADSPrintf& TADSPrintf::operator<<(const char* text) const {
    // The text is an argument and not the format, so a % in it prints unchanged.
    if (text != nullptr) acutPrintf("%s", text);
    return *this;
}

const TADSPrintf& TADSPrintf::operator<<(int value) const {
    acutPrintf("%d", value);
    return *this;
}

const TADSPrintf& TADSPrintf::operator<<(double value) const {
    acutPrintf("%g", value);
    return *this;
}
