#include "kiv_core/tregobject.h"

#include <string>

#include "win/registry.h"

namespace {

CString JoinKey(const char* location, const char* subkey) {
    CString key(location);
    const CString sub(subkey);
    if (key.IsEmpty()) return sub;
    if (sub.IsEmpty()) return key;
    if (key[key.GetLength() - 1] != '\\') key += '\\';
    return key + sub;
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
