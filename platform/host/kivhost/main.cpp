// kivhost: the headless host. A run, in this order: the script is read and the registry and --save
// files are checked (a bad one ends the run before the drawing is read, so that a large drawing is
// not read in vain); the drawing is parsed (a bad file ends the run before anything is loaded); the
// registry is pointed at its file and the modules are loaded (kInitAppMsg); the drawing is opened
// as the current document (kLoadDwgMsg); the script runs at the command line; the drawing is closed
// (kUnloadDwgMsg) and the modules unloaded (kUnloadAppMsg, DllMain detach, dlclose); the drawing,
// as it was when it closed, is written to --save.
//
// The transcript goes to standard output as it grows and ends with a newline; messages of the
// host itself go to standard error, each starting with "kivhost: ". A run that runs out of memory
// where nothing below catches it ends with "kivhost: out of memory" and exit status 1.
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ap/apdocmanager.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostinput.h"
#include "host/codecs/kivcodecs.h"
#include "host/control/hostmodules.h"
#include "host/drawing/drawingfile.h"
#include "kivhostoptions.h"
#include "win/filetext.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;

void Complain(const std::string& message) {
    std::cerr << "kivhost: " << message << "\n";
}

// Writes what the transcript gained since the last call to standard output.
class TranscriptOutput {
public:
    void Flush() {
        const std::string_view tail = hostcontrol::TranscriptSince(m_written);
        if (tail.empty()) return;
        std::fwrite(tail.data(), 1, tail.size(), stdout);
        std::fflush(stdout);
        m_written += tail.size();
        m_endsLine = tail.back() == '\n';
    }
    // The output ends with a newline unless it is empty.
    void Finish() {
        Flush();
        if (m_written > 0 && !m_endsLine) std::fputc('\n', stdout);
        std::fflush(stdout);
    }

private:
    size_t m_written = 0;
    bool m_endsLine = true;
};

// Keeps the drawing text of one document at the moment it is closed.
class CloseSnapshot : public AcApDocManagerReactor {
public:
    explicit CloseSnapshot(AcApDocument* doc) : m_doc(doc) {}
    void documentToBeDestroyed(AcApDocument* doc) override {
        if (doc != m_doc) return;
        m_taken = true;
        m_ok = hostcontrol::WriteDrawing(doc->database(), m_text, &m_error);
    }
    bool taken() const { return m_taken; }
    bool ok() const { return m_ok; }
    const std::string& text() const { return m_text; }
    const std::string& error() const { return m_error; }

private:
    AcApDocument* m_doc;
    bool m_taken = false;
    bool m_ok = false;
    std::string m_text;
    std::string m_error;
};

// The script's text (none without a script); false with the reason.
bool ReadScript(const std::string& path, std::string& text, std::string& reason) {
    if (path.empty()) return true;
    if (path != "-") return platformfile::ReadWholeFile(path, text, reason);
    std::ostringstream content;
    content << std::cin.rdbuf();
    text = content.str();
    reason = "cannot be read";
    return !std::cin.bad();
}

// The registry file must be a file (or not exist yet): a folder or a pipe would never hold it.
bool CheckRegistryFile(const std::string& path, std::string& reason) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return true;
    if (S_ISDIR(status.st_mode))
        reason = "is a directory";
    else if (!S_ISREG(status.st_mode))
        reason = "is not a regular file";
    return S_ISREG(status.st_mode);
}

// Refuses what cannot run to its end before the drawing is read: a script that does not read, a
// registry file that is no file, a --save target that cannot be replaced (it is checked again when
// it is written).
bool CheckFiles(const KivhostOptions& options, std::string& script) {
    std::string reason;
    if (!ReadScript(options.script, script, reason)) {
        Complain(options.script + ": " + reason);
        return false;
    }
    if (!CheckRegistryFile(options.registry, reason)) {
        Complain(options.registry + ": " + reason);
        return false;
    }
    if (!options.save.empty() && !platformfile::CheckReplaceable(options.save, reason)) {
        Complain(options.save + ": " + reason);
        return false;
    }
    return true;
}

void ReportLeftovers(const std::vector<std::string>& leftovers) {
    for (const std::string& leftover : leftovers)
        Complain("left behind by a module after unloading: " + leftover);
}

int Run(const KivhostOptions& options) {
    std::string script;
    if (!CheckFiles(options, script)) return kExitFailure;
    hostcontrol::RegisterKivCodecs();
    std::string error;
    std::unique_ptr<hostcontrol::ParsedDrawing> drawing =
        hostcontrol::ReadDrawingFile(options.drawing, &error);
    if (!drawing) {
        Complain(error);
        return kExitFailure;
    }
    for (const std::string& warning : drawing->Warnings())
        Complain(warning);

    TranscriptOutput output;
    if (!options.registry.empty()) hostcontrol::SetRegistryFile(options.registry);
    std::vector<std::string> modules = options.modules;
    if (modules.empty()) modules.push_back(KIVHOST_DEFAULT_MODULE);
    for (const std::string& path : modules) {
        if (hostcontrol::LoadModule(path, &error) != nullptr) continue;
        Complain("module " + path + " does not load: " + error);
        ReportLeftovers(hostcontrol::UnloadAllModules());
        output.Finish();
        return kExitFailure;
    }
    output.Flush();

    AcDbDatabase* db = hostcontrol::BuildDatabase(*drawing, &error);
    if (db == nullptr) {
        Complain(options.drawing + ": " + error);
        ReportLeftovers(hostcontrol::UnloadAllModules());
        output.Finish();
        return kExitFailure;
    }
    AcApDocument* doc = hostcontrol::OpenDocument(db, options.drawing);
    // The drawing is written as it stands when it closes, once the modules are gone.
    CloseSnapshot snapshot(doc);
    if (!options.save.empty()) acDocManagerPtr()->addReactor(&snapshot);
    output.Flush();

    hostcontrol::QueueInput(script);
    while (hostcontrol::RunNextInputLine())
        output.Flush();

    hostcontrol::CloseDocument(doc);
    acDocManagerPtr()->removeReactor(&snapshot);
    output.Flush();
    ReportLeftovers(hostcontrol::UnloadAllModules());
    output.Finish();

    if (options.save.empty()) return kExitOk;
    if (!snapshot.taken() || !snapshot.ok()) {
        Complain(options.save + ": " + (snapshot.taken() ? snapshot.error() : "the drawing was not closed"));
        return kExitFailure;
    }
    if (!hostcontrol::SaveDrawingText(snapshot.text(), options.save, &error)) {
        Complain(error);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
    KivhostOptions options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!ParseKivhostOptions(args, options, error)) {
        Complain(error);
        std::cerr << KivhostUsage();
        return kExitFailure;
    }
    if (options.help) {
        std::cout << KivhostUsage();
        return kExitOk;
    }
    try {
        return Run(options);
    } catch (const std::bad_alloc&) {
        // The last guard: an abort would say nothing a user could act on.
        Complain("out of memory");
        return kExitFailure;
    }
}
