// Saving is stable: a drawing loaded and saved, loaded and saved again gives the same text both
// times, and what the file gives (unit normals among it) is written with the digits it was read with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/acdb.h"
#include "host/drawing/drawingfile.h"

namespace {

// A random drawing: entities of every class at site coordinates, with unit normals made as a
// program makes them (a vector divided by its length), and what each entity got.
class RandomDrawing {
public:
    // The seed fixes the sequence, so a failing seed can be run again. The standard does not fix
    // what the distributions make of it, so another library may give other drawings for the same
    // seed.
    explicit RandomDrawing(unsigned seed) : m_random(seed) {}

    // Fills m_normals as a side effect of making the entities, so Normals() has something to give
    // only after this call.
    std::string Text(int entities) {
        std::string list;
        for (int i = 0; i < entities; ++i) {
            const std::string handle = Handle(i);
            list += (i == 0 ? "" : ",\n") + Entity(handle);
        }
        // The block B is there for the INSERT entities to name. Its line has handle FFFF0, far
        // above the handles counted up from 100 for the eight entities of a test drawing.
        return R"({"units": "mm", "layers": [{"name": "L", "color": 3}], "blocks": [{"name": "B", "origin": )" +
               Point(1e3) +
               R"(, "entities": [{"handle": "FFFF0", "type": "LINE", "layer": "0", "color": 0, "start": )" +
               Point(1e3) + ", \"end\": " + Point(1e3) + "}]}],\n\"entities\": [\n" + list + "\n]}";
    }
    // The normal given to each entity that has one, by handle.
    const std::vector<std::pair<std::string, std::vector<double>>>& Normals() const { return m_normals; }

private:
    // Handles are hexadecimal and start at 100: entity 0 gets "100", entity 10 gets "10A".
    static std::string Handle(int i) {
        char text[20];
        std::snprintf(text, sizeof text, "%X", 0x100 + i);
        return text;
    }
    // Seventeen significant digits are enough to read back exactly the same double. With fewer,
    // the exact comparison of normals could fail without any fault in the saving.
    static std::string Number(double value) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    // Heights stay within a hundredth of the plan size: for 1e7 the x and y reach ten million
    // either way and z a hundred thousand.
    std::string Point(double size) {
        return "[" + Number(Uniform(-size, size)) + ", " + Number(Uniform(-size, size)) + ", " +
               Number(Uniform(-size / 100, size / 100)) + "]";
    }
    // Keeps the unit vector as doubles under the entity's handle and returns the same numbers as
    // text, so the test can compare what was saved with what was given.
    std::string Normal(const std::string& handle) {
        double v[3];
        double length = 0.0;
        // Very short vectors are drawn again. This keeps the division below away from zero and
        // from lengths made of little but rounding.
        do {
            for (double& c : v)
                c = Uniform(-1.0, 1.0);
            length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        } while (length < 0.1);
        // After this division the length may differ from 1 in the last bits. Those are the vectors
        // a loader would change if it divided by the length once more.
        std::vector<double> unit = {v[0] / length, v[1] / length, v[2] / length};
        m_normals.emplace_back(handle, unit);
        return "[" + Number(unit[0]) + ", " + Number(unit[1]) + ", " + Number(unit[2]) + "]";
    }
    // The draw from 0 to 6 covers seven classes, with 6 falling to the default. LINE, 3DFACE and
    // 3DSOLID get no normal and so leave no entry in m_normals.
    std::string Entity(const std::string& handle) {
        const std::string head = "{\"handle\": \"" + handle + "\", ";
        switch (std::uniform_int_distribution<int>(0, 6)(m_random)) {
        case 0:
            return head + R"("type": "LINE", "layer": "L", "color": 256, "start": )" + Point(1e7) +
                   ", \"end\": " + Point(1e7) + ", \"xdata\": [[1001, \"_KIV\"], [1040, " +
                   Number(Uniform(-1e6, 1e6)) + "], [1010, " + Point(1e7) + "]]}";
        case 1:
            return head + R"("type": "CIRCLE", "layer": "L", "color": 1, "center": )" + Point(1e7) +
                   ", \"radius\": " + Number(Uniform(0, 5e3)) + ", \"normal\": " + Normal(handle) + "}";
        case 2:
            // Both angles may be negative, and the end may come out smaller than the start, so
            // saving must also settle such arcs at the first pass.
            return head + R"("type": "ARC", "layer": "0", "color": 2, "center": )" + Point(1e7) +
                   ", \"radius\": " + Number(Uniform(0, 5e3)) + ", \"normal\": " + Normal(handle) +
                   ", \"startAngle\": " + Number(Uniform(-20, 20)) +
                   ", \"endAngle\": " + Number(Uniform(-20, 20)) + "}";
        case 3:
            // The second scale factor is always negative, which makes each insert a mirrored one.
            return head + R"("type": "INSERT", "layer": "0", "color": 3, "block": "B", "position": )" +
                   Point(1e7) + ", \"scale\": [" + Number(Uniform(0.5, 2)) + ", " +
                   Number(Uniform(-2, -0.5)) + ", " + Number(Uniform(0.5, 2)) +
                   "], \"rotation\": " + Number(Uniform(-7, 7)) + ", \"normal\": " + Normal(handle) + "}";
        case 4:
            return head + R"("type": "3DFACE", "layer": "L", "color": 4, "vertices": [)" + Point(1e7) + ", " +
                   Point(1e7) + ", " + Point(1e7) + "]}";
        case 5:
            return head + R"("type": "LWPOLYLINE", "layer": "0", "color": 5, "vertices": [[)" +
                   Number(Uniform(-1e7, 1e7)) + ", " + Number(Uniform(-1e7, 1e7)) + ", " +
                   Number(Uniform(-1, 1)) + "], [" + Number(Uniform(-1e7, 1e7)) + ", " +
                   Number(Uniform(-1e7, 1e7)) +
                   ", 0]], \"closed\": true, \"elevation\": " + Number(Uniform(-1e4, 1e4)) +
                   ", \"normal\": " + Normal(handle) + "}";
        default:
            return head + R"("type": "3DSOLID", "layer": "L", "color": 1, "center": )" + Point(1e7) +
                   ", \"radius\": " + Number(Uniform(1, 600)) + "}";
        }
    }

