// A seeded fuzzer of the module's commands: mutated drawings of every element class (with an
// external reference) are read as kivhost reads them; each is either refused with a readable
// message or opened, and then checked ("3wpz" over everything), cut ("qtkd" over everything) and
// shown ("tface" and "tpt" over everything). After each command the drawing must save and the
// saved text load again; at the end "@save" writes it beside its reference, and that file must
// load too. The module is the real one, loaded as the host loads it. Run under the sanitizer
// build, a crash, a sanitizer report or a hang shows here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "db/acdb.h"
#include "drawingmutator.h"
#include "host/codecs/kivcodecs.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostinput.h"
#include "host/control/hostmodules.h"
#include "host/drawing/drawingfile.h"
#include "tempregistry.h"
#include "win/printabletext.h"

namespace {

const char* const kModulePath = KIV_COLLISION_MODULE;

// Walls (straight, arc, curtain) with a door, a corner window and a patch, a column, a slab and a
// beam with holes, stairs, pipes, ducts, a tray and a reducer crossing them, a tray fitting, HVAC
// and water equipment, a pump, a leader label, and an external reference whose pipe and duct cross
// the walls too.
const char* const kSeed = R"({
  "units": "mm",
  "layers": [{"name": "0", "color": 7}],
  "blocks": [
    {"name": "Level", "origin": [1000.0, 0.0, 0.0], "xref": "level.kdwg.json"},
    {"name": "PumpBody", "origin": [0.0, 0.0, 0.0], "entities": [{"handle": "300", "type": "LINE", "layer": "0", "color": 0, "start": [-300.0, -200.0, 0.0], "end": [300.0, 200.0, 600.0]}]}
  ],
  "entities": [
    {"handle": "100", "type": "KIV_WALL", "layer": "0", "color": 256, "start": [0.0, 0.0, 0.0], "end": [6000.0, 0.0, 0.0], "arcAngle": 0.0, "leftWidth": 120.0, "rightWidth": 120.0, "elevation": 0.0, "height": 3000.0, "usage": 0, "shapeRatio": 1.0, "openings": ["120", "121"], "patches": ["110"]},
    {"handle": "101", "type": "KIV_WALL", "layer": "0", "color": 256, "start": [0.0, 7000.0, 0.0], "end": [0.0, 13000.0, 0.0], "arcAngle": -1.5707963267948966, "leftWidth": 120.0, "rightWidth": 120.0, "elevation": 0.0, "height": 3000.0, "usage": 0, "shapeRatio": 1.0},
    {"handle": "102", "type": "KIV_CURTAIN_WALL", "layer": "0", "color": 256, "start": [6000.0, 0.0, 0.0], "end": [6000.0, 6000.0, 0.0], "arcAngle": 0.0, "leftWidth": 50.0, "rightWidth": 50.0, "elevation": 0.0, "height": 3000.0, "usage": 0, "shapeRatio": 0.85},
    {"handle": "110", "type": "KIV_WALL_PATCH", "layer": "0", "color": 256, "outline": {"nodes": [[1000.0, 120.0, 0.0, 0.0], [2000.0, 120.0, 0.0, 0.0], [2000.0, 220.0, 0.0, 0.0], [1000.0, 220.0, 0.0, 0.0]]}, "elevation": 0.0, "height": 2400.0},
    {"handle": "111", "type": "KIV_COLUMN", "layer": "0", "color": 256, "outline": {"nodes": [[5800.0, -200.0, 0.0, 3.141592653589793], [6200.0, -200.0, 0.0, 3.141592653589793]]}, "shape": 2, "elevation": 0.0, "height": 3000.0, "surfaceOffset": 50.0},
    {"handle": "120", "type": "KIV_OPENING", "layer": "0", "color": 256, "kind": 1, "width": 900.0, "height": 2100.0, "position": [3000.0, 0.0, 0.0], "direction": [1.0, 0.0, 0.0], "state": 0, "style": 0, "wall": "100"},
    {"handle": "121", "type": "KIV_CORNER_WINDOW", "layer": "0", "color": 256, "winType": "转角窗", "elevation": 900.0, "height": 1500.0, "size": 1800.0, "flags": 8, "wall1": "100", "wall2": "102", "outlines": [{"nodes": [[5000.0, -120.0, 0.0, 0.0], [6120.0, -120.0, 0.0, 0.0], [6120.0, 120.0, 0.0, 0.0], [5000.0, 120.0, 0.0, 0.0]]}, {"closed": false, "nodes": [[5000.0, 0.0, 0.0, 0.0], [6000.0, 0.0, 0.0, 0.0]]}, {"closed": false, "nodes": [[6000.0, 0.0, 0.0, 0.0], [6000.0, 1000.0, 0.0, 0.0]]}, {"nodes": [[5880.0, 0.0, 0.0, 0.0], [6120.0, 0.0, 0.0, 0.0], [6120.0, 1000.0, 0.0, 0.0], [5880.0, 1000.0, 0.0, 0.0]]}]},
    {"handle": "130", "type": "KIV_SLAB", "layer": "0", "color": 256, "outline": {"nodes": [[0.0, 0.0, 3000.0, 0.0], [6000.0, 0.0, 3000.0, 0.0], [6000.0, 6000.0, 3000.0, 0.0], [0.0, 6000.0, 3000.0, 0.0]]}, "holes": [{"nodes": [[1000.0, 1000.0, 3000.0, 0.0], [1500.0, 1000.0, 3000.0, 0.0], [1500.0, 1500.0, 3000.0, 0.0], [1000.0, 1500.0, 3000.0, 0.0]]}], "normal": [0.0, 0.0, 1.0], "thickness": 120.0, "elevation": 3000.0},
    {"handle": "131", "type": "KIV_VERTSLAB", "layer": "0", "color": 256, "start": [0.0, 3000.0, 2400.0], "end": [6000.0, 3000.0, 2400.0], "thickness": 250.0, "heightStart": 600.0, "heightEnd": 600.0, "holes": [{"nodes": [[2000.0, 3000.0, 2500.0, 0.0], [2300.0, 3000.0, 2500.0, 0.0], [2300.0, 3000.0, 2800.0, 0.0], [2000.0, 3000.0, 2800.0, 0.0]]}]},
    {"handle": "140", "type": "KIV_RECTSTAIR", "layer": "0", "color": 256, "outline": {"nodes": [[10000.0, 0.0, 0.0, 0.0], [12400.0, 0.0, 0.0, 0.0], [12400.0, 5000.0, 0.0, 0.0], [10000.0, 5000.0, 0.0, 0.0]]}, "elevation": 0.0, "height": 3000.0, "width": 1200.0, "stepHeight": 150.0, "steps1": 10, "steps2": 10},
    {"handle": "160", "type": "KIV_PIPE", "layer": "0", "color": 256, "start": [1000.0, -2000.0, 1200.0], "end": [1000.0, 2000.0, 1200.0], "diameter": 100.0, "systemCode": 21, "size": "DN100", "kind": 1, "insulateThick": 0.0},
    {"handle": "161", "type": "KIV_PIPE", "layer": "0", "color": 256, "start": [-3000.0, 10000.0, 1500.0], "end": [1000.0, 10000.0, 1500.0], "diameter": 50.0, "systemCode": 30, "size": "DN50", "kind": 0, "insulateThick": 50.0},
    {"handle": "162", "type": "KIV_DBHVACDUCT", "layer": "0", "color": 256, "start": [4000.0, -2000.0, 2700.0], "end": [4000.0, 4000.0, 2700.0], "xdataMap": {"FitSrv": {"text": "HvacFit"}, "Runtime": {"integer": 1}, "I0": {"integer": 1}, "R2": {"real": 400.0}, "R3": {"real": 400.0}, "Normal": {"vector": [0.0, 0.0, 1.0]}}},
    {"handle": "163", "type": "KIV_CABLETRY", "layer": "0", "color": 256, "start": [2000.0, -2000.0, 2600.0], "end": [2000.0, 4000.0, 2600.0], "xdataMap": {"FitSrv": {"text": "CabFit"}, "Runtime": {"integer": 1}, "B": {"real": 200.0}, "H": {"real": 100.0}}},
    {"handle": "164", "type": "KIV_DBHFITTING", "layer": "0", "color": 256, "faces": [{"vertices": [[4900.0, -1000.0, 1500.0], [5100.0, -1000.0, 1500.0], [5100.0, 1000.0, 1500.0], [4900.0, 1000.0, 1500.0]]}], "ports": [{"position": [5000.0, -1000.0, 1500.0], "direction": [0.0, -1.0, 0.0]}, {"position": [5000.0, 1000.0, 1500.0], "direction": [0.0, 1.0, 0.0]}], "xdataMap": {"FitSrv": {"text": "HvacFit"}, "Runtime": {"integer": 4}, "I0": {"integer": 0}, "R5": {"real": 300.0}, "R6": {"real": 200.0}, "I7": {"integer": 1}, "R7": {"real": 250.0}, "Pt0": {"point": [5000.0, -1000.0, 1500.0]}, "Pt2": {"point": [5000.0, 1000.0, 1500.0]}}},
    {"handle": "165", "type": "KIV_DBHVACDUCT", "layer": "0", "color": 256, "start": [5000.0, 3000.0, 1800.0], "end": [7000.0, 3000.0, 1800.0], "xdataMap": {"FitSrv": {"text": "HvacFit"}, "Runtime": {"integer": 1}, "I0": {"integer": 0}, "R2": {"real": 500.0}, "R3": {"real": 300.0}, "Normal": {"vector": [0.0, 0.0, 1.0]}}},
    {"handle": "166", "type": "KIV_EFITTING", "layer": "0", "color": 256, "faces": [{"vertices": [[1900.0, -150.0, 2600.0], [2100.0, -150.0, 2600.0], [2100.0, 150.0, 2600.0], [1900.0, 150.0, 2600.0]]}], "ports": [{"position": [2000.0, -150.0, 2600.0], "direction": [0.0, -1.0, 0.0]}], "xdataMap": {"FitSrv": {"text": "CabFit"}, "Runtime": {"integer": 5}, "Mid": {"point": [2000.0, 0.0, 2600.0]}}},
    {"handle": "167", "type": "KIV_DBHEQUIPMENT", "layer": "0", "color": 256, "faces": [{"vertices": [[3700.0, -300.0, 2600.0], [4300.0, -300.0, 2600.0], [4300.0, 300.0, 2600.0], [3700.0, 300.0, 2600.0]]}], "xdataMap": {"Runtime": {"integer": 11}, "R28": {"real": 600.0}, "S5": {"text": "风口"}}},
    {"handle": "168", "type": "KIV_PUMP", "layer": "0", "color": 256, "block": "PumpBody", "insertPoint": [1000.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0], "direction": [0.0, 1.0, 0.0], "position": [1000.0, 0.0, 300.0]},
    {"handle": "169", "type": "KIV_EQUIPMENT", "layer": "0", "color": 256, "block": "PumpBody", "insertPoint": [4000.0, 3000.0, 0.0], "scale": [2.0, 2.0, 1.0], "direction": [1.0, 0.0, 0.0], "position": [4000.0, 3000.0, 0.0]},
    {"handle": "16A", "type": "KIV_SYMBMULTILEADER", "layer": "0", "color": 256, "text1": "风管500*300,底部标高2.85m", "text2": "风管%%C200,底部标高2.90m", "vertices": [[2000.0, 250.0, 2900.0]], "leaderPoint": [2707.106781186548, 957.1067811865474, 2900.0], "layoutRotation": 0.0, "textAlign": 1, "textHeight": 1.2, "arrow": 1, "textBaseLength": 3.0},
    {"handle": "16B", "type": "KIV_CROSSSTAIR", "layer": "0", "color": 256, "outline": {"nodes": [[37000.0, 0.0, 0.0, 0.0], [39400.0, 0.0, 0.0, 0.0], [39400.0, 5000.0, 0.0, 0.0], [37000.0, 5000.0, 0.0, 0.0]]}, "elevation": 0.0, "height": 3000.0, "width": 1200.0, "stepHeight": 150.0, "steps": 20},
    {"handle": "170", "type": "INSERT", "layer": "0", "color": 256, "block": "Level", "position": [1000.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0], "rotation": 0.0, "normal": [0.0, 0.0, 1.0]}
  ]
})";

