#include "host/drawing/drawingvalue.h"

#include <algorithm>

namespace hostcontrol {

namespace {

// The first block of a store; later ones double, so a large value takes few blocks.
constexpr size_t kFirstBlock = 256;

} // namespace

size_t DrawingValue::size() const {
    switch (m_kind) {
    case Kind::kNull:
        return 0;
    case Kind::kArray:
    case Kind::kObject:
        return m_count;
    default:
        return 1;
    }
}

DrawingValue::const_iterator DrawingValue::find(std::string_view name) const {
    if (!is_object()) return end();
    for (size_t i = 0; i < m_count; ++i)
        if (SameName(m_members[i].name, name)) return const_iterator(m_members + i);
    return end();
}

template <> long double DrawingValue::get<long double>() const {
    switch (m_kind) {
    case Kind::kUnsigned:
        return static_cast<long double>(m_unsigned);
    case Kind::kSigned:
        return static_cast<long double>(m_signed);
    case Kind::kFloat:
        return m_float;
    default:
        return 0.0L;
    }
}

template <> std::uint64_t DrawingValue::get<std::uint64_t>() const {
    switch (m_kind) {
    case Kind::kUnsigned:
        return m_unsigned;
    case Kind::kSigned:
        return static_cast<std::uint64_t>(m_signed);
    default:
        return 0;
    }
}

template <> std::int64_t DrawingValue::get<std::int64_t>() const {
    switch (m_kind) {
    case Kind::kUnsigned:
        return static_cast<std::int64_t>(m_unsigned);
    case Kind::kSigned:
        return m_signed;
    default:
        return 0;
    }
}

template <> bool DrawingValue::get<bool>() const {
    return m_kind == Kind::kFlag && m_flag;
}

template <> std::string DrawingValue::get<std::string>() const {
    return m_kind == Kind::kText ? std::string(m_text, m_count) : std::string();
}

template <class T> T* DrawingValueStore::Room<T>::Take(size_t count) {
    while (block < blocks.size() && used + count > sizes[block]) {
        ++block;
        used = 0;
    }
    if (block == blocks.size()) {
        const size_t size = std::max(count, sizes.empty() ? kFirstBlock : sizes.back() * 2);
        blocks.emplace_back(new T[size]);
        sizes.push_back(size);
        used = 0;
    }
    T* taken = blocks[block].get() + used;
    used += count;
    return taken;
}

template <class T> void DrawingValueStore::Room<T>::Clear() {
    block = 0;
    used = 0;
}

DrawingValue* DrawingValueStore::Items(size_t count) {
    return m_items.Take(count);
}

DrawingValue::Member* DrawingValueStore::Members(size_t count) {
    return m_members.Take(count);
}

std::string_view DrawingValueStore::Keep(std::string text) {
    m_texts.push_back(std::move(text));
    return m_texts.back();
}

void DrawingValueStore::Clear() {
    m_items.Clear();
    m_members.Clear();
    m_texts.clear();
}

DrawingValue ValueOf(const ReadJson& document, DrawingValueStore& store) {
    switch (document.type()) {
    case nlohmann::detail::value_t::boolean:
        return DrawingValue::Flag(document.get<bool>());
    case nlohmann::detail::value_t::number_unsigned:
        return DrawingValue::Unsigned(document.get<std::uint64_t>());
    case nlohmann::detail::value_t::number_integer:
        return DrawingValue::Signed(document.get<std::int64_t>());
    case nlohmann::detail::value_t::number_float:
        return DrawingValue::Float(document.get<long double>());
    case nlohmann::detail::value_t::string:
        return DrawingValue::Text(store.Keep(document.get<std::string>()));
    case nlohmann::detail::value_t::array: {
        DrawingValue* items = store.Items(document.size());
        for (size_t i = 0; i < document.size(); ++i)
            items[i] = ValueOf(document[i], store);
        return DrawingValue::Array(items, document.size());
    }
    case nlohmann::detail::value_t::object: {
        DrawingValue::Member* members = store.Members(document.size());
        size_t i = 0;
        for (auto it = document.begin(); it != document.end(); ++it, ++i)
            members[i] = {store.Keep(it.key()), ValueOf(it.value(), store)};
        return DrawingValue::Object(members, document.size());
    }
    default:
        return DrawingValue();
    }
}

} // namespace hostcontrol
