// Settings store of the collision check: one registry value per call, in the key "TCollision"
// below the host product's registry location. Every function returns 1 when the registry
// operation succeeded and 0 otherwise; a null name returns 0 without touching the registry.
// Readers apply their own defaults: the store never writes one.
#pragma once

#include "mfc/cstring.h"
#include "win/wintypes.h"

int SetCollisionRegInt(int value, const char* name, HKEY hive);
int SetCollisionRegDouble(double value, const char* name, HKEY hive);
int SetCollisionRegString(const char* value, const char* name, HKEY hive);

// Leaves out untouched when the value cannot be read, so a caller's preset survives.
int GetCollisionRegInt(int& out, const char* name, HKEY hive);
// Sets out to 0.0 first: a value that cannot be read leaves 0.0.
int GetCollisionRegDouble(double& out, const char* name, HKEY hive);
// Empties out first: a value that cannot be read leaves it empty.
int GetCollisionRegString(CString& out, const char* name, HKEY hive);