// The external reference: a pipe through the straight wall and a duct through the curtain wall.
const char* const kLevel = R"({
  "units": "mm",
  "layers": [{"name": "0", "color": 7}],
  "blocks": [],
  "entities": [
    {"handle": "100", "type": "KIV_PIPE", "layer": "0", "color": 256, "start": [500.0, -2000.0, 900.0], "end": [500.0, 2000.0, 900.0], "diameter": 50.0, "systemCode": 21, "size": "DN50", "kind": 0, "insulateThick": 0.0},
    {"handle": "101", "type": "KIV_DBHVACDUCT", "layer": "0", "color": 256, "start": [3000.0, 1000.0, 2200.0], "end": [7000.0, 1000.0, 2200.0], "xdataMap": {"FitSrv": {"text": "HvacFit"}, "Runtime": {"integer": 1}, "I0": {"integer": 0}, "R2": {"real": 300.0}, "R3": {"real": 200.0}, "Normal": {"vector": [0.0, 0.0, 1.0]}}}
  ]
})";

// Walls take part in the check.
const char* const kRegistry = R"({
  "version": 1,
  "HKEY_CURRENT_USER": {
    "Software\\KIV\\KivCAD\\R16\\TCollision": {
      "IncludeWall": { "integer": 1 }
    }
  }
})";

