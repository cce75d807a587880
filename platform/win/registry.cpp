/*
 * Keeps typed settings in nested maps ordered by case-folded names and mirrors the whole set to
 * one JSON file. The setters build a Value and hand it to Impl::Store, which updates the maps and
 * then rewrites the file through Save; the getters go through Impl::Find and check the type of
 * what it returns. Both paths load the default file first unless a file has been loaded already,
 * by an earlier call or by Open. The writeThrough flag decides whether the file may be written:
 * Load sets it only once the file proved absent or was read in full.
 */
#include "win/registry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <algorithm>
#include <map>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "win/filetext.h"
#include "win/printabletext.h"

namespace {

using nlohmann::json;

// Written to the file and the one version KeysFromJson accepts: after a change here, files with
// the old number are refused and the store runs in memory.
constexpr int kFormatVersion = 1;
constexpr const char* kVersionMember = "version";
constexpr const char* kCurrentUserMember = "HKEY_CURRENT_USER";
constexpr const char* kIntegerTag = "integer";
constexpr const char* kRealTag = "real";
constexpr const char* kTextTag = "text";

enum class ValueType { Integer, Real, Text };

// The type selects which of integer, real and text counts; the other two keep their defaults.
struct Value {
    std::string name; // spelling of the first write
    ValueType type = ValueType::Integer;
    int integer = 0;
    double real = 0.0;
    std::string text;
};

// Folds ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Fold(const std::string& s) {
    std::string out(s);
    for (char& c : out)
        c = FoldChar(c);
    return out;
}

// Orders names as their folded spellings, so that a look-up by a name as the caller wrote it needs no
// folded copy: a read per tested pair stays free of allocations.
struct FoldedLess {
    using is_transparent = void;
    // Bytes compare as unsigned after folding, and a name that is a prefix of the other comes
    // first: "KIV" and "kiv" are equivalent, "kiv" sorts before "KIVCAD". Folding both sides lets
    // a raw spelling find an entry stored under its folded one.
    bool operator()(std::string_view a, std::string_view b) const {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const unsigned char ca = static_cast<unsigned char>(FoldChar(a[i]));
            const unsigned char cb = static_cast<unsigned char>(FoldChar(b[i]));
            if (ca != cb) return ca < cb;
        }
        return a.size() < b.size();
    }
};

struct Key {
    std::string path;                                // spelling of the first write
    std::map<std::string, Value, FoldedLess> values; // by folded name
};

using Keys = std::map<std::string, Key, FoldedLess>; // by folded path

// A name as a message quotes it: a short excerpt (a member name may be megabytes long).
std::string Quoted(const std::string& name) {
    return platformtext::QuotedExcerpt(name);
}

bool IsCurrentUser(HKEY hive) {
    return hive == HKEY_CURRENT_USER;
}

// The inner pair becomes an object with one member, so the integer 5 gives {"integer": 5}, the
// shape ValueFromJson expects back.
json ValueToJson(const Value& v) {
    switch (v.type) {
    case ValueType::Integer:
        return json{{kIntegerTag, v.integer}};
    case ValueType::Real:
        return json{{kRealTag, v.real}};
    case ValueType::Text:
        break;
    }
    return json{{kTextTag, v.text}};
}

