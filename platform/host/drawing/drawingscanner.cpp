/*
 * Reads JSON text in one forward pass, either step by step or as whole values. A caller enters a
 * container with Object or Array, moves on with Member or Item, and reads what it wants with
 * Value, which recurses through nested containers and puts their finished lists in a
 * DrawingValueStore. These paths share one position, one depth count and one failure flag that no
 * method here resets, so a failed scan stays failed. Member and Item return false both at a
 * closing bracket and on an error, so AtEnd has to be asked last to tell a complete reading from a
 * broken one.
 */
#include "host/drawing/drawingscanner.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "host/drawing/drawingjson.h"

namespace hostcontrol {

namespace {

// Objects with more members than this look names up in a set instead of comparing each.
constexpr size_t kFewMembers = 16;
// A number of at most this many significant digits fits a 64-bit whole number.
constexpr int kMantissaDigits = 19;
// Powers of ten up to this one are exact in a 64-bit mantissa (5^27 < 2^64).
constexpr int kExactPowers = 27;
// A mantissa of 64 bits: a whole number below 2^64 and an exact power of ten give, in one rounded
// operation, the very long double strtold gives; elsewhere the library reads every number.
constexpr bool kExtendedPrecision = std::numeric_limits<long double>::digits == 64;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr long double PowerOfTen(int exponent) {
    long double power = 1.0L;
    for (int i = 0; i < exponent; ++i)
        power *= 10.0L;
    return power;
}

// Built at compile time and indexed by the size of the exponent, so table[3] is 1000. The entries
// are used only where kExtendedPrecision holds, since Number hands over to the library before
// reaching them otherwise.
struct PowersOfTen {
    constexpr PowersOfTen() : table() {
        for (int i = 0; i <= kExactPowers; ++i)
            table[i] = PowerOfTen(i);
    }
    long double table[kExactPowers + 1];
};

constexpr PowersOfTen kPowersOfTen;

// Whether name is among the first members collected; a set takes over from kFewMembers names on.
template <class Members, class NameOf>
bool Taken(const Members& members, std::unordered_set<std::string_view>& set, std::string_view name,
           NameOf nameOf) {
    // The caller adds name to members only after this returns false; added earlier, a name would
    // match itself. With 16 names collected, the seventeenth call finds the set empty, fills it
    // with those 16 and then tests its own name.
    if (members.size() < kFewMembers) {
        for (const auto& member : members)
            if (SameName(nameOf(member), name)) return true;
        return false;
    }
    if (set.empty())
        for (const auto& member : members)
            set.insert(nameOf(member));
    // The insertion is also the bookkeeping: a new name enters the set here, which keeps it in
    // step with the list the caller extends next.
    return !set.insert(name).second;
}

std::string_view MemberName(const DrawingValue::Member& member) {
    return member.name;
}

std::string_view PlainName(std::string_view name) {
    return name;
}

} // namespace

// Holds pointers into text, and strings without escapes are handed out as views of it, so text
// must outlive both and stay unchanged. m_end points at the terminating zero of the std::string,
// which can be read and is no blank, digit, quote or bracket; loops here stop on it without
// comparing pointers. The per-depth lists have one entry more than kMaxDrawingDepth because
// containers are numbered from 1.
DrawingScanner::DrawingScanner(const std::string& text)
    : m_at(text.data()), m_end(text.data() + text.size()), m_items(kMaxDrawingDepth + 1),
      m_members(kMaxDrawingDepth + 1), m_names(kMaxDrawingDepth + 1) {}

// Returns false so that a caller can record the failure and leave in one statement.
bool DrawingScanner::Fail() {
    m_failed = true;
    return false;
}

void DrawingScanner::SkipBlanks() {
    while (IsBlank(*m_at))
        ++m_at;
}

// Counts containers being walked and containers read whole in the same m_depth. The limit bounds
// the recursion of Value and keeps m_depth a valid index into the per-depth lists.
bool DrawingScanner::Open(bool object) {
    if (m_failed) return false;
    SkipBlanks();
    if (m_at == m_end || *m_at != (object ? '{' : '[')) return Fail();
    if (m_depth == kMaxDrawingDepth) return Fail();
    ++m_at;
    ++m_depth;
    return true;
}

bool DrawingScanner::Object() {
    if (!Open(true)) return false;
    m_walked.push_back(Level{true, true, {}, {}});
    return true;
}

bool DrawingScanner::Array() {
    if (!Open(false)) return false;
    m_walked.push_back(Level{false, true, {}, {}});
    return true;
}

// Past the separator before the next item or member of the innermost level walked; false at its
// end, which closes it.
bool DrawingScanner::Next(bool object) {
    // Asking for an item inside an object, or for a member inside an array, fails the scan instead
    // of misreading the text.
    if (m_failed || m_walked.empty() || m_walked.back().object != object) return Fail();
    Level& level = m_walked.back();
    SkipBlanks();
    if (m_at == m_end) return Fail();
    if (*m_at == (object ? '}' : ']')) {
        ++m_at;
        --m_depth;
        // The level reference is dead after this, so nothing may use it before the return.
        m_walked.pop_back();
        return false;
    }
    // The first entry has no comma before it. After a comma the bracket is not looked for again,
    // so in "[1,]" Item returns true and the following Value fails on the bracket.
    if (!level.first) {
        if (*m_at != ',') return Fail();
        ++m_at;
    }
    level.first = false;
    return true;
}

// Past what follows a value inside a container read whole: a comma (another value comes) or the
// container's closing bracket.
DrawingScanner::Separator DrawingScanner::SeparatorAfterValue(char close) {
    // At the end of the text the terminating zero matches neither character, so the result is kBad
    // and the position stays within the text.
    SkipBlanks();
    if (*m_at != ',' && *m_at != close) return Separator::kBad;
    return *m_at++ == ',' ? Separator::kMore : Separator::kClosed;
}

// Leaves the position just after the colon. The caller has to read the value before the next call,
// which expects a comma or the closing brace there.
bool DrawingScanner::Member(std::string_view& name, DrawingValueStore& store) {
    if (!Next(true)) return false;
    SkipBlanks();
    if (!String(name, store)) return false;
    Level& level = m_walked.back();
    if (Taken(level.names, level.nameSet, name, PlainName)) return Fail();
    level.names.push_back(name);
    SkipBlanks();
    if (m_at == m_end || *m_at != ':') return Fail();
    ++m_at;
    return true;
}

bool DrawingScanner::Item() {
    return Next(false);
}

// True only if nothing failed, each walked container was closed by Next, and nothing but blanks
// follows. Trailing text such as the second number in "1 2" makes it false.
bool DrawingScanner::AtEnd() {
    SkipBlanks();
    return !m_failed && m_walked.empty() && m_at == m_end;
}

bool DrawingScanner::Value(DrawingValue& value, DrawingValueStore& store) {
    if (m_failed) return false;
    SkipBlanks();
    if (m_at == m_end) return Fail();
    switch (*m_at) {
    case '{':
        return ObjectValue(value, store);
    case '[':
        return ArrayValue(value, store);
    case '"': {
        std::string_view text;
        if (!String(text, store)) return false;
        value = DrawingValue::Text(text);
        return true;
    }
    case 't':
        return Literal("true", DrawingValue::Flag(true), value);
    case 'f':
        return Literal("false", DrawingValue::Flag(false), value);
    case 'n':
        return Literal("null", DrawingValue(), value);
    default:
        // Anything else has to be a number; a stray bracket or comma fails there for want of a
        // digit.
        return Number(value);
    }
}

// Compares the remaining length first so that memcmp stays inside the text. What follows the word
// is not examined here: in "[truex]" the literal is taken and the separator check then refuses the
// x.
bool DrawingScanner::Literal(const char* word, const DrawingValue& literal, DrawingValue& out) {
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(m_end - m_at) < length || std::memcmp(m_at, word, length) != 0) return Fail();
    m_at += length;
    out = literal;
    return true;
}

