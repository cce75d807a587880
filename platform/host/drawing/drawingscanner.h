// Internal to the drawing files: a quick reader of a drawing's JSON text that hands out one value at a
// time, so that a large drawing is read entity by entity and no document of the whole file is built.
//
// It accepts only what the exact parser (drawingjson.h) accepts, and gives the same values: the same
// kinds of number (unsigned, signed, floating), the same floating numbers (the double of the long
// double strtold gives), the same texts. It gives up (Failed) on anything else: text that is not JSON,
// nesting deeper than kMaxDrawingDepth, a member name twice in one object, a number beyond the range
// of long double, a byte order mark. It says nothing about why: the caller then reads the text with
// the exact parser, which refuses it with its message, or accepts it (the scanner may give up on rare
// forms it could take, such as a number of more than 19 digits in a locale that writes no '.').
//
// The drawing's own object and the arrays the caller streams are walked with Object/Member and
// Array/Item; every other value is read whole with Value. The text ends in the NUL of its string,
// which no token holds: every loop over the characters of a token stops there without a check of
// the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/drawing/drawingvalue.h"

namespace hostcontrol {

class DrawingScanner {
public:
    explicit DrawingScanner(const std::string& text);

    // An object opens here (false: the text has none here).
    bool Object();
    // The next member's name of the innermost object walked (kept in store when it must be
    // unescaped); false at its end (which closes it) or on a failure.
    bool Member(std::string_view& name, DrawingValueStore& store);
    // An array opens here.
    bool Array();
    // Whether another item of the innermost array walked follows; false at its end or on a failure.
    bool Item();
    // The whole value that stands here, its parts put in store.
    bool Value(DrawingValue& value, DrawingValueStore& store);
    // Whether only blanks are left.
    bool AtEnd();
    bool Failed() const { return m_failed; }
    // Bytes of the text not read yet.
    size_t Left() const { return static_cast<size_t>(m_end - m_at); }

private:
    struct Level {
        bool object = false;
        bool first = true;
        std::vector<std::string_view> names;
        std::unordered_set<std::string_view> nameSet;
    };

    enum class Separator { kMore, kClosed, kBad };

    bool Fail();
    void SkipBlanks();
    Separator SeparatorAfterValue(char close);
    bool Open(bool object);
    bool Next(bool object);
    bool String(std::string_view& text, DrawingValueStore& store);
    bool Escape(std::string& text);
    bool Hex4(unsigned& code);
    bool Utf8Sequence();
    bool Number(DrawingValue& value);
    bool NumberByLibrary(const char* start, bool whole, DrawingValue& value);
    bool Literal(const char* word, const DrawingValue& literal, DrawingValue& out);
    bool ObjectValue(DrawingValue& value, DrawingValueStore& store);
    bool ArrayValue(DrawingValue& value, DrawingValueStore& store);

    const char* m_at;
    const char* m_end;
    bool m_failed = false;
    // Containers open, walked or being read whole; the drawing object is level 1.
    size_t m_depth = 0;
    std::vector<Level> m_walked;
    // Room to collect each level's items and members in, kept from value to value.
    std::vector<std::vector<DrawingValue>> m_items;
    std::vector<std::vector<DrawingValue::Member>> m_members;
    std::vector<std::unordered_set<std::string_view>> m_names;
};

} // namespace hostcontrol
