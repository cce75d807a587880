// Test helper: a small seeded mutator of drawing texts, for the fuzzers. Mutate(text) applies one
// to four random edits (a bit flipped, bytes erased, a stretch of the text repeated elsewhere, a
// piece of structure, an odd number or text or a member the format knows put in, a structural
// character, a digit for a digit or a letter for a letter); the same seed gives the same edits.
#pragma once

#include <cctype>
#include <random>
#include <string>

namespace drawingfuzz {

// Pieces a mutation may put in: structure, odd numbers, odd texts, and members the format knows.
const char* const kPieces[] = {
    "[",
    "]",
    "{",
    "}",
    "\"",
    ",",
    ":",
    "\\",
    "\\u0000",
    "\\ud800",
    "1e400",
    "-1e99999",
    "NaN",
    "null",
    "true",
    "-0",
    "1e308",
    "0.1e-320",
    "9223372036854775808",
    "18446744073709551616",
    "[[[[[[[[",
    "{\"a\": ",
    "\xFF",
    "\xC3",
    "\x01",
    "\"handle\": \"100\", ",
    "\"type\": \"INSERT\", ",
    "\"block\": \"Outer\", ",
    "\"layer\": \"duct\", ",
    "\"normal\": [0, 0, 0], ",
    "\"scale\": [1, 0, 1], ",
    "\"radius\": -1, ",
    "\"xdata\": [[1001, \"A\"]], ",
    "\"color\": 256, ",
    "\"name\": \"*Model_Space\", ",
    "\"entities\": [], ",
};

class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    std::string Mutate(std::string text) {
        const int count = Below(2) == 0 ? 1 : Below(4) + 1;
        for (int i = 0; i < count && !text.empty(); ++i)
            MutateOnce(text);
        return text;
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    size_t At(const std::string& text) { return static_cast<size_t>(Below(static_cast<int>(text.size()))); }

    void MutateOnce(std::string& text) {
        const size_t at = At(text);
        switch (Below(7)) {
        case 0:
            text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
            break;
        case 1:
            text.erase(at, static_cast<size_t>(Below(16) + 1));
            break;
        case 2: {
            const size_t from = At(text);
            text.insert(at, text.substr(from, static_cast<size_t>(Below(64) + 1)));
            break;
        }
        case 3:
            text.insert(at, kPieces[Below(static_cast<int>(sizeof kPieces / sizeof kPieces[0]))]);
            break;
        case 4:
            text[at] = "[]{}\",:0-e \n"[Below(12)];
            break;
        default:
            // A digit for a digit, a letter for a letter: mostly still a drawing, with other values.
            if (std::isdigit(static_cast<unsigned char>(text[at])))
                text[at] = static_cast<char>('0' + Below(10));
            else if (std::isalpha(static_cast<unsigned char>(text[at])))
                text[at] = static_cast<char>((Below(2) == 0 ? 'a' : 'A') + Below(26));
            break;
        }
    }

    std::mt19937 m_random;
};

} // namespace drawingfuzz