bool DrawingScanner::ObjectValue(DrawingValue& value, DrawingValueStore& store) {
    if (!Open(true)) return false;
    const size_t depth = m_depth;
    // Each depth has its own scratch list, so a nested object fills another one and the reference
    // to members.back().value stays valid during the recursion. Clearing a vector keeps its
    // capacity, which later objects at this depth reuse.
    std::vector<DrawingValue::Member>& members = m_members[depth];
    std::unordered_set<std::string_view>& names = m_names[depth];
    bool ok = true;
    SkipBlanks();
    // An empty object is accepted only here. Inside the loop a name must come first, so a closing
    // brace after a comma is an error.
    if (*m_at == '}') {
        ++m_at;
    } else {
        for (;;) {
            SkipBlanks();
            std::string_view name;
            if (!String(name, store) || Taken(members, names, name, MemberName)) {
                ok = false;
                break;
            }
            SkipBlanks();
            if (m_at == m_end || *m_at != ':') {
                ok = false;
                break;
            }
            ++m_at;
            // The member is added before its value is read, so that Value can write straight into
            // the list.
            members.push_back({name, DrawingValue()});
            if (!Value(members.back().value, store)) {
                ok = false;
                break;
            }
            const Separator after = SeparatorAfterValue('}');
            if (after == Separator::kMore) continue;
            ok = after == Separator::kClosed;
            break;
        }
    }
    if (ok) {
        // The scratch list is cleared below, so the value has to refer to a copy in the store.
        DrawingValue::Member* kept = store.Members(members.size());
        std::copy(members.begin(), members.end(), kept);
        value = DrawingValue::Object(kept, members.size());
    }
    // Runs on failure too, so that the lists are empty and the depth is balanced however the loop
    // ended.
    members.clear();
    names.clear();
    --m_depth;
    return ok ? true : Fail();
}

