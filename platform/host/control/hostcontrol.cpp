#include "host/control/hostcontrol.h"

#include "ed/edoutputsink.h"
#include "host/control/transcript.h"
#include "win/registry.h"

namespace {

// Created on first use and never destroyed, so that static objects may write to it while a module
// loads and unloads.
std::string& TranscriptText() {
    static std::string* text = new std::string;
    return *text;
}

// What the SDK stand-in prints and shows on the status bar goes to the transcript.
class TranscriptSink : public AcEdOutputSink {
public:
    void write(const std::string& text) override { hostcontrol::AppendToTranscript(text); }
    void writeLine(const std::string& line) override { hostcontrol::AppendTranscriptLine(line); }
};

// The host installs its sink when the platform library loads, before any module can print; the
// sink is never destroyed, like the transcript, so that static objects may print while a module
// unloads.
const bool gSinkInstalled = [] {
    acedSetOutputSink(new TranscriptSink);
    return true;
}();

} // namespace

namespace hostcontrol {

bool SetRegistryFile(const std::string& path) {
    return RegistryStore::Instance().Open(path);
}

bool ReloadRegistry() {
    RegistryStore& store = RegistryStore::Instance();
    return store.Open(store.FilePath());
}

std::string RegistryFile() {
    return RegistryStore::Instance().FilePath();
}

std::string Transcript() {
    return TranscriptText();
}

std::string_view TranscriptSince(size_t offset) {
    const std::string& text = TranscriptText();
    if (offset >= text.size()) return {};
    return std::string_view(text).substr(offset);
}

void ClearTranscript() {
    TranscriptText().clear();
}

void AppendToTranscript(const char* text) {
    if (text != nullptr) TranscriptText() += text;
}

void AppendToTranscript(const std::string& text) {
    TranscriptText() += text;
}

bool TranscriptAtLineStart() {
    const std::string& text = TranscriptText();
    return text.empty() || text.back() == '\n';
}

void AppendTranscriptLine(const std::string& line) {
    std::string& text = TranscriptText();
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line;
    text += '\n';
}

} // namespace hostcontrol
