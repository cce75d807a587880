// Drawing files: what a drawing text turns into, what it is refused for, and the way back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/acdb.h"
#include "host/drawing/drawingfields.h"
#include "host/drawing/drawingfile.h"
#include "tempregistry.h"

namespace {

using hostcontrol::BuildDatabase;
using hostcontrol::ParseDrawing;
using hostcontrol::WriteDrawing;

// One entity of each class, a block with a nested reference, an anonymous block, paper space.
const char* const kDrawing = R"({
  "units": "mm",
  "layers": [{"name": "lay_collision_data", "color": 1}, {"name": "0", "color": 3}],
  "appids": ["_KIV"],
  "blocks": [
    {"name": "Outer", "origin": [1, 2, 3], "xdata": [[1001, "_KIV"], [1040, 600], [1040, 360.5], [1005, "201"]], "entities": [
      {"handle": "200", "type": "INSERT", "layer": "0", "color": 0, "block": "*U4", "position": [0, 0, 0]}
    ]},
    {"name": "*U4", "entities": [
      {"handle": "201", "type": "LINE", "layer": "0", "color": 256, "start": [0, 0, 0], "end": [5, 0, 0]}
    ]}
  ],
  "entities": [
    {"handle": "1A0", "type": "LINE", "layer": "lay_collision_data", "color": 1, "start": [0, 0, 0], "end": [1e10, -2.5, 0.1],
     "xdata": [[1001, "OTHER"], [1000, "碰撞"], [1002, "{"], [1010, [1, 2, 3]], [1070, -7], [1071, 100000], [1002, "}"]]},
    {"handle": "1a1", "type": "CIRCLE", "layer": "LAY_COLLISION_DATA", "color": 2, "visible": false, "center": [1, 1, 1], "radius": 4},
    {"handle": "1A2", "type": "ARC", "layer": "0", "color": 3, "center": [0, 0, 0], "radius": 2, "normal": [0, 0, -3], "startAngle": 0.5, "endAngle": 2},
    {"handle": "1A3", "type": "3DFACE", "layer": "0", "color": 4, "vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0]]},
    {"handle": "1A4", "type": "INSERT", "layer": "0", "color": 5, "block": "outer", "position": [10, 0, 0], "scale": [2, 2, -1], "rotation": 1.5, "normal": [0, 1, 0]}
  ],
  "paperSpace": [
    {"handle": "300", "type": "LINE", "layer": "0", "color": 7, "start": [0, 0, 0], "end": [0, 1, 0]}
  ]
})";

// Takes a text through both stages, ParseDrawing for the checks and BuildDatabase for the objects.
// The caller owns the database and deletes it. ASSERT macros cannot be used in a function that
// returns a value, so a failure is recorded with EXPECT and shown by nullptr, which callers have
// to check for.
AcDbDatabase* Build(const std::string& text) {
    std::string error;
    auto parsed = ParseDrawing(text, &error);
    EXPECT_TRUE(parsed) << error;
    if (!parsed) return nullptr;
    AcDbDatabase* db = BuildDatabase(*parsed, &error);
    EXPECT_NE(db, nullptr) << error;
    return db;
}

std::string Write(const AcDbDatabase* db) {
    std::string text;
    std::string error;
    EXPECT_TRUE(WriteDrawing(db, text, &error)) << error;
    return text;
}

// The handle is hexadecimal text, and false asks for no new entry when it is not found. The status
// is dropped, so a missing handle shows itself only when the id is opened or compared.
AcDbObjectId IdOf(const AcDbDatabase& db, const char* handle) {
    AcDbObjectId id;
    db.getAcDbObjectId(id, false, AcDbHandle(handle));
    return id;
}

