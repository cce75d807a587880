// Loading a drawing when memory runs out: the functions fail with the reason instead of ending the
// program. Each case runs in a child process whose address space is held a little above what it
// uses (the sanitizer build maps far more than it uses, so there the cases are left out).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "db/acdb.h"
#include "host/drawing/drawingfile.h"
#include "tempregistry.h"

namespace {

std::string Lines(int count) {
    std::string text = "{\"units\": \"mm\", \"entities\": [\n";
    for (int i = 0; i < count; ++i)
        text += std::string(i == 0 ? "" : ",\n") + "{\"handle\": \"" + std::to_string(100 + i) +
                "\", \"type\": \"LINE\", \"layer\": \"0\", \"color\": 256, \"start\": [1000000.5, 2000000.25, 0], "
                "\"end\": [1000000.5, 2000100.25, 0]}";
    return text + "\n]}";
}

size_t AddressSpace() {
    unsigned long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs body in a child whose address space may grow by room bytes from where it stands when
// limited(), which body calls, is called; the child's exit status (body's result, 0 to pass).
int InLittleMemory(const std::function<int(const std::function<void()>& limited)>& body, size_t room) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        auto limited = [room] {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = AddressSpace() + room;
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(90);
        };
        ::_exit(body(limited));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

constexpr size_t kRoom = 4 << 20;

void* volatile g_taken = nullptr;

// Takes every free block the allocator still holds but `spare` bytes, so that what comes next runs
// out part of the way (the memory freed before would otherwise serve it whole).
void TakeFreeMemoryBut(size_t spare) {
    void* kept = std::malloc(spare);
    // Each block is chained to the last (and never freed: the child ends), so no call is left out.
    void* last = nullptr;
    for (size_t size = 1 << 20; size >= sizeof last; size /= 2)
        for (void* block = std::malloc(size); block != nullptr; block = std::malloc(size)) {
            *static_cast<void**>(block) = last;
            last = block;
        }
    std::free(kept);
    g_taken = last;
}

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "the sanitizer build maps more than it uses"
#else
#define SKIP_UNDER_SANITIZER() (void)0
#endif

TEST(DrawingMemory, ReadingAFileWithoutTheMemoryForItFailsWithTheReason) {
    SKIP_UNDER_SANITIZER();
    TempDir dir;
    const std::string path = dir.File("large.kdwg.json");
    TempDir::Write(path, Lines(100000));
    const int status = InLittleMemory(
        [&](const std::function<void()>& limited) {
            limited();
            std::string error;
            if (hostcontrol::ReadDrawingFile(path, &error)) return 1;
            return error == path + ": out of memory" ? 0 : 2;
        },
        kRoom);
    EXPECT_EQ(status, 0);
}

TEST(DrawingMemory, BuildingWithoutTheMemoryForItFailsWithTheReason) {
    SKIP_UNDER_SANITIZER();
    const std::string text = Lines(100000);
    const int status = InLittleMemory(
        [&](const std::function<void()>& limited) {
            std::string error;
            std::unique_ptr<hostcontrol::ParsedDrawing> parsed = hostcontrol::ParseDrawing(text, &error);
            if (!parsed) return 3;
            limited();
            TakeFreeMemoryBut(64 << 10);
            AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
            if (db != nullptr) return 1;
            return error == "out of memory" ? 0 : 2;
        },
        0);
    EXPECT_EQ(status, 0);
}

} // namespace
