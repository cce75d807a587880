/*
 * Formats the arguments into a CString and hands its text to acedOutputText, with the length given
 * explicitly so that the string is not scanned again.
 */
#include "ed/acutprintf.h"

#include <cstdarg>
#include <string>

#include "ed/edoutputsink.h"
#include "mfc/cstring.h"

int acutPrintf(const char* format, ...) {
    constexpr int kNormal = 5100;
    if (format == nullptr) return kNormal;
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    acedOutputText(std::string(text.GetString(), static_cast<size_t>(text.GetLength())));
    return kNormal;
}
