// A small seeded mutation fuzzer of drawings: every mutated text either loads (and then saves, and
// the saved text loads back to the same text) or is refused with a readable message. Run under the
// sanitizer build, a crash, a sanitizer report or a hang shows here too.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "drawingmutator.h"
#include "host/drawing/drawingfile.h"
#include "win/printabletext.h"

namespace {

using drawingfuzz::Mutator;

// One entity of each class, a block with a nested reference and extended data.
const char* const kSeed = R"({
  "units": "mm",
  "layers": [{"name": "duct", "color": 4}, {"name": "0", "color": 7}],
  "appids": ["_KIV"],
  "blocks": [
    {"name": "Inner", "entities": [
      {"handle": "200", "type": "LINE", "layer": "0", "color": 0, "start": [0, 0, 0], "end": [100, 0, 0]}
    ]},
    {"name": "Outer", "origin": [1, 2, 3], "xdata": [[1001, "_KIV"], [1040, 600.0], [1005, "200"]], "entities": [
      {"handle": "201", "type": "INSERT", "layer": "0", "color": 0, "block": "Inner", "position": [0, 0, 0]}
    ]}
  ],
  "entities": [
    {"handle": "100", "type": "3DFACE", "layer": "duct", "color": 256, "vertices": [[0, -300, 2800], [8000, -300, 2800], [8000, 300, 2800]]},
    {"handle": "101", "type": "CIRCLE", "layer": "duct", "color": 1, "visible": false, "center": [1e6, 2e6, 3], "radius": 10, "normal": [0, 0, 1]},
    {"handle": "102", "type": "ARC", "layer": "0", "color": 2, "center": [0, 0, 0], "radius": 2, "normal": [0, 1, 1], "startAngle": 0.5, "endAngle": 2},
    {"handle": "103", "type": "3DSOLID", "layer": "duct", "color": 1, "center": [2000, 0, 3000], "radius": 200},
    {"handle": "104", "type": "INSERT", "layer": "duct", "color": 5, "block": "outer", "position": [10, 0, 0], "scale": [2, 2, -1], "rotation": 1.5, "normal": [0, 1, 0]},
    {"handle": "106", "type": "LWPOLYLINE", "layer": "0", "color": 6, "vertices": [[0, 0, 0], [10, 0, 1], [10, 10, -0.5]], "closed": true, "elevation": 5, "normal": [0, 0, -1]},
    {"handle": "105", "type": "LINE", "layer": "duct", "color": 3, "start": [0, 0, 0], "end": [1, 2, 3],
     "xdata": [[1001, "OTHER"], [1000, "碰撞"], [1002, "{"], [1010, [1, 2, 3]], [1070, -7], [1071, 100000], [1002, "}"]]}
  ],
  "paperSpace": [
    {"handle": "300", "type": "LINE", "layer": "0", "color": 7, "start": [0, 0, 0], "end": [0, 1, 0]}
  ]
})";

// What became of one text: "loaded", or the refusal; failures are reported against the case.
std::string Load(const std::string& text, int testCase) {
    std::string error;
    auto parsed = hostcontrol::ParseDrawing(text, &error);
    if (!parsed) {
        EXPECT_FALSE(error.empty()) << "case " << testCase;
        EXPECT_TRUE(platformtext::IsValidUtf8(error)) << "case " << testCase << ": " << error;
        EXPECT_LT(error.size(), 400u) << "case " << testCase << ": " << error;
        return error;
    }
    AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
    EXPECT_NE(db, nullptr) << "case " << testCase << ": a checked drawing does not build: " << error;
    if (db == nullptr) return error;
    std::string saved;
    const bool written = hostcontrol::WriteDrawing(db, saved, &error);
    delete db;
    EXPECT_TRUE(written) << "case " << testCase << ": a loaded drawing does not save: " << error;
    if (!written) return error;
    // The saved text loads back and saves to the same text.
    auto again = hostcontrol::ParseDrawing(saved, &error);
    EXPECT_TRUE(again) << "case " << testCase << ": the saved text does not load: " << error;
    if (!again) return error;
    AcDbDatabase* second = hostcontrol::BuildDatabase(*again, &error);
    std::string resaved;
    EXPECT_TRUE(second != nullptr && hostcontrol::WriteDrawing(second, resaved, &error))
        << "case " << testCase;
    delete second;
    EXPECT_EQ(resaved, saved) << "case " << testCase;
    return "loaded";
}

TEST(DrawingFuzz, EveryMutatedDrawingLoadsOrIsRefusedWithAMessage) {
    ASSERT_EQ(Load(kSeed, 0), "loaded");
    int loaded = 0;
    constexpr int kCases = 2000;
    for (int i = 1; i <= kCases; ++i) {
        Mutator mutator(static_cast<unsigned>(i));
        if (Load(mutator.Mutate(kSeed), i) == "loaded") ++loaded;
    }
    // The mutations reach past the parser: some drawings load, most are refused.
    EXPECT_GT(loaded, kCases / 50);
    EXPECT_LT(loaded, kCases / 2);
}

} // namespace
