// Costs that follow the size of the drawing, each at three sizes that double, so that the times
// show how they grow (build/bin/kiv_growthbench):
//
//   Labels/elements:N     "标注" over every row of a check of the real building of N elements
//                         (clearance checking on, walls and slabs taking part): the line
//                         "@click 200 200" after the check; counter rows.
//   WallHoles/elements:N  "qtkd" answered by "@select all" on the real building of N elements:
//                         a crossing selection along both sides of every wall; counter walls.
//   Triangulate/edges:N   a square outline with a round hole of N edges; Plain is the ear test
//                         over every vertex, the yardstick the indexed search is checked against.
//
// The drawings are those of kiv_checkbench (checkbench.h), written when missing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "checkbench.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostinput.h"
#include "kiv_core/kivtriangulate.h"
#include "kiv_core/qzgepoly2d.h"

namespace {

using Clock = std::chrono::steady_clock;

// The drawing of count elements opened, the module loaded; null (the state skipped) when not.
AcApDocument* Open(benchmark::State& state, int count) {
    std::string error;
    const std::string path = checkbench::Drawing(count);
    if (path.empty()) {
        state.SkipWithError("the drawing cannot be written");
        return nullptr;
    }
    if (!checkbench::LoadModuleOnce(error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    AcApDocument* doc = checkbench::OpenDrawing(path, error);
    if (doc == nullptr) state.SkipWithError(error.c_str());
    return doc;
}

// Times one script line (the first queued) with the rest of the queue answering it.
double TimeLine(const std::string& lines) {
    hostcontrol::QueueInput(lines);
    const Clock::time_point start = Clock::now();
    hostcontrol::RunNextInputLine();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    hostcontrol::RunInput();
    return seconds;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

void Labels(benchmark::State& state) {
    checkbench::SetCheckSettings(true);
    int rows = 0;
    for (auto _ : state) {
        AcApDocument* doc = Open(state, static_cast<int>(state.range(0)));
        if (doc == nullptr) return;
        hostcontrol::QueueInput("3wpz\n@click 200 1\n@select all\n");
        hostcontrol::RunInput();
        hostcontrol::ClearTranscript();
        state.SetIterationTime(TimeLine("@click 200 200\n"));
        rows = Count(hostcontrol::Transcript(), "[zoom]");
        hostcontrol::QueueInput("@close 200\n");
        hostcontrol::RunInput();
        hostcontrol::CloseDocument(doc);
        hostcontrol::ClearTranscript();
    }
    state.counters["rows"] = rows;
}

void WallHoles(benchmark::State& state) {
    for (auto _ : state) {
        AcApDocument* doc = Open(state, static_cast<int>(state.range(0)));
        if (doc == nullptr) return;
        hostcontrol::ClearTranscript();
        state.SetIterationTime(TimeLine("qtkd\n@select all\n"));
        hostcontrol::CloseDocument(doc);
        hostcontrol::ClearTranscript();
    }
}

// A square of side 4r about the origin at site coordinates, and a round hole of n edges in it.
void HoleInSquare(int n, QZGePoly2D& outline, QZGePoly2D& hole) {
    const double x0 = 3.2e6, y0 = 1.1e6, r = 5000.0;
    for (const auto& c : {std::pair<double, double>{-2, -2}, {2, -2}, {2, 2}, {-2, 2}})
        outline.AppendNode(TADSGePoint3d(x0 + c.first * r, y0 + c.second * r, 0.0), 0.0);
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        hole.AppendNode(TADSGePoint3d(x0 + r * std::cos(a), y0 + r * std::sin(a), 0.0), 0.0);
    }
}

template <bool kPlain>
void TriangulateHole(benchmark::State& state) {
    QZGePoly2D outline(1), hole(1);
    HoleInSquare(static_cast<int>(state.range(0)), outline, hole);
    size_t triangles = 0;
    for (auto _ : state) {
        std::vector<KivTriangulate::Triangle> out;
        if (kPlain)
            KivTriangulate::TriangulatePlain(outline, {&hole}, out);
        else
            KivTriangulate::Triangulate(outline, {&hole}, out);
        triangles = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

} // namespace

BENCHMARK(Labels)->ArgName("elements")->Arg(12500)->Arg(25000)->Arg(50000)->UseManualTime()->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(WallHoles)->ArgName("elements")->Arg(5000)->Arg(10000)->Arg(20000)->UseManualTime()->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(TriangulateHole<false>)->Name("Triangulate")->ArgName("edges")->Arg(4000)->Arg(8000)->Arg(16000)->Unit(
    benchmark::kMillisecond);
BENCHMARK(TriangulateHole<true>)->Name("TriangulatePlain")->ArgName("edges")->Arg(4000)->Arg(8000)->Arg(16000)->Unit(
    benchmark::kMillisecond);

BENCHMARK_MAIN();
