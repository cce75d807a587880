/*
 * Reduces points to integer keys and compares points through them, so that nearly equal positions
 * count as the same.
 */
#include "xportpointless.h"

#include <cmath>

bool XPortKey::MakeCoordinate(double c, std::int64_t& out) {
    // Written so that a NaN fails the test as well.
    if (!(std::fabs(c) <= kLimit)) return false;
    // 12.348 becomes 1235.3 and then 1235. The limit test comes first because converting a value
    // too large for 64 bits is undefined.
    out = static_cast<std::int64_t>((c + 0.005) * 100.0);
    return true;
}

bool XPortKey::Make(const AcGePoint3d& p, XPortKey& out) {
    XPortKey key;
    if (!MakeCoordinate(p.x, key.x) || !MakeCoordinate(p.y, key.y) || !MakeCoordinate(p.z, key.z))
        return false;
    out = key;
    return true;
}

bool XPortPointLess::operator()(const AcGePoint3d& a, const AcGePoint3d& b) const {
    XPortKey ka, kb;
    const bool hasA = XPortKey::Make(a, ka);
    const bool hasB = XPortKey::Make(b, kb);
    if (hasA != hasB) return hasA; // keyless points sort last
    if (!hasA) return false;
    return ka < kb;
}
