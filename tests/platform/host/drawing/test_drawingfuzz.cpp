// A small seeded mutation fuzzer of drawings: every mutated text either loads (and then saves, and
// the saved text loads back to the same text) or is refused with a readable message. Run under the
// sanitizer build, a crash, a sanitizer report or a hang shows here too.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "drawingmutator.h"
#include "host/drawing/drawingfile.h"
#include "host/drawing/drawingjson.h"
#include "host/drawing/drawingscanner.h"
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
    // The text makes the round twice, as parse, build and save, and the two saves are compared at
    // the end. The function returns a string, so it can't use the ASSERT macros, which need a void
    // function; a failed EXPECT is therefore followed by a return of its own.
    std::string error;
    auto parsed = hostcontrol::ParseDrawing(text, &error);
    if (!parsed) {
        // A refusal has rules too: it must say something, be whole UTF-8 and stay under 400 bytes.
        // A message that quoted half a character or a whole long value from the mutated text would
        // fail here.
        EXPECT_FALSE(error.empty()) << "case " << testCase;
        EXPECT_TRUE(platformtext::IsValidUtf8(error)) << "case " << testCase << ": " << error;
        EXPECT_LT(error.size(), 400u) << "case " << testCase << ": " << error;
        return error;
    }
    // Whatever ParseDrawing accepts must also build, so a null database counts as a failure of the
    // case and not as a refusal.
    AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
    EXPECT_NE(db, nullptr) << "case " << testCase << ": a checked drawing does not build: " << error;
    if (db == nullptr) return error;
    std::string saved;
    const bool written = hostcontrol::WriteDrawing(db, saved, &error);
    // Freed before the result is looked at, so the early return below leaks nothing; the saved
    // text is a string of its own and outlives the database.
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
    // Deleting a null pointer does nothing, so a failed second build needs no branch here.
    delete second;
    EXPECT_EQ(resaved, saved) << "case " << testCase;
    return "loaded";
}

TEST(DrawingFuzz, EveryMutatedDrawingLoadsOrIsRefusedWithAMessage) {
    // The unchanged seed must load first. If it were refused, the mutated cases would say little,
    // so the test stops here.
    ASSERT_EQ(Load(kSeed, 0), "loaded");
    int loaded = 0;
    // With 2000 cases the bounds at the end mean more than 40 and fewer than 1000 loaded drawings.
    // A change to the seed drawing or to the mutator can break them although no single case went
    // wrong.
    constexpr int kCases = 2000;
    for (int i = 1; i <= kCases; ++i) {
        // The case number is the seed, and each case gets a mutator of its own, so a case named in
        // a failure can be repeated without running those before it.
        Mutator mutator(static_cast<unsigned>(i));
        if (Load(mutator.Mutate(kSeed), i) == "loaded") ++loaded;
    }
    // The mutations reach past the parser: some drawings load, most are refused.
    EXPECT_GT(loaded, kCases / 50);
    EXPECT_LT(loaded, kCases / 2);
}

using hostcontrol::DrawingValue;
using hostcontrol::ReadJson;

