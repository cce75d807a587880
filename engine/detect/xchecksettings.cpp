#include "xchecksettings.h"

#include "xcollidedtookit.h"

namespace {

// Default of a clearance setting that cannot be read, in millimetres.
constexpr double kDefaultClearance = 200.0;
// Clearance of pairs without a setting and of settings that are not positive.
constexpr double kMinClearance = 0.1;
// Added to a positive clearance setting.
constexpr double kClearanceMargin = 1.0;

// The clearance settings in the order the zoning margin reads them.
const char* const kSettingNames[XCheckSettings::kSettingCount] = {"DuctColCab", "DuctColDuct", "CabColPipe",
                                                                  "DuctColPipe", "BuildColOthers"};

} // namespace

XCheckSettings XCheckSettings::Read() {
    XCheckSettings settings;
    int value = 0;
    if (GetCollisionRegInt(value, "IsUseColRue", HKEY_CURRENT_USER)) settings.m_useRule = value;
    for (int i = 0; i < kSettingCount; ++i)
        settings.m_stored[i] = ReadSetting(i);
    return settings;
}

double XCheckSettings::GetClearance(int kindA, int kindB) const {
    const int index = SettingOfSum(static_cast<long long>(kindA) + kindB);
    return ClearanceOf(index >= 0 ? m_stored[index] : 0.0);
}

int XCheckSettings::SettingOfSum(long long sum) {
    switch (sum) {
    case 6:
        return 0;
    case 8:
        return 1;
    case 10:
        return 2;
    case 12:
        return 3;
    case 34:
    case 36:
    case 40:
    case 54:
        return 4;
    default:
        return -1;
    }
}

const char* XCheckSettings::SettingName(int index) {
    return index >= 0 && index < kSettingCount ? kSettingNames[index] : nullptr;
}

double XCheckSettings::ClearanceOf(double stored) {
    return stored > 0.0 ? stored + kClearanceMargin : kMinClearance;
}

double XCheckSettings::ReadSetting(int index) {
    double value = 0.0;
    if (!GetCollisionRegDouble(value, SettingName(index), HKEY_CURRENT_USER)) value = kDefaultClearance;
    return value;
}
