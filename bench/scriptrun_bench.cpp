// A long script run by kivhost itself, as a user runs it: the cost follows the script and its
// transcript, so the lines per second stay the same at N, 2N and 4N lines. The script repeats four
// lines (a selection, an unknown command, an unknown script word, a comment) on an empty drawing;
// the transcript grows with every line but the comment. Standard output goes to a file.
//
//   build/bin/kiv_bench --benchmark_filter='ScriptRun'
//   KIV_BENCH_KIVHOST=/other/build/bin/kivhost build/bin/kiv_bench --benchmark_filter='ScriptRun'
//
// Counters: the script's lines, the transcript's MB and the lines run per second (lines_per_s).
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Kivhost() {
    const char* other = std::getenv("KIV_BENCH_KIVHOST");
    return other != nullptr && *other != '\0' ? other : KIV_BENCH_KIVHOST;
}

std::string ScriptText(int lines) {
    static const char* const kCycle[] = {"@select all\n", "NOSUCHCOMMAND\n", "@nosuchword\n", "# a comment\n"};
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += kCycle[i % 4];
    return text;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

long long FileSize(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

void ScriptRun(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/kiv_scriptbench_XXXXXX";
    const std::string dir = ::mkdtemp(pattern) != nullptr ? pattern : "";
    if (dir.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Write(dir + "/drawing.kdwg.json", "{\"units\": \"mm\", \"entities\": []}\n");
    Write(dir + "/script", ScriptText(lines));
    const std::string output = dir + "/transcript";
    const std::string command = "'" + Kivhost() + "' '" + dir + "/drawing.kdwg.json' --script '" + dir +
                                "/script' --registry '" + dir + "/registry.json' >'" + output + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("kivhost failed: " + command).c_str());
            break;
        }
    }
    state.counters["lines"] = lines;
    state.counters["MB"] = static_cast<double>(FileSize(output)) / 1e6;
    state.counters["lines_per_s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
    (void)std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace

// The child's time is no CPU time of this process: real time is what counts.
BENCHMARK(ScriptRun)
    ->Name("ScriptRun/Lines")
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
