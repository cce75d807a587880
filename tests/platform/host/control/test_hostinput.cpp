// The script lines at the command line and for prompts.
#include <gtest/gtest.h>

#include <string>

#include "db/acdb.h"
#include "ed/acutprintf.h"
#include "ed/edcommandstack.h"
#include "ed/edinput.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostdocuments.h"
#include "host/control/hostinput.h"
#include "rx/rxdictionary.h"
#include "tempregistry.h"

namespace {

AcEdCommandStack* Stack() {
    // The stack is a shared object found by name in the system registry, so commands added here
    // stay until their group is removed.
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

void SaysHello() {
    acutPrintf("\nhello");
}

void SaysNothing() {}

// A prompt of the SDK's kind: pulls its answer through the input source, refuses any but "yes".
void AsksThroughTheSource() {
    AcEdInputLine line;
    // False means that no answer is to be had, which a prompt treats as a cancel.
    if (!acedHostTakeInputLine(line)) {
        acutPrintf("\ncancelled");
        return;
    }
    if (line.text != "yes") {
        // The whole line is handed back, since the error report needs its number.
        acedHostRejectInputLine(line, "ask: not an answer");
        return;
    }
    acutPrintf("\nyes from line %d", line.number);
}

// A command that takes the next line as its answer, as a prompt does.
void AsksOnce() {
    std::string answer;
    // Prints nothing when the script has run out of lines.
    if (hostcontrol::TakeInputLine(answer)) acutPrintf("\nanswer <%s>", answer.c_str());
}

class HostInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Transcript and input queue outlive a test, so leftovers of an earlier one are cleared
        // before the commands are added.
        hostcontrol::ClearTranscript();
        hostcontrol::ClearInput();
        Stack()->addCommand("TESTINPUT", "hello", "hello", ACRX_CMD_MODAL, &SaysHello);
        Stack()->addCommand("TESTINPUT", "quiet", "quiet", ACRX_CMD_MODAL, &SaysNothing);
        Stack()->addCommand("TESTINPUT", "ask", "ask", ACRX_CMD_MODAL, &AsksOnce);
        Stack()->addCommand("TESTINPUT", "pull", "pull", ACRX_CMD_MODAL, &AsksThroughTheSource);
    }
    void TearDown() override {
        Stack()->removeGroup("TESTINPUT");
        hostcontrol::ClearInput();
        hostcontrol::CloseAllDocuments();
    }
    std::string Run(const std::string& script) {
        hostcontrol::QueueInput(script);
        hostcontrol::RunInput();
        // Returns everything since the transcript was last cleared, not just the output of this
        // script. A test that calls Run twice clears it in between, unless nothing was printed
        // before.
        return hostcontrol::Transcript();
    }
};

TEST_F(HostInputTest, CommandsAreEchoedAndRunCommentsAndBlankLinesLeaveNothing) {
    // The script starts with a UTF-8 byte order mark and mixes both kinds of line ending. Spaces
    // around a command are trimmed, and HELLO finds the command "hello" but is echoed as typed.
    EXPECT_EQ(Run("\xEF\xBB\xBF# a comment\r\n  hello  \r\n\n   \n  # indented comment\nquiet\nHELLO\n"),
              "Command: hello\nhello\nCommand: quiet\nCommand: HELLO\nhello");
    EXPECT_EQ(hostcontrol::PendingInputLines(), 0u);
}

TEST_F(HostInputTest, TheListingAndErrorLinesStartLinesOfTheirOwn) {
    const std::string transcript =
        Run("quiet\n@commands\nquiet\n@click 200 1\n@bogus\n@commands x\n@save\nnosuch");
    // rfind() with position 0 can match only at the start, so this is a prefix test. The listing
    // must start on a new line although "quiet" printed none.
    EXPECT_EQ(transcript.rfind("Command: quiet\nTESTINPUT\n  hello hello flags=0 code=-1\n", 0), 0u)
        << transcript;
    // Numbers count script lines from 1: @click is the fourth. An error does not stop the script,
    // so "nosuch" is still tried at the end.
    EXPECT_NE(
        transcript.find("  ask ask flags=0 code=-1\n  pull pull flags=0 code=-1\nCommand: quiet\n** line 4: @click: dialog 200 is not open\n"
                        "** line 5: @bogus: not a script line\n** line 6: @commands: takes nothing after it\n"
                        "** line 7: @save: no file named\nCommand: nosuch\nUnknown command \"nosuch\"."),
        std::string::npos)
        << transcript;
}

TEST_F(HostInputTest, APromptTakesTheNextLineThatIsNoComment) {
    // Unlike a command line, an answer keeps its spaces. The comment is skipped and does not
    // become the answer.
    EXPECT_EQ(Run("ask\n# not this\n  some text \nhello"),
              "Command: ask\nanswer <  some text >\nCommand: hello\nhello");
    hostcontrol::ClearTranscript();
    EXPECT_EQ(Run("ask"), "Command: ask");
}

TEST_F(HostInputTest, PromptsOfTheSdkPullTheirAnswersThroughTheScriptSource) {
    EXPECT_EQ(Run("pull\n# comment\nyes\npull\nno\nhello\npull"),
              "Command: pull\nyes from line 3\nCommand: pull\n** line 5: ask: not an answer\n"
              "Command: hello\nhello\nCommand: pull\ncancelled");
}

TEST(InputSource, WithoutASourceEveryPromptIsCancelled) {
    // The source is shared by the whole process, so it is remembered and put back for the tests
    // that follow.
    AcEdInputSource* const installed = acedHostInputSource();
    acedHostSetInputSource(nullptr);
    AcEdInputLine line;
    EXPECT_FALSE(acedHostTakeInputLine(line));
    // Must simply return, as there is no source to pass the message to.
    acedHostRejectInputLine(line, "nobody hears this");
    acedHostSetInputSource(installed);
}

TEST_F(HostInputTest, SaveWritesTheCurrentDrawing) {
    TempDir dir;
    EXPECT_EQ(Run("@save " + dir.File("none.kdwg.json")), "** line 1: @save: no drawing is open\n");
    hostcontrol::OpenDocument();
    // Drops the error of the first Run, which would otherwise be part of the next result.
    hostcontrol::ClearTranscript();
    // Spaces around the path are not part of the name, and a successful save prints nothing.
    EXPECT_EQ(Run("@save   " + dir.File("d.kdwg.json") + "  "), "");
    EXPECT_EQ(TempDir::Read(dir.File("d.kdwg.json")).rfind("{\n  \"units\": \"mm\",", 0), 0u);
    const std::string bad = dir.File("no/such/folder.kdwg.json");
    // No clearing is needed before this Run, because the successful save left the transcript
    // empty.
    EXPECT_EQ(Run("@save " + bad),
              "** line 1: @save: " + bad + ": cannot be written (No such file or directory)\n");
}

} // namespace
