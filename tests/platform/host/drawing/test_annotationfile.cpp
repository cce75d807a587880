// Drawing files: the drawing scale, text styles, texts and groups, and their refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/acdb.h"
#include "drawingtext.h"
#include "host/drawing/drawingfile.h"

namespace {

// Some spellings differ in case on purpose: "_qom_dim" for the style "_QOM_DIM" and "1a0" for the
// handle 1A0. Entity 1A2 leaves out rotation and width factor, and the group "Labels" is empty, so
// optional and empty parts are read too.
const char* const kDrawing = R"({
  "units": "mm",
  "scale": 100,
  "layers": [{"name": "Lay_Collision_Label", "color": 3}],
  "textStyles": [{"name": "_QOM_DIM", "font": "gbenor.shx"}, {"name": "Standard", "font": "simplex.shx"}],
  "entities": [
    {"handle": "1A0", "type": "LINE", "layer": "Lay_Collision_Label", "color": 3, "start": [0, 0, 0], "end": [10, 10, 0]},
    {"handle": "1A1", "type": "TEXT", "layer": "Lay_Collision_Label", "color": 256, "position": [10, 30, 0], "text": "风管Φ200", "height": 120, "rotation": 0.5, "widthFactor": 0.8, "style": "_qom_dim"},
    {"handle": "1A2", "type": "TEXT", "layer": "0", "color": 256, "position": [0, 0, 0], "text": "", "height": 2.5, "style": "Standard"}
  ],
  "groups": [{"name": "*A1", "entities": ["1A1", "1a0"]}, {"name": "Labels", "entities": []}]
})";

std::string Write(const AcDbDatabase& db) {
    std::string text;
    std::string error;
    // EXPECT is used because the fatal ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(hostcontrol::WriteDrawing(&db, text, &error)) << error;
    return text;
}

AcDbObjectId IdOf(const AcDbDatabase& db, const char* handle) {
    AcDbObjectId id;
    db.getAcDbObjectId(id, false, AcDbHandle(handle));
    return id;
}

std::string Refusal(const std::string& text) {
    std::string error;
    // An accepted text is a failure here, even before the caller compares the message.
    EXPECT_EQ(DatabaseFromText(text, &error), nullptr);
    return error;
}

// kDrawing with one piece replaced.
std::string With(const std::string& from, const std::string& to) {
    std::string text = kDrawing;
    const size_t at = text.find(from);
    // Names the piece that no longer matches after an edit of kDrawing. Only its first occurrence
    // is replaced.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

} // namespace

TEST(AnnotationFile, ReadsScaleStylesTextsAndGroups) {
    const auto db = DatabaseFromText(kDrawing);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->dimscale(), 100.0);

    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, IdOf(*db, "1A1"), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(text->textString(), "风管Φ200");
    EXPECT_EQ(text->position(), AcGePoint3d(10, 30, 0));
    EXPECT_EQ(text->height(), 120.0);
    EXPECT_EQ(text->rotation(), 0.5);
    EXPECT_EQ(text->widthFactor(), 0.8);
    AcDbTextStyleTableRecord* style = nullptr;
    // The text holds its style as an id, so name and font are read from the record it leads to.
    // Both are pointers handed out by that record and are therefore compared before it is closed.
    ASSERT_EQ(acdbOpenObject(style, text->textStyle(), AcDb::kForRead), Acad::eOk);
    const char* name = nullptr;
    const char* font = nullptr;
    style->getName(name);
    style->fileName(font);
    EXPECT_STREQ(name, "_QOM_DIM");
    EXPECT_STREQ(font, "gbenor.shx");
    style->close();
    text->close();

    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(db->getGroupDictionary(groups, AcDb::kForRead), Acad::eOk);
    AcDbObjectId groupId;
    // The dictionary yields just the id; the group itself is opened after the dictionary has been
    // closed.
    ASSERT_EQ(groups->getAt("*A1", groupId), Acad::eOk);
    EXPECT_EQ(groups->numEntries(), 2u);
    groups->close();
    AcDbGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groupId, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray ids;
    group->allEntityIds(ids);
    ASSERT_EQ(ids.length(), 2);
    // Members keep the order of the file, 1A1 before 1A0, and are not sorted by handle.
    EXPECT_EQ(ids[0], IdOf(*db, "1A1"));
    EXPECT_EQ(ids[1], IdOf(*db, "1A0"));
    EXPECT_TRUE(group->isAnonymous());
    group->close();
}

TEST(AnnotationFile, WritesWhatItReadAndTheSameTextAgain) {
    const auto db = DatabaseFromText(kDrawing);
    ASSERT_NE(db, nullptr);
    const std::string text = Write(*db);
    // The writer has its own spelling: 100 becomes 100.0, "1a0" becomes "1A0", and the style takes
    // the name of its table record. The first output therefore can't equal kDrawing, and the
    // stable form is tested by reading it and writing it once more.
    EXPECT_NE(text.find("\"scale\": 100.0"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"name": "*A1", "entities": ["1A1", "1A0"]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("style": "_QOM_DIM")"), std::string::npos) << text;
    const auto again = DatabaseFromText(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Write(*again), text);
}

TEST(AnnotationFile, ANewDrawingWritesNoneOfThem) {
    AcDbDatabase db;
    // These members are optional in the file, so a database that was never given any of them must
    // not write them, not even as empty lists.
    const std::string text = Write(db);
    for (const char* member : {"scale", "textStyles", "groups"})
        EXPECT_EQ(text.find(member), std::string::npos) << member;
}

TEST(AnnotationFile, Refusals) {
    // Each row changes one piece of a good drawing, so the message can have only that cause. In
    // the messages, list positions such as textStyles[1] count from 0, but "handle 2" is the
    // second handle, counted from 1.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {With("\"scale\": 100", "\"scale\": 0"), "scale: must be above 0"},
        {With("\"style\": \"_qom_dim\"", "\"style\": \"nosuch\""),
         "entity 1A1: style: no text style \"nosuch\" in the drawing"},
        {With("\"height\": 120", "\"height\": -1"), "entity 1A1: height: must be above 0"},
        {With("{\"name\": \"Standard\", \"font\": \"simplex.shx\"}",
              "{\"name\": \"_qom_dim\", \"font\": \"x\"}"),
         "textStyles[1]: name: text style \"_qom_dim\" twice"},
        {With("\"entities\": [\"1A1\", \"1a0\"]", "\"entities\": [\"1A1\", \"1FF\"]"),
         "groups[0]: entities: handle 2: no entity \"1FF\" in the drawing"},
        {With("\"entities\": [\"1A1\", \"1a0\"]", "\"entities\": [\"1A1\", \"1a1\"]"),
         "groups[0]: entities: handle 2: \"1a1\" twice"},
        {With("\"name\": \"*A1\"", "\"name\": \"*A\""),
         "groups[0]: name: an anonymous group needs its number (\"*A1\")"},
        {With("\"name\": \"Labels\"", "\"name\": \"*a1\""), "groups[1]: name: group \"*a1\" twice"},
    };
    // The "twice" rows also show that names and handles are compared without regard to case:
    // "_qom_dim" collides with "_QOM_DIM", "1a1" with "1A1" and "*a1" with "*A1". The message
    // quotes the spelling found in the file.
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.text), c.message);
}
