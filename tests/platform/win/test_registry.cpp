/*
 * Checks the process-wide settings store through its typed get and set calls: the values in
 * memory, the JSON written to disk and the lines reported on stderr. Each test but the last builds
 * a TempRegistry first, which points the one shared store at a file in a new folder and, when
 * destroyed, back to memory only. That object must therefore outlive every store call of its test.
 * Tests that need a fresh load change the file or empty the store and then call Reload. The last
 * test needs no store, only environment variables, which it changes for a while.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tempregistry.h"
#include "win/registry.h"

namespace {

// The exact spelling matters: one test looks for this very text as a member of the JSON file after
// writing through other spellings.
const char* const kKey = "Software\\KIV\\KivCAD\\R16\\TCollision";

RegistryStore& Store() {
    return RegistryStore::Instance();
}

} // namespace

TEST(RegistryStore, ValuesReadBackOnlyAsTheirOwnType) {
    TempRegistry reg;
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "I", -7));
    ASSERT_TRUE(Store().SetReal(HKEY_CURRENT_USER, kKey, "R", 250.5));
    ASSERT_TRUE(Store().SetText(HKEY_CURRENT_USER, kKey, "T", "风管"));

    // The outputs start with values other than the stored ones, so a getter that returns true
    // without filling its output is caught.
    int i = 1;
    double r = 1.0;
    std::string t = "preset";
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, kKey, "I", i));
    EXPECT_TRUE(Store().GetReal(HKEY_CURRENT_USER, kKey, "R", r));
    EXPECT_TRUE(Store().GetText(HKEY_CURRENT_USER, kKey, "T", t));
    EXPECT_EQ(i, -7);
    EXPECT_EQ(r, 250.5);
    EXPECT_EQ(t, "风管");

    // Every other type, a missing value, a missing key and another hive fail and leave the output.
    i = 11;
    r = 12.0;
    t = "kept";
    // Nothing is converted between types: even the integer -7, which a real could hold exactly, is
    // refused by GetReal below.
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, "R", i));
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, "T", i));
    EXPECT_FALSE(Store().GetReal(HKEY_CURRENT_USER, kKey, "I", r));
    EXPECT_FALSE(Store().GetReal(HKEY_CURRENT_USER, kKey, "T", r));
    EXPECT_FALSE(Store().GetText(HKEY_CURRENT_USER, kKey, "I", t));
    EXPECT_FALSE(Store().GetText(HKEY_CURRENT_USER, kKey, "R", t));
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, "Missing", i));
    // This is only a leading part of the stored key's path, and a value is not found through a
    // parent.
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, "Software\\KIV", "I", i));
    EXPECT_FALSE(Store().GetInt(HKEY_LOCAL_MACHINE, kKey, "I", i));
    // A null name fails, unlike the empty name, under which another test stores a text.
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, nullptr, i));
    EXPECT_EQ(i, 11);
    EXPECT_EQ(r, 12.0);
    EXPECT_EQ(t, "kept");

    // A write replaces a value of another type.
    ASSERT_TRUE(Store().SetReal(HKEY_CURRENT_USER, kKey, "I", 3.0));
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, "I", i));
    EXPECT_TRUE(Store().GetReal(HKEY_CURRENT_USER, kKey, "I", r));
    EXPECT_EQ(r, 3.0);
}

TEST(RegistryStore, NamesIgnoreAsciiCaseAndKeepTheFirstSpelling) {
    TempRegistry reg;
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", 1));
    ASSERT_TRUE(
        Store().SetInt(HKEY_CURRENT_USER, "SOFTWARE\\kiv\\KIVCAD\\r16\\tcollision", "ISUSECOLRUE", 2));
    int v = 0;
    EXPECT_TRUE(
        Store().GetInt(HKEY_CURRENT_USER, "software\\Kiv\\kivcad\\R16\\TCOLLISION", "isusecolrue", v));
    EXPECT_EQ(v, 2);

    // The JSON lookups below are case-sensitive, so finding the key and the name as first written
    // proves that the second write changed the value from 1 to 2 and not the spelling, and added
    // no second entry.
    const nlohmann::json file = nlohmann::json::parse(TempDir::Read(reg.File()));
    const nlohmann::json& hive = file.at("HKEY_CURRENT_USER");
    ASSERT_EQ(hive.size(), 1u);
    ASSERT_TRUE(hive.contains(kKey));
    EXPECT_EQ(hive.at(kKey).size(), 1u);
    EXPECT_EQ(hive.at(kKey).at("IsUseColRue").at("integer"), 2);
}

TEST(RegistryStore, ReadsOfOneKeyAgainAndAgainSeeEveryChange) {
    TempRegistry reg;
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", 1));
    int v = 0;
    // Reading before the writes gives the store a chance to remember this key, so the later reads
    // would show a remembered value that had gone stale.
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", 0));
    ASSERT_TRUE(Store().SetReal(HKEY_CURRENT_USER, kKey, "DuctColDuct", 150.0));
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", v));
    EXPECT_EQ(v, 0);
    double r = 0.0;
    EXPECT_TRUE(Store().GetReal(HKEY_CURRENT_USER, kKey, "DuctColDuct", r));
    EXPECT_EQ(r, 150.0);
    // Another key in between, and the same key spelt otherwise.
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, "Software\\Other", "IsUseColRue", v));
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, "SOFTWARE\\KIV\\KivCAD\\R16\\TCollision", "IsUseColRue", v));
    EXPECT_EQ(v, 0);
    // Dropping every value forgets the key; a new write makes it again.
    ASSERT_TRUE(Store().Open(std::string()));
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", v));
    // With no file set, a write to memory alone counts as a success.
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", 5));
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, kKey, "IsUseColRue", v));
    EXPECT_EQ(v, 5);
}

TEST(RegistryStore, WritesThroughToTheFileAndReloads) {
    TempRegistry reg;
    EXPECT_FALSE(std::filesystem::exists(reg.File())); // created by the first write
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "DuctElType", 1));
    // 0.1 has no exact binary form, so a real written with too few digits would come back changed.
    ASSERT_TRUE(Store().SetReal(HKEY_CURRENT_USER, kKey, "Part_Xaxis", 0.1));
    ASSERT_TRUE(Store().SetText(HKEY_CURRENT_USER, "Software\\Other", "", "碰撞检查"));
    EXPECT_TRUE(Store().IsWrittenThrough());
    EXPECT_EQ(Store().FilePath(), reg.File());

    // Only the file itself is left: the temporary file was renamed into place.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(reg.Dir().Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    // Forget everything, then load the file as a new session would.
    ASSERT_TRUE(Store().Open(std::string()));
    int i = 0;
    // This proves that memory is empty; without it, the reads after Reload could be answered by
    // values that never came from the file.
    EXPECT_FALSE(Store().GetInt(HKEY_CURRENT_USER, kKey, "DuctElType", i));
    ASSERT_TRUE(reg.Reload());
    double r = 0.0;
    std::string t;
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, kKey, "DuctElType", i));
    EXPECT_TRUE(Store().GetReal(HKEY_CURRENT_USER, kKey, "Part_Xaxis", r));
    EXPECT_TRUE(Store().GetText(HKEY_CURRENT_USER, "Software\\Other", "", t));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(r, 0.1); // exactly: reals are written so that they read back bit for bit
    EXPECT_EQ(t, "碰撞检查");
}

TEST(RegistryStore, WritesTheFileCannotHoldFailAndStoreNothing) {
    TempRegistry reg;
    // 0xC3 opens a two-byte UTF-8 sequence, but the terminator follows, so the text is not valid
    // UTF-8 and cannot go into JSON.
    const char bad[] = {'\xC3', '\0'}; // a lone lead byte
    // JSON has no number for infinity or NaN.
    EXPECT_FALSE(Store().SetReal(HKEY_CURRENT_USER, kKey, "R", std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Store().SetReal(HKEY_CURRENT_USER, kKey, "R", std::nan("")));
    EXPECT_FALSE(Store().SetText(HKEY_CURRENT_USER, kKey, "T", bad));
    EXPECT_FALSE(Store().SetInt(HKEY_CURRENT_USER, kKey, bad, 1));
    EXPECT_FALSE(Store().SetText(HKEY_CURRENT_USER, kKey, "T", nullptr));
    EXPECT_FALSE(Store().SetInt(HKEY_LOCAL_MACHINE, kKey, "I", 1));
    // The first successful write creates the file, so its absence shows that none of the refused
    // calls reached the disk.
    EXPECT_FALSE(std::filesystem::exists(reg.File()));
}

TEST(RegistryStore, AFileThatDoesNotParseIsReportedKeptAndBypassed) {
    const char* const contents[] = {
        "{ \"HKEY_CURRENT_USER\": ",                                     // not JSON
        "{\"HKEY_CURRENT_USER\": {\"K\": {\"V\": {\"dword\": 1}}}}",     // unknown type
        "{\"HKEY_CURRENT_USER\": {\"K\": {\"V\": {\"integer\": 1.5}}}}", // not an integer
        "{\"HKEY_CURRENT_USER\": {\"K\": {\"v\": {\"integer\": 1}, \"V\": {\"integer\": 2}}}}", // same name
                                                                                                // twice
        "[1, 2]",
    };
    for (const char* content : contents) {
        TempRegistry reg;
        // The constructor has already opened the registry while the file was missing, so the store
        // knows nothing of this content until Reload.
        TempDir::Write(reg.File(), content);

        // The capture spans the load and both writes, so the single line counted below also shows
        // that the writes report nothing more.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reg.Reload()) << content;
        ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, "K", "V", 5)); // kept in memory
        ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, "K", "W", 6));
        const std::string report = testing::internal::GetCapturedStderr();

        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(report.rfind("registry: " + reg.File(), 0), 0u) << report; // one line naming the file
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_FALSE(Store().IsWrittenThrough());
        int v = 0;
        EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, "K", "V", v));
        EXPECT_EQ(v, 5);
        EXPECT_EQ(TempDir::Read(reg.File()), content); // never overwritten
    }
}

TEST(RegistryStore, AFailedFileWriteKeepsTheValueAndIsReportedOnce) {
    TempRegistry reg;
    // The folder is made after the registry was opened, so the load met no trouble and only the
    // writes fail. A file cannot be renamed over a folder.
    std::filesystem::create_directories(reg.File() + "/occupied"); // the file's place is taken
    testing::internal::CaptureStderr();
    // False here means that the file was not written, not that the value was lost: B is read back
    // below.
    EXPECT_FALSE(Store().SetInt(HKEY_CURRENT_USER, kKey, "A", 1));
    EXPECT_FALSE(Store().SetInt(HKEY_CURRENT_USER, kKey, "B", 2));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(reg.File()), std::string::npos) << report;
    int v = 0;
    EXPECT_TRUE(Store().GetInt(HKEY_CURRENT_USER, kKey, "B", v));
    EXPECT_EQ(v, 2);
}

TEST(RegistryStore, TheFileIsReplacedThroughALinkWithItsBits) {
    TempRegistry reg;
    const std::string real = reg.Dir().File("real.json");
    // An empty object is a valid registry, so the Reload below succeeds. The constructor created
    // no file, which leaves the name free for the link.
    TempDir::Write(real, "{}\n");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("real.json", reg.File().c_str()), 0);
    ASSERT_TRUE(reg.Reload());
    ASSERT_TRUE(Store().SetInt(HKEY_CURRENT_USER, kKey, "A", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(reg.File()));
    // The text is read by the real name, to show that the link's target was written. The line
    // break in the pattern also fixes the layout: each value opens an object on lines of its own.
    EXPECT_NE(TempDir::Read(real).find("\"A\": {\n"), std::string::npos) << TempDir::Read(real);
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(RegistryStore, AFolderAsTheFileIsReportedAsOne) {
    TempRegistry reg;
    // Unlike the failed write above, the folder is in place before Reload, so the load itself
    // reports it.
    std::filesystem::create_directories(reg.File());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reg.Reload());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "registry: " + reg.File() +
                          ": is a directory; settings are kept in memory only\n");
    EXPECT_FALSE(Store().IsWrittenThrough());
}

TEST(RegistryStore, DefaultFileFollowsTheEnvironment) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The values are copied at once, because setenv and unsetenv may invalidate what getenv
    // returned. Afterwards the pointers serve only to tell whether a variable was set.
    const std::string savedXdg = xdg != nullptr ? xdg : "";
    const std::string savedHome = home != nullptr ? home : "";

    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(RegistryStore::DefaultFilePath(), "/x/config/kiv_collision/registry.json");
    // Without XDG_CONFIG_HOME the path falls back to .config below HOME; while both were set,
    // XDG_CONFIG_HOME won.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryStore::DefaultFilePath(), "/home/u/.config/kiv_collision/registry.json");

    if (xdg != nullptr) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
}
