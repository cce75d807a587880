/*
 * Checks that items streamed to KivGeLib::adsout reach the host's transcript unchanged and in
 * order with acutPrintf output.
 */
#include <gtest/gtest.h>

#include "ed/acutprintf.h"
#include "host/control/hostcontrol.h"
#include "kiv_core/tadsprintf.h"

TEST(AdsOut, WritesEachItemToTheCommandLineAsItStands) {
    hostcontrol::ClearTranscript();
    KivGeLib::adsout << "\n不能插到该墙上(宽度或高度超出墙体)!";
    EXPECT_EQ(hostcontrol::Transcript(), "\n不能插到该墙上(宽度或高度超出墙体)!");

    hostcontrol::ClearTranscript();
    // The text " %d" must not be taken as a format, and a null string adds nothing.
    KivGeLib::adsout << "\nwidth " << 600 << " x " << 360.5 << " %d" << static_cast<const char*>(nullptr);
    acutPrintf(" then %s", "acutPrintf");
    KivGeLib::adsout << "\n" << -3 << " " << 1e20;
    EXPECT_EQ(hostcontrol::Transcript(), "\nwidth 600 x 360.5 %d then acutPrintf\n-3 1e+20");
    hostcontrol::ClearTranscript();
}
