/*
 * Checks CString's formatting, comparison, searching and editing on ASCII and UTF-8 text. Lengths
 * and positions count bytes, not characters, and the expected numbers in the Chinese text test
 * depend on that.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mfc/cstring.h"

TEST(CString, FormatAndAppendFormat) {
    CString s;
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3, so printf rounding to even
    // gives 2.2.
    s.Format("%s=%d (%.1f)", "n", 42, 2.25);
    EXPECT_STREQ(s, "n=42 (2.2)");
    s.AppendFormat("+%05d", 7);
    EXPECT_STREQ(s.GetString(), "n=42 (2.2)+00007");

    // Longer than any small fixed buffer, and formatted from the string's own text.
    const std::string wide(5000, 'x');
    s.Format("%s", wide.c_str());
    s.Format("[%s]", s.GetString());
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(s.Left(2), "[x");
    EXPECT_EQ(s.Right(2), "x]");
}

TEST(CString, CompareNoCaseFoldsAsciiOnly) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Abc", "aBC", 0},
        {"abc", "ABD", -1},
        {"Zeta", "alpha", 1}, // folded: 'z' after 'a'
        {"ab", "AB ", -1},    // a prefix sorts first
        {"3WPZ", "3wpz", 0},
        {"碰撞A", "碰撞a", 0},        // multi-byte text compared byte by byte
        {"\xC3\x89", "\xC3\xA9", -1}, // É and é: not ASCII, not folded
        {"\xE7", "z", 1},             // bytes compare as unsigned
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        // Just the sign of the result is compared, since its size carries no meaning. A null
        // argument counts as empty text.
        const int r = CString(c.a).CompareNoCase(c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << (c.b ? c.b : "(null)");
    }
    EXPECT_NE(CString("Abc").Compare("abc"), 0);
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE(CString("abc") != CString("abC"));
    // Plain comparison keeps case: 'B' is 0x42 and 'a' is 0x61, so the capital sorts first.
    EXPECT_TRUE(CString("B") < CString("a"));
    EXPECT_TRUE("a" < CString("b"));
}

TEST(CString, ChineseUtf8RoundTrip) {
    const char* text = "碰撞检查";
    CString s(text);
    EXPECT_EQ(s.GetLength(), 12); // four characters of three bytes each
    EXPECT_EQ(std::strcmp(s, text), 0);

    CString row;
    row.Format("%s与%s", "风管", "水管");
    EXPECT_EQ(row, "风管与水管");
    // 风管 takes six bytes, so 与 starts at byte 6 and 水管 at byte 9.
    EXPECT_EQ(row.Find("与"), 6);
    EXPECT_EQ(row.Left(6), "风管");
    EXPECT_EQ(row.Mid(9), "水管");
    EXPECT_EQ(row.Mid(6, 3), "与");

    CString copy;
    // The text is written straight into the buffer, behind the string's back. ReleaseBuffer must
    // follow, as it finds the new length, 12, from the terminator.
    std::strcpy(copy.GetBuffer(64), text);
    copy.ReleaseBuffer();
    EXPECT_EQ(copy, s);
    EXPECT_EQ(copy.GetLength(), 12);

    CString upper(s + "abc");
    upper.MakeUpper();
    EXPECT_EQ(upper, "碰撞检查ABC");
}

TEST(CString, EditingOperations) {
    CString s("  a,b,,c \t\n");
    s.Trim();
    EXPECT_EQ(s, "a,b,,c");
    // Adjacent commas are replaced one by one, so the pair between b and c becomes four
    // semicolons.
    EXPECT_EQ(s.Replace(",", ";;"), 3);
    EXPECT_EQ(s, "a;;b;;;;c");
    EXPECT_EQ(s.Replace("", "x"), 0);
    // In a;;b;;;;c the b is at 3 and the last semicolon at 7. A search from 3 therefore finds the
    // one at 4.
    EXPECT_EQ(s.ReverseFind(';'), 7);
    EXPECT_EQ(s.Find(';', 3), 4);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find("b", 100), -1);
    EXPECT_EQ(s.Mid(100), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(CString("xxhixx").Trim('x'), "hi");
    EXPECT_EQ(CString("-+a+-").TrimLeft("+-"), "a+-");

    CString joined = CString("a") + "b" + 'c';
    joined += CString("d");
    EXPECT_EQ(joined, "abcd");
    EXPECT_EQ(joined[3], 'd');
    joined.Empty();
    EXPECT_TRUE(joined.IsEmpty());
    EXPECT_TRUE(CString(nullptr).IsEmpty());
}
