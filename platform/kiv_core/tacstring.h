// TACString: the kernel's text, a byte string of UTF-8 (like CString here) that converts to
// `const char*`. Compare is strcmp's answer; a null text reads as empty.
#pragma once

#include <string>

#include "platform_api.h"

class PLATFORM_API TACString {
public:
    TACString() = default;
    TACString(const char* text) : m_text(text != nullptr ? text : "") {}
    TACString(const std::string& text) : m_text(text) {}

    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    int Compare(const char* other) const;
    bool operator==(const char* other) const { return Compare(other) == 0; }
    bool operator!=(const char* other) const { return Compare(other) != 0; }

private:
    std::string m_text;
};
