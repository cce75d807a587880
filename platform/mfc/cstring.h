// CString: the MFC string, here a byte string of UTF-8 text.
//
// Lengths, indexes and the results of Find are byte counts and byte offsets; Left, Mid and Right
// cut at byte positions, so a caller that cuts inside a multi-byte character gets the bytes it
// asked for. Case operations (CompareNoCase, MakeUpper, MakeLower) fold ASCII letters only and
// leave every other byte as it is. A null const char* is taken as the empty text everywhere.
// Format and AppendFormat carry the printf format attribute: callers pass const char* (GetString()
// or a cast), never a CString object, through "...". Out-of-range indexes given to GetAt, SetAt
// and operator[] are caller errors, checked with an assertion.
#pragma once

#include <cstdarg>
#include <string>

#include "platform_api.h"

class PLATFORM_API CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* text);
    CString(const char* text, int length);
    explicit CString(char ch, int repeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }

    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    // A writable buffer of at least minLength bytes (and of the current length), followed by a
    // terminating zero; ReleaseBuffer sets the length: -1 up to the first zero byte.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void AppendFormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // Negative, zero or positive as this text sorts before, equal to or after the other, bytes
    // compared as unsigned values.
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    void Append(const char* text);
    void AppendChar(char ch) { m_text.push_back(ch); }
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Byte offset of the first match at or after start, or -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    // Byte offset of the last occurrence of ch, or -1.
    int ReverseFind(char ch) const;
    // Number of replacements made; an empty or null pattern replaces nothing.
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);

    // Without an argument, trimming removes ASCII white space (space, tab, CR, LF, VT, FF).
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* chars);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* chars);

    CString& MakeUpper();
    CString& MakeLower();

private:
    std::string m_text;
};

PLATFORM_API bool operator==(const CString& a, const CString& b);
PLATFORM_API bool operator==(const CString& a, const char* b);
PLATFORM_API bool operator==(const char* a, const CString& b);
PLATFORM_API bool operator!=(const CString& a, const CString& b);
PLATFORM_API bool operator!=(const CString& a, const char* b);
PLATFORM_API bool operator!=(const char* a, const CString& b);
PLATFORM_API bool operator<(const CString& a, const CString& b);
PLATFORM_API bool operator<(const CString& a, const char* b);
PLATFORM_API bool operator<(const char* a, const CString& b);

PLATFORM_API CString operator+(const CString& a, const CString& b);
PLATFORM_API CString operator+(const CString& a, const char* b);
PLATFORM_API CString operator+(const char* a, const CString& b);
PLATFORM_API CString operator+(const CString& a, char b);
PLATFORM_API CString operator+(char a, const CString& b);