// Works as ObjectValue does, with the scratch list of its own depth and without names. For
// "[1,[2]]" at depth 1 the inner array collects in m_items[2] while m_items[1] still holds the 1.
bool DrawingScanner::ArrayValue(DrawingValue& value, DrawingValueStore& store) {
    if (!Open(false)) return false;
    const size_t depth = m_depth;
    std::vector<DrawingValue>& items = m_items[depth];
    bool ok = true;
    SkipBlanks();
    if (*m_at == ']') {
        ++m_at;
    } else {
        for (;;) {
            items.emplace_back();
            if (!Value(items.back(), store)) {
                ok = false;
                break;
            }
            const Separator after = SeparatorAfterValue(']');
            if (after == Separator::kMore) continue;
            ok = after == Separator::kClosed;
            break;
        }
    }
    if (ok) {
        DrawingValue* kept = store.Items(items.size());
        std::copy(items.begin(), items.end(), kept);
        value = DrawingValue::Array(kept, items.size());
    }
    items.clear();
    --m_depth;
    return ok ? true : Fail();
}

// A text without escapes is left where it stands in the drawing's text; one with escapes is
// unescaped into the store.
bool DrawingScanner::String(std::string_view& text, DrawingValueStore& store) {
    if (m_failed || m_at == m_end || *m_at != '"') return Fail();
    ++m_at;
    const char* start = m_at;
    const char* segment = m_at;
    bool escaped = false;
    std::string unescaped;
    for (;;) {
        // Runs over plain ASCII quickly. The terminating zero is below 0x20 and ends the loop, and
        // the check after it separates the real end from a zero byte inside the text.
        while (*m_at != '"' && *m_at != '\\' && static_cast<unsigned char>(*m_at) >= 0x20 &&
               static_cast<unsigned char>(*m_at) < 0x80)
            ++m_at;
        if (m_at == m_end) return Fail();
        const unsigned char c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            if (escaped) {
                unescaped.append(segment, m_at);
                text = store.Keep(std::move(unescaped));
            } else {
                text = std::string_view(start, static_cast<size_t>(m_at - start));
            }
            ++m_at;
            return true;
        }
        // A control character stands in a text only escaped.
        if (c < 0x20) return Fail();
        if (c != '\\') {
            if (!Utf8Sequence()) return false;
            continue;
        }
        // Copies the run since the last escape in one piece. For a\nb this appends a, Escape adds
        // the line feed, segment moves to b, and the closing quote appends b.
        unescaped.append(segment, m_at);
        escaped = true;
        if (!Escape(unescaped)) return false;
        segment = m_at;
    }
}

