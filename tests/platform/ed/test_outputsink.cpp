// acutPrintf and the status-bar meter write through the installed output sink: a test installs its
// own, sees what would be printed, and puts the host's back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/adsstatusbar.h"
#include "ed/acutprintf.h"
#include "ed/edoutputsink.h"
#include "host/control/hostcontrol.h"

namespace {

struct RecordingSink : AcEdOutputSink {
    void write(const std::string& text) override { written.push_back("write " + text); }
    void writeLine(const std::string& line) override { written.push_back("line " + line); }
    std::vector<std::string> written;
};

class OutputSink : public testing::Test {
protected:
    void SetUp() override {
        hostcontrol::ClearTranscript();
        m_host = acedSetOutputSink(&m_sink);
    }
    void TearDown() override {
        acedSetOutputSink(m_host);
        hostcontrol::ClearTranscript();
    }

    RecordingSink m_sink;
    AcEdOutputSink* m_host = nullptr;
};

} // namespace

TEST_F(OutputSink, PrintAndMeterGoToTheInstalledSinkAlone) {
    ASSERT_NE(m_host, nullptr); // the host installed the transcript's at start
    EXPECT_EQ(acedOutputSink(), &m_sink);
    acutPrintf("\n%s: %d", "碰撞", 3);
    acedSetStatusBarProgressMeter("检查中...", 0, 2);
    acedRestoreStatusBar();
    EXPECT_EQ(m_sink.written, (std::vector<std::string>{"write \n碰撞: 3", "line [meter] \"检查中...\" 0..2",
                                                        "line [meter] restored"}));
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

TEST_F(OutputSink, WithoutASinkNothingIsWrittenAndTheHostsComesBack) {
    acedSetOutputSink(nullptr);
    EXPECT_EQ(acutPrintf("lost"), 5100);
    acedSetOutputSink(m_host);
    acutPrintf("kept");
    EXPECT_EQ(hostcontrol::Transcript(), "kept");
    EXPECT_TRUE(m_sink.written.empty());
}
