/*
 * Hands each line on to acedOutputLine.
 */
#include "mfc/afxoutput.h"

#include "ed/edoutputsink.h"

namespace afxoutput {

void WriteLine(const std::string& line) {
    acedOutputLine(line);
}

} // namespace afxoutput
