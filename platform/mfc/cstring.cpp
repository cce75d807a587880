/*
 * Implements a byte string over a std::string, with int positions and counts and with a null const
 * char* read as empty text. Left, Right and Mid clamp their counts to the text, while GetAt and
 * SetAt assert their index. Case changes and case-blind comparison touch only ASCII letters,
 * whatever the locale. After writing through GetBuffer, a caller uses ReleaseBuffer to bring the
 * stored length in line with the text.
 */
#include "mfc/cstring.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// A string_view must not be built from a null pointer, so null is mapped to an empty view here for
// the callers.
std::string_view View(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Bytes are compared as unsigned, so values from 0x80 up sort after ASCII. When the common part is
// equal the shorter text comes first: "ab" against "abc" gives -1.
int CompareBytes(std::string_view a, std::string_view b, bool foldCase) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(foldCase ? FoldAscii(a[i]) : a[i]);
        const unsigned char cb = static_cast<unsigned char>(foldCase ? FoldAscii(b[i]) : b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Appends the printf-formatted text to out; an encoding error appends nothing.
void AppendFormatted(std::string& out, const char* format, va_list args) {
    if (format == nullptr) return;
    va_list probe;
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // real formatting.
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (needed <= 0) return;
    const size_t old = out.size();
    // One extra byte makes room for the terminator that vsnprintf writes; the last resize drops it
    // again.
    out.resize(old + static_cast<size_t>(needed) + 1);
    std::vsnprintf(&out[old], static_cast<size_t>(needed) + 1, format, args);
    out.resize(old + static_cast<size_t>(needed));
}

// With limit 5, a count of -3 gives 0, 4 gives 4 and 9 gives 5.
size_t ClampCount(int n, size_t limit) {
    return n <= 0 ? 0 : std::min(static_cast<size_t>(n), limit);
}

// Uses the stored length, so null characters inside the text are kept.
std::string_view Whole(const CString& s) {
    return std::string_view(s.GetString(), static_cast<size_t>(s.GetLength()));
}

} // namespace

CString::CString(const char* text) : m_text(View(text)) {}

// Copies exactly length bytes without looking for a terminator, so text must have that many
// readable.
CString::CString(const char* text, int length) {
    if (text != nullptr && length > 0) m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
    m_text.assign(View(text));
    return *this;
}

CString& CString::operator=(char ch) {
    m_text.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const {
    assert(index >= 0 && index < GetLength());
    return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    assert(index >= 0 && index < GetLength());
    m_text[static_cast<size_t>(index)] = ch;
}

// Grows the text with null characters but does not shorten it. The pointer holds only until the
// string is next changed in size.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

// Unlike GetBuffer, this also cuts a longer text down to length.
char* CString::GetBufferSetLength(int length) {
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return &m_text[0];
}

// A negative length means that the text ends at its first null character. Any other length can
// only shorten the text, since it is clamped to the current size.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        m_text.resize(std::strlen(m_text.c_str()));
        return;
    }
    m_text.resize(ClampCount(newLength, m_text.size()));
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    // Formatted into a fresh text first: an argument may be this string's own buffer.
    std::string out;
    AppendFormatted(out, format, args);
    m_text.swap(out);
}

void CString::AppendFormatV(const char* format, va_list args) {
    // Built apart from m_text because an argument may point into this string, whose buffer can
    // move as it grows.
    std::string out;
    AppendFormatted(out, format, args);
    m_text += out;
}

int CString::Compare(const char* other) const {
    return CompareBytes(m_text, View(other), false);
}

int CString::CompareNoCase(const char* other) const {
    return CompareBytes(m_text, View(other), true);
}

void CString::Append(const char* text) {
    m_text.append(View(text));
}

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const char* text) {
    Append(text);
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text.push_back(ch);
    return *this;
}

CString CString::Left(int count) const {
    const size_t n = ClampCount(count, m_text.size());
    return CString(m_text.data(), static_cast<int>(n));
}

CString CString::Right(int count) const {
    const size_t n = ClampCount(count, m_text.size());
    // For "hello" and a count of 3 the offset is 2, giving "llo".
    return CString(m_text.data() + (m_text.size() - n), static_cast<int>(n));
}

CString CString::Mid(int first) const {
    // The full length is more than enough as a count; the two-argument form cuts it to what
    // remains.
    return Mid(first, GetLength());
}

// A negative first becomes 0 without reducing count, so Mid(-2, 3) of "hello" is "hel". A first
// past the end gives an empty string.
CString CString::Mid(int first, int count) const {
    const size_t start = ClampCount(first, m_text.size());
    const size_t n = ClampCount(count, m_text.size() - start);
    return CString(m_text.data() + start, static_cast<int>(n));
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Here start may equal the length, unlike in the character search, because an empty sub is found
// there. An empty or null sub is found at start itself.
int CString::Find(const char* sub, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    const size_t at = m_text.find(View(sub), static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (char& c : m_text) {
        if (c != oldCh) continue;
        c = newCh;
        ++count;
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    const std::string_view from = View(oldText);
    // An empty search text would match at every position without advancing, so it replaces
    // nothing.
    if (from.empty()) return 0;
    const std::string_view to = View(newText);
    std::string out;
    int count = 0;
    size_t pos = 0;
    // Matches do not overlap and inserted text is not searched again: replacing "aa" with "b" in
    // "aaa" gives "ba" and a count of 1. m_text stays unchanged until the swap, so both views
    // remain valid even if they point into it.
    for (size_t at = m_text.find(from); at != std::string::npos; at = m_text.find(from, pos)) {
        out.append(m_text, pos, at - pos);
        out.append(to);
        pos = at + from.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(m_text, pos, std::string::npos);
    m_text.swap(out);
    return count;
}

CString& CString::Trim() {
    // Trimming the right end first leaves fewer characters to shift when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char ch) {
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::Trim(const char* chars) {
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsAsciiSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    const char set[2] = {ch, '\0'};
    // A null character would make an empty set, so it is answered directly with nothing trimmed.
    return ch == '\0' ? *this : TrimLeft(set);
}

CString& CString::TrimLeft(const char* chars) {
    const size_t first = m_text.find_first_not_of(View(chars));
    // No character outside the set means that the whole text goes. With an empty or null set the
    // first position is 0 and nothing is removed.
    m_text.erase(0, first == std::string::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight() {
    const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsAsciiSpace);
    // The base of the reverse iterator is the position just after the last kept character, or the
    // beginning when all is space.
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(char ch) {
    const char set[2] = {ch, '\0'};
    return ch == '\0' ? *this : TrimRight(set);
}

CString& CString::TrimRight(const char* chars) {
    const size_t last = m_text.find_last_not_of(View(chars));
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper() {
    for (char& c : m_text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_text)
        c = FoldAscii(c);
    return *this;
}

// Compares whole stored lengths, so text after an embedded null counts; the const char* forms see
// the other side only up to its terminator.
bool operator==(const CString& a, const CString& b) {
    return Whole(a) == Whole(b);
}
bool operator==(const CString& a, const char* b) {
    return a.Compare(b) == 0;
}
bool operator==(const char* a, const CString& b) {
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, const char* b) {
    return !(a == b);
}
bool operator!=(const char* a, const CString& b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return CompareBytes(Whole(a), Whole(b), false) < 0;
}
bool operator<(const CString& a, const char* b) {
    return a.Compare(b) < 0;
}
bool operator<(const char* a, const CString& b) {
    // The operands are swapped, so the test is reversed: a < b holds when b compares greater than
    // a.
    return b.Compare(a) > 0;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
