// TADSPrintf: the kernel's command-line output stream, and KivGeLib::adsout, the one stream the
// kernel's callers write their messages to.
//
// Each operator<< writes its item to the host's command line through acutPrintf (the transcript),
// as it stands: a text unchanged (a null text writes nothing), an integer in decimal, a real as
// printf's "%g" writes it. Messages bring their own line breaks ("\n..."). The stream holds no state:
// every item reaches the command line at once, so output from acutPrintf and from the stream keeps
// its order.
#pragma once

#include "platform_api.h"

class PLATFORM_API TADSPrintf {
public:
    const TADSPrintf& operator<<(const char* text) const;
    const TADSPrintf& operator<<(int value) const;
    const TADSPrintf& operator<<(double value) const;
};

namespace KivGeLib {
PLATFORM_API extern const TADSPrintf adsout;
} // namespace KivGeLib
