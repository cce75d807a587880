/*
 * Checks two pieces of state that outlive a single test: the transcript that acutPrintf appends
 * to, and the registry store with the file it is loaded from. The transcript tests clear it at the
 * start and again at the end, so text from one cannot show up in another. The registry test writes
 * the file directly while the store holds an older value, and tells the two apart by the numbers,
 * 4 and 9.
 */
#include <gtest/gtest.h>

#include "ed/acutprintf.h"
#include "host/control/hostcontrol.h"
#include "mfc/cstring.h"
#include "tempregistry.h"
#include "win/registry.h"

TEST(Transcript, AcutPrintfAppendsItsTextVerbatim) {
    hostcontrol::ClearTranscript();
    const CString answer("123");
    EXPECT_EQ(acutPrintf("\n找到ID : %s", answer.GetString()), 5100);
    acutPrintf("%d%%", 50);
    EXPECT_EQ(hostcontrol::Transcript(), "\n找到ID : 12350%");
    hostcontrol::ClearTranscript();
    EXPECT_EQ(hostcontrol::Transcript(), "");
}

TEST(Transcript, IsReadInPlaceFromAnOffset) {
    hostcontrol::ClearTranscript();
    acutPrintf("one\ntwo");
    EXPECT_EQ(hostcontrol::TranscriptSince(0), "one\ntwo");
    // Offsets count from 0 and "one\n" takes four places, so 4 starts at "two".
    EXPECT_EQ(hostcontrol::TranscriptSince(4), "two");
    EXPECT_EQ(hostcontrol::TranscriptSince(7), "");
    // A reader that followed a transcript since cleared sees nothing until it grows past its place.
    hostcontrol::ClearTranscript();
    acutPrintf("new");
    EXPECT_EQ(hostcontrol::TranscriptSince(7), "");
    hostcontrol::ClearTranscript();
}

TEST(HostControl, RegistryFileIsSetAndReloaded) {
    TempRegistry reg;
    EXPECT_EQ(hostcontrol::RegistryFile(), reg.File());
    ASSERT_TRUE(RegistryStore::Instance().SetInt(HKEY_CURRENT_USER, "K", "V", 4));

    // A value changed in the file behind the store's back is seen only after a reload.
    TempDir::Write(reg.File(), R"({"HKEY_CURRENT_USER": {"K": {"V": {"integer": 9}}}})");
    int v = 0;
    ASSERT_TRUE(RegistryStore::Instance().GetInt(HKEY_CURRENT_USER, "K", "V", v));
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(hostcontrol::ReloadRegistry());
    ASSERT_TRUE(RegistryStore::Instance().GetInt(HKEY_CURRENT_USER, "K", "V", v));
    EXPECT_EQ(v, 9);

    EXPECT_TRUE(hostcontrol::SetRegistryFile(std::string()));
    EXPECT_EQ(hostcontrol::RegistryFile(), "");
    EXPECT_FALSE(RegistryStore::Instance().GetInt(HKEY_CURRENT_USER, "K", "V", v));
}
