// Script lines echoed in the transcript are valid UTF-8 whatever bytes the script holds.
#include <gtest/gtest.h>

#include <string>

#include "host/control/hostcontrol.h"
#include "host/control/hostinput.h"
#include "tempregistry.h"

namespace {

std::string Transcribe(const std::string& script) {
    hostcontrol::ClearTranscript();
    hostcontrol::ClearInput();
    hostcontrol::QueueInput(script);
    hostcontrol::RunInput();
    return hostcontrol::Transcript();
}

TEST(ScriptEcho, InvalidBytesAndControlBytesOfALineAreShownNotPassedOn) {
    TempRegistry reg;
    EXPECT_EQ(Transcribe("bad\xFF\xFEname\x1B[2J\tend"),
              "Command: bad\xEF\xBF\xBD\xEF\xBF\xBDname\\x1B[2J\tend\n"
              "Unknown command \"bad\xEF\xBF\xBD\xEF\xBF\xBDname\\x1B[2J\tend\".");
    EXPECT_EQ(Transcribe("@sa\xC3ve x\n@save " + std::string("/no/such/\x01\xE9.kdwg.json")),
              "** line 1: @sa\xEF\xBF\xBDve: not a script line\n"
              "** line 2: @save: no drawing is open\n");
    EXPECT_EQ(Transcribe("碰撞\r\n"), "Command: 碰撞\nUnknown command \"碰撞\".");
}

} // namespace
