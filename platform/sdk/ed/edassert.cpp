/*
 * Formats the failed assertion as one line for the host's output, replacing null texts first
 * because %s needs a valid string.
 */
#include "ed/edassert.h"

#include "ed/edoutputsink.h"
#include "mfc/cstring.h"

void _assert(const char* expression, const char* file, unsigned line) {
    CString text;
    text.Format("Assertion failed: %s, file %s, line %u", expression != nullptr ? expression : "",
                file != nullptr ? file : "", line);
    acedOutputLine(std::string(text.GetString(), static_cast<size_t>(text.GetLength())));
}
