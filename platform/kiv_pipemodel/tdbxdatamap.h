// TDbXDataMap: the key/value data of a pipework element ("FitSrv", "Runtime", "R2", "Normal" ...).
//
// Each key holds one value of one type: text, integer (32-bit), real, point or vector. Keys compare
// exactly (letter case counts); SetAt replaces what a key held, of whatever type, and keeps the
// key's place, so the keys stay in the order they were first set. GetAt(key, out) sets out and
// answers 1 only when the key holds a value of out's type; otherwise (no such key, or another
// type) out keeps what the caller preset and the answer is 0. An integer is not read as a real,
// nor a point as a vector. A null key finds nothing and sets nothing.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"
#include "platform_api.h"

class PLATFORM_API TDbXDataMap {
public:
    // The index of each type in Value.
    enum Kind { kText = 0, kInteger = 1, kReal = 2, kPoint = 3, kVector = 4 };
    using Value = std::variant<std::string, int, double, AcGePoint3d, AcGeVector3d>;

    void SetAt(const char* key, const char* text);
    void SetAt(const char* key, int value);
    void SetAt(const char* key, double value);
    void SetAt(const char* key, const AcGePoint3d& value);
    void SetAt(const char* key, const AcGeVector3d& value);
    void SetValue(const char* key, const Value& value);

    int GetAt(const char* key, CString& out) const;
    int GetAt(const char* key, int& out) const;
    int GetAt(const char* key, double& out) const;
    int GetAt(const char* key, AcGePoint3d& out) const;
    int GetAt(const char* key, AcGeVector3d& out) const;

    // The value of a key, or null.
    const Value* Find(const char* key) const;
    int Remove(const char* key);
    void RemoveAll() { m_entries.clear(); }

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    // The entries in key order of first setting.
    const std::vector<std::pair<std::string, Value>>& Entries() const { return m_entries; }

    bool operator==(const TDbXDataMap& other) const { return m_entries == other.m_entries; }

private:
    template <class T>
    int Read(const char* key, T& out) const;

    std::vector<std::pair<std::string, Value>> m_entries;
};
