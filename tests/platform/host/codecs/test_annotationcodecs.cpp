/*
 * Checks that a leader label survives the way from drawing text to database object and back, and
 * that bad field values are refused with an exact message. Both tests start from the same JSON
 * text: one reads the fields through the object's getters and then writes the database twice, the
 * other breaks one field at a time and expects no database at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/acdb.h"
#include "drawingtext.h"
#include "host/codecs/kivcodecs.h"
#include "host/drawing/drawingfile.h"
#include "kiv_core/tdbsymbmultileader.h"
#include "testdrawing.h"

namespace {

// The first label fills its fields with values unlike the defaults; the second has empty texts, no
// vertices and no style or text layer. "_kiv_dim" differs in case from the style table's
// "_KIV_DIM" so that the lookup is tested without regard to case.
const char* const kDrawing = R"({
  "units": "mm",
  "scale": 100,
  "layers": [{"name": "_KIV_TEXT", "color": 1}, {"name": "_KIV_LEADER_DIM", "color": 7}],
  "textStyles": [{"name": "_KIV_DIM", "font": "txt.shx"}],
  "entities": [
    {"handle": "1A0", "type": "KIV_SYMBMULTILEADER", "layer": "_KIV_LEADER_DIM", "color": 256, "text1": "风管%%C200,中心标高3.00m", "text2": "桥架300*100,标高3.00m", "vertices": [[3000, 0, 3000]], "leaderPoint": [3707.1067811865476, 707.1067811865476, 3000], "layoutRotation": 0.5, "textAlign": 1, "textHeight": 1.2, "arrow": 1, "textBaseLength": 3, "textBaseLengthOnPaper": true, "textStyle": "_kiv_dim", "textLayer": "_KIV_TEXT"},
    {"handle": "1A1", "type": "KIV_SYMBMULTILEADER", "layer": "0", "color": 256, "text1": "", "text2": "", "vertices": [], "leaderPoint": [0, 0, 0], "layoutRotation": 0, "textAlign": 0, "textHeight": 3, "arrow": 0, "textBaseLength": 0, "textBaseLengthOnPaper": false}
  ]
})";

std::unique_ptr<AcDbDatabase> Build(const std::string& text, std::string* error = nullptr) {
    // Must come before the text is read, since the reader depends on the registered codecs for the
    // KIV_ entity types.
    hostcontrol::RegisterKivCodecs();
    return DatabaseFromText(text, error);
}

} // namespace

TEST(AnnotationCodecs, TheLeaderLabelKeepsEveryFieldThroughTheFile) {
    const auto db = Build(kDrawing);
    ASSERT_NE(db, nullptr);
    AcDbObjectId id;
    ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle("1A0")), Acad::eOk);
    TDbSymbMultiLeader* label = nullptr;
    ASSERT_EQ(acdbOpenObject(label, id, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(label->GetText1(), "风管%%C200,中心标高3.00m");
    EXPECT_STREQ(label->GetText2(), "桥架300*100,标高3.00m");
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(label->GetLeaderVertexes().size(), 1u);
    EXPECT_EQ(label->GetLeaderVertexes()[0], AcGePoint3d(3000, 0, 3000));
    EXPECT_EQ(label->GetLeaderPoint(), AcGePoint3d(3707.1067811865476, 707.1067811865476, 3000));
    EXPECT_EQ(label->GetLayoutRotation(), 0.5);
    EXPECT_EQ(label->GetTextAlign(), 1);
    EXPECT_EQ(label->GetTextHeight(), 1.2);
    EXPECT_EQ(label->GetArrow(), 1);
    EXPECT_EQ(label->GetTextBaseLen(), 3.0);
    EXPECT_EQ(label->IsTextBaseLenOnPaper(), 1);
    // The style is held as an id, so the name comes from the table record, in the record's
    // spelling and not the entity's.
    EXPECT_EQ(RecordName(label->GetTextStyleId()), "_KIV_DIM");
    EXPECT_EQ(RecordName(label->GetTextLayerId()), "_KIV_TEXT");
    EXPECT_STREQ(label->layer(), "_KIV_LEADER_DIM");
    label->close();

    std::string text;
    std::string error;
    ASSERT_TRUE(hostcontrol::WriteDrawing(db.get(), text, &error)) << error;
    // The written name follows the style table, so the output already differs from kDrawing. That
    // is why the round trip below compares the second output with the first.
    EXPECT_NE(text.find(R"("textStyle": "_KIV_DIM", "textLayer": "_KIV_TEXT")"), std::string::npos) << text;
    const auto again = Build(text);
    ASSERT_NE(again, nullptr);
    std::string second;
    ASSERT_TRUE(hostcontrol::WriteDrawing(again.get(), second, &error)) << error;
    EXPECT_EQ(second, text);
}

TEST(AnnotationCodecs, RefusesWhatItCannotHold) {
    const std::string good = kDrawing;
    // Each row damages one member of entity 1A0. The numbers sit just past a limit, such as 3 for
    // a range of 0 to 2, or 0 where the value must be above 0.
    const struct {
        std::string from, to, message;
    } cases[] = {
        {"\"textStyle\": \"_kiv_dim\"", "\"textStyle\": \"nosuch\"",
         "entity 1A0: textStyle: no text style \"nosuch\" in the drawing"},
        {"\"textLayer\": \"_KIV_TEXT\"", "\"textLayer\": \"nosuch\"",
         "entity 1A0: textLayer: no layer \"nosuch\" in the drawing"},
        {"\"textAlign\": 1", "\"textAlign\": 3",
         "entity 1A0: textAlign: expected a whole number from 0 to 2"},
        {"\"arrow\": 1", "\"arrow\": 2", "entity 1A0: arrow: expected a whole number from 0 to 1"},
        {"\"textHeight\": 1.2", "\"textHeight\": 0", "entity 1A0: textHeight: must be above 0"},
        {"\"textBaseLength\": 3", "\"textBaseLength\": -1",
         "entity 1A0: textBaseLength: must not be negative"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        // Replaces the first match only, which is in 1A0. The piece must occur in kDrawing letter
        // for letter: if find() fails, replace() throws std::out_of_range.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::string error;
        EXPECT_EQ(Build(text, &error), nullptr) << c.from;
        EXPECT_EQ(error, c.message);
    }
}
