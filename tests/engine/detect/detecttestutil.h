// Helpers of the detector tests: the names the tests share (box shells, kinds, P for a point),
// settings written through the settings store, point comparisons.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ge/acge.h"
#include "shellfixtures.h"
#include "xbaseshell.h"
#include "xcollidedtookit.h"

// The names every detector test uses.
using shellfix::BoxShell;
using shellfix::RunShell;
using P = AcGePoint3d;

const int kTray = XBaseShell::kCableTray;
const int kDuct = XBaseShell::kDuct;
const int kWater = XBaseShell::kWater;
const int kBuilding = XBaseShell::kBuilding;

// One registry value to store before a case runs: an integer or a real.
struct Setting {
    const char* name;
    std::optional<int> integer;
    std::optional<double> real;
};

inline Setting IntSetting(const char* name, int value) {
    return {name, value, std::nullopt};
}

inline Setting RealSetting(const char* name, double value) {
    return {name, std::nullopt, value};
}

inline void StoreSettings(const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        if (s.integer) {
            ASSERT_EQ(SetCollisionRegInt(*s.integer, s.name, HKEY_CURRENT_USER), 1) << s.name;
        }
        if (s.real) {
            ASSERT_EQ(SetCollisionRegDouble(*s.real, s.name, HKEY_CURRENT_USER), 1) << s.name;
        }
    }
}

inline ::testing::AssertionResult Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-6) {
    if (a.distanceTo(b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

inline std::string Str(const AcGePoint3d& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