TEST(DrawingFile, BuildsEveryClassWithItsHandleLayerAndColour) {
    AcDbDatabase* db = Build(kDrawing);
    ASSERT_NE(db, nullptr);
    AcDbCircle* circle = nullptr;
    // The drawing has this handle as "1a1" and its layer as "LAY_COLLISION_DATA". It is found as
    // "1A1" and reports the spelling of the layer table, so neither depends on letter case.
    ASSERT_EQ(acdbOpenObject(circle, IdOf(*db, "1A1"), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(circle->layer(), "lay_collision_data");
    EXPECT_EQ(circle->colorIndex(), 2);
    EXPECT_EQ(circle->visibility(), AcDb::kInvisible);
    EXPECT_EQ(circle->radius(), 4.0);
    EXPECT_EQ(circle->normal(), AcGeVector3d::kZAxis);
    circle->close();

    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, IdOf(*db, "1A4"), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    // The entity names its block "outer" while the definition says "Outer"; following the
    // reference to the record proves that both mean the same block.
    ASSERT_EQ(acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    const char* name = nullptr;
    block->getName(name);
    EXPECT_STREQ(name, "Outer");
    EXPECT_EQ(block->origin(), AcGePoint3d(1, 2, 3));
    block->close();
    EXPECT_EQ(ref->scaleFactors(), AcGeScale3d(2, 2, -1));
    ref->close();

    AcDbFace* face = nullptr;
    ASSERT_EQ(acdbOpenObject(face, IdOf(*db, "1A3"), AcDb::kForRead), Acad::eOk);
    AcGePoint3d fourth;
    face->getVertexAt(3, fourth);
    // The file gives this face three vertices, but an AcDbFace has four corners, numbered 0 to 3.
    // The last one given, (1, 1, 0), fills the fourth.
    EXPECT_EQ(fourth, AcGePoint3d(1, 1, 0));
    face->close();
    EXPECT_TRUE(acdbIsRegApp(db, "_KIV"));
    EXPECT_TRUE(acdbIsRegApp(db, "OTHER")); // named by extended data only
    EXPECT_EQ(IdOf(*db, "300").database(), db);
    // New objects take handles above every handle of the file.
    EXPECT_GT(db->handseed().value(), 0x300u);
    delete db;
}

TEST(DrawingFile, ObjectIdsFollowTheFileOrder) {
    AcDbDatabase* db = Build(kDrawing);
    ASSERT_NE(db, nullptr);
    // The order is that of the sections: block contents, then model space, then paper space. It is
    // not the order of the handles, since 200 and 201 come before the smaller 1A0.
    const std::vector<const char*> order = {"200", "201", "1A0", "1A1", "1A2", "1A3", "1A4", "300"};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(IdOf(*db, order[i - 1]), IdOf(*db, order[i])) << order[i];
    delete db;
}

TEST(DrawingFile, WrittenDrawingReadsBackToTheSameText) {
    AcDbDatabase* first = Build(kDrawing);
    ASSERT_NE(first, nullptr);
    const std::string text = Write(first);
    AcDbDatabase* second = Build(text);
    ASSERT_NE(second, nullptr);
    // Two written texts are compared, not the text with kDrawing, whose number forms, letter case
    // and left-out fields differ from what the writer produces.
    EXPECT_EQ(Write(second), text);
    EXPECT_NE(text.find("{\"handle\": \"1A1\", \"type\": \"CIRCLE\", \"layer\": \"lay_collision_data\", "
                        "\"color\": 2, \"visible\": false, \"center\": [1.0, 1.0, 1.0], \"radius\": 4.0, "
                        "\"normal\": [0.0, 0.0, 1.0]}"),
              std::string::npos)
        << text;
    // 1e10 comes out in full digits, and the values of 1070 and 1071 stay whole while reals get a
    // decimal part. The order of the pairs has to survive, since the 1002 braces enclose what
    // stands between them.
    EXPECT_NE(
        text.find("\"end\": [10000000000.0, -2.5, 0.1], \"xdata\": [[1001, \"OTHER\"], [1000, \"碰撞\"], "
                  "[1002, \"{\"], [1010, [1.0, 2.0, 3.0]], [1070, -7], [1071, 100000], [1002, \"}\"]]}"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "\"origin\": [1.0, 2.0, 3.0],\n      \"xdata\": [[1001, \"_KIV\"], [1040, 600.0], [1040, 360.5], "
            "[1005, \"201\"]],"),
        std::string::npos)
        << text;
    // OTHER is not in the appids of kDrawing. Reading the extended data of 1A0 registers it, so it
    // follows the one that was declared.
    EXPECT_NE(text.find("\"appids\": [\"_KIV\", \"OTHER\"]"), std::string::npos) << text;
    delete first;
    delete second;
}

TEST(DrawingFile, ErasedEntitiesAreNotWritten) {
    AcDbDatabase* db = Build(kDrawing);
    ASSERT_NE(db, nullptr);
    AcDbObject* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, IdOf(*db, "1A0"), AcDb::kForWrite), Acad::eOk);
    line->erase();
    line->close();
    const std::string text = Write(db);
    EXPECT_EQ(text.find("\"1A0\""), std::string::npos);
    EXPECT_NE(text.find("\"1A1\""), std::string::npos);
    delete db;
}

// Places the entity second in model space, behind a valid line with the handle 100. An entity that
// cannot be named by its handle is thus reported as entities[1], and 100 is free only for a wanted
// clash. The text is pasted in unchecked, so it may hold two objects parted by a comma. Layer "0"
// can be used although only L is listed.
std::string WithEntity(const std::string& entity) {
    return R"({"units": "mm", "layers": [{"name": "L", "color": 1}], "entities": [)"
           R"({"handle": "100", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [1,0,0]}, )" +
           entity + "]}";
}

struct Broken {
    const char* what;
    // Held as a string and not a pointer, because WithEntity and Members return temporaries that
    // would be gone by the time a loop reads the case.
    std::string text;
    // Looked for anywhere in the error, so a case may give only a part of the message.
    const char* message;
};

// Some cases hold two faults and so fix the order of the checks: the unknown layer M is reported
// although the line has no start or end, and the scale of 0 although block B does not exist. An
// entity is named by its handle if that can be read, otherwise by its place in the array. Handles
// are hexadecimal, so FF, which is 255, falls just below the limit of 100, which is 256.
TEST(DrawingFile, BrokenDrawingsAreRefusedWithAMessageThatNamesTheProblem) {
    // Lines and columns count from 1: in the syntax case the stray brace is the 15th character of
    // the second line. A member given twice is reported at the opening quote of the second name.
    // 1e99999 is refused with a position in the text, whereas 1e400 gets as far as its field and
    // is refused there as not finite.
    const Broken cases[] = {
        {"syntax", "{\"units\": \"mm\",\n \"entities\": [}", "line 2, column 15: syntax error"},
        {"empty text", "", "line 1, column 1: "},
        {"overflow beyond any number", "{\"units\": 1e99999}", "line 1, column 11: number overflow"},
        {"not an object", "[1]", "the drawing is not a JSON object"},
        {"units missing", R"({"entities": []})", "units: missing"},
        {"unknown units", R"({"units": "km", "entities": []})", "units: expected one of"},
        {"unknown top field", R"({"units": "mm", "entities": [], "views": 1})", "views: unknown field"},
        {"ucs not an object", R"({"units": "mm", "entities": [], "ucs": 1})", "ucs: expected an object"},
        {"entities missing", R"({"units": "mm"})", "entities: missing"},
        {"layer colour", R"({"units": "mm", "layers": [{"name": "A", "color": 0}], "entities": []})",
         "layers[0]: color: expected a whole number from 1 to 255"},
        {"layer twice",
         R"({"units": "mm", "layers": [{"name": "A", "color": 1}, {"name": "a", "color": 1}], "entities": []})",
         "layers[1]: name: layer \"a\" twice"},
        {"unknown class", WithEntity(R"({"handle": "101", "type": "SPLINE", "layer": "0", "color": 1})"),
         "entity 101: type: unknown entity class \"SPLINE\""},
        {"missing field",
         WithEntity(R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0]})"),
         "entity 101: end: missing"},
        {"wrong type",
         WithEntity(
             R"({"handle": "101", "type": "CIRCLE", "layer": "0", "color": 1, "center": [0,0,0], "radius": "4"})"),
         "entity 101: radius: expected a number"},
        {"colour fraction",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1.5, "start": [0,0,0], "end": [0,0,0]})"),
         "entity 101: color: expected a whole number from 0 to 256"},
        {"not finite",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,1e400,0], "end": [0,0,0]})"),
         "entity 101: start: not a finite number"},
        {"two coordinates",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,1], "end": [0,0,0]})"),
         "entity 101: start: expected [x, y, z], three numbers"},
        {"duplicate handle",
         WithEntity(
             R"({"handle": "100", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0]})"),
         "entity 100: handle: duplicate handle (entities[0] has it too)"},
        {"duplicate handle other case",
         WithEntity(
             R"({"handle": "1aB", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0]}, {"handle": "1Ab", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0]})"),
         "entity 1Ab: handle: duplicate handle"},
        {"handle missing", WithEntity(R"({"type": "LINE"})"), "entities[1]: handle: missing"},
        {"handle not hex", WithEntity(R"({"handle": "XYZ"})"),
         "entities[1]: handle: expected a text of 1 to 16"},
        {"handle reserved", WithEntity(R"({"handle": "FF"})"), "entity FF: handle: handles below 100"},
        {"unknown layer", WithEntity(R"({"handle": "101", "type": "LINE", "layer": "M", "color": 1})"),
         "entity 101: layer: no layer \"M\" in the drawing"},
        {"unknown field",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "colour": 2})"),
         "entity 101: colour: unknown field"},
        {"negative radius",
         WithEntity(
             R"({"handle": "101", "type": "CIRCLE", "layer": "0", "color": 1, "center": [0,0,0], "radius": -1})"),
         "entity 101: radius: must not be negative"},
        {"face of two points",
         WithEntity(
             R"({"handle": "101", "type": "3DFACE", "layer": "0", "color": 1, "vertices": [[0,0,0],[1,1,1]]})"),
         "entity 101: vertices: expected an array of 3 to 4 points"},
        {"undefined block",
         WithEntity(
             R"({"handle": "101", "type": "INSERT", "layer": "0", "color": 1, "block": "B", "position": [0,0,0]})"),
         "entity 101: block: no block \"B\" in the drawing"},
        {"zero scale",
         WithEntity(
             R"({"handle": "101", "type": "INSERT", "layer": "0", "color": 1, "block": "B", "position": [0,0,0], "scale": [1,0,1]})"),
         "entity 101: scale: a scale factor of 0"},
        {"block holds itself",
         R"({"units": "mm", "blocks": [{"name": "A", "entities": [{"handle": "101", "type": "INSERT", "layer": "0", "color": 1, "block": "B", "position": [0,0,0]}]}, )"
         R"({"name": "B", "entities": [{"handle": "102", "type": "INSERT", "layer": "0", "color": 1, "block": "a", "position": [0,0,0]}]}], "entities": []})",
         "entity 102: block: block \"A\" would hold itself"},
        {"xdata not pairs",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [1001, "A"]})"),
         "entity 101: xdata: pair 1: expected [code, value] with a code from 1000 to 1071"},
        {"xdata without application",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [[1000, "A"]]})"),
         "entity 101: xdata: pair 1: the data must begin with [1001, application]"},
        {"xdata code",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [[1001, "A"], [1004, "00"]]})"),
         "entity 101: xdata: pair 2: no extended data of code 1004"},
        {"xdata short",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [[1001, "A"], [1070, 40000]]})"),
         "entity 101: xdata: pair 2: expected [1070, a whole number from -32768 to 32767]"},
        {"xdata real",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [[1001, "A"], [1040, 1e400]]})"),
         "entity 101: xdata: pair 2: expected [1040, a finite number]"},
        {"xdata application twice",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [[1001, "A"], [1001, "a"]]})"),
         "entity 101: xdata: pair 2: application \"a\" twice"},
        {"layout as block", R"({"units": "mm", "blocks": [{"name": "*MODEL_SPACE"}], "entities": []})",
         "blocks[0]: name: \"*MODEL_SPACE\" is a layout"},
        {"member twice", "{\"units\": \"mm\",\n \"entities\": [], \"units\": \"m\"}",
         "line 2, column 18: member \"units\" twice"},
        {"member twice in an entity",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "start": [1,1,1]})"),
         "member \"start\" twice"},
        {"layer name with NUL",
         R"({"units": "mm", "layers": [{"name": "duct\u0000secret", "color": 1}], "entities": []})",
         "layers[0]: name: holds U+0000 (NUL)"},
        {"application with NUL", R"({"units": "mm", "appids": ["A\u0000"], "entities": []})",
         "appids[0]: holds U+0000 (NUL)"},
        {"block name with NUL", R"({"units": "mm", "blocks": [{"name": "B\u0000"}], "entities": []})",
         "blocks[0]: name: holds U+0000 (NUL)"},
        {"handle with NUL", WithEntity(R"({"handle": "101\u0000zz", "type": "LINE"})"),
         "entities[1]: handle: holds U+0000 (NUL)"},
        {"entity layer with NUL",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "L\u0000x", "color": 1, "start": [0,0,0], "end": [0,0,0]})"),
         "entity 101: layer: holds U+0000 (NUL)"},
        {"xdata text with NUL",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "xdata": [[1001, "A"], [1000, "\u0000"]]})"),
         "entity 101: xdata: pair 2: holds U+0000 (NUL)"},
        {"unknown field with NUL",
         WithEntity(
             R"({"handle": "101", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [0,0,0], "a\u0000b": 1})"),
         "entity 101: a\\x00b: unknown field"},
    };
    // Only ParseDrawing runs here, so each of these faults, even a block that holds itself through
    // another, has to be found before there is a database.
    for (const Broken& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDrawing(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// The members of a drawing, each as "name": value, put together in the order given.
std::string Members(const std::vector<const char*>& members) {
    std::string text = "{";
    for (const char* member : members)
        text += std::string(text.size() == 1 ? "" : ",\n") + member;
    return text + "}";
}

constexpr const char* kUnits = R"("units": "mm")";
constexpr const char* kLayers = R"("layers": [{"name": "duct", "color": 4}])";
constexpr const char* kGroups = R"("groups": [{"name": "G", "entities": ["101", "300"]}])";
// Carries an application name of its own, MODEL, as kPaper carries PAPER. Neither is listed under
// appids, so their order in a written drawing tells which space was read first.
constexpr const char* kModel =
    R"("entities": [{"handle": "100", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [1,0,0]},)"
    R"( {"handle": "101", "type": "CIRCLE", "layer": "duct", "color": 2, "center": [1e6, 2e6, 3], "radius": 4,)"
    R"( "xdata": [[1001, "MODEL"]]}])";
constexpr const char* kPaper =
    R"("paperSpace": [{"handle": "300", "type": "LINE", "layer": "duct", "color": 7, "start": [0,0,0], "end": [0,1,0],)"
    R"( "xdata": [[1001, "PAPER"]]}])";

// Model space is read before paper space whatever their order (the applications their extended
// data names are registered in that order).
TEST(DrawingFile, TheMembersOfADrawingMayComeInAnyOrder) {
    AcDbDatabase* first = Build(Members({kUnits, kLayers, kModel, kPaper, kGroups}));
    ASSERT_NE(first, nullptr);
    const std::string expected = Write(first);
    delete first;
    // Between them these put layers and units behind the entities that depend on them, groups
    // ahead of the entities they name, and paper space ahead of model space.
    const std::vector<std::vector<const char*>> orders = {
        {kModel, kPaper, kGroups, kLayers, kUnits},
        {kUnits, kPaper, kLayers, kModel, kGroups},
        {kGroups, kUnits, kModel, kLayers, kPaper},
        {kLayers, kPaper, kModel, kGroups, kUnits},
        {kUnits, kLayers, kPaper, kModel, kGroups},
    };
    for (const auto& order : orders) {
        AcDbDatabase* db = Build(Members(order));
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(Write(db), expected) << Members(order);
        delete db;
    }
}

// count lines with the handles 100, 101, ... and one more that takes the handle of line again.
std::string LinesTakingAHandleAgain(int count, int again) {
    std::string entities;
    // The loop includes count, which makes count + 1 lines, the last with the borrowed handle.
    // With count 40 and again 20 the handles run from 100 to 139, then 120 comes a second time.
    // The digits are made as decimal and read as hexadecimal, but different digits still mean
    // different handles.
    for (int i = 0; i <= count; ++i)
        entities += std::string(i == 0 ? "" : ", ") + R"({"handle": ")" + std::to_string(100 + (i == count ? again : i)) +
                    R"(", "type": "LINE", "layer": "0", "color": 1, "start": [0,0,0], "end": [1,0,0]})";
    return R"({"units": "mm", "entities": [)" + entities + "]}";
}

