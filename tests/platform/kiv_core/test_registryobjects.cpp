/*
 * Checks that a registry property joins its key path correctly and that a value written through
 * one object is read through another.
 */
#include <gtest/gtest.h>

#include <string>

#include "kiv_core/tregobject.h"
#include "tempregistry.h"

TEST(TRegProperty, JoinsLocationAndSubkeyByOneBackslash) {
    struct Case {
        const char* location;
        const char* subkey;
        const char* path;
    };
    const Case cases[] = {
        {"Software\\KIV\\KivCAD\\R16", "TCollision", "Software\\KIV\\KivCAD\\R16\\TCollision"},
        {"Software\\KIV\\", "TCollision", "Software\\KIV\\TCollision"},
        {"", "TCollision", "TCollision"},
        {"Software\\KIV", "", "Software\\KIV"},
        {nullptr, "TCollision", "TCollision"},
        {"Software\\KIV", nullptr, "Software\\KIV"},
        {nullptr, nullptr, ""},
    };
    // A null part counts as an empty one: the other part then stands alone, without an added
    // backslash. The message replaces null by a word because streaming a null char pointer is
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(TRegProperty(c.location, c.subkey).GetKeyPath()), c.path)
            << (c.location ? c.location : "null") << " + " << (c.subkey ? c.subkey : "null");
}

TEST(TRegProperty, ReadsWhatAnotherObjectOfTheSameKeyWrote) {
    TempRegistry reg;
    TRegProperty writer(GetRegLocation(), "TCollision");
    ASSERT_TRUE(writer.SetValue("IsUseColRue", 1));
    // Starts at 0, so the 1 below must have been read.
    int value = 0;
    EXPECT_TRUE(TRegProperty(GetRegLocation(), "TCollision").GetValue("IsUseColRue", value));
    EXPECT_EQ(value, 1);
}
