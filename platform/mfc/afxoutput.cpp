#include "mfc/afxoutput.h"

#include "host/control/transcript.h"

namespace afxoutput {

void WriteLine(const std::string& line) {
    hostcontrol::AppendTranscriptLine(line);
}

} // namespace afxoutput
