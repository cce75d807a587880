// The settings snapshot of a check gives what the rules read from the registry, for every kind pair
// and registry state, and keeps the values it was read with.
#include <gtest/gtest.h>

#include <vector>

#include "detecttestutil.h"
#include "tempregistry.h"
#include "xchecksettings.h"
#include "xcollisionrules.h"
#include "xshellcollisiondetec.h"

namespace {

TEST(CheckSettings, GiveTheRulesClearancesForEveryKindPair) {
    const std::vector<std::vector<Setting>> states = {
        {},
        {IntSetting("IsUseColRue", 1)},
        {IntSetting("IsUseColRue", 2), RealSetting("DuctColCab", 150.0), RealSetting("DuctColDuct", 0.0)},
        {RealSetting("CabColPipe", -3.0), RealSetting("DuctColPipe", 10.5),
         RealSetting("BuildColOthers", 75.0)},
        {RealSetting("IsUseColRue", 1.0), RealSetting("DuctColCab", 1e9), RealSetting("BuildColOthers", 0.0)},
    };
    const int kinds[] = {-1, 0, kTray, kDuct, kWater, 22, kBuilding, 64};
    for (size_t s = 0; s < states.size(); ++s) {
        TempRegistry reg;
        StoreSettings(states[s]);
        const XCollisionRules rules;
        const XCheckSettings settings = XCheckSettings::Read();
        EXPECT_EQ(settings.IsUseCollisionRule(), rules.IsUseCollisionRule()) << "state " << s;
        for (int a : kinds)
            for (int b : kinds)
                EXPECT_EQ(settings.GetClearance(a, b), rules.GetClearance(a, b))
                    << "state " << s << " kinds " << a << " " << b;
    }
}

TEST(CheckSettings, DetectorKeepsTheSettingsItWasGiven) {
    TempRegistry reg;
    // A duct and a tray 50 apart: a collision with a clearance of 100, none with the switch off.
    auto duct = BoxShell(kDuct, 1, P(0, 0, 0), P(1000, 100, 100));
    auto tray = BoxShell(kTray, 1, P(0, 150, 0), P(1000, 250, 100));
    StoreSettings({IntSetting("IsUseColRue", 1), RealSetting("DuctColCab", 100.0)});
    XShellCollisionDetec detector;
    detector.UseSettings(XCheckSettings::Read());
    StoreSettings({IntSetting("IsUseColRue", 0)});
    AcGePoint3d point;
    EXPECT_EQ(detector.Detect(duct.get(), tray.get(), &point), 1);
    EXPECT_EQ(XShellCollisionDetec().Detect(duct.get(), tray.get(), &point), 0);
}

} // namespace
