// Script lines echoed in the transcript are valid UTF-8 whatever bytes the script holds.
#include <gtest/gtest.h>

#include <string>

#include <cstring>

#include "ed/acutprintf.h"
#include "ed/edcommandstack.h"
#include "ed/edprompt.h"
#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "rx/rxdictionary.h"
#include "tempregistry.h"

namespace {

AcEdCommandStack* Stack() {
    return AcEdCommandStack::cast(acrxSysRegistry()->at("ACAD_REGISTERED_COMMANDS"));
}

// Asks for a text and tells how many bytes the answer has.
void AsksForAName() {
    char answer[200] = {};
    if (acedGetString(0, "\nName: ", answer) == RTNORM) acutPrintf("\n%zu bytes", std::strlen(answer));
}

std::string Transcribe(const std::string& script) {
    // Clearing both first makes the result the output of this script alone.
    hostcontrol::ClearTranscript();
    hostcontrol::ClearInput();
    hostcontrol::QueueInput(script);
    hostcontrol::RunInput();
    return hostcontrol::Transcript();
}

TEST(ScriptEcho, InvalidBytesAndControlBytesOfALineAreShownNotPassedOn) {
    TempRegistry reg;
    // FF and FE can't occur in UTF-8, and each becomes its own replacement character, EF BF BD.
    // The escape byte is spelled out as the four characters \x1B, while the tab stays.
    EXPECT_EQ(Transcribe("bad\xFF\xFEname\x1B[2J\tend"),
              "Command: bad\xEF\xBF\xBD\xEF\xBF\xBDname\\x1B[2J\tend\n"
              "Unknown command \"bad\xEF\xBF\xBD\xEF\xBF\xBDname\\x1B[2J\tend\".");
    // C3 opens a two-byte sequence but "v" can't continue it, so only C3 is replaced and "v" is
    // kept.
    EXPECT_EQ(Transcribe("@sa\xC3ve x\n@save " + std::string("/no/such/\x01\xE9.kdwg.json")),
              "** line 1: @sa\xEF\xBF\xBDve: not a script line\n"
              "** line 2: @save: no drawing is open\n");
    EXPECT_EQ(Transcribe("碰撞\r\n"), "Command: 碰撞\nUnknown command \"碰撞\".");
}

TEST(ScriptEcho, APromptShowsItsAnswerAsValidUtf8AndTakesItAsTyped) {
    TempRegistry reg;
    Stack()->addCommand("TESTECHO", "askname", "askname", ACRX_CMD_MODAL, &AsksForAName);
    // Only the echo is cleaned. The command receives the bytes a, b, FF and 07, so it counts 4,
    // although the shown answer takes 2 + 3 + 4 = 9.
    EXPECT_EQ(Transcribe("askname\nab\xFF\x07"), "Command: askname\nName: ab\xEF\xBF\xBD\\x07\n4 bytes");
    Stack()->removeGroup("TESTECHO");
}

} // namespace
