// One "3wpz" check of a drawing of real elements (realbuilding.h), driven as kivhost drives it: the
// module is loaded through the host control, the drawing file read, built and opened as the
// current document, and script lines run at the command line ("3wpz", then "@click 200 1"
// answered by "@select all"). Loading is timed apart from the check.
//
//   build/bin/kiv_checkbench                                  every case
//   build/bin/kiv_checkbench --benchmark_filter='Check/100000/1'   one case
//
// The drawings are written by kiv_benchdrawing (run by this program when a file is missing) into
// $KIV_BENCH_DRAWINGS, by default bench-drawings/ beside the program; they are never committed.
//
// Load/N: reading and checking the file, building the database, opening the document. Counters:
// the file's MB, its entities, the peak resident memory of loading (MiB).
//
// Check/N/CLEARANCE: from the click on the check button to the filled list, with clearance
// checking off (0) or on (1), walls and slabs taking part. The phases are read off the status-bar
// meter the check shows (the output sink is watched, each meter line taking the time it came):
//   select_s     the click to the first meter: markers erased, the prompt and the selection
//   collect_s    the first meter to its restore: collection, extents, zones, shells into the zones
//   linking_s    the port-linking meter
//   detection_s  the zones' meter
//   markers_s    the records' meter
//   rows_s       the last restore to the end of the click: the result rows and the count
// with rows (the count shown), the peak resident memory of the check in MiB (high-water mark
// reset after loading) and total_s.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benchmemory.h"
#include "checkbench.h"
#include "ed/edoutputsink.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostinput.h"
#include "host/drawing/drawingfile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Watches the lines of the output (the meter's phases) and passes everything on.
class MeterClock : public AcEdOutputSink {
public:
    struct Mark {
        Clock::time_point at;
        std::string line;
    };

    MeterClock() : m_next(acedSetOutputSink(this)) {}
    ~MeterClock() override { acedSetOutputSink(m_next); }
    MeterClock(const MeterClock&) = delete;
    MeterClock& operator=(const MeterClock&) = delete;

    void write(const std::string& text) override {
        if (m_next != nullptr) m_next->write(text);
    }
    void writeLine(const std::string& line) override {
        marks.push_back({Clock::now(), line});
        if (m_next != nullptr) m_next->writeLine(line);
    }

    std::vector<Mark> marks;

private:
    AcEdOutputSink* m_next;
};

// The time of the first mark at or after index from whose line starts with prefix; from moves
// past it. False when there is none.
bool NextMark(const std::vector<MeterClock::Mark>& marks, size_t& from, const std::string& prefix,
              Clock::time_point& at) {
    for (; from < marks.size(); ++from)
        if (marks[from].line.rfind(prefix, 0) == 0) {
            at = marks[from++].at;
            return true;
        }
    return false;
}

struct Phases {
    double select = 0, collect = 0, linking = 0, detection = 0, markers = 0, rows = 0;
    bool complete = false;
};

// Splits the click at the meter's lines: the collection meter and its restore, then the engine's
// three meters each with its restore.
Phases SplitCheck(const std::vector<MeterClock::Mark>& marks, Clock::time_point start, Clock::time_point end) {
    Phases phases;
    size_t i = 0;
    Clock::time_point t[8];
    const char* shown[] = {"[meter] \"正在收集信息请稍候...\"", "[meter] \"正在收集信息请稍候...\"",
                           "[meter] \"正在进行碰撞检查请稍候...\"", "[meter] \"检查中...\""};
    for (int k = 0; k < 4; ++k)
        if (!NextMark(marks, i, shown[k], t[2 * k]) || !NextMark(marks, i, "[meter] restored", t[2 * k + 1]))
            return phases;
    phases.select = Seconds(start, t[0]);
    phases.collect = Seconds(t[0], t[1]);
    phases.linking = Seconds(t[2], t[3]);
    phases.detection = Seconds(t[4], t[5]);
    phases.markers = Seconds(t[6], t[7]);
    phases.rows = Seconds(t[7], end);
    phases.complete = true;
    return phases;
}

