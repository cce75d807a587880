/*
 * Derives the margin for shell boxes from the clearance settings.
 */
#include "xzoningmargin.h"

#include <algorithm>

#include "xcollisionrules.h"

namespace {

constexpr double kClearanceReach = 1.0;
constexpr double kLeastMargin = 0.1;

} // namespace

double GetZoningMargin(const XCollisionRules& rules) {
    const double clearance = rules.GetMaxClearance();
    const double gap = rules.IsUseCollisionRule() != 0 ? clearance + kClearanceReach : clearance;
    // A clearance of 50 with the rule on gives 51 / 2 = 25.5.
    return std::max(gap / 2.0, kLeastMargin);
}
