#include "kiv_core/tregobject.h"

#include <string>

#include "win/registry.h"

namespace {

// Built as one text and made a CString once: every settings read of a check joins a key.
CString JoinKey(const char* location, const char* subkey) {
    const std::string key = location != nullptr ? location : "";
    const std::string sub = subkey != nullptr ? subkey : "";
    if (key.empty() || sub.empty()) return CString((key + sub).c_str());
    std::string joined;
    joined.reserve(key.size() + 1 + sub.size());
    joined += key;
    if (key.back() != '\\') joined += '\\';
    joined += sub;
    return CString(joined.c_str());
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
    : TRegObject(JoinKey(location, subkey)) {}
