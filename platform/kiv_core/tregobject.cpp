/*
 * Reads and writes single registry values through the shared RegistryStore. A TRegObject holds
 * just a root and a key path and passes both with each call, so no key stays open between calls
 * and nothing is cached here. TRegProperty differs only in how its path is made, by joining two
 * parts once at construction.
 */
#include "kiv_core/tregobject.h"

#include <cstring>
#include <string>

#include "win/registry.h"

namespace {

// Built as one text with one allocation: every settings read of a check joins a key.
std::string JoinKey(const char* location, const char* subkey) {
    const size_t locationLength = location != nullptr ? std::strlen(location) : 0;
    const size_t subkeyLength = subkey != nullptr ? std::strlen(subkey) : 0;
    std::string joined;
    joined.reserve(locationLength + 1 + subkeyLength);
    joined.append(location != nullptr ? location : "", locationLength);
    // The length tests come first, so location[locationLength - 1] is never read for a null or
    // empty location. "Software" and "Tools" give "Software\Tools", 8 + 1 + 5 = 14 characters, and
    // "Software\" with "Tools" gives the same text.
    if (locationLength > 0 && subkeyLength > 0 && location[locationLength - 1] != '\\') joined += '\\';
    joined.append(subkey != nullptr ? subkey : "", subkeyLength);
    return joined;
}

} // namespace

const char* GetRegLocation() {
    return "Software\\KIV\\KivCAD\\R16";
}

TRegObject::TRegObject(const char* keyPath) : m_root(HKEY_CURRENT_USER), m_keyPath(keyPath) {}

bool TRegObject::GetValue(const char* name, int& value) const {
    return RegistryStore::Instance().GetInt(m_root, m_keyPath, name, value);
}

bool TRegObject::GetValue(const char* name, double& value) const {
    return RegistryStore::Instance().GetReal(m_root, m_keyPath, name, value);
}

bool TRegObject::GetValue(const char* name, CString& value, bool /*bExpand*/) const {
    std::string text;
    // Reading into a local text first keeps the caller's value unchanged on failure.
    if (!RegistryStore::Instance().GetText(m_root, m_keyPath, name, text)) return false;
    value = CString(text.data(), static_cast<int>(text.size()));
    return true;
}

bool TRegObject::SetValue(const char* name, int value) {
    return RegistryStore::Instance().SetInt(m_root, m_keyPath, name, value);
}

bool TRegObject::SetValue(const char* name, double value) {
    return RegistryStore::Instance().SetReal(m_root, m_keyPath, name, value);
}

bool TRegObject::SetValue(const char* name, const char* value, bool /*bExpand*/) {
    return RegistryStore::Instance().SetText(m_root, m_keyPath, name, value);
}

TRegProperty::TRegProperty(const char* location, const char* subkey)
    : TRegObject(JoinKey(location, subkey).c_str()) {}
