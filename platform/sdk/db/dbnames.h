// Internal to the database stand-in: symbol names compare without regard to ASCII case.
#pragma once

#include <cctype>

namespace AcDbNames {
inline bool equal(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}
} // namespace AcDbNames