// The same document: the same kinds of value, in the same order, with the very same numbers.
bool Same(const DrawingValue& a, const ReadJson& b) {
    // The parser's value decides which kind is expected, and the scanned value is held against it;
    // objects and arrays recurse into their members.
    switch (b.type()) {
    case nlohmann::detail::value_t::object: {
        if (!a.is_object() || a.size() != b.size()) return false;
        auto i = a.begin();
        // Both sides are walked in step, so the members must agree in order as well as in name.
        // The size test above keeps i from running past its end.
        for (auto j = b.begin(); j != b.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(i.value(), j.value())) return false;
        return true;
    }
    case nlohmann::detail::value_t::array:
        if (!a.is_array() || a.size() != b.size()) return false;
        for (size_t i = 0; i < b.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    case nlohmann::detail::value_t::number_float: {
        // Read as the double it stands for.
        const double x = static_cast<double>(a.get<long double>());
        // Both numbers are rounded to double first, so a difference too small for a double is not
        // reported. 0.0 and -0.0 are equal to ==, which is why the sign bit is compared as well.
        const double y = static_cast<double>(b.get<long double>());
        return a.is_number_float() && x == y && std::signbit(x) == std::signbit(y);
    }
    case nlohmann::detail::value_t::number_unsigned:
        return a.is_number_unsigned() && a.get<std::uint64_t>() == b.get<std::uint64_t>();
    case nlohmann::detail::value_t::number_integer:
        // nlohmann reads an integer with a minus sign as signed and one without as unsigned: -7 in
        // the seed arrives here, 100000 in the case above. The kind has to match, not just the
        // value.
        return a.kind() == DrawingValue::Kind::kSigned && a.get<std::int64_t>() == b.get<std::int64_t>();
    case nlohmann::detail::value_t::string:
        return a.is_string() && a.get<std::string>() == b.get<std::string>();
    case nlohmann::detail::value_t::boolean:
        return a.is_boolean() && a.get<bool>() == b.get<bool>();
    default:
        // Null is the kind expected here; anything else that reaches this branch is not null and
        // so counts as different.
        return a.is_null() && b.is_null();
    }
}

// What the quick scanner makes of a whole text (false when it gives up), and what the exact parser does.
bool Scanned(const std::string& text, hostcontrol::DrawingValueStore& store, DrawingValue& value) {
    hostcontrol::DrawingScanner scanner(text);
    // A text is taken only if a value is read, nothing is left after it and it is an object. A
    // lone array or a second value behind the first therefore counts as giving up.
    return scanner.Value(value, store) && scanner.AtEnd() && value.is_object();
}

std::unique_ptr<ReadJson> Parsed(const std::string& text) {
    try {
        // Only a DrawingError means that the text was refused. Any other exception passes through
        // and fails the test that called.
        return std::make_unique<ReadJson>(hostcontrol::ParseDrawingJson(text));
    } catch (const hostcontrol::DrawingError&) {
        return nullptr;
    }
}

void ExpectScannedAsParsed(const std::string& text, const std::string& what) {
    // The store and the value live here and not in Scanned, so both still exist when Same walks
    // the value.
    hostcontrol::DrawingValueStore store;
    DrawingValue value;
    const bool scanned = Scanned(text, store, value);
    const std::unique_ptr<ReadJson> parsed = Parsed(text);
    // This holds both ways: the scanner may neither take a text the parser refuses nor give up on
    // one it takes. A mismatch returns from here, so parsed is never null where it is dereferenced
    // below.
    ASSERT_EQ(scanned, parsed != nullptr) << what << ": " << text;
    if (scanned) {
        EXPECT_TRUE(Same(value, *parsed)) << what << ": " << text;
    }
}

TEST(DrawingFuzz, TheQuickScannerTakesWhatTheParserTakesWithTheSameValues) {
    // The cases below use the seeds 1 to 2000, as the loading test does, so a case number stands
    // for the same text in both tests.
    ExpectScannedAsParsed(kSeed, "seed");
    for (int i = 1; i <= 2000; ++i)
        ExpectScannedAsParsed(Mutator(static_cast<unsigned>(i)).Mutate(kSeed), "case " + std::to_string(i));
}

TEST(DrawingScanner, ReadsEveryNumberAsTheParserDoes) {
    // The list sits on the edges. 9223372036854775807 and 18446744073709551615 are the largest
    // signed and unsigned 64-bit integers, each followed by one more; 9007199254740993 is 2^53 +
    // 1, which a double can't hold; 1e400 is too large for a double and 1e-400 too small. Forms
    // such as 01, .5 and +1 are not JSON, and there both readers must refuse.
    const char* const numbers[] = {
        "0", "-0", "-0.0", "0.1", "515345.67", "538595.6699999999", "3015045.89", "1e-7", "1.5E+3",
        "2.2250738585072011e-308", "4.9e-324", "1e-400", "1.7976931348623157e308", "1e400", "0e99999999",
        "3.0e27", "1e28", "9007199254740993", "0.30000000000000004", "12345678901234567890e-5",
        "123456789012345678901234567890", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
        "-9223372036854775809", "18446744073709551615", "18446744073709551616", "0.000000000000000000000000001",
        "1e99999", "01", "1.", ".5", "-", "+1", "1e", "NaN",
    };
    // Scanned accepts only an object at the top, so each number is wrapped in one. The array puts
    // a closing bracket right behind the number, where reading it has to stop.
    for (const char* number : numbers)
        ExpectScannedAsParsed(std::string("{\"a\": [") + number + "]}", number);
}

} // namespace
