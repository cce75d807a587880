/*
 * Checks the status bar progress meter in two ways: by the transcript of what the host writes, and
 * by the state that acedHostProgressMeter reports. A meter is shown with a text and a range, moved
 * by position calls, and ended by acedRestoreStatusBar. Meter and transcript outlive a single
 * test, so the fixture resets both.
 */
#include <gtest/gtest.h>

#include "ads/adshost.h"
#include "ads/adsstatusbar.h"
#include "ed/acutprintf.h"
#include "host/control/hostcontrol.h"

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override { hostcontrol::ClearTranscript(); }
    void TearDown() override {
        // Restoring comes first because it writes a line when a meter is still shown; the clearing
        // after it removes that line as well.
        acedRestoreStatusBar();
        hostcontrol::ClearTranscript();
    }
};

TEST_F(StatusBarTest, EachPhaseWritesItsTextAndRangeButNoPositions) {
    ASSERT_EQ(acedSetStatusBarProgressMeter("正在进行碰撞检查请稍候...", 0, 12), 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(acedSetStatusBarProgressMeterPos(i), 0);
    acedRestoreStatusBar();
    // A range whose two ends are equal is accepted; 5..4, with the ends swapped, is refused below.
    ASSERT_EQ(acedSetStatusBarProgressMeter("检查中...", 0, 0), 0);
    acedRestoreStatusBar();
    acedRestoreStatusBar(); // nothing shown: nothing written
    EXPECT_EQ(hostcontrol::Transcript(), "[meter] \"正在进行碰撞检查请稍候...\" 0..12\n"
                                         "[meter] restored\n"
                                         "[meter] \"检查中...\" 0..0\n"
                                         "[meter] restored\n");
}

TEST_F(StatusBarTest, AMeterLineStartsALineOfItsOwn) {
    // The prompt ends without a line break, so the host has to add one before the meter line. The
    // null text appears as an empty one.
    acutPrintf("\n请选择对象:");
    acedSetStatusBarProgressMeter(nullptr, 1, 3);
    EXPECT_EQ(hostcontrol::Transcript(), "\n请选择对象:\n[meter] \"\" 1..3\n");
}

TEST_F(StatusBarTest, PositionsStayInTheRangeAndNeedAMeter) {
    EXPECT_EQ(acedSetStatusBarProgressMeterPos(3), -1);
    EXPECT_EQ(acedSetStatusBarProgressMeter("x", 5, 4), -1);
    // A refused range leaves no meter behind and writes nothing.
    EXPECT_FALSE(acedHostProgressMeter().shown);
    EXPECT_EQ(hostcontrol::Transcript(), "");

    acedSetStatusBarProgressMeter("x", 2, 8);
    // A new meter starts at the lower end of its range, not at 0.
    EXPECT_EQ(acedHostProgressMeter().pos, 2);
    struct Case {
        // With the range 2..8, -4 is kept as 2 and 100 as 8; a position outside is moved to the
        // nearer end instead of being refused.
        int asked, kept;
    } cases[] = {{5, 5}, {-4, 2}, {100, 8}, {8, 8}};
    for (const Case& c : cases) {
        acedSetStatusBarProgressMeterPos(c.asked);
        EXPECT_EQ(acedHostProgressMeter().pos, c.kept) << c.asked;
    }
    acedRestoreStatusBar();
    EXPECT_FALSE(acedHostProgressMeter().shown);
}
