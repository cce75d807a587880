/*
 * Checks the keyed store of ints, doubles, strings, points and vectors that an element carries.
 * SetAt files a value with its type, GetAt gives it out only when key and type both match, and a
 * miss returns 0 and leaves the caller's variable alone. The last test goes through a duct, whose
 * GetXDataValue turns a stored value into a result buffer.
 */
#include <gtest/gtest.h>

#include "ads/adsdefs.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbxdatamap.h"

namespace {

// A key matches only a key of its own length and bytes: not one it begins, not one that begins it.
TEST(XDataMap, KeysMatchWhole) {
    TDbXDataMap map;
    // R28 goes in before R2, so a search that stopped at a shared beginning would give 28 for R2.
    // The empty key is an ordinary key here and holds 0.
    map.SetAt("R28", 28);
    map.SetAt("R2", 2);
    map.SetAt("", 0);
    map.SetAt("R", 1);
    struct Case {
        const char* key;
        int found, value;
    } cases[] = {{"R2", 1, 2}, {"R28", 1, 28}, {"R", 1, 1}, {"", 1, 0}, {"R280", 0, -1}, {"R3", 0, -1}};
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(map.GetAt(c.key, value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
}

TEST(XDataMap, GetAtSetsTheOutputOnlyForAKeyOfThatType) {
    TDbXDataMap map;
    map.SetAt("FitSrv", "HvacFit");
    map.SetAt("Runtime", 1);
    map.SetAt("R2", 500.0);
    map.SetAt("Mid", AcGePoint3d(1, 2, 3));
    map.SetAt("Normal", AcGeVector3d(0, 0, 1));

    CString text = "preset";
    int integer = -1;
    double real = -1.0;
    AcGePoint3d point(9, 9, 9);
    AcGeVector3d vector(9, 9, 9);
    EXPECT_EQ(map.GetAt("FitSrv", text), 1);
    EXPECT_STREQ(text, "HvacFit");
    EXPECT_EQ(map.GetAt("Runtime", integer), 1);
    EXPECT_EQ(integer, 1);
    EXPECT_EQ(map.GetAt("R2", real), 1);
    EXPECT_EQ(real, 500.0);
    EXPECT_EQ(map.GetAt("Mid", point), 1);
    EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(map.GetAt("Normal", vector), 1);
    EXPECT_EQ(vector, AcGeVector3d(0, 0, 1));

    // Another type, a missing key, another letter case or a null key: the preset stays.
    int kept = -1;
    double keptReal = -1.0;
    AcGeVector3d keptVector(7, 7, 7);
    CString keptText = "preset";
    // No conversion takes place: 500.0 is not given as an int nor 1 as a double, and a point is
    // not given as a vector although both hold three numbers.
    EXPECT_EQ(map.GetAt("R2", kept), 0);
    EXPECT_EQ(map.GetAt("Runtime", keptReal), 0);
    EXPECT_EQ(map.GetAt("Mid", keptVector), 0);
    EXPECT_EQ(map.GetAt("Runtime", keptText), 0);
    EXPECT_EQ(map.GetAt("runtime", kept), 0);
    EXPECT_EQ(map.GetAt("Absent", kept), 0);
    EXPECT_EQ(map.GetAt(nullptr, kept), 0);
    EXPECT_EQ(kept, -1);
    EXPECT_EQ(keptReal, -1.0);
    EXPECT_EQ(keptVector, AcGeVector3d(7, 7, 7));
    EXPECT_STREQ(keptText, "preset");
}

TEST(XDataMap, SetAtReplacesAValueInItsPlace) {
    TDbXDataMap map;
    map.SetAt("A", 1);
    map.SetAt("B", 2.0);
    // The new value takes over entry 0 together with its type, so A no longer answers as an int
    // and B stays second until A is removed.
    map.SetAt("A", "text");
    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.Entries()[0].first, "A");
    int integer = 0;
    EXPECT_EQ(map.GetAt("A", integer), 0);
    EXPECT_EQ(map.Remove("A"), 1);
    EXPECT_EQ(map.Remove("A"), 0);
    EXPECT_EQ(map.Entries()[0].first, "B");
}

TEST(XDataMap, ElementsAlwaysHaveAMapAndGiveValuesAsResultBuffers) {
    TDbHvacDuct duct;
    ASSERT_NE(duct.GetXDataMap(), nullptr);
    // FindXDataMap gives null while the map is empty, even though GetXDataMap has just handed it
    // out; once values are in, both return the same pointer.
    EXPECT_EQ(duct.FindXDataMap(), nullptr);
    duct.GetXDataMap()->SetAt("Runtime", 4);
    duct.GetXDataMap()->SetAt("R5", 300.0);
    duct.GetXDataMap()->SetAt("Pt0", AcGePoint3d(1, 2, 3));
    duct.GetXDataMap()->SetAt("Vt0", AcGeVector3d(0, 1, 0));
    duct.GetXDataMap()->SetAt("S5", "name");
    EXPECT_EQ(duct.FindXDataMap(), duct.GetXDataMap());

    resbuf rb{};
    ASSERT_EQ(duct.GetXDataValue("Runtime", &rb), 1);
    EXPECT_EQ(rb.restype, RTLONG);
    EXPECT_EQ(rb.resval.rlong, 4);
    ASSERT_EQ(duct.GetXDataValue("R5", &rb), 1);
    EXPECT_EQ(rb.restype, RTREAL);
    EXPECT_EQ(rb.resval.rreal, 300.0);
    ASSERT_EQ(duct.GetXDataValue("Pt0", &rb), 1);
    EXPECT_EQ(rb.restype, RT3DPOINT);
    EXPECT_EQ(rb.resval.rpoint[2], 3.0);
    ASSERT_EQ(duct.GetXDataValue("Vt0", &rb), 1);
    EXPECT_EQ(rb.resval.rpoint[1], 1.0);

    // A string is not given as a result buffer, so S5 returns 0 like an absent key. A fresh zeroed
    // buffer shows that restype was not written.
    resbuf untouched{};
    EXPECT_EQ(duct.GetXDataValue("S5", &untouched), 0);
    EXPECT_EQ(duct.GetXDataValue("Absent", &untouched), 0);
    EXPECT_EQ(untouched.restype, 0);
    EXPECT_EQ(duct.GetXDataValue("R5", nullptr), 0);
}

} // namespace
