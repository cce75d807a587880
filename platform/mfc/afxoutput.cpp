#include "mfc/afxoutput.h"

#include "ed/edoutputsink.h"

namespace afxoutput {

void WriteLine(const std::string& line) {
    if (AcEdOutputSink* sink = acedOutputSink()) sink->writeLine(line);
}

} // namespace afxoutput
