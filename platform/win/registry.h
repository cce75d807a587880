// The registry: a typed store of keys and values, kept in memory and written through to a file.
//
// Only HKEY_CURRENT_USER holds values; every operation on another root fails. A key is a path of
// names joined by backslashes ("Software\\KIV\\KivCAD\\R16\\TCollision"); a value has a name and
// one of three types: integer (32-bit), real (double) or text (UTF-8). Key paths and value names
// are compared without regard to ASCII case, as Windows does; the spelling first written is kept.
// Key paths are taken as written (no backslash is added or removed). A value name may be empty
// (the key's unnamed value); a null key, name or text makes the operation fail.
//
// Reads never touch the file. A missing key or value, or a value of another type than the one
// asked for, makes a read fail and leaves its output untouched. A write stores the value (it
// replaces a value of another type) and then writes the whole store to the file, replacing it as
// platform/win/filetext.h does (a temporary file beside it renamed into place, so the file is never
// seen half written; through a symbolic link; with the old file's permission bits). A write fails,
// and stores nothing, for a real that is not finite or a text, key or name that is not valid UTF-8
// (the file could not hold it). A write whose file cannot be written keeps the value in memory and
// returns false; the first such failure per file is reported on stderr with its reason.
//
// The file is loaded on first use: the one given to Open, else the default file
// ($XDG_CONFIG_HOME/kiv_collision/registry.json, else $HOME/.config/kiv_collision/registry.json).
// A missing file is an empty registry, created at the first write. A file that does not parse as
// a registry (format in docs/registry.md) is reported once, with one line on stderr that names it,
// and is never overwritten: the store then runs in memory only, starting empty.
//
// The store serves the host's main thread; it takes no locks.
#pragma once

#include <string>

#include "platform_api.h"
#include "win/wintypes.h"

class PLATFORM_API RegistryStore {
public:
    // The process's one store, created on first use and never destroyed.
    static RegistryStore& Instance();

    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    bool GetInt(HKEY hive, const char* key, const char* name, int& value);
    bool GetReal(HKEY hive, const char* key, const char* name, double& value);
    bool GetText(HKEY hive, const char* key, const char* name, std::string& value);

    bool SetInt(HKEY hive, const char* key, const char* name, int value);
    bool SetReal(HKEY hive, const char* key, const char* name, double value);
    bool SetText(HKEY hive, const char* key, const char* name, const char* value);

    // Drops every value, points the store at path and loads it. An empty path gives a store in
    // memory only, with no file. Returns false when the file exists but does not parse (or cannot
    // be read); the store then runs in memory.
    bool Open(const std::string& path);
    // The file of the store: the one opened, or the default one after first use; empty for none.
    std::string FilePath();
    // True when writes go to the file (a file is set and it parsed).
    bool IsWrittenThrough();

    // The default file from the environment; empty when neither variable is set.
    static std::string DefaultFilePath();

private:
    RegistryStore();
    ~RegistryStore();
    struct Impl;
    Impl* m_impl;
};
