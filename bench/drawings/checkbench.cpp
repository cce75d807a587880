/*
 * Prepares what a check benchmark needs: a drawing file on disk, the loaded module, an open
 * document and the check's settings. The path from Drawing goes to OpenDrawing, which parses the
 * file, builds a database and opens it as a document. Module loading, opening and settings each
 * start the platform first, so they can be called in any order.
 */
#include "checkbench.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "host/codecs/kivcodecs.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostmodules.h"
#include "host/drawing/drawingfile.h"
#include "xcollidedtookit.h"

extern char** environ;

namespace checkbench {

namespace {

std::string DrawingFolder() {
    const char* dir = std::getenv("KIV_BENCH_DRAWINGS");
    if (dir != nullptr && *dir != '\0') return dir;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string("./kiv_checkbench");
    // Keeps the last slash: /opt/bin/kiv_checkbench gives /opt/bin/bench-drawings, and the
    // fallback name gives ./bench-drawings.
    return path.substr(0, path.rfind('/') + 1) + "bench-drawings";
}

// The codecs registered and the registry kept in memory, once.
void StartPlatform() {
    static const bool started = [] {
        hostcontrol::RegisterKivCodecs();
        hostcontrol::SetRegistryFile("");
        return true;
    }();
    (void)started;
}

} // namespace

std::string Drawing(int count) {
    const std::string folder = DrawingFolder();
    const std::string path = folder + "/real-" + std::to_string(count) + ".kdwg.json";
    struct stat status {};
    // An existing file is reused by name alone, so after a change to the generator the old
    // drawings must be deleted.
    if (::stat(path.c_str(), &status) == 0) return path;
    ::mkdir(folder.c_str(), 0777);
    const std::string countText = std::to_string(count);
    char* args[] = {const_cast<char*>(KIV_BENCH_GENERATOR), const_cast<char*>(countText.c_str()),
                    const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, KIV_BENCH_GENERATOR, nullptr, nullptr, args, environ) != 0) return "";
    int result = 0;
    // Waits for the generator to end; death by a signal counts as failure, like a nonzero exit
    // code.
    if (::waitpid(pid, &result, 0) != pid || !WIFEXITED(result) || WEXITSTATUS(result) != 0) return "";
    return path;
}

bool LoadModuleOnce(std::string& error) {
    static bool loaded = false;
    static std::string failure;
    // A failed load is not tried again: the kept reason is returned to every later caller.
    if (!loaded && failure.empty()) {
        StartPlatform();
        if (hostcontrol::LoadModule(KIV_BENCH_MODULE, &failure) != nullptr) loaded = true;
        // The reason must not stay empty, or the next call would load again.
        if (!loaded && failure.empty()) failure = "the module does not load";
    }
    error = failure;
    return loaded;
}

AcApDocument* OpenDrawing(const std::string& path, std::string& error) {
    StartPlatform();
    std::unique_ptr<hostcontrol::ParsedDrawing> drawing = hostcontrol::ReadDrawingFile(path, &error);
    if (!drawing) return nullptr;
    AcDbDatabase* db = hostcontrol::BuildDatabase(*drawing, &error);
    if (db == nullptr) return nullptr;
    return hostcontrol::OpenDocument(db, path);
}

void SetCheckSettings(bool clearances) {
    StartPlatform();
    SetCollisionRegInt(clearances ? 1 : 0, "IsUseColRue", HKEY_CURRENT_USER);
    SetCollisionRegInt(1, "IncludeWall", HKEY_CURRENT_USER);
    SetCollisionRegInt(1, "IncludeSlab", HKEY_CURRENT_USER);
}

} // namespace checkbench