// The count the dialog shows, read from its dump ("text 1001 "N"" or the list's rows=N).
int ShownRows(const std::string& dump) {
    const size_t at = dump.find(" rows=");
    return at == std::string::npos ? -1 : std::atoi(dump.c_str() + at + 6);
}

void Load(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string error;
    const std::string path = checkbench::Drawing(count);
    if (path.empty()) return state.SkipWithError("the drawing cannot be written");
    if (!checkbench::LoadModuleOnce(error)) return state.SkipWithError(error.c_str());
    double peak = 0;
    size_t entities = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        std::unique_ptr<hostcontrol::ParsedDrawing> drawing = hostcontrol::ReadDrawingFile(path, &error);
        if (!drawing) return state.SkipWithError(error.c_str());
        entities = drawing->EntityCount();
        AcDbDatabase* db = hostcontrol::BuildDatabase(*drawing, &error);
        if (db == nullptr) return state.SkipWithError(error.c_str());
        AcApDocument* doc = hostcontrol::OpenDocument(db, path);
        peak = PeakMemoryMiB();
        state.PauseTiming();
        drawing.reset();
        hostcontrol::CloseDocument(doc);
        hostcontrol::ClearTranscript();
        state.ResumeTiming();
    }
    struct stat status {};
    ::stat(path.c_str(), &status);
    state.counters["MB"] = static_cast<double>(status.st_size) / 1e6;
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["peak_MiB"] = peak;
}

void Check(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool clearances = state.range(1) != 0;
    std::string error;
    const std::string path = checkbench::Drawing(count);
    if (path.empty()) return state.SkipWithError("the drawing cannot be written");
    if (!checkbench::LoadModuleOnce(error)) return state.SkipWithError(error.c_str());
    checkbench::SetCheckSettings(clearances);

    Phases sum;
    double peak = 0;
    int rows = -1;
    for (auto _ : state) {
        AcApDocument* doc = checkbench::OpenDrawing(path, error);
        if (doc == nullptr) return state.SkipWithError(error.c_str());
        hostcontrol::QueueInput("3wpz\n");
        hostcontrol::RunInput();
        hostcontrol::QueueInput("@click 200 1\n@select all\n");
        ResetPeakMemory();
        Phases phases;
        Clock::time_point start, end;
        {
            MeterClock meter;
            start = Clock::now();
            hostcontrol::RunNextInputLine();
            end = Clock::now();
            phases = SplitCheck(meter.marks, start, end);
        }
        peak = PeakMemoryMiB();
        state.SetIterationTime(Seconds(start, end));
        hostcontrol::ClearTranscript();
        hostcontrol::QueueInput("@show 200\n@close 200\n");
        hostcontrol::RunInput();
        rows = ShownRows(hostcontrol::Transcript());
        hostcontrol::CloseDocument(doc);
        hostcontrol::ClearTranscript();
        if (!phases.complete) return state.SkipWithError("the check showed no meter phases");
        sum.select += phases.select;
        sum.collect += phases.collect;
        sum.linking += phases.linking;
        sum.detection += phases.detection;
        sum.markers += phases.markers;
        sum.rows += phases.rows;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["select_s"] = sum.select / n;
    state.counters["collect_s"] = sum.collect / n;
    state.counters["linking_s"] = sum.linking / n;
    state.counters["detection_s"] = sum.detection / n;
    state.counters["markers_s"] = sum.markers / n;
    state.counters["rows_s"] = sum.rows / n;
    state.counters["total_s"] =
        (sum.select + sum.collect + sum.linking + sum.detection + sum.markers + sum.rows) / n;
    state.counters["rows"] = rows;
    state.counters["peak_MiB"] = peak;
}

} // namespace

BENCHMARK(Load)->ArgName("elements")->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(Check)
    ->ArgNames({"elements", "clearance"})
    ->ArgsProduct({{1000, 10000, 100000, 300000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