// The commands, each followed by a save of the drawing.
const char* const kSteps[] = {
    "3wpz\n@click 200 1\n@select all",
    "qtkd\n@select all",
    "tface\n@select all",
    "tpt\n@select all",
};

// Values a number of the seed may be swapped for: far beyond a building, at the edge of the
// doubles, a full turn, nothing, site coordinates.
const char* const kNumbers[] = {
    "-1e160",
    "1e160",
    "1e300",
    "-1e300",
    "1.7976931348623157e308",
    "5e-324",
    "0",
    "-0.0",
    "1e-9",
    "6.283185307179586",
    "-6.283185307179586",
    "3.141592653589793",
    "4.5e6",
    "-1e7",
    "480",
    "0.5",
};

// A mutation of the seed: numbers swapped for odd values, the text mutated, or both.
class CommandDrawingMutator {
public:
    explicit CommandDrawingMutator(unsigned seed) : m_random(seed), m_text(seed) {}

    std::string Mutate(const std::string& seed) {
        std::string text = seed;
        // Half of them only swap numbers: those mostly load and reach the commands.
        const int kind = Below(4);
        if (kind != 3) SwapNumbers(text);
        if (kind >= 2) text = m_text.Mutate(text);
        return text;
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // The places of the real values of the text, and among them those of the ends and positions
    // of elements. The seed writes every real value with a decimal point, and nothing else so.
    static void FindNumbers(const std::string& text, std::vector<std::pair<size_t, size_t>>& all,
                            std::vector<size_t>& ofPoints) {
        const auto digits = [&text](size_t at) {
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                ++at;
            return at;
        };
        bool inPoint = false;
        for (size_t at = 0; at < text.size(); ++at) {
            for (const char* key : {"\"start\": [", "\"end\": [", "\"position\": [", "\"point\": ["})
                if (text.compare(at, std::strlen(key), key) == 0) inPoint = true;
            if (text[at] == ']') inPoint = false;
            const size_t first = text[at] == '-' ? at + 1 : at;
            if (!std::isdigit(static_cast<unsigned char>(text[first])) ||
                (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))))
                continue;
            size_t end = digits(first);
            if (end >= text.size() || text[end] != '.') {
                at = end;
                continue;
            }
            end = digits(end + 1);
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
                const size_t sign = end + 1 < text.size() && (text[end + 1] == '-' || text[end + 1] == '+')
                                        ? end + 2
                                        : end + 1;
                end = digits(sign);
            }
            if (inPoint) ofPoints.push_back(all.size());
            all.emplace_back(at, end - at);
            at = end - 1;
        }
    }

    void SwapNumbers(std::string& text) {
        std::vector<std::pair<size_t, size_t>> spans;
        std::vector<size_t> ofPoints;
        FindNumbers(text, spans, ofPoints);
        const int swaps = Below(6) + 1;
        // Every other swap moves a point of an element: that is where the commands' arithmetic
        // starts. From the back, so that the places of the spans before stay true.
        std::vector<size_t> chosen;
        for (int i = 0; i < swaps; ++i)
            chosen.push_back(Below(2) == 0
                                 ? ofPoints[static_cast<size_t>(Below(static_cast<int>(ofPoints.size())))]
                                 : static_cast<size_t>(Below(static_cast<int>(spans.size()))));
        std::sort(chosen.rbegin(), chosen.rend());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        for (const size_t i : chosen)
            text.replace(spans[i].first, spans[i].second,
                         kNumbers[Below(sizeof kNumbers / sizeof kNumbers[0])]);
    }

    std::mt19937 m_random;
    drawingfuzz::Mutator m_text;
};

