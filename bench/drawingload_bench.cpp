// Loading large drawing files: the cost follows the size of the text. Five inputs, each at a
// quarter, a half and the whole of its size, so that the bytes per second show whether the cost
// grows faster than the file:
//   UnknownMembers/N   one entity with N unknown members, refused at its first one
//   TopMembers/N       a drawing with N unknown top-level members, refused at the first one
//   Entities/N         a drawing of N lines, parsed and built into a database
//   Layers/N           a drawing of N layers and N blocks, parsed and built
//   UnitsLast/N        the lines of Entities/N with the units after them: read as one value, not
//                      entity by entity, parsed and built
//
//   build/bin/kiv_bench --benchmark_filter='DrawingLoad'
#include <benchmark/benchmark.h>

#include <string>

#include "db/acdb.h"
#include "host/drawing/drawingfile.h"

namespace {

std::string UnknownMembersText(int count) {
    std::string text = R"({"units": "mm", "entities": [{"handle": "100", "type": "LINE", "layer": "0", )"
                       R"("color": 1, "start": [0, 0, 0], "end": [1, 0, 0])";
    for (int i = 0; i < count; ++i)
        text += ", \"m" + std::to_string(i) + "\": 0";
    return text + "}]}";
}

std::string TopMembersText(int count) {
    std::string text = R"({"units": "mm", "entities": [])";
    for (int i = 0; i < count; ++i)
        text += ", \"m" + std::to_string(i) + "\": 0";
    return text + "}";
}

std::string EntitiesText(int count) {
    std::string text = "{\"units\": \"mm\", \"entities\": [\n";
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(1000000 + i);
        text += std::string(i == 0 ? "" : ",\n") + "{\"handle\": \"" + std::to_string(100 + i) +
                "\", \"type\": \"LINE\", \"layer\": \"0\", \"color\": 256, \"start\": [" + x +
                ".5, 2000000.25, 3000.0], \"end\": [" + x + ".5, 2000100.25, 3000.0]}";
    }
    return text + "\n]}";
}

std::string UnitsLastText(int count) {
    std::string text = EntitiesText(count);
    const std::string units = "\"units\": \"mm\", ";
    text.erase(text.find(units), units.size());
    return text.substr(0, text.size() - 1) + ", \"units\": \"mm\"}";
}

std::string LayersText(int count) {
    std::string layers;
    std::string blocks;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        layers += std::string(i == 0 ? "" : ", ") + "{\"name\": \"Layer" + n + "\", \"color\": 3}";
        blocks += std::string(i == 0 ? "" : ", ") + "{\"name\": \"Block" + n + "\"}";
    }
    return "{\"units\": \"mm\", \"layers\": [" + layers + "], \"blocks\": [" + blocks +
           "], \"entities\": []}";
}

// Parses the text (and builds the drawing when it is one) at every iteration.
void Load(benchmark::State& state, const std::string& text, bool loads) {
    for (auto _ : state) {
        std::string error;
        auto parsed = hostcontrol::ParseDrawing(text, &error);
        if (static_cast<bool>(parsed) != loads) state.SkipWithError(("unexpected: " + error).c_str());
        if (!parsed) continue;
        AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
        state.PauseTiming();
        delete db;
        parsed.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void UnknownMembers(benchmark::State& state) {
    Load(state, UnknownMembersText(static_cast<int>(state.range(0))), false);
}

void TopMembers(benchmark::State& state) {
    Load(state, TopMembersText(static_cast<int>(state.range(0))), false);
}

void Entities(benchmark::State& state) {
    Load(state, EntitiesText(static_cast<int>(state.range(0))), true);
}

void UnitsLast(benchmark::State& state) {
    Load(state, UnitsLastText(static_cast<int>(state.range(0))), true);
}

void Layers(benchmark::State& state) {
    Load(state, LayersText(static_cast<int>(state.range(0))), true);
}

} // namespace

BENCHMARK(UnknownMembers)
    ->Name("DrawingLoad/UnknownMembers")
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TopMembers)
    ->Name("DrawingLoad/TopMembers")
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Entities)
    ->Name("DrawingLoad/Entities")
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(UnitsLast)
    ->Name("DrawingLoad/UnitsLast")
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Layers)
    ->Name("DrawingLoad/Layers")
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