    std::mt19937 m_random;
    std::vector<std::pair<std::string, std::vector<double>>> m_normals;
};

// The drawing's text once loaded and saved; empty (with a failure) when it does not load or save.
std::string Saved(const std::string& text) {
    std::string error;
    auto parsed = hostcontrol::ParseDrawing(text, &error);
    // The ASSERT macros of gtest return without a value and cannot be used in a function that
    // returns a string, hence EXPECT followed by a plain return.
    EXPECT_TRUE(parsed) << error;
    if (!parsed) return "";
    AcDbDatabase* db = hostcontrol::BuildDatabase(*parsed, &error);
    EXPECT_NE(db, nullptr) << error;
    std::string saved;
    EXPECT_TRUE(hostcontrol::WriteDrawing(db, saved, &error)) << error;
    // The built database belongs to the caller. It is deleted after a failed write too, since
    // EXPECT does not leave the function.
    delete db;
    return saved;
}

// Gives an empty list for an unknown handle, which can never equal a recorded normal of three
// numbers. The keys must exist, because operator[] on a const json object does not add a missing
// one.
std::vector<double> NormalOf(const nlohmann::json& drawing, const std::string& handle) {
    for (const auto& entity : drawing["entities"])
        if (entity["handle"] == handle) return entity["normal"].get<std::vector<double>>();
    return {};
}

TEST(StableSave, EveryRandomDrawingSavesToTheSameTextTwiceAndKeepsItsNormals) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RandomDrawing random(seed);
        // The two saves are compared with each other, not with the generated text, whose spacing
        // and number forms are not those of the writer.
        const std::string first = Saved(random.Text(8));
        const std::string second = Saved(first);
        // Two failed saves would give two equal empty strings. The assertion also stops the test
        // before json::parse throws on an empty text.
        ASSERT_FALSE(first.empty()) << "seed " << seed;
        EXPECT_EQ(first, second) << "seed " << seed;
        const nlohmann::json saved = nlohmann::json::parse(first);
        // The doubles are compared exactly, without a tolerance: a change in the last bit of one
        // component is a failure.
        for (const auto& [handle, normal] : random.Normals())
            EXPECT_EQ(NormalOf(saved, handle), normal) << "seed " << seed << ", entity " << handle;
    }
}

// The first normal is a unit vector up to rounding and must keep its digits. The second has length
// 3 and is divided by it, so [0, 0, -3] is written as [0.0, 0.0, -1.0].
TEST(StableSave, AUnitNormalKeepsItsDigitsAndAnotherIsWrittenAsAUnitVector) {
    const std::string text =
        R"({"units": "mm", "entities": [{"handle": "100", "type": "CIRCLE", "layer": "0", "color": 1, )"
        R"("center": [0, 0, 0], "radius": 1, "normal": [-0.5902346767997161, -0.7526201263193967, -0.2918663594217569]}, )"
        R"({"handle": "101", "type": "CIRCLE", "layer": "0", "color": 1, "center": [0, 0, 0], "radius": 1, "normal": [0, 0, -3]}]})";
    const std::string saved = Saved(text);
    EXPECT_NE(saved.find("\"normal\": [-0.5902346767997161, -0.7526201263193967, -0.2918663594217569]"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\"normal\": [0.0, 0.0, -1.0]"), std::string::npos) << saved;
    // Once scaled, the second normal is a unit vector as well, so another pass must leave the
    // whole text alone.
    EXPECT_EQ(Saved(saved), saved);
}

} // namespace
