// Where the MFC stand-in writes what the user would see (message boxes, dialog dumps): the
// editor's output sink (ed/edoutputsink.h), which the host points at the transcript.
#pragma once

#include <string>

namespace afxoutput {

// Writes line on a line of its own.
void WriteLine(const std::string& line);

} // namespace afxoutput
