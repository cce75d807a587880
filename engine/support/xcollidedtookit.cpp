/*
 * Reads and writes single numbers and texts under one registry key. Each call builds its own
 * TRegProperty, so the calls share no state and need no order among themselves. Within a call the
 * root key is set before the value is accessed, because it selects the hive that the access goes
 * to.
 */
#include "xcollidedtookit.h"

#include "kiv_core/tregobject.h"

namespace {

const char* const kSettingsKey = "TCollision";

} // namespace

int SetCollisionRegInt(int value, const char* name, HKEY hive) {
    if (name == nullptr) return 0;
    TRegProperty reg(GetRegLocation(), kSettingsKey);
    reg.SetTopRootKey(hive);
    return reg.SetValue(name, value) ? 1 : 0;
}

int SetCollisionRegDouble(double value, const char* name, HKEY hive) {
    if (name == nullptr) return 0;
    TRegProperty reg(GetRegLocation(), kSettingsKey);
    reg.SetTopRootKey(hive);
    return reg.SetValue(name, value) ? 1 : 0;
}

int SetCollisionRegString(const char* value, const char* name, HKEY hive) {
    // A null text is refused like a null name; an empty text is passed on to the registry.
    if (value == nullptr || name == nullptr) return 0;
    TRegProperty reg(GetRegLocation(), kSettingsKey);
    reg.SetTopRootKey(hive);
    return reg.SetValue(name, value, false) ? 1 : 0;
}

int GetCollisionRegInt(int& out, const char* name, HKEY hive) {
    if (name == nullptr) return 0;
    TRegProperty reg(GetRegLocation(), kSettingsKey);
    reg.SetTopRootKey(hive);
    return reg.GetValue(name, out) ? 1 : 0;
}

int GetCollisionRegDouble(double& out, const char* name, HKEY hive) {
    // The reset stands before the name test, so a null name also leaves 0.0 and not the caller's
    // old number.
    out = 0.0;
    if (name == nullptr) return 0;
    TRegProperty reg(GetRegLocation(), kSettingsKey);
    reg.SetTopRootKey(hive);
    return reg.GetValue(name, out) ? 1 : 0;
}

int GetCollisionRegString(CString& out, const char* name, HKEY hive) {
    // Cleared ahead of the name test, so a null name empties the text too.
    out.Empty();
    if (name == nullptr) return 0;
    TRegProperty reg(GetRegLocation(), kSettingsKey);
    reg.SetTopRootKey(hive);
    return reg.GetValue(name, out) ? 1 : 0;
}
