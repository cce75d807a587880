/*
 * Checks acedPrompt and acedGetString by the status they return, the text left in the caller's
 * buffer and what reaches the transcript. Answers come from the lines of TestInput, and a line
 * that cannot be used is recorded with its number in input.rejected. The transcript belongs to the
 * host, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ed/edprompt.h"
#include "host/control/hostcontrol.h"
#include "testinput.h"

namespace {

class Prompts : public ::testing::Test {
protected:
    void SetUp() override { hostcontrol::ClearTranscript(); }
    TestInput input;
};

} // namespace

TEST_F(Prompts, PromptWritesItsTextAsItStands) {
    EXPECT_EQ(acedPrompt("\n请选择标注点<退出>:"), RTNORM);
    // Null is accepted and writes nothing.
    EXPECT_EQ(acedPrompt(nullptr), RTNORM);
    EXPECT_EQ(hostcontrol::Transcript(), "\n请选择标注点<退出>:");
}

TEST_F(Prompts, GetStringTakesTheNextLineAsTypedAndEchoesIt) {
    input.lines = {" 42 ", "", "ID 风管"};
    // One byte more than the longest answer, for the terminating zero.
    char answer[kAcedMaxStringAnswer + 1];
    ASSERT_EQ(acedGetString(0, "\n请输入要查找的ID<退出>:", answer), RTNORM);
    EXPECT_STREQ(answer, " 42 ");
    ASSERT_EQ(acedGetString(0, "\n?", answer), RTNORM);
    EXPECT_STREQ(answer, "");
    ASSERT_EQ(acedGetString(1, nullptr, answer), RTNORM);
    EXPECT_STREQ(answer, "ID 风管");
    EXPECT_EQ(acedGetString(0, "\nmore:", answer), RTCAN); // the input has run out
    // The buffer got " 42 " with its blanks, but the echo is trimmed to "42". The empty answer and
    // the null prompt add nothing.
    EXPECT_EQ(hostcontrol::Transcript(), "\n请输入要查找的ID<退出>:42\n?ID 风管\nmore:");
}

TEST_F(Prompts, GetStringRefusesTooLongAnswersWithoutOverrun) {
    // Exactly 132 bytes still fit; the next line has 133 and is refused.
    const std::string longest(kAcedMaxStringAnswer, 'x');
    input.lines = {longest, longest + "y", "abcd", "abc"};
    char answer[kAcedMaxStringAnswer + 1];
    ASSERT_EQ(acedGetString(0, "", answer), RTNORM);
    EXPECT_EQ(std::string(answer), longest);
    // A marker text, to show that a refused answer leaves the buffer untouched.
    std::strcpy(answer, "kept");
    EXPECT_EQ(acedGetString(0, "", answer), RTERROR);
    EXPECT_STREQ(answer, "kept");

    // Four bytes hold three characters and the zero, so "abcd" is refused and "abc" fits.
    char small[4] = {'s', 'm', 'l', '\0'};
    EXPECT_EQ(acedGetString(0, "", small, sizeof small), RTERROR);
    EXPECT_STREQ(small, "sml");
    EXPECT_EQ(acedGetString(0, "", small, sizeof small), RTNORM);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(input.rejected, (std::vector<std::string>{"2: an answer longer than 132 bytes",
                                                        "3: an answer longer than 3 bytes"}));
    // A null buffer or a size of 0 leaves no room even for the terminating zero.
    EXPECT_EQ(acedGetString(0, "", nullptr), RTERROR);
    EXPECT_EQ(acedGetString(0, "", small, 0), RTERROR);
}

TEST_F(Prompts, GetStringHandsScriptLinesBack) {
    // The leading blanks do not hide the script line. It is consumed and reported, while "next"
    // waits for the next prompt.
    input.lines = {"  @click 200 1", "next"};
    char answer[kAcedMaxStringAnswer + 1] = "kept";
    EXPECT_EQ(acedGetString(0, "", answer), RTCAN);
    EXPECT_STREQ(answer, "kept");
    EXPECT_EQ(input.rejected,
              (std::vector<std::string>{"1: @click: not an answer to the text prompt (cancelled)"}));
    EXPECT_EQ(input.lines.size(), 1u);
}