// Each instance runs one block of seeds, so that the blocks run side by side.
class CommandFuzz : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        hostcontrol::RegisterKivCodecs();
        TempDir::Write(registry.File(), kRegistry);
        ASSERT_TRUE(registry.Reload());
        TempDir::Write(dir.File("level.kdwg.json"), kLevel);
        std::string error;
        module = hostcontrol::LoadModule(kModulePath, &error);
        ASSERT_NE(module, nullptr) << error;
    }
    void TearDown() override {
        hostcontrol::CloseAllDocuments();
        if (module != nullptr) hostcontrol::UnloadModule(module);
        hostcontrol::ClearInput();
        hostcontrol::ClearTranscript();
    }

    // The drawing as it stands saves, and the saved text loads again.
    static void ExpectSavesAndLoads(const AcDbDatabase* db, const std::string& what) {
        std::string text, error;
        ASSERT_TRUE(hostcontrol::WriteDrawing(db, text, &error))
            << what << ": the drawing does not save: " << error;
        auto parsed = hostcontrol::ParseDrawing(text, &error);
        ASSERT_TRUE(parsed) << what << ": the saved drawing does not load: " << error;
        AcDbDatabase* again = hostcontrol::BuildDatabase(*parsed, &error);
        EXPECT_NE(again, nullptr) << what << ": the saved drawing does not build: " << error;
        delete again;
    }

    // The saved file loads again, with its external reference.
    static void ExpectFileLoads(const std::string& path, const std::string& what) {
        std::string error;
        auto parsed = hostcontrol::ReadDrawingFile(path, &error);
        ASSERT_TRUE(parsed) << what << ": the saved file does not load: " << error;
        AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
        EXPECT_NE(db, nullptr) << what << ": the saved file does not build: " << error;
        delete db;
    }

    // "refused" or "run"; failures are reported against the case.
    std::string RunCase(const std::string& text, int testCase) {
        const std::string what = "case " + std::to_string(testCase);
        const std::string path = dir.File("drawing.kdwg.json");
        TempDir::Write(path, text);
        std::string error;
        auto parsed = hostcontrol::ReadDrawingFile(path, &error);
        if (!parsed) {
            EXPECT_FALSE(error.empty()) << what;
            EXPECT_TRUE(platformtext::IsValidUtf8(error)) << what << ": " << error;
            return "refused";
        }
        AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
        EXPECT_NE(db, nullptr) << what << ": a checked drawing does not build: " << error;
        if (db == nullptr) return "refused";
        AcApDocument* doc = hostcontrol::OpenDocument(db, path);
        for (const char* step : kSteps) {
            hostcontrol::QueueInput(step);
            hostcontrol::RunInput();
            const std::string command(step, std::strcspn(step, "\n"));
            ExpectSavesAndLoads(db, what + " after \"" + command + "\"");
        }
        // And as the user saves it, to a file beside its external reference.
        const std::string saved = dir.File("saved.kdwg.json");
        hostcontrol::ClearTranscript();
        hostcontrol::QueueInput("@close 200\n@save " + saved);
        hostcontrol::RunInput();
        EXPECT_EQ(hostcontrol::Transcript().find("@save:"), std::string::npos)
            << what << ": " << hostcontrol::Transcript();
        ExpectFileLoads(saved, what);
        hostcontrol::CloseDocument(doc);
        hostcontrol::ClearTranscript();
        return "run";
    }

    TempDir dir;
    TempRegistry registry;
    hostcontrol::LoadedModule* module = nullptr;
};

} // namespace

