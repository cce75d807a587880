// Text as the host shows it: valid UTF-8 that shows every byte, and short quotes of long values.
#include <gtest/gtest.h>

#include <string>

#include "win/printabletext.h"

namespace {

using platformtext::PrintableText;
using platformtext::QuotedExcerpt;

TEST(PrintableText, InvalidBytesBecomeReplacementsAndControlBytesTheirEscapes) {
    // Each byte that is not part of valid UTF-8 becomes its own U+FFFD (EF BF BD), so the three
    // surrogate bytes give three of them. Tabs stay as they are. Some literals are split because a
    // hex escape would swallow a following b as another digit.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain 碰撞 text\twith tab", "plain 碰撞 text\twith tab"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"cut \xE7\xA2", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bell\a, escape\x1B[2J, return\r, delete\x7F", "bell\\x07, escape\\x1B[2J, return\\x0D, delete\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
        EXPECT_TRUE(platformtext::IsValidUtf8(PrintableText(c.text))) << c.shown;
    }
    EXPECT_FALSE(platformtext::IsValidUtf8("a\xFF"));
    EXPECT_TRUE(platformtext::IsValidUtf8("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(platformtext::IsValidUtf8("\xF4\x90\x80\x80")); // above U+10FFFF
}

TEST(PrintableText, AQuoteHoldsAtMostEightyCharactersAndMarksTheCut) {
    EXPECT_EQ(QuotedExcerpt("short"), "\"short\"");
    // Exactly 80 characters still fit, so no dots follow; the dots of a cut text stand after the
    // closing quote.
    EXPECT_EQ(QuotedExcerpt(std::string(80, 'x')), "\"" + std::string(80, 'x') + "\"");
    EXPECT_EQ(QuotedExcerpt(std::string(32 << 20, 'x')), "\"" + std::string(80, 'x') + "\"...");
    // Characters, not bytes, and never half of one.
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += "碰";
    std::string eighty;
    for (int i = 0; i < 80; ++i)
        eighty += "碰";
    // Each character takes three bytes, so the quote holds 240 bytes; a cut at 80 bytes would fall
    // inside the 27th character.
    EXPECT_EQ(QuotedExcerpt(wide), "\"" + eighty + "\"...");
    // The limit of 3 keeps it', and the closing quote follows directly; a quote inside the text is
    // not doubled.
    EXPECT_EQ(QuotedExcerpt("it's", 3, '\''), "'it''...");
    EXPECT_EQ(platformtext::Excerpt(std::string(90, 'k')), std::string(80, 'k') + "...");
}

} // namespace
