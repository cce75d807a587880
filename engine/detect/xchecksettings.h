// XCheckSettings: the settings the detectors read, taken from the registry at one moment.
//
// A check reads the clearance switch ("IsUseColRue") and the five clearances once when it starts
// and hands the snapshot to its detector: the settings do not change while one check runs, and a
// registry read for every pair of shells would cost more than the pair's box test. The values and
// defaults are those of XCollisionRules (a setting that cannot be read counts as 0 for the switch
// and 200.0 for a clearance); GetClearance applies the same rule to them.
#pragma once

class XCheckSettings {
public:
    // Reads the switch and every clearance now.
    static XCheckSettings Read();

    int IsUseCollisionRule() const { return m_useRule; }
    // As XCollisionRules::GetClearance on the values read.
    double GetClearance(int kindA, int kindB) const;

    // The index of the clearance setting that holds a kind sum (in the order of SettingName), or -1
    // for a sum without one.
    static int SettingOfSum(long long sum);
    static const char* SettingName(int index);
    static constexpr int kSettingCount = 5;
    // The clearance a stored setting gives: the value plus 1.0 when it is positive, else 0.1.
    static double ClearanceOf(double stored);
    // The stored value of one clearance setting, or its default when it cannot be read.
    static double ReadSetting(int index);

private:
    int m_useRule = 0;
    double m_stored[kSettingCount] = {};
};
