// Where the MFC stand-in writes what the user would see (message boxes, dialog dumps): the output
// sink the host installed (ed/edoutputsink.h; the transcript in kivhost and the tests), one place
// for all of it.
#pragma once

#include <string>

namespace afxoutput {

// Writes line on a line of its own.
void WriteLine(const std::string& line);

} // namespace afxoutput
