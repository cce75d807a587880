// Registry services of the kernel module: the host product's registry location and the registry
// objects TRegObject and TRegProperty.
//
// GetRegLocation() is the fixed key "Software\\KIV\\KivCAD\\R16" (below HKEY_CURRENT_USER).
// A TRegObject addresses one key below a root (HKEY_CURRENT_USER unless SetTopRootKey says
// otherwise) and reads and writes single values of it in the platform's registry
// (win/registry.h): integers, reals and texts, each read back only as its own type. GetValue
// returns true when the value was read and leaves the output untouched otherwise (a missing key
// or value, another type, a null name); SetValue returns true when the value was stored and
// written to the registry file. A TRegProperty addresses location\subkey: the two parts joined by
// one backslash (none added when either part is empty or the location already ends with one).
//
// The third argument of the text operations (bExpand) asks for an expandable text on Windows.
// This registry has a single text type, so the flag is accepted and changes nothing: a text is
// written and read back as it stands.
#pragma once

#include "mfc/cstring.h"
#include "platform_api.h"
#include "win/wintypes.h"

PLATFORM_API const char* GetRegLocation();

class PLATFORM_API TRegObject {
public:
    explicit TRegObject(const char* keyPath = nullptr);

    void SetTopRootKey(HKEY root) { m_root = root; }
    HKEY GetTopRootKey() const { return m_root; }
    const CString& GetKeyPath() const { return m_keyPath; }

    bool GetValue(const char* name, int& value) const;
    bool GetValue(const char* name, double& value) const;
    bool GetValue(const char* name, CString& value, bool bExpand = false) const;

    bool SetValue(const char* name, int value);
    bool SetValue(const char* name, double value);
    bool SetValue(const char* name, const char* value, bool bExpand = false);

private:
    HKEY m_root;
    CString m_keyPath;
};

class PLATFORM_API TRegProperty : public TRegObject {
public:
    TRegProperty(const char* location, const char* subkey);
};
