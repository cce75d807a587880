#include "host/drawing/drawingjson.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "win/printabletext.h"

namespace hostcontrol {

namespace {

// Builds the document from the parser's events, refusing too deep a nesting and a member name
// given twice; keeps where and why the text failed instead of throwing.
class DocumentBuilder {
public:
    using number_integer_t = ReadJson::number_integer_t;
    using number_unsigned_t = ReadJson::number_unsigned_t;
    using number_float_t = ReadJson::number_float_t;
    using string_t = ReadJson::string_t;
    using binary_t = ReadJson::binary_t;

    enum class Stop { kNone, kSyntax, kTooDeep, kTwice };

    DocumentBuilder() { m_levels.reserve(kMaxDrawingDepth); }

    bool null() { return Add(ReadJson(nullptr)); }
    bool boolean(bool value) { return Add(ReadJson(value)); }
    bool number_integer(number_integer_t value) { return Add(ReadJson(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(ReadJson(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(ReadJson(value)); }
    bool string(string_t& value) { return Add(ReadJson(std::move(value))); }
    // A JSON text has no binary values.
    bool binary(binary_t&) { return false; }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool key(string_t& name);
    bool end_object();
    bool end_array();

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex);

    ReadJson& Root() { return m_root; }
    Stop Stopped() const { return m_stop; }
    // Which bracket (kTooDeep) or member name (kTwice) stopped the parse, counted from 1.
    size_t Ordinal() const { return m_stop == Stop::kTooDeep ? m_opened : m_names; }
    const std::string& Name() const { return m_twice; }
    std::size_t Position() const { return m_position; }
    const std::string& Reason() const { return m_reason; }

private:
    // An object or array that is open, with what it holds so far.
    struct Level {
        bool object = false;
        std::vector<ReadJson> items;
        std::vector<std::pair<std::string, ReadJson>> members;
        std::unordered_set<std::string> names;
        // The name of the member whose value comes next.
        std::string name;
    };

    bool Open(bool object);
    bool Add(ReadJson&& value);

    ReadJson m_root;
    std::vector<Level> m_levels;
    size_t m_opened = 0;
    size_t m_names = 0;
    Stop m_stop = Stop::kNone;
    std::string m_twice;
    std::size_t m_position = 0;
    std::string m_reason;
};

bool DocumentBuilder::Open(bool object) {
    ++m_opened;
    if (m_levels.size() == kMaxDrawingDepth) {
        m_stop = Stop::kTooDeep;
        return false;
    }
    m_levels.emplace_back();
    m_levels.back().object = object;
    return true;
}

bool DocumentBuilder::key(string_t& name) {
    ++m_names;
    Level& level = m_levels.back();
    if (!level.names.insert(name).second) {
        m_stop = Stop::kTwice;
        m_twice = name;
        return false;
    }
    level.name = std::move(name);
    return true;
}

bool DocumentBuilder::end_object() {
    ReadJson object(nlohmann::detail::value_t::object);
    // The members go into the object's list whole: the names are known to differ.
    auto& list = static_cast<ReadJson::object_t::Container&>(object.get_ref<ReadJson::object_t&>());
    std::vector<std::pair<std::string, ReadJson>>& members = m_levels.back().members;
    list.reserve(members.size());
    for (auto& member : members)
        list.emplace_back(std::move(member.first), std::move(member.second));
    m_levels.pop_back();
    return Add(std::move(object));
}

bool DocumentBuilder::end_array() {
    ReadJson array(nlohmann::detail::value_t::array);
    array.get_ref<ReadJson::array_t&>() = std::move(m_levels.back().items);
    m_levels.pop_back();
    return Add(std::move(array));
}

bool DocumentBuilder::Add(ReadJson&& value) {
    if (m_levels.empty()) {
        m_root = std::move(value);
        return true;
    }
    Level& level = m_levels.back();
    if (level.object)
        level.members.emplace_back(std::move(level.name), std::move(value));
    else
        level.items.push_back(std::move(value));
    return true;
}

bool DocumentBuilder::parse_error(std::size_t position, const std::string& lastToken,
                                  const nlohmann::detail::exception& ex) {
    m_stop = Stop::kSyntax;
    m_position = position;
    // A number out of range is reported at its end; its start is where one looks for it.
    constexpr int kNumberOverflow = 406;
    if (ex.id == kNumberOverflow && position >= lastToken.size())
        m_position = position - lastToken.size() + 1;
    m_reason = ex.what();
    return false;
}

bool IsJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The offset of the ordinal-th (from 1) opening bracket, or member name, of text. The text up to
// it is well-formed JSON (the parser read it), so brackets and quotes inside strings are told apart
// by following the strings alone.
size_t OffsetOf(const std::string& text, bool names, size_t ordinal) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' || text[i] == '[') {
            if (!names && ++count == ordinal) return i;
            continue;
        }
        if (text[i] != '"') continue;
        const size_t start = i;
        for (++i; i < text.size() && text[i] != '"'; ++i)
            if (text[i] == '\\') ++i;
        size_t next = i + 1;
        while (next < text.size() && IsJsonBlank(text[next]))
            ++next;
        if (names && next < text.size() && text[next] == ':' && ++count == ordinal) return start;
    }
    return text.size();
}

// Line and column (from 1) of the character at 1-based position in text.
std::string PositionText(const std::string& text, std::size_t position) {
    size_t line = 1;
    size_t lineStart = 0;
    const size_t end = std::min(text.size(), position > 0 ? position - 1 : 0);
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    const size_t column = position > lineStart ? position - lineStart : 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's reason without its tag and its own position, control characters escaped, and its
// quote of the text (the last token read, which may be a whole long string) cut short.
std::string CleanReason(const std::string& what) {
    std::string reason = what;
    const size_t tag = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) reason = reason.substr(tag + 2);
    const size_t column = reason.find(", column ");
    if (reason.rfind("parse error at line ", 0) == 0 && column != std::string::npos) {
        const size_t colon = reason.find(": ", column);
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    const size_t open = reason.find('\'');
    const size_t close = reason.rfind('\'');
    if (open != std::string::npos && close > open)
        reason = reason.substr(0, open) +
                 platformtext::QuotedExcerpt(reason.substr(open + 1, close - open - 1),
                                             platformtext::kExcerptCharacters, '\'') +
                 reason.substr(close + 1);
    std::string clean;
    for (const char c : reason) {
        if (c == '\n')
            clean += "\\n";
        else if (c == '\t')
            clean += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20)
            clean += '?';
        else
            clean += c;
    }
    return clean;
}

} // namespace

ReadJson ParseDrawingJson(const std::string& text) {
    DocumentBuilder builder;
    const bool ok = ReadJson::sax_parse(text, &builder);
    switch (builder.Stopped()) {
    case DocumentBuilder::Stop::kNone:
        break;
    case DocumentBuilder::Stop::kSyntax:
        throw DrawingError(PositionText(text, builder.Position()) + ": " + CleanReason(builder.Reason()));
    case DocumentBuilder::Stop::kTooDeep:
        throw DrawingError(PositionText(text, OffsetOf(text, false, builder.Ordinal()) + 1) +
                           ": nested deeper than " + std::to_string(kMaxDrawingDepth));
    case DocumentBuilder::Stop::kTwice:
        throw DrawingError(PositionText(text, OffsetOf(text, true, builder.Ordinal()) + 1) + ": member " +
                           platformtext::QuotedExcerpt(builder.Name()) + " twice");
    }
    if (!ok) throw DrawingError(PositionText(text, 0) + ": not a JSON text");
    if (!builder.Root().is_object()) throw DrawingError("the drawing is not a JSON object");
    return std::move(builder.Root());
}

} // namespace hostcontrol