// One value of the file: an object with exactly one member naming its type.
bool ValueFromJson(const json& j, Value& v) {
    if (!j.is_object() || j.size() != 1) return false;
    const auto member = j.begin();
    const std::string& tag = member.key();
    const json& data = member.value();
    if (tag == kIntegerTag) {
        if (!data.is_number_integer()) return false;
        // The parser holds non-negative numbers as unsigned. They are compared as such, since a
        // value above the signed 64-bit range would turn negative in an int64 and pass the test.
        // 3000000000 is refused here, being above 2147483647.
        if (data.is_number_unsigned()) {
            if (data.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return false;
        } else {
            const std::int64_t n = data.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        }
        v.type = ValueType::Integer;
        v.integer = data.get<int>();
        return true;
    }
    if (tag == kRealTag) {
        // Any number will do, so a hand-written {"real": 2} reads as 2.0, while {"integer": 2.0}
        // is refused above.
        if (!data.is_number()) return false;
        v.type = ValueType::Real;
        v.real = data.get<double>();
        return std::isfinite(v.real);
    }
    if (tag == kTextTag) {
        if (!data.is_string()) return false;
        v.type = ValueType::Text;
        v.text = data.get<std::string>();
        return true;
    }
    return false;
}

// Fills keys as it goes, so after a failure they may hold part of the file; Load clears them then.
// A file without the hive member is an empty registry.
bool KeysFromJson(const json& root, Keys& keys, std::string& why) {
    if (!root.is_object()) {
        why = "not a JSON object";
        return false;
    }
    for (const auto& [member, data] : root.items()) {
        if (member == kVersionMember) {
            if (!data.is_number_integer() || data.get<std::int64_t>() != kFormatVersion) {
                why = "unknown version";
                return false;
            }
        } else if (member != kCurrentUserMember) {
            // KeysToJson writes just the two known members, so a foreign one let through here
            // would vanish at the next save.
            why = "unknown member " + Quoted(member);
            return false;
        }
    }
    const auto hive = root.find(kCurrentUserMember);
    if (hive == root.end()) return true;
    if (!hive->is_object()) {
        why = std::string(kCurrentUserMember) + " is not an object";
        return false;
    }
    for (const auto& [path, values] : hive->items()) {
        if (!values.is_object()) {
            why = "key " + Quoted(path) + " is not an object";
            return false;
        }
        Key key;
        key.path = path;
        for (const auto& [name, data] : values.items()) {
            Value v;
            v.name = name;
            if (!ValueFromJson(data, v)) {
                why = "bad value " + Quoted(name) + " in key " + Quoted(path);
                return false;
            }
            // Names that differ only in ASCII case, such as "Gap" and "GAP", are separate JSON
            // members but one value here. The file is refused rather than one of them silently
            // dropped; the same goes for key paths below.
            if (!key.values.emplace(Fold(name), v).second) {
                why = "value " + Quoted(name) + " twice in key " + Quoted(path);
                return false;
            }
        }
        if (!keys.emplace(Fold(path), key).second) {
            why = "key " + Quoted(path) + " twice";
            return false;
        }
    }
    return true;
}

// Uses the spellings kept in Key::path and Value::name; the folded map keys never reach the file.
json KeysToJson(const Keys& keys) {
    json hive = json::object();
    for (const auto& entry : keys) {
        json values = json::object();
        for (const auto& named : entry.second.values)
            values[named.second.name] = ValueToJson(named.second);
        hive[entry.second.path] = values;
    }
    return json{{kVersionMember, kFormatVersion}, {kCurrentUserMember, hive}};
}

} // namespace

// The state behind the one store. Load resets all of it together.
struct RegistryStore::Impl {
    Keys keys;
    std::string path;
    bool loaded = false;       // a file (or none) has been chosen and read
    bool writeThrough = false; // writes go to path
    bool reportedWriteFailure = false;
    // The key found last and the spelling it was asked by: a check reads its settings from one key
    // at every pair it tests, and the folded comparison of the long path would cost more than the
    // read. Map nodes stay where they are until the keys are dropped (Load), which forgets it.
    std::string lastKeyText;
    const Key* lastKey = nullptr;

    void EnsureLoaded() {
        if (!loaded) Load(RegistryStore::DefaultFilePath());
    }

    // Marks the store loaded before reading, so a failed load is not tried again at every access.
    // Each load also allows one new report of a write failure.
    bool Load(const std::string& file) {
        keys.clear();
        lastKey = nullptr;
        path = file;
        loaded = true;
        writeThrough = false;
        reportedWriteFailure = false;
        if (path.empty()) return true;

        std::error_code ec;
        // An error from the existence test itself does not count as a missing file: it falls
        // through to ReadFile, which gives the reason, and writing stays off.
        if (!std::filesystem::exists(path, ec) && !ec) {
            writeThrough = true; // an empty registry; the file comes with the first write
            return true;
        }
        std::string why;
        if (!ReadFile(why)) {
            keys.clear();
            lastKey = nullptr;
            std::fprintf(stderr, "registry: %s: %s; settings are kept in memory only\n",
                         path.c_str(), why.c_str());
            return false;
        }
        writeThrough = true;
        return true;
    }

