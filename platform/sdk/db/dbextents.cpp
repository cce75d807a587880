#include "db/dbextents.h"

#include <cmath>

namespace {

constexpr double kEmptyBound = 1e20;

bool hasNaN(const AcGePoint3d& p) {
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

// The held value unless the added one is strictly lower (higher): what the C library's fmin
// (fmax) gives here for operands that are not NaN.
double lower(double held, double added) {
    return added < held ? added : held;
}

double higher(double held, double added) {
    return added > held ? added : held;
}

} // namespace

AcDbExtents::AcDbExtents() {
    setEmpty();
}

AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
    set(min, max);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
    // Written so that a NaN fails the test.
    const bool ordered = min.x <= max.x && min.y <= max.y && min.z <= max.z;
    if (!ordered) {
        setEmpty();
        return Acad::eInvalidExtents;
    }
    m_min = min;
    m_max = max;
    return Acad::eOk;
}

bool AcDbExtents::isEmpty() const {
    // Negating the ordered test makes a NaN bound count as empty too.
    return !(m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z);
}

void AcDbExtents::setEmpty() {
    m_min.set(kEmptyBound, kEmptyBound, kEmptyBound);
    m_max.set(-kEmptyBound, -kEmptyBound, -kEmptyBound);
}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
    if (hasNaN(p)) return;
    if (isEmpty()) {
        m_min = p;
        m_max = p;
        return;
    }
    // Neither operand is NaN here (the box never holds one), so plain comparisons give what
    // fmin and fmax give, equal values of either sign of zero included, without their calls.
    m_min.set(lower(m_min.x, p.x), lower(m_min.y, p.y), lower(m_min.z, p.z));
    m_max.set(higher(m_max.x, p.x), higher(m_max.y, p.y), higher(m_max.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
    if (other.isEmpty()) return;
    addPoint(other.m_min);
    addPoint(other.m_max);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
    if (isEmpty()) return;
    // Copied first, because setEmpty and addPoint overwrite both corners.
    const AcGePoint3d lo = m_min, hi = m_max;
    setEmpty();
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose the high x, y and z: corner 5 is (hi.x, lo.y, hi.z).
        const AcGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                            (corner & 4) ? hi.z : lo.z);
        addPoint(m * p);
    }
}
