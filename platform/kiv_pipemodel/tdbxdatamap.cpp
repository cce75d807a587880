/*
 * Holds the keys in a vector in the order they were first set and searches it from the front.
 * Every SetAt goes through SetValue and every GetAt through Read and Find, so the rules for keys
 * and types sit in those three.
 */
#include "kiv_pipemodel/tdbxdatamap.h"

#include <cstring>
#include <string_view>

void TDbXDataMap::SetValue(const char* key, const Value& value) {
    if (key == nullptr) return;
    for (auto& entry : m_entries)
        if (entry.first == key) {
            // Replacing in place keeps each key unique, which lets Find and Remove stop at their
            // first match.
            entry.second = value;
            return;
        }
    m_entries.emplace_back(key, value);
}

void TDbXDataMap::SetAt(const char* key, const char* text) {
    // A null text is stored as an empty one, so the key still exists afterwards.
    SetValue(key, Value(std::string(text != nullptr ? text : "")));
}

void TDbXDataMap::SetAt(const char* key, int value) {
    SetValue(key, Value(value));
}

void TDbXDataMap::SetAt(const char* key, double value) {
    SetValue(key, Value(value));
}

void TDbXDataMap::SetAt(const char* key, const AcGePoint3d& value) {
    SetValue(key, Value(value));
}

void TDbXDataMap::SetAt(const char* key, const AcGeVector3d& value) {
    SetValue(key, Value(value));
}

// The pointer leads into the vector, so setting or removing keys may leave it dangling.
const TDbXDataMap::Value* TDbXDataMap::Find(const char* key) const {
    if (key == nullptr) return nullptr;
    // The key's length taken once: most entries are then passed over on their length alone. The
    // shells of a check read several keys of every element.
    const std::string_view wanted(key);
    for (const auto& entry : m_entries)
        if (std::string_view(entry.first) == wanted) return &entry.second;
    return nullptr;
}

int TDbXDataMap::Remove(const char* key) {
    if (key == nullptr) return 0;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->first == key) {
            m_entries.erase(it);
            return 1;
        }
    return 0;
}

template <class T>
int TDbXDataMap::Read(const char* key, T& out) const {
    const Value* value = Find(key);
    // Only the exact type matches: a key set with the integer 200 gives null when T is double, and
    // out keeps its preset.
    const T* typed = value != nullptr ? std::get_if<T>(value) : nullptr;
    if (typed == nullptr) return 0;
    out = *typed;
    return 1;
}

int TDbXDataMap::GetAt(const char* key, CString& out) const {
    // CString is not one of the stored types, so the text is read as std::string first.
    std::string text;
    if (Read(key, text) == 0) return 0;
    out = text.c_str();
    return 1;
}

int TDbXDataMap::GetAt(const char* key, int& out) const {
    return Read(key, out);
}

int TDbXDataMap::GetAt(const char* key, double& out) const {
    return Read(key, out);
}

int TDbXDataMap::GetAt(const char* key, AcGePoint3d& out) const {
    return Read(key, out);
}

int TDbXDataMap::GetAt(const char* key, AcGeVector3d& out) const {
    return Read(key, out);
}
