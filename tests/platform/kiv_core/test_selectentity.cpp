/*
 * Feeds scripted answers to SelectEntity and checks its return code, the picked set, the
 * transcript and the list of rejected answers. TestInput holds the answers in order and each
 * prompt takes the next one, so the order of the calls must match the order of the lines. A
 * TestDocument has to exist first, because without a drawing the prompt fails before it reads
 * anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control/hostcontrol.h"
#include "kiv_core/kivselectentity.h"
#include "testdrawing.h"
#include "testinput.h"

namespace {

// Gives the handle as the text that an @select answer uses, or an empty string if the object
// cannot be opened. The object is closed again before returning, so later opens are not blocked.
std::string HandleOf(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return "";
    AcDbHandle handle;
    object->getAcDbHandle(handle);
    object->close();
    return handle.text();
}

} // namespace

TEST(SelectEntity, TakesOneEntityThatTheFilterAdmits) {
    TestDocument doc;
    TestInput input;
    const AcDbObjectId line = AddTestEntity(doc.Db(), new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
    const AcDbObjectId face =
        AddTestEntity(doc.Db(), new AcDbFace(AcGePoint3d(), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
    const std::string lineHandle = HandleOf(line);
    input.lines = {"@select " + lineHandle, "@select " + HandleOf(face),
                   " @select none ",        "mxxj",
                   "@select all",           "@select " + lineHandle + " " + lineHandle,
                   "@select 7FFF"};
    hostcontrol::ClearTranscript();
    TRBList filter(RTDXF0, "LINE", 0);
    TEntitySet picked;
    ASSERT_EQ(SelectEntity("\n选择线:", picked, filter), RTNORM);
    EXPECT_EQ(picked.GetId(), line);
    EXPECT_EQ(hostcontrol::Transcript(), "\n选择线:@select " + lineHandle);
    // The refused face also empties the set, which still held the line from the call before.
    EXPECT_EQ(SelectEntity("", picked, filter), RTERROR); // a face is no line
    EXPECT_TRUE(picked.IsEmpty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SelectEntity("", picked, filter), RTCAN) << i;
    EXPECT_EQ(SelectEntity("", picked, filter), RTCAN); // the input has run out
    // The numbers count answers from 1. Answer 2, the face, and answer 3, a plain none, are
    // absent: being refused by the filter or declining to select is still a valid answer.
    EXPECT_EQ(input.rejected,
              (std::vector<std::string>{"4: mxxj: not an answer to the selection prompt (cancelled)",
                                        "5: @select: takes one entity (cancelled)",
                                        "6: @select: takes one entity (cancelled)",
                                        "7: @select: the drawing has no entity 7FFF (cancelled)"}));
}

TEST(SelectEntity, NeedsADrawing) {
    TestInput input;
    input.lines = {"@select 100"};
    TRBList filter(RTDXF0, "LINE", 0);
    TEntitySet picked;
    EXPECT_EQ(SelectEntity("\n选择线:", picked, filter), RTERROR);
    // The answer is still queued, so the failure came before any input was taken.
    EXPECT_EQ(input.lines.size(), 1u);
}

// The echo shows what was typed as every prompt shows it; the error line is the host's affair.
TEST(SelectEntity, EchoesTheAnswerPrintable) {
    TestDocument doc;
    TestInput input;
    // The escape byte must appear as the visible text \x1B. The byte FF can never occur in UTF-8
    // and is shown as the replacement character, the bytes EF BF BD.
    input.lines = {"\x1B[2J\xFF"};
    hostcontrol::ClearTranscript();
    TRBList filter(RTDXF0, "LINE", 0);
    TEntitySet picked;
    EXPECT_EQ(SelectEntity("\n选择线:", picked, filter), RTCAN);
    EXPECT_EQ(hostcontrol::Transcript(), "\n选择线:\\x1B[2J\xEF\xBF\xBD");
}
