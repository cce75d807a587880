// Internal to the drawing files: one JSON value of a drawing as the readers see it, and the store
// that holds the values it is made of.
//
// A value is small and holds no memory of its own: the items of an array and the members of an
// object lie in a store, a text lies in the drawing's text (or, when it was written with escapes,
// in the store). So reading an entity's value costs no allocation once the store has grown, and
// dropping it costs nothing: the store is cleared for the next one. A value lives as long as its
// store and the text.
//
// It answers the questions the readers ask of a JSON document, by the same names (is_object,
// size, find, get<T> ...), and as that document answers them: a whole number is unsigned when it
// has no sign, signed when it has one; is_number_integer holds for both; get<long double> gives
// any number, get<std::uint64_t> and get<std::int64_t> a whole one (0 for any other value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/drawing/drawinginternal.h"

namespace hostcontrol {

// Whether two member names are the same. Names are short and mostly differ in length or in their
// first letters: compared letter by letter, not by a call.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Whether name is field, a name with no NUL in it (the readers' own names), without measuring it.
inline bool NameIs(std::string_view name, const char* field) {
    for (size_t i = 0; i < name.size(); ++i)
        if (field[i] == '\0' || field[i] != name[i]) return false;
    return field[name.size()] == '\0';
}

class DrawingValue {
public:
    enum class Kind : std::uint8_t { kNull, kFlag, kUnsigned, kSigned, kFloat, kText, kArray, kObject };
    struct Member;

    // An object's member, as an iterator over the members shows it.
    class const_iterator {
    public:
        explicit const_iterator(const Member* member) : m_member(member) {}
        const std::string_view& key() const;
        const DrawingValue& value() const;
        const DrawingValue& operator*() const { return value(); }
        const DrawingValue* operator->() const { return &value(); }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return m_member == other.m_member; }
        bool operator!=(const const_iterator& other) const { return m_member != other.m_member; }

    private:
        const Member* m_member;
    };

    DrawingValue() = default;
    static DrawingValue Flag(bool flag);
    static DrawingValue Unsigned(std::uint64_t number);
    static DrawingValue Signed(std::int64_t number);
    static DrawingValue Float(long double number);
    static DrawingValue Text(std::string_view text);
    static DrawingValue Array(const DrawingValue* items, size_t count);
    static DrawingValue Object(const Member* members, size_t count);

    Kind kind() const { return m_kind; }
    bool is_null() const { return m_kind == Kind::kNull; }
    bool is_boolean() const { return m_kind == Kind::kFlag; }
    bool is_number() const {
        return m_kind == Kind::kUnsigned || m_kind == Kind::kSigned || m_kind == Kind::kFloat;
    }
    bool is_number_unsigned() const { return m_kind == Kind::kUnsigned; }
    bool is_number_integer() const { return m_kind == Kind::kUnsigned || m_kind == Kind::kSigned; }
    bool is_number_float() const { return m_kind == Kind::kFloat; }
    bool is_string() const { return m_kind == Kind::kText; }
    bool is_array() const { return m_kind == Kind::kArray; }
    bool is_object() const { return m_kind == Kind::kObject; }

    // Items of an array, members of an object; 0 for null, 1 for any other value.
    size_t size() const;
    // An item of an array (i below size()).
    const DrawingValue& operator[](size_t i) const { return m_items[i]; }
    // The members of an object, in file order.
    const_iterator begin() const { return const_iterator(m_members); }
    const_iterator end() const;
    const_iterator find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != end(); }

    // The value as T: a number type, bool or std::string (each of a value of its own kind).
    template <class T> T get() const;
    std::string_view text() const { return std::string_view(m_text, m_count); }

private:
    Kind m_kind = Kind::kNull;
    bool m_flag = false;
    // A floating number is kept as the double it stands for: every reader takes it as one (a number
    // beyond the range of a double is kept as an infinity, which the readers refuse as not finite).
    union {
        std::uint64_t m_unsigned;
        std::int64_t m_signed;
        double m_float = 0.0;
    };
    union {
        const char* m_text = nullptr;
        const DrawingValue* m_items;
        const Member* m_members;
    };
    size_t m_count = 0;
};

struct DrawingValue::Member {
    std::string_view name;
    DrawingValue value;
};

inline const std::string_view& DrawingValue::const_iterator::key() const {
    return m_member->name;
}

inline const DrawingValue& DrawingValue::const_iterator::value() const {
    return m_member->value;
}

inline DrawingValue::const_iterator& DrawingValue::const_iterator::operator++() {
    ++m_member;
    return *this;
}

inline DrawingValue::const_iterator DrawingValue::end() const {
    return const_iterator(m_members + (is_object() ? m_count : 0));
}

inline DrawingValue DrawingValue::Flag(bool flag) {
    DrawingValue value;
    value.m_kind = Kind::kFlag;
    value.m_flag = flag;
    return value;
}

inline DrawingValue DrawingValue::Unsigned(std::uint64_t number) {
    DrawingValue value;
    value.m_kind = Kind::kUnsigned;
    value.m_unsigned = number;
    return value;
}

inline DrawingValue DrawingValue::Signed(std::int64_t number) {
    DrawingValue value;
    value.m_kind = Kind::kSigned;
    value.m_signed = number;
    return value;
}

inline DrawingValue DrawingValue::Float(long double number) {
    DrawingValue value;
    value.m_kind = Kind::kFloat;
    value.m_float = static_cast<double>(number);
    return value;
}

inline DrawingValue DrawingValue::Text(std::string_view text) {
    DrawingValue value;
    value.m_kind = Kind::kText;
    value.m_text = text.data();
    value.m_count = text.size();
    return value;
}

inline DrawingValue DrawingValue::Array(const DrawingValue* items, size_t count) {
    DrawingValue value;
    value.m_kind = Kind::kArray;
    value.m_items = items;
    value.m_count = count;
    return value;
}

inline DrawingValue DrawingValue::Object(const Member* members, size_t count) {
    DrawingValue value;
    value.m_kind = Kind::kObject;
    value.m_members = members;
    value.m_count = count;
    return value;
}

template <> long double DrawingValue::get<long double>() const;
template <> std::uint64_t DrawingValue::get<std::uint64_t>() const;
template <> std::int64_t DrawingValue::get<std::int64_t>() const;
template <> bool DrawingValue::get<bool>() const;
template <> std::string DrawingValue::get<std::string>() const;

// Where the items, members and escaped texts of values lie. Clear keeps the room for the next
// values; what was stored before is gone then.
class DrawingValueStore {
public:
    DrawingValue* Items(size_t count);
    DrawingValue::Member* Members(size_t count);
    // A copy of text that lives as long as the store.
    std::string_view Keep(std::string text);
    void Clear();

private:
    // Blocks of room, filled one after the other; a block is never moved, so values stay put.
    template <class T> struct Room {
        std::vector<std::unique_ptr<T[]>> blocks;
        std::vector<size_t> sizes;
        size_t block = 0;
        size_t used = 0;
        T* Take(size_t count);
        void Clear();
    };

    Room<DrawingValue> m_items;
    Room<DrawingValue::Member> m_members;
    std::deque<std::string> m_texts;
};

// The value of a parsed document, its parts kept in store.
DrawingValue ValueOf(const ReadJson& document, DrawingValueStore& store);

} // namespace hostcontrol