// Four digits give at most 0xFFFF, so code cannot overflow. The length is checked before any digit
// is read.
bool DrawingScanner::Hex4(unsigned& code) {
    if (m_end - m_at < 4) return Fail();
    code = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *m_at++;
        code <<= 4;
        if (IsDigit(c))
            code += static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            code += static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            code += static_cast<unsigned>(c - 'A' + 10);
        else
            return Fail();
    }
    return true;
}

bool DrawingScanner::Escape(std::string& text) {
    ++m_at;
    if (m_at == m_end) return Fail();
    const char c = *m_at++;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        text += c;
        return true;
    case 'b':
        text += '\b';
        return true;
    case 'f':
        text += '\f';
        return true;
    case 'n':
        text += '\n';
        return true;
    case 'r':
        text += '\r';
        return true;
    case 't':
        text += '\t';
        return true;
    case 'u':
        break;
    default:
        return Fail();
    }
    unsigned code = 0;
    if (!Hex4(code)) return false;
    // A low surrogate stands only after a high one; a high one needs a low one after it.
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail();
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u') return Fail();
        m_at += 2;
        if (!Hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return Fail();
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // Writes the code point as UTF-8 in the shortest form that holds it: 0xE9 becomes the two
    // bytes 0xC3 0xA9.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}

// One character of more than one byte, well-formed UTF-8 only (no overlong form, no surrogate,
// nothing above U+10FFFF).
bool DrawingScanner::Utf8Sequence() {
    const unsigned char lead = static_cast<unsigned char>(*m_at);
    size_t length = 0;
    // The bounds low and high apply to the second byte only; later ones may span 0x80 to 0xBF.
    // After 0xE0 a second byte under 0xA0 would be overlong, and after 0xED one above 0x9F would
    // encode a surrogate.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Fail();
    }
    if (static_cast<size_t>(m_end - m_at) < length) return Fail();
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(m_at[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return Fail();
    }
    m_at += length;
    return true;
}

// Collects the digits as a whole number and a power of ten, and computes the value directly when
// that is exact enough, otherwise through NumberByLibrary. For 1.5e3 the mantissa is 15 and the
// exponent -1 + 3 = 2, giving 15 * 100 as a Float.
bool DrawingScanner::Number(DrawingValue& value) {
    const char* start = m_at;
    const bool negative = *m_at == '-';
    if (negative) ++m_at;
    if (m_at == m_end || !IsDigit(*m_at)) return Fail();
    // The significant digits (past any leading zeros) as one whole number; more than fit are read by
    // the library, so that the number may wrap here.
    std::uint64_t mantissa = 0;
    int digits = 0;
    // A leading zero stands alone: in "01" the 1 is left unread and whatever reads on refuses it.
    if (*m_at == '0') {
        ++m_at;
    } else {
        for (; IsDigit(*m_at); ++m_at, ++digits)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*m_at - '0');
    }
    bool whole = true;
    int exponent = 0;
    if (*m_at == '.') {
        whole = false;
        ++m_at;
        if (m_at == m_end || !IsDigit(*m_at)) return Fail();
        for (; IsDigit(*m_at); ++m_at, --exponent) {
            // Zeros before the first significant digit do not use up the digit limit, but the loop
            // header still lowers the exponent. So 0.005 gives mantissa 5, one digit and exponent
            // -3.
            if (mantissa == 0 && *m_at == '0' && digits == 0) continue;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*m_at - '0');
            ++digits;
        }
    }
    if ((*m_at == 'e' || *m_at == 'E')) {
        whole = false;
        ++m_at;
        bool down = false;
        if ((*m_at == '+' || *m_at == '-')) down = *m_at++ == '-';
        if (m_at == m_end || !IsDigit(*m_at)) return Fail();
        int written = 0;
        while (IsDigit(*m_at)) {
            // Beyond any exponent a long double has; the library reads such a number.
            if (written < 100000) written = written * 10 + (*m_at - '0');
            ++m_at;
        }
        exponent += down ? -written : written;
    }
    // Nineteen digits reach at most 9999999999999999999, below 2^64, so the mantissa has not
    // wrapped past this line. A twenty-digit number such as 18446744073709551615 goes to the
    // library, which still returns it as Unsigned.
    if (digits > kMantissaDigits || !kExtendedPrecision) return NumberByLibrary(start, whole, value);
    if (whole) {
        if (!negative) {
            value = DrawingValue::Unsigned(mantissa);
            return true;
        }
        // The lowest 64-bit value has a magnitude one above the highest, so -9223372036854775808
        // passes. One lower goes to the library, where it no longer fits and becomes a Float.
        if (mantissa > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1)
            return NumberByLibrary(start, whole, value);
        value = DrawingValue::Signed(static_cast<std::int64_t>(0 - mantissa));
        return true;
    }
    long double number = 0.0L;
    // Zero needs no scaling, so 0e500 is plain zero whatever its exponent.
    if (mantissa != 0) {
        if (exponent > kExactPowers || exponent < -kExactPowers) return NumberByLibrary(start, whole, value);
        const long double m = static_cast<long double>(mantissa);
        // Negative exponents divide by an exact power, since a factor such as 0.001 would itself
        // be rounded and bring a second rounding.
        number = exponent >= 0 ? m * kPowersOfTen.table[exponent] : m / kPowersOfTen.table[-exponent];
    }
    // The sign is applied last, so -0.0 keeps it as a Float, while a whole -0 becomes a Signed 0.
    value = DrawingValue::Float(negative ? -number : number);
    return true;
}

