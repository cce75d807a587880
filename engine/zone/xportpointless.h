// XPortPointLess: the order of the port maps, by a key of each port position.
//
// A port's key is the three integers trunc((c + 0.005) * 100.0) of its coordinates x, y, z, taken
// as 64-bit integers and compared x first, then y, then z. Two ports are at the same position
// exactly when their keys are equal: a coordinate of 0.005 or more is in effect rounded to the
// nearest 0.01, and, since the truncation goes toward zero, every coordinate above -0.015 and below
// 0.005 gives 0. 64 bits hold the key of any coordinate up to 1e15 in magnitude; a point with a
// non-finite coordinate or one beyond that has no key (XPortKey::Make fails) and is kept out of the
// port maps by their users. So that the order stays a strict weak order over every point, points
// without a key sort after all points with one and are equivalent among themselves.
#pragma once

#include <cstdint>

#include "ge/point3d.h"

struct XPortKey {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;

    // Largest coordinate magnitude that has a key.
    static constexpr double kLimit = 1e15;

    // The key of one coordinate; false for a non-finite value or one beyond kLimit.
    static bool MakeCoordinate(double c, std::int64_t& out);
    // The key of a point; false when a coordinate has none (out is then left as it was).
    static bool Make(const AcGePoint3d& p, XPortKey& out);

    bool operator==(const XPortKey& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const XPortKey& o) const { return !(*this == o); }
    bool operator<(const XPortKey& o) const {
        if (x != o.x) return x < o.x;
        if (y != o.y) return y < o.y;
        return z < o.z;
    }
};

struct XPortPointLess {
    bool operator()(const AcGePoint3d& a, const AcGePoint3d& b) const;
};
