#include "ed/edoutputsink.h"

namespace {

// A plain pointer, set before any static object of a module can print.
AcEdOutputSink* gSink = nullptr;

} // namespace

AcEdOutputSink::~AcEdOutputSink() = default;

AcEdOutputSink* acedSetOutputSink(AcEdOutputSink* sink) {
    AcEdOutputSink* before = gSink;
    gSink = sink;
    return before;
}

AcEdOutputSink* acedOutputSink() {
    return gSink;
}

void acedOutputText(const std::string& text) {
    if (gSink != nullptr) gSink->write(text);
}

void acedOutputLine(const std::string& line) {
    if (gSink != nullptr) gSink->writeLine(line);
}
