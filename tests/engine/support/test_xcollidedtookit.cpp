/*
 * Checks the functions that store and read integer, double and string settings, with a temporary
 * registry file in place of the real registry. They return 1 for success and 0 for failure and
 * hand the value back through a reference. A failed read leaves an integer as it was but sets a
 * double to 0.0 and empties a string, so callers have to set their defaults accordingly. The
 * TempRegistry has to be created before the first call in a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "host/control/hostcontrol.h"
#include "tempregistry.h"
#include "xcollidedtookit.h"

TEST(SettingsStore, MissingValuesFailWithTheReadersOwnPresets) {
    TempRegistry reg;
    int column = 1;
    double zone = 2000.0;
    CString text("preset");
    EXPECT_EQ(GetCollisionRegInt(column, "IncludeColumn", HKEY_CURRENT_USER), 0);
    EXPECT_EQ(GetCollisionRegDouble(zone, "Part_Xaxis", HKEY_CURRENT_USER), 0);
    EXPECT_EQ(GetCollisionRegString(text, "Note", HKEY_CURRENT_USER), 0);
    EXPECT_EQ(column, 1); // the preset survives
    EXPECT_EQ(zone, 0.0); // the double read leaves 0.0
    EXPECT_TRUE(text.IsEmpty());
}

TEST(SettingsStore, NullNamesFailWithoutTouchingTheRegistry) {
    TempRegistry reg;
    int i = 3;
    double d = 4.0;
    CString s("x");
    EXPECT_EQ(SetCollisionRegInt(1, nullptr, HKEY_CURRENT_USER), 0);
    EXPECT_EQ(SetCollisionRegDouble(1.0, nullptr, HKEY_CURRENT_USER), 0);
    EXPECT_EQ(SetCollisionRegString("v", nullptr, HKEY_CURRENT_USER), 0);
    EXPECT_EQ(SetCollisionRegString(nullptr, "Note", HKEY_CURRENT_USER), 0);
    EXPECT_EQ(GetCollisionRegInt(i, nullptr, HKEY_CURRENT_USER), 0);
    EXPECT_EQ(GetCollisionRegDouble(d, nullptr, HKEY_CURRENT_USER), 0);
    EXPECT_EQ(GetCollisionRegString(s, nullptr, HKEY_CURRENT_USER), 0);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(s.IsEmpty());
    // The file appears with the first write, so its absence shows that the refused calls stored
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(reg.File()));
}

TEST(SettingsStore, WrittenValuesSurviveAReloadOfTheFile) {
    TempRegistry reg;
    EXPECT_EQ(SetCollisionRegInt(1, "IsUseColRue", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(SetCollisionRegDouble(350.5, "DuctColDuct", HKEY_CURRENT_USER), 1);
    // 0.0 is also what a failed read leaves, so for this value only the return code tells the two
    // apart.
    EXPECT_EQ(SetCollisionRegDouble(0.0, "Part_Zaxis", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(SetCollisionRegString("碰撞检查", "Note", HKEY_CURRENT_USER), 1);

    // Parses the file itself, which proves that the values reached the disk and are not just held
    // in memory.
    const nlohmann::json file = nlohmann::json::parse(TempDir::Read(reg.File()));
    EXPECT_TRUE(file.at("HKEY_CURRENT_USER").contains("Software\\KIV\\KivCAD\\R16\\TCollision"));

    ASSERT_TRUE(hostcontrol::SetRegistryFile(std::string())); // forget everything
    int flag = 0;
    // Must fail: otherwise the reads after the reload could be served from memory and would prove
    // nothing.
    EXPECT_EQ(GetCollisionRegInt(flag, "IsUseColRue", HKEY_CURRENT_USER), 0);
    ASSERT_TRUE(hostcontrol::SetRegistryFile(reg.File()));

    double clearance = 0.0;
    // Starts at -1.0, so the 0.0 expected below can only come from the read.
    double zone = -1.0;
    CString note;
    EXPECT_EQ(GetCollisionRegInt(flag, "IsUseColRue", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(GetCollisionRegDouble(clearance, "DuctColDuct", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(GetCollisionRegDouble(zone, "Part_Zaxis", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(GetCollisionRegString(note, "Note", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(clearance, 350.5);
    EXPECT_EQ(zone, 0.0); // a stored 0.0 reads as success
    EXPECT_EQ(note, "碰撞检查");

    // A value of another type does not read; the integer read keeps its preset.
    int preset = 7;
    // This name was stored as a double above.
    EXPECT_EQ(GetCollisionRegInt(preset, "DuctColDuct", HKEY_CURRENT_USER), 0);
    EXPECT_EQ(preset, 7);
}