// As the exact parser reads a number: a whole number that fits 64 bits as one, anything else by
// strtold in the locale's own form; a number beyond the range of long double is not taken.
bool DrawingScanner::NumberByLibrary(const char* start, bool whole, DrawingValue& value) {
    std::string token(start, m_at);
    // strtold expects the decimal point of the current C locale, so with a comma locale 1.5 has to
    // be passed as 1,5.
    const char point = *std::localeconv()->decimal_point;
    for (char& c : token)
        if (c == '.') c = point;
    char* stop = nullptr;
    if (whole) {
        // The library sets errno on a range error but does not clear it on success, so an old
        // value would look like an overflow.
        errno = 0;
        if (token[0] == '-') {
            const long long number = std::strtoll(token.c_str(), &stop, 10);
            if (errno == 0 && *stop == '\0') {
                value = DrawingValue::Signed(number);
                return true;
            }
        } else {
            const unsigned long long number = std::strtoull(token.c_str(), &stop, 10);
            if (errno == 0 && *stop == '\0') {
                value = DrawingValue::Unsigned(number);
                return true;
            }
        }
    }
    const long double number = std::strtold(token.c_str(), &stop);
    // Overflow comes back as infinity and fails the scan. errno is not consulted here, so a number
    // too small to represent is taken as whatever strtold returns, zero or a tiny value.
    if (*stop != '\0' || !std::isfinite(number)) return Fail();
    value = DrawingValue::Float(number);
    return true;
}

} // namespace hostcontrol