// Seeds 1 to 200 in eight blocks; the seed drawing itself comes first in the first.
constexpr int kBlocks = 8;
constexpr int kBlockSize = 25;

TEST_P(CommandFuzz, EveryMutatedDrawingIsRefusedOrRunThroughTheCommandsAndSavedToLoadAgain) {
    if (GetParam() == 0) {
        ASSERT_EQ(RunCase(kSeed, 0), "run");
    }
    int run = 0;
    for (int i = GetParam() * kBlockSize + 1; i <= (GetParam() + 1) * kBlockSize; ++i) {
        CommandDrawingMutator mutator(static_cast<unsigned>(i));
        if (RunCase(mutator.Mutate(kSeed), i) == "run") ++run;
    }
    // The mutations reach past the reader: many drawings run through the commands.
    EXPECT_GE(run, kBlockSize / 5);
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, CommandFuzz, ::testing::Range(0, kBlocks));

// Seeds beyond the blocks that once found a fault, each in a test of its own: 1069 ("tface" drew
// faces at the edge of the doubles), 4805 ("qtkd" cut a beam hole that was no number).
class CommandFuzzFound : public CommandFuzz {};

TEST_P(CommandFuzzFound, TheMutatedDrawingIsRefusedOrRunThroughTheCommandsAndSavedToLoadAgain) {
    CommandDrawingMutator mutator(static_cast<unsigned>(GetParam()));
    RunCase(mutator.Mutate(kSeed), GetParam());
}

INSTANTIATE_TEST_SUITE_P(FoundSeeds, CommandFuzzFound, ::testing::Values(1069, 4805));
