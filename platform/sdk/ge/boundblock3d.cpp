/*
 * Keeps a block as its lowest and highest corner, so that overlap can be tested one axis at a
 * time. The constructors hand over to the matching set, which sorts the coordinates per axis;
 * isDisjoint relies on that order.
 */
#include "ge/boundblock3d.h"

#include "ge/geinternal.h"

using namespace acge_internal;

AcGeBoundBlock3d::AcGeBoundBlock3d() = default;

AcGeBoundBlock3d::AcGeBoundBlock3d(const AcGePoint3d& base, const AcGeVector3d& dir1,
                                   const AcGeVector3d& dir2, const AcGeVector3d& dir3) {
    set(base, dir1, dir2, dir3);
}

AcGeBoundBlock3d::AcGeBoundBlock3d(const AcGePoint3d& p1, const AcGePoint3d& p2) {
    set(p1, p2);
}

AcGeBoundBlock3d& AcGeBoundBlock3d::set(const AcGePoint3d& base, const AcGeVector3d& dir1,
                                        const AcGeVector3d& dir2, const AcGeVector3d& dir3) {
    // Per axis the hull of the eight corners reaches from the base by the sum of the negative
    // components of the edges to the sum of the positive ones.
    for (int i = 0; i < 3; ++i) {
        // With base 5 and edge components 2, -3 and 4, lo becomes -3 and hi 6, so the block runs
        // from 2 to 11 on this axis.
        double lo = 0.0, hi = 0.0;
        for (double c : {dir1[i], dir2[i], dir3[i]}) {
            if (c < 0.0)
                lo += c;
            else
                hi += c;
        }
        m_min[i] = base[i] + lo;
        m_max[i] = base[i] + hi;
    }
    return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2) {
    for (int i = 0; i < 3; ++i) {
        m_min[i] = std::min(p1[i], p2[i]);
        m_max[i] = std::max(p1[i], p2[i]);
    }
    return *this;
}

bool AcGeBoundBlock3d::isValid() const {
    return isFinite(m_min) && isFinite(m_max);
}

void AcGeBoundBlock3d::getMinMaxPoints(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const {
    minPoint = m_min;
    maxPoint = m_max;
}

bool AcGeBoundBlock3d::isDisjoint(const AcGeBoundBlock3d& other, const AcGeTol& tol) const {
    // Has to come first: comparisons with NaN are false, so such a block could otherwise pass as
    // touching.
    if (!isValid() || !other.isValid()) return true;
    const double slack = tol.equalPoint();
    for (int i = 0; i < 3; ++i) {
        // A gap on one axis is enough; a gap exactly equal to the slack still counts as touching.
        if (other.m_min[i] - m_max[i] > slack) return true;
        if (m_min[i] - other.m_max[i] > slack) return true;
    }
    return false;
}
