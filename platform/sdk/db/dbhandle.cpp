/*
 * Converts handles between 64-bit numbers and hexadecimal text, one digit per four bits.
 */
#include "db/dbhandle.h"

#include <cstring>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

AcDbHandle::AcDbHandle(const char* hexText) {
    if (hexText == nullptr) return;
    const size_t length = std::strlen(hexText);
    // Sixteen digits fill 64 bits; a seventeenth would shift the first one out.
    if (length == 0 || length > 16) return;
    std::uint64_t value = 0;
    for (size_t i = 0; i < length; ++i) {
        const int digit = HexDigit(hexText[i]);
        // m_value is assigned only after the loop, so a bad digit leaves the handle null.
        if (digit < 0) return;
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    m_value = value;
}

void AcDbHandle::getIntoAsciiBuffer(char* buffer) const {
    if (buffer == nullptr) return;
    const std::string hex = text();
    std::memcpy(buffer, hex.c_str(), hex.size() + 1);
}

std::string AcDbHandle::text() const {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string reversed;
    std::uint64_t value = m_value;
    // Runs at least once, so the null handle gives "0"; 31 yields F, then 1, hence the reversal.
    do {
        reversed.push_back(kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return std::string(reversed.rbegin(), reversed.rend());
}