    bool ReadFile(std::string& why) {
        std::string text;
        if (!platformfile::ReadWholeFile(path, text, why)) return false;
        // With exceptions switched off, bad JSON (an empty file too) comes back as a discarded
        // value.
        const json root = json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            why = "not valid JSON";
            return false;
        }
        return KeysFromJson(root, keys, why);
    }

    // In memory-only mode there is nothing to write and this succeeds, so a setter's true does not
    // prove that the value is on disk; IsWrittenThrough tells.
    bool Save() {
        if (!writeThrough) return true;
        std::string why;
        if (WriteFile(why)) return true;
        if (!reportedWriteFailure)
            std::fprintf(stderr, "registry: %s: %s; the change is kept in memory\n", path.c_str(),
                         why.c_str());
        reportedWriteFailure = true;
        return false;
    }

    bool WriteFile(std::string& why) {
        std::error_code ec;
        const std::filesystem::path target(path);
        // The error code is ignored because a folder that could not be made shows up in
        // ReplaceFileText, which gives the reason.
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
        return platformfile::ReplaceFileText(path, KeysToJson(keys).dump(2) + "\n", why);
    }

    // The pointer leads into the maps: a later Store may change the value and Load destroys it, so
    // the getters copy at once.
    const Value* Find(HKEY hive, const char* key, const char* name) {
        if (!IsCurrentUser(hive) || key == nullptr || name == nullptr) return nullptr;
        EnsureLoaded();
        // The pointer is tested as well as the text, since an empty key path would equal the
        // initial empty lastKeyText. The match is exact: another casing of the same path just
        // takes the map look-up again. A miss is not remembered, so a key that Store adds later is
        // found.
        if (lastKey == nullptr || lastKeyText != key) {
            const auto k = keys.find(std::string_view(key));
            if (k == keys.end()) return nullptr;
            lastKey = &k->second;
            lastKeyText = key;
        }
        const auto v = lastKey->values.find(std::string_view(name));
        return v == lastKey->values.end() ? nullptr : &v->second;
    }

    bool Store(HKEY hive, const char* key, const char* name, const Value& value) {
        if (!IsCurrentUser(hive) || key == nullptr || name == nullptr) return false;
        const std::string keyPath(key);
        const std::string valueName(name);
        // Checked before the maps are touched, because a refused write must leave no empty key
        // behind and dump() throws on text that is not UTF-8.
        if (!platformtext::IsValidUtf8(keyPath) || !platformtext::IsValidUtf8(valueName)) return false;
        EnsureLoaded();
        Key& k = keys[Fold(keyPath)];
        // A key without values, whether just created or read as an empty object, takes the
        // caller's spelling.
        if (k.values.empty()) k.path = keyPath;
        Value& v = k.values[Fold(valueName)];
        // Copied before the assignment below overwrites the name. An empty name means a new entry
        // or the unnamed value, and valueName is right for both.
        const std::string spelling = v.name.empty() ? valueName : v.name;
        v = value;
        v.name = spelling;
        return Save();
    }
};

// Reads no file yet, so that Open can choose one before the default is loaded.
RegistryStore::RegistryStore() : m_impl(new Impl) {}

RegistryStore::~RegistryStore() {
    delete m_impl;
}

RegistryStore& RegistryStore::Instance() {
    // Held by pointer so that no destructor runs at exit, and static objects destroyed late can
    // still use the store.
    static RegistryStore* store = new RegistryStore;
    return *store;
}

bool RegistryStore::GetInt(HKEY hive, const char* key, const char* name, int& value) {
    const Value* v = m_impl->Find(hive, key, name);
    if (v == nullptr || v->type != ValueType::Integer) return false;
    value = v->integer;
    return true;
}

// No conversion between number types: a value stored by SetInt is not found here.
bool RegistryStore::GetReal(HKEY hive, const char* key, const char* name, double& value) {
    const Value* v = m_impl->Find(hive, key, name);
    if (v == nullptr || v->type != ValueType::Real) return false;
    value = v->real;
    return true;
}

bool RegistryStore::GetText(HKEY hive, const char* key, const char* name, std::string& value) {
    const Value* v = m_impl->Find(hive, key, name);
    if (v == nullptr || v->type != ValueType::Text) return false;
    value = v->text;
    return true;
}

bool RegistryStore::SetInt(HKEY hive, const char* key, const char* name, int value) {
    Value v;
    v.type = ValueType::Integer;
    v.integer = value;
    return m_impl->Store(hive, key, name, v);
}

bool RegistryStore::SetReal(HKEY hive, const char* key, const char* name, double value) {
    // JSON has no infinity or NaN; dump() would write null, and the next load would refuse the
    // whole file for it.
    if (!std::isfinite(value)) return false;
    Value v;
    v.type = ValueType::Real;
    v.real = value;
    return m_impl->Store(hive, key, name, v);
}

bool RegistryStore::SetText(HKEY hive, const char* key, const char* name, const char* value) {
    if (value == nullptr) return false;
    Value v;
    v.type = ValueType::Text;
    v.text = value;
    // Store checks only the key and the name, so the text is checked here.
    if (!platformtext::IsValidUtf8(v.text)) return false;
    return m_impl->Store(hive, key, name, v);
}

bool RegistryStore::Open(const std::string& path) {
    return m_impl->Load(path);
}

// Still names a file that failed to load, although nothing is written to it.
std::string RegistryStore::FilePath() {
    m_impl->EnsureLoaded();
    return m_impl->path;
}

bool RegistryStore::IsWrittenThrough() {
    m_impl->EnsureLoaded();
    return m_impl->writeThrough;
}

std::string RegistryStore::DefaultFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME, so "conf" has no effect. The
    // empty result at the end makes Load run in memory only.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/kiv_collision/registry.json";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/kiv_collision/registry.json";
    return std::string();
}
