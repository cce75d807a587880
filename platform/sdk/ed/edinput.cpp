/*
 * Holds the one installed input source, not owned here, and forwards prompt calls to it; without
 * one, taking a line fails and rejecting does nothing.
 */
#include "ed/edinput.h"

namespace {

AcEdInputSource*& installed() {
    static AcEdInputSource* source = nullptr;
    return source;
}

} // namespace

AcEdInputSource::~AcEdInputSource() = default;

void acedHostSetInputSource(AcEdInputSource* source) {
    installed() = source;
}

AcEdInputSource* acedHostInputSource() {
    return installed();
}

bool acedHostTakeInputLine(AcEdInputLine& line) {
    AcEdInputSource* source = installed();
    return source != nullptr && source->takeLine(line);
}

void acedHostRejectInputLine(const AcEdInputLine& line, const std::string& reason) {
    if (AcEdInputSource* source = installed()) source->reject(line, reason);
}
