/*
 * Compares texts byte by byte, replacing a null argument because strcmp cannot take one.
 */
#include "kiv_core/tacstring.h"

#include <cstring>

int TACString::Compare(const char* other) const {
    return std::strcmp(m_text.c_str(), other != nullptr ? other : "");
}