TEST(DrawingFile, AHandleTakenByAnyEntityBeforeIsRefused) {
    // The sizes go from one earlier entity to thousands, and the repeated handle is the first, one
    // near the middle or the last, so a lookup that loses entries as it grows would let a
    // duplicate through.
    for (const int count : {1, 40, 300, 5000})
        for (const int again : {0, count / 2, count / 2 + 1, count - 1}) {
            // With count 1, count / 2 + 1 is 1, which would give the last line the unused handle
            // 101 and make no duplicate.
            if (again >= count) continue;
            std::string error;
            EXPECT_FALSE(ParseDrawing(LinesTakingAHandleAgain(count, again), &error)) << count;
            // The whole message is compared, with the index of the entity that had the handle
            // first: for count 300 and again 150 that is entity 250 and entities[150].
            EXPECT_EQ(error, "entity " + std::to_string(100 + again) + ": handle: duplicate handle (entities[" +
                                 std::to_string(again) + "] has it too)");
        }
}

TEST(DrawingFile, OfTwoFaultsTheOneTheWholeTextShowsFirstIsReported) {
    // Faults of the text itself, bad syntax or a member given twice, win over a faulty entity that
    // stands earlier. In the first case the entity starts at column 30, yet the brace at column 99
    // is reported. Faults of content follow the reading order instead: units before entities,
    // layers before the entities that use them, and model space before paper space, so the entity
    // in paper space is the one called a duplicate.
    const Broken cases[] = {
        {"a fault of syntax after a faulty entity",
         R"({"units": "mm", "entities": [{"handle": "100", "type": "SPLINE", "layer": "0", "color": 1}], "x": })",
         "line 1, column 99: syntax error"},
        {"a member twice after a faulty entity",
         R"({"units": "mm", "entities": [{"handle": "100", "type": "SPLINE"}], "x": 1, "x": 2})",
         "line 1, column 76: member \"x\" twice"},
        {"the units after the entities", Members({R"("entities": [{"handle": "100"}])", R"("units": "km")"}),
         "units: expected one of"},
        {"a layer after the entity that names it is there for it",
         Members({kUnits, R"("entities": [{"handle": "100", "type": "LINE", "layer": "duct", "color": 1}])", kLayers}),
         "entity 100: end: missing"},
        {"paper space before model space", Members({kUnits, kLayers, kPaper, kModel, R"("paperSpace": [])"}),
         "line 5, column 1: member \"paperSpace\" twice"},
        {"a handle of paper space before model space",
         Members({kUnits, kLayers, R"("paperSpace": [{"handle": "100"}])", kModel}),
         "entity 100: handle: duplicate handle (entities[0] has it too)"},
    };
    for (const Broken& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDrawing(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// Nested arrays in member "a" of the drawing: the drawing object is level 1, so arrays levels
// of them make the text levels + 1 deep.
std::string NestedIn(size_t levels) {
    // The brackets are balanced, so depth is the one thing that can stop the reading; when it is
    // allowed, the unknown name "a" is refused instead. The newline keeps the column of the first
    // bracket the same for every depth.
    return "{\"units\": \"mm\", \"entities\": [],\n \"a\": " + std::string(levels, '[') +
           std::string(levels, ']') + ", \"b\": 0}";
}

TEST(DrawingFile, APolylineKeepsItsVerticesBulgesElevationAndNormal) {
    // Each vertex is x, y and bulge, so the 0.5 in the second one is no height. The height is
    // given once for the whole polyline, by elevation along the normal.
    const std::string upright = WithEntity(
        R"({"handle": "101", "type": "LWPOLYLINE", "layer": "0", "color": 1, "vertices": [[-300, 1000, 0], )"
        R"([300, 1000, 0.5], [300, 1360, 0]], "closed": true, "elevation": -50, "normal": [0, 1, 0]})");
    AcDbDatabase* db = Build(upright);
    ASSERT_NE(db, nullptr);
    AcDbPolyline* polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, IdOf(*db, "101"), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(polyline->numVerts(), 3u);
    AcGePoint2d p;
    double bulge = 0.0;
    polyline->getPointAt(1, p);
    polyline->getBulgeAt(1, bulge);
    EXPECT_EQ(p, AcGePoint2d(300, 1000));
    EXPECT_EQ(bulge, 0.5);
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(polyline->elevation(), -50.0);
    EXPECT_EQ(polyline->normal(), AcGeVector3d(0, 1, 0));
    polyline->close();
    const std::string text = Write(db);
    EXPECT_NE(text.find(R"("vertices": [[-300.0, 1000.0, 0.0], [300.0, 1000.0, 0.5], [300.0, 1360.0, 0.0]], )"
                        R"("closed": true, "elevation": -50.0, "normal": [0.0, 1.0, 0.0]})"),
              std::string::npos)
        << text;
    AcDbDatabase* again = Build(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Write(again), text);
    delete again;
    delete db;

    // An open polyline in the plan writes neither "closed" nor "elevation".
    db = Build(WithEntity(R"({"handle": "101", "type": "LWPOLYLINE", "layer": "0", "color": 1, )"
                          R"("vertices": [[0, 0, 0], [10, 0, 0]]})"));
    ASSERT_NE(db, nullptr);
    EXPECT_NE(
        Write(db).find(R"("vertices": [[0.0, 0.0, 0.0], [10.0, 0.0, 0.0]], "normal": [0.0, 0.0, 1.0]})"),
        std::string::npos);
    delete db;

    const Broken cases[] = {
        {"no vertices", WithEntity(R"({"handle": "101", "type": "LWPOLYLINE", "layer": "0", "color": 1})"),
         "entity 101: vertices: missing"},
        {"an empty vertex list",
         WithEntity(R"({"handle": "101", "type": "LWPOLYLINE", "layer": "0", "color": 1, "vertices": []})"),
         "entity 101: vertices: "},
        {"a zero normal",
         WithEntity(
             R"({"handle": "101", "type": "LWPOLYLINE", "layer": "0", "color": 1, "vertices": [[0, 0, 0]], )"
             R"("normal": [0, 0, 0]})"),
         "entity 101: normal: must not be of zero length"},
    };
    for (const Broken& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDrawing(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DrawingFile, DeepNestingIsRefusedWhereItGoesTooDeepBeforeAnythingIsBuilt) {
    std::string error;
    EXPECT_FALSE(ParseDrawing(NestedIn(63), &error));
    EXPECT_EQ(error, "a: unknown field"); // 64 levels are read
    // Column 7 holds the first bracket: the 64th, level 65, is 63 further on.
    EXPECT_FALSE(ParseDrawing(NestedIn(64), &error));
    EXPECT_EQ(error, "line 2, column 70: nested deeper than 64");
    // This gives the same position as 64 arrays did: reading stops at the first bracket too many,
    // so the input cannot decide how deep the reader goes.
    EXPECT_FALSE(ParseDrawing(NestedIn(100000), &error));
    EXPECT_EQ(error, "line 2, column 70: nested deeper than 64");
    // These objects are never closed. The depth is reported even so, which shows that it is
    // checked on the way in and not after the end of the text is reached.
    std::string objects = "{\"units\": \"mm\", \"entities\": [";
    for (int i = 0; i < 100000; ++i)
        objects += "{\"x\": ";
    EXPECT_FALSE(ParseDrawing(objects, &error));
    // The text before the objects is 29 characters long, so the first stands at column 30, on
    // level 3 behind the drawing and the entities array. Level 65 is 62 objects further on, at 6
    // characters each: 30 + 372 = 402.
    EXPECT_EQ(error, "line 1, column " + std::to_string(30 + 62 * 6) + ": nested deeper than 64");
}

TEST(DrawingFile, MessagesQuoteAShortExcerptOfALongValue) {
    const std::string huge(1 << 20, 'Q');
    const std::string quoted = "\"" + std::string(80, 'Q') + "\"...";
    std::string error;
    EXPECT_FALSE(ParseDrawing(WithEntity(R"({"handle": "101", "type": ")" + huge + "\"}"), &error));
    EXPECT_EQ(error, "entity 101: type: unknown entity class " + quoted);
    EXPECT_FALSE(ParseDrawing("{\"units\": \"mm\", \"entities\": [], \"" + huge + "\": 1}", &error));
    // A field name is part of the path and gets no quotes, but it is cut at the same 80
    // characters.
    EXPECT_EQ(error, std::string(80, 'Q') + "...: unknown field");
    EXPECT_FALSE(ParseDrawing("{\"units\": \"mm\", \"" + huge + "\": 1, \"" + huge + "\": 2}", &error));
    // The column is that of the second name's opening quote. Sixteen characters stand before the
    // first name, its own quotes add two and five more lead to the second: 16 + 2 + 5 = 23, with 1
    // added because columns count from 1.
    EXPECT_EQ(error,
              "line 1, column " + std::to_string(1 + huge.size() + 23) + ": member " + quoted + " twice");
    // The parser quotes what it read last: here the whole string up to a byte that is not UTF-8.
    EXPECT_FALSE(ParseDrawing("{\"units\": \"" + huge + "\xFF\"}", &error));
    EXPECT_LT(error.size(), 250u) << error.substr(0, 300);
    // The quote that opens the string is one of the 80 characters kept, which leaves 79 letters.
    // The failure output is cut as well, so that a broken excerpt does not print a megabyte.
    EXPECT_NE(error.find("'\"" + std::string(79, 'Q') + "'..."), std::string::npos) << error.substr(0, 300);
}

TEST(DrawingFile, FileFunctionsNameTheFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(hostcontrol::ReadDrawingFile(dir.File("none.kdwg.json"), &error));
    EXPECT_EQ(error, dir.File("none.kdwg.json") + ": cannot be read (No such file or directory)");
    // The text ends where a member or a closing brace should come, and the position given is the
    // one just behind the lone brace, column 2.
    TempDir::Write(dir.File("bad.kdwg.json"), "{");
    EXPECT_FALSE(hostcontrol::ReadDrawingFile(dir.File("bad.kdwg.json"), &error));
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the path; the words after the column are left open.
    EXPECT_EQ(error.rfind(dir.File("bad.kdwg.json") + ": line 1, column 2: ", 0), 0u) << error;

    AcDbDatabase* db = Build(kDrawing);
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(hostcontrol::SaveDrawingFile(db, dir.File("out.kdwg.json"), &error)) << error;
    EXPECT_EQ(TempDir::Read(dir.File("out.kdwg.json")), Write(db));
    EXPECT_FALSE(hostcontrol::SaveDrawingFile(db, dir.File("no/such/dir.kdwg.json"), &error));
    delete db;
}

TEST(DrawingFile, ASaveGoesThroughALinkIntoTheFileWithItsBits) {
    TempDir dir;
    const std::string real = dir.File("real.kdwg.json");
    TempDir::Write(real, "old");
    // Only the owner may read and write. A file newly made under a usual umask would be readable
    // by others too, so the check of the permissions below would notice it.
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(real.c_str(), dir.File("link.kdwg.json").c_str()), 0);
    AcDbDatabase* db = Build(kDrawing);
    ASSERT_NE(db, nullptr);
    std::string error;
    ASSERT_TRUE(hostcontrol::SaveDrawingFile(db, dir.File("link.kdwg.json"), &error)) << error;
    // A save that renamed a new file onto the given path would leave a plain file here and the old
    // text in the target.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.kdwg.json")));
    EXPECT_EQ(TempDir::Read(real), Write(db));
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(hostcontrol::SaveDrawingFile(db, dir.Path(), &error));
    EXPECT_EQ(error, dir.Path() + ": is a directory");
    delete db;
}

TEST(DrawingFile, AnEntityWithoutAFileFormOrWithAnInfiniteNumberIsNotWritten) {
    AcDbDatabase db;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(INFINITY, 0, 0));
    space->appendAcDbEntity(line);
    // Once appended, the line belongs to the database, so it is closed and not deleted.
    line->close();
    space->close();
    // Filled beforehand to show that a refused write leaves the caller's string as it was.
    std::string text = "kept";
    std::string error;
    EXPECT_FALSE(WriteDrawing(&db, text, &error));
    EXPECT_EQ(error, "entity 100: end: not a finite number");
    EXPECT_EQ(text, "kept");
}

TEST(DrawingFile, ACodecOfAnotherLibraryIsUsedForItsType) {
    hostcontrol::DrawingEntityCodec codec;
    codec.type = "LINE";
    // This pair makes no entity and writes no fields. If it replaced the codec for LINE, drawings
    // with lines could no longer be read, so a type already registered has to keep its codec.
    codec.read = [](const hostcontrol::DrawingFieldReader&) -> AcDbEntity* { return nullptr; };
    codec.write = [](const AcDbEntity&, hostcontrol::DrawingFieldWriter&) {};
    EXPECT_FALSE(hostcontrol::RegisterDrawingEntityCodec(codec)); // taken
    codec.type = "TEST_POINT";
    // A reader asks only for the fields of its own class. Handle, type, layer and color are there
    // too and are not refused as unknown, so they are dealt with outside the codec.
    codec.read = [](const hostcontrol::DrawingFieldReader& f) -> AcDbEntity* {
        const AcGePoint3d p = f.Point("at");
        return new AcDbLine(p, p);
    };
    // Nothing here takes the codec out again, so its type name has to differ from those that other
    // tests register.
    EXPECT_TRUE(hostcontrol::RegisterDrawingEntityCodec(codec));
    std::string error;
    EXPECT_TRUE(ParseDrawing(
        WithEntity(R"({"handle": "101", "type": "TEST_POINT", "layer": "0", "color": 1, "at": [1,2,3]})"),
        &error))
        << error;
    EXPECT_FALSE(ParseDrawing(
        WithEntity(R"({"handle": "101", "type": "TEST_POINT", "layer": "0", "color": 1})"), &error));
    EXPECT_EQ(error, "entity 101: at: missing");
}


// An entity of the tests' own whose file form holds nested objects: points with a weight each, and
// keyed weights.
class NestedTestEntity : public AcDbLine {
public:
    ACRX_DECLARE_MEMBERS(NestedTestEntity);
    std::vector<std::pair<AcGePoint3d, double>> items;
    // A vector of pairs keeps the keys in the order of the file, where a map would sort them.
    std::vector<std::pair<std::string, double>> weights;
};
// The same name has to be given as the type of the codec and as the "type" of the entity in the
// file.
ACRX_DEFINE_MEMBERS_DXF(NestedTestEntity, AcDbLine, "TEST_NESTED");

AcDbEntity* ReadNested(const hostcontrol::DrawingFieldReader& f) {
    auto e = std::make_unique<NestedTestEntity>(); // a field that fails leaves nothing behind
    // The callback runs once for each element of the array, with a reader for that element. The
    // point must be there; a weight may be left out and is then 1.
    f.Objects("items", [&](const hostcontrol::DrawingFieldReader& item) {
        const AcGePoint3d at = item.Point("at");
        e->items.emplace_back(at, item.Number("weight", 1.0));
    });
    f.Members("weights", [&](const std::string& name, const hostcontrol::DrawingFieldReader& value) {
        e->weights.emplace_back(name, value.Number("real"));
    });
    // From here on the caller owns the entity.
    return e.release();
}

void WriteNested(const AcDbEntity& entity, hostcontrol::DrawingFieldWriter& f) {
    // The cast is not checked. It holds because this function is registered for TEST_NESTED alone.
    const auto& e = static_cast<const NestedTestEntity&>(entity);
    f.Objects("items", e.items.size(), [&](size_t i, hostcontrol::DrawingFieldWriter& item) {
        item.Point("at", e.items[i].first);
        item.Number("weight", e.items[i].second);
    });
    // Members takes the names as a list and asks for the values by index, so the names must be in
    // the order of e.weights; otherwise a value would be written under another key.
    std::vector<std::string> names;
    for (const auto& w : e.weights)
        names.push_back(w.first);
    f.Members("weights", names,
              [&](size_t i, hostcontrol::DrawingFieldWriter& value) { value.Number("real", e.weights[i].second); });
}

TEST(DrawingFile, NestedObjectsAreReadNamedInMessagesAndWrittenBack) {
    // Has to come before Build, since an entity class without a codec is refused as unknown.
    hostcontrol::RegisterDrawingEntityCodec({"TEST_NESTED", &ReadNested, &WriteNested});
    const std::string entity = R"({"handle": "101", "type": "TEST_NESTED", "layer": "0", "color": 1, )"
                               R"("items": [{"at": [1, 2, 3]}, {"at": [4, 5, 6], "weight": 2}], )"
                               R"("weights": {"b": {"real": 0.5}, "a": {"real": 7}}})";
    AcDbDatabase* db = Build(WithEntity(entity));
    ASSERT_NE(db, nullptr);
    const std::string text = Write(db);
    delete db;
    // b stays ahead of a, so the keys are not sorted, and the whole number 7 comes back as 7.0.
    EXPECT_NE(text.find(R"("weights": {"b": {"real": 0.5}, "a": {"real": 7.0}})"), std::string::npos) << text;
    AcDbDatabase* again = Build(text);
    ASSERT_NE(again, nullptr);
    // The first item had no weight in the file. The writer puts the default of 1 into the text,
    // and reading that back must make no difference.
    EXPECT_EQ(Write(again), text);
    delete again;

    // Each pair holds the fields added to an entity and the whole message expected. The path grows
    // by one step for each level: the second point is items[1]: at, and a key is named by itself,
    // as in weights: a: real. The cases with weights alone have their fault reported there, so
    // items may be left out.
    const std::pair<const char*, const char*> bad[] = {
        {R"("items": {"at": [1, 2, 3]})", "entity 101: items: expected an array"},
        {R"("items": [[1, 2, 3]])", "entity 101: items[0]: expected an object"},
        {R"("items": [{"at": [1, 2, 3]}, {"at": [1, 2]}])",
         "entity 101: items[1]: at: expected [x, y, z], three numbers"},
        {R"("items": [{"at": [1, 2, 3], "colour": 1}])", "entity 101: items[0]: colour: unknown field"},
        {R"("weights": [])", "entity 101: weights: expected an object"},
        {R"("weights": {"a": 5})", "entity 101: weights: a: expected an object"},
        {R"("weights": {"a": {"real": "x"}})", "entity 101: weights: a: real: expected a number"},
        {R"("weights": {"a": {"integer": 5}})", "entity 101: weights: a: real: missing"},
    };
    for (const auto& b : bad) {
        std::string error;
        const std::string text2 =
            std::string(R"({"handle": "101", "type": "TEST_NESTED", "layer": "0", "color": 1, )") + b.first + "}";
        EXPECT_FALSE(ParseDrawing(WithEntity(text2), &error)) << b.first;
        EXPECT_EQ(error, b.second);
    }
}

} // namespace
