/*
 * Checks UTF-8 and turns arbitrary bytes into text that can be shown. Utf8SequenceLength decides
 * what is well formed; AppendCharacter uses it to copy, replace or escape one character, and
 * Printable repeats that up to a limit. The public functions differ in the limit they pass and in
 * what they put around the result.
 */
#include "win/printabletext.h"

#include <cstdio>

namespace platformtext {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool IsControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

// Appends the character at text[at] as PrintableText shows it; the bytes it took.
size_t AppendCharacter(const std::string& text, size_t at, std::string& out) {
    // Only the first byte of a bad sequence is consumed, so the next call starts at the byte after
    // it: a text ending in E2 82 shows two replacement characters.
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0) {
        out += kReplacement;
        return 1;
    }
    const auto c = static_cast<unsigned char>(text[at]);
    if (length == 1 && IsControl(c)) {
        // Backslash, x, two digits and the closing null: 0x1B becomes "\x1B".
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += escaped;
        return 1;
    }
    out.append(text, at, length);
    return length;
}

// The printable form of at most maxCharacters characters; cut tells whether text went on.
std::string Printable(const std::string& text, size_t maxCharacters, bool& cut) {
    std::string out;
    size_t at = 0;
    size_t characters = 0;
    while (at < text.size() && characters < maxCharacters) {
        // AppendCharacter takes at least one byte while at is inside the text, so the loop ends.
        // An escaped byte counts as one character though it adds four.
        at += AppendCharacter(text, at, out);
        ++characters;
    }
    cut = at < text.size();
    return out;
}

} // namespace

size_t Utf8SequenceLength(const std::string& text, size_t at) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned int code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Written as a subtraction from size, which cannot wrap because at is below it.
    if (text.size() - at < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(c)) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        code = (code << 6) | (c & 0x3F);
    }
    // Smallest code that needs each length, indexed by length. C0 80 decodes to 0, below 0x80, so
    // it is refused as overlong.
    static const unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsValidUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string PrintableText(const std::string& text) {
    bool cut = false;
    // A character takes at least one byte, so the byte count is a limit that never cuts.
    return Printable(text, text.size(), cut);
}

std::string Excerpt(const std::string& text, size_t maxCharacters) {
    bool cut = false;
    std::string out = Printable(text, maxCharacters, cut);
    return cut ? out + "..." : out;
}

std::string QuotedExcerpt(const std::string& text, size_t maxCharacters, char quote) {
    bool cut = false;
    const std::string out = quote + Printable(text, maxCharacters, cut) + quote;
    return cut ? out + "..." : out;
}

} // namespace platformtext
