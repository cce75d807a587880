// Costs that follow the size of the drawing, each at three sizes that double, so that the times
// show how they grow (build/bin/kiv_growthbench):
//
//   Labels/elements:N     "标注" over every row of a check of the real building of N elements
//                         (clearance checking on, walls and slabs taking part): the line
//                         "@click 200 200" after the check; counter rows.
//   WallHoles/elements:N  "qtkd" answered by "@select all" on the real building of N elements:
//                         a crossing selection along both sides of every wall; counter walls.
//   Crossing/entities:N   N/8 crossing windows ("C", filtered by class name) on a drawing of N lines
//                         on a grid, each window about one line, a line appended after every 16th.
//   Triangulate/edges:N   a square outline with a round hole of N edges; Plain is the ear test
//                         over every vertex, the yardstick the indexed search is checked against.
//   TriangulateSides/edges:N  a square outline of N nodes, all but its corners on its sides.
//
// The drawings are those of kiv_checkbench (checkbench.h), written when missing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "ap/apdocmanager.h"
#include "checkbench.h"
#include "db/acdb.h"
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
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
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

AcDbObjectId AddLine(AcDbBlockTableRecord* space, const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* line = new AcDbLine(a, b);
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line) != Acad::eOk) {
        delete line;
        return id;
    }
    line->close();
    return id;
}

void Crossing(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    const double x0 = 3.2e6, y0 = 1.1e6, step = 1000.0;
    long selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AcApDocument* doc = hostcontrol::OpenDocument(nullptr, "crossing");
        AcDbDatabase* db = doc->database();
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < count; ++i) {
            const double x = x0 + step * (i % side), y = y0 + step * (i / side);
            AddLine(space, AcGePoint3d(x, y, 0.0), AcGePoint3d(x + 0.6 * step, y + 0.3 * step, 0.0));
        }
        space->close();
        resbuf* filter = acutBuildList(RTDXF0, "LINE,ARC", 0);
        state.ResumeTiming();
        selected = 0;
        for (int q = 0; q < count / 8; ++q) {
            const int i = (q * 7919) % count;
            const double x = x0 + step * (i % side), y = y0 + step * (i / side);
            const ads_point c1 = {x + 0.1 * step, y - 0.1 * step, 0.0},
                            c2 = {x + 0.5 * step, y + 0.4 * step, 0.0};
            ads_name ss = {0, 0};
            if (acedSSGet("C", c1, c2, filter, ss) == RTNORM) {
                long n = 0;
                acedSSLength(ss, &n);
                selected += n;
                acedSSFree(ss);
            }
            if (q % 16 != 15) continue;
            if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) continue;
            AddLine(space, AcGePoint3d(x, y + 0.5 * step, 0.0),
                    AcGePoint3d(x + 0.2 * step, y + 0.5 * step, 0.0));
            space->close();
        }
        state.PauseTiming();
        acutRelRb(filter);
        hostcontrol::CloseDocument(doc);
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(selected);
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

// A square of side 4r at site coordinates with n nodes on its sides, a quarter on each, all but the
// corners on the line of their side.
void SquareOfNodes(int n, QZGePoly2D& outline) {
    const double x0 = 3.2e6, y0 = 1.1e6, side = 20000.0;
    const int each = n / 4;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < each; ++i) {
            const double t = side * i / each;
            const double x = k == 0 ? t : (k == 1 ? side : (k == 2 ? side - t : 0.0));
            const double y = k == 0 ? 0.0 : (k == 1 ? t : (k == 2 ? side : side - t));
            outline.AppendNode(TADSGePoint3d(x0 + x, y0 + y, 0.0), 0.0);
        }
}

template <bool kPlain, bool kSides> void TriangulateHole(benchmark::State& state) {
    QZGePoly2D outline(1), hole(1);
    if (kSides)
        SquareOfNodes(static_cast<int>(state.range(0)), outline);
    else
        HoleInSquare(static_cast<int>(state.range(0)), outline, hole);
    std::vector<const QZGePoly2D*> holes;
    if (!kSides) holes.push_back(&hole);
    size_t triangles = 0;
    for (auto _ : state) {
        std::vector<KivTriangulate::Triangle> out;
        if (kPlain)
            KivTriangulate::TriangulatePlain(outline, holes, out);
        else
            KivTriangulate::Triangulate(outline, holes, out);
        triangles = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

} // namespace

BENCHMARK(Labels)
    ->ArgName("elements")
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WallHoles)
    ->ArgName("elements")
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Crossing)
    ->ArgName("entities")
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TriangulateHole<false, false>)
    ->Name("Triangulate")
    ->ArgName("edges")
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TriangulateHole<true, false>)
    ->Name("TriangulatePlain")
    ->ArgName("edges")
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TriangulateHole<false, true>)
    ->Name("TriangulateSides")
    ->ArgName("edges")
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TriangulateHole<true, true>)
    ->Name("TriangulateSidesPlain")
    ->ArgName("edges")
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
