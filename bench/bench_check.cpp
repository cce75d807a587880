// The whole engine check on synthetic buildings: zoning, port linking, detection and records (the
// marker solids), each timed on its own, with clearance checking off and on.
//
//   build/bin/kiv_bench                                   every size, both settings
//   build/bin/kiv_bench --benchmark_filter='Check/100000/1'   one case (its own peak memory)
//
// Counters: the seconds of each phase, the shells, zones, pairs decided, collisions and markers,
// and the peak resident memory of the case in MiB: the high-water mark, reset at the start of each
// case where the kernel allows it (otherwise the process's peak so far, as getrusage gives it). The
// scene is built inside the case, so its shells and drawing count as they would in a check.
//
// With KIV_BENCH_RECORDS=DIR every case writes its collisions to DIR/records-SHELLS-CLEARANCE.txt,
// one line per record in the order found: the two element ids and the point (17 digits), so that
// two builds can be compared result for result.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "benchmemory.h"
#include "buildingscene.h"
#include "tempregistry.h"
#include "testdrawing.h"
#include "xbaseshell.h"
#include "xzoningmargin.h"
#include "xboxzonecontainer.h"
#include "xcollidedtookit.h"
#include "xcollisionrules.h"
#include "xcollisionsign.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Writes the records of a finished check when KIV_BENCH_RECORDS names a folder.
void WriteRecords(const XBoxZoneContainer& container, int count, bool clearances) {
    const char* dir = std::getenv("KIV_BENCH_RECORDS");
    if (dir == nullptr || *dir == '\0') return;
    const std::string path =
        std::string(dir) + "/records-" + std::to_string(count) + "-" + (clearances ? "1" : "0") + ".txt";
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return;
    for (int i = 0; i < container.GetCollisionCount(); ++i) {
        AcDbObjectId a, b;
        AcGePoint3d p;
        int kindA = 0, kindB = 0;
        container.GetCollision(i)->Get(a, b, p, kindA, kindB);
        std::fprintf(out, "%lld %lld %.17g %.17g %.17g\n", static_cast<long long>(a.asOldId()),
                     static_cast<long long>(b.asOldId()), p.x, p.y, p.z);
    }
    std::fclose(out);
}

void Check(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool clearances = state.range(1) != 0;
    TempRegistry registry;
    SetCollisionRegInt(clearances ? 1 : 0, "IsUseColRue", HKEY_CURRENT_USER);
    TestDocument document;
    ResetPeakMemory();

    double zoning = 0, linking = 0, detection = 0, records = 0;
    int zones = 0, collisions = 0, markers = 0;
    double pairs = 0;
    for (auto _ : state) {
        BuildingScene scene = MakeBuildingScene(document.Db(), count);
        // The margin of the check run, so that every pair a detector can report shares a zone.
        const double h = GetZoningMargin(XCollisionRules());

        XBoxZoneContainer container(2000.0, 2000.0, 2000.0);
        const Clock::time_point t0 = Clock::now();
        container.CreateZones(scene.min, scene.max);
        for (XBaseShell* shell : scene.shells)
            container.AddShell(shell, h);
        const Clock::time_point t1 = Clock::now();
        container.LinkConnectedShells();
        const Clock::time_point t2 = Clock::now();
        container.RunZones();
        const Clock::time_point t3 = Clock::now();
        container.CreateCollisionMarks(1);
        const Clock::time_point t4 = Clock::now();

        zoning += Seconds(t0, t1);
        linking += Seconds(t1, t2);
        detection += Seconds(t2, t3);
        records += Seconds(t3, t4);
        state.SetIterationTime(Seconds(t0, t4));
        const XZoneCellGrid& grid = container.GetGrid();
        zones = grid.GetNx() * grid.GetNy() * grid.GetNz();
        collisions = container.GetCollisionCount();
        pairs = static_cast<double>(container.GetCheckedPairCount());
        XBoxZoneContainer::MarkMap map;
        container.GetMarkMap(map);
        markers = static_cast<int>(map.size());
        WriteRecords(container, count, clearances);
        container.EraseCollisionMarks();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["zoning_s"] = zoning / n;
    state.counters["linking_s"] = linking / n;
    state.counters["detection_s"] = detection / n;
    state.counters["records_s"] = records / n;
    state.counters["total_s"] = (zoning + linking + detection + records) / n;
    state.counters["shells"] = count;
    state.counters["zones"] = zones;
    state.counters["pairs"] = pairs;
    state.counters["collisions"] = collisions;
    state.counters["markers"] = markers;
    state.counters["peak_MiB"] = PeakMemoryMiB();
}

} // namespace

BENCHMARK(Check)
    ->ArgNames({"shells", "clearance"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
