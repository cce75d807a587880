// AcDbHandle: the name of an object within its drawing, kept when the drawing is saved and read
// again (an object id lasts one session only).
//
// A handle is a 64-bit number, written as hexadecimal text without leading zeros; 0 is the null
// handle. Every object a database holds has a handle of its own in that database (see
// AcDbDatabase). Chosen behaviour: the text constructor takes 1 to 16 hexadecimal digits of either
// case and nothing else; any other text gives the null handle.
#pragma once

#include <cstdint>
#include <string>

#include "platform_api.h"

class PLATFORM_API AcDbHandle {
public:
    AcDbHandle() = default;
    explicit AcDbHandle(std::uint64_t value) : m_value(value) {}
    explicit AcDbHandle(const char* hexText);

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    std::uint64_t value() const { return m_value; }

    // Writes the upper-case hexadecimal text and a terminating zero: at most 17 characters.
    void getIntoAsciiBuffer(char* buffer) const;
    std::string text() const;

    AcDbHandle& operator++() {
        ++m_value;
        return *this;
    }
    bool operator==(const AcDbHandle& other) const { return m_value == other.m_value; }
    bool operator!=(const AcDbHandle& other) const { return m_value != other.m_value; }
    bool operator<(const AcDbHandle& other) const { return m_value < other.m_value; }

private:
    std::uint64_t m_value = 0;
};
