#include "ge/boundedplane.h"

#include "ge/geinternal.h"

using namespace acge_internal;

// Range of line parameters t; starts as the whole line.
struct AcGeBoundedPlane::Interval {
    double lo = -kInfinity;
    double hi = kInfinity;
    bool empty = false;

    void meet(const Interval& other) {
        lo = std::max(lo, other.lo);
        hi = std::min(hi, other.hi);
        empty = empty || other.empty || lo > hi;
    }
};

namespace {

// Applies the constraint f0 + t f1 >= 0 (exactly) and >= -slack (loosely) to both intervals. A line
// running along the edge (|f1| is the sine of the angle between them) is kept whole when it lies
// within the slack of the edge, in both intervals, so that rounding cannot drop a shared edge.
void clipByEdge(double f0, double f1, double slack, double parallelTol, double& exactLo, double& exactHi,
                double& looseLo, double& looseHi, bool& empty) {
    if (std::fabs(f1) <= parallelTol) {
        if (!(f0 >= -slack)) empty = true;
        return;
    }
    const double tExact = -f0 / f1;
    const double tLoose = (-slack - f0) / f1;
    if (f1 > 0.0) {
        exactLo = std::max(exactLo, tExact);
        looseLo = std::max(looseLo, tLoose);
    } else {
        exactHi = std::min(exactHi, tExact);
        looseHi = std::min(looseHi, tLoose);
    }
}

} // namespace

AcGeBoundedPlane::AcGeBoundedPlane() {
    set(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
}

AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2) {
    set(p1, origin, p2);
}

AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& side1,
                                   const AcGeVector3d& side2) {
    set(origin, side1, side2);
}

AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& p1, const AcGePoint3d& origin,
                                        const AcGePoint3d& p2) {
    return set(origin, p1 - origin, p2 - origin);
}

AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& origin, const AcGeVector3d& side1,
                                        const AcGeVector3d& side2) {
    m_origin = origin;
    m_side1 = side1;
    m_side2 = side2;
    m_normal = m_across1 = m_across2 = AcGeVector3d(0.0, 0.0, 0.0);
    const double minSide = AcGeContext::gTol.equalPoint();
    m_valid = isFinite(origin) && isFinite(side1) && isFinite(side2) && side1.length() > minSide &&
              side2.length() > minSide && !side1.isParallelTo(side2);
    if (!m_valid) return *this;

    const AcGeVector3d n = side2.crossProduct(side1).normal();
    AcGeVector3d a1 = n.crossProduct(side2).normal();
    AcGeVector3d a2 = n.crossProduct(side1).normal();
    if (a1.dotProduct(side1) < 0.0) a1 = -a1;
    if (a2.dotProduct(side2) < 0.0) a2 = -a2;
    m_valid = isFinite(n) && isFinite(a1) && isFinite(a2) && !n.isZeroLength();
    if (!m_valid) return *this;
    m_normal = n;
    m_across1 = a1;
    m_across2 = a2;
    return *this;
}

void AcGeBoundedPlane::get(AcGePoint3d& origin, AcGeVector3d& side1, AcGeVector3d& side2) const {
    origin = m_origin;
    side1 = m_side1;
    side2 = m_side2;
}

AcGePlane AcGeBoundedPlane::plane() const {
    return AcGePlane(m_origin, m_normal);
}

double AcGeBoundedPlane::extent() const {
    return std::max(m_side1.length(), m_side2.length());
}

bool AcGeBoundedPlane::containsOffset(const AcGeVector3d& q, double slack) const {
    if (!(std::fabs(q.dotProduct(m_normal)) <= slack)) return false;
    const double d1 = q.dotProduct(m_across1), d2 = q.dotProduct(m_across2);
    return d1 >= -slack && m_side1.dotProduct(m_across1) - d1 >= -slack && d2 >= -slack &&
           m_side2.dotProduct(m_across2) - d2 >= -slack;
}

bool AcGeBoundedPlane::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
    if (!m_valid || !isFinite(p)) return false;
    return containsOffset(p - m_origin, pointSlack(tol, extent()));
}

bool AcGeBoundedPlane::isParallelTo(const AcGeBoundedPlane& other, const AcGeTol& tol) const {
    return m_valid && other.m_valid && m_normal.isParallelTo(other.m_normal, tol);
}

bool AcGeBoundedPlane::isParallelTo(const AcGePlane& plane, const AcGeTol& tol) const {
    return m_valid && plane.isValid() && m_normal.isParallelTo(plane.normal(), tol);
}

bool AcGeBoundedPlane::isParallelTo(const AcGeLinearEnt3d& ent, const AcGeTol& tol) const {
    return m_valid && plane().isParallelTo(ent, tol);
}

bool AcGeBoundedPlane::isCoplanarTo(const AcGeBoundedPlane& other, const AcGeTol& tol) const {
    return isParallelTo(other, tol) && plane().isOn(other.m_origin, tol);
}

void AcGeBoundedPlane::clipLine(const AcGeVector3d& offset, const AcGeVector3d& dir, double slack,
                                double parallelTol, Interval& exact, Interval& loose) const {
    bool empty = false;
    const double f1a = dir.dotProduct(m_across1), f1b = dir.dotProduct(m_across2);
    const double d1 = offset.dotProduct(m_across1), d2 = offset.dotProduct(m_across2);
    // Edge along side2 through the origin, the opposite one through the end of side1; likewise for
    // the other pair. Inward distances grow along the across vectors.
    clipByEdge(d1, f1a, slack, parallelTol, exact.lo, exact.hi, loose.lo, loose.hi, empty);
    clipByEdge(m_side1.dotProduct(m_across1) - d1, -f1a, slack, parallelTol, exact.lo, exact.hi, loose.lo,
               loose.hi, empty);
    clipByEdge(d2, f1b, slack, parallelTol, exact.lo, exact.hi, loose.lo, loose.hi, empty);
    clipByEdge(m_side2.dotProduct(m_across2) - d2, -f1b, slack, parallelTol, exact.lo, exact.hi, loose.lo,
               loose.hi, empty);
    exact.empty = exact.empty || empty || exact.lo > exact.hi;
    loose.empty = loose.empty || empty || loose.lo > loose.hi;
}

bool AcGeBoundedPlane::intersectWith(const AcGeBoundedPlane& other, AcGeLineSeg3d& segment,
                                     const AcGeTol& tol) const {
    if (!m_valid || !other.m_valid || isParallelTo(other, tol)) return false;
    // The common line, as an offset x from this origin (its point nearest to this origin) and a unit
    // direction; the same construction as AcGePlane::intersectWith.
    const AcGeVector3d& n1 = m_normal;
    const AcGeVector3d& n2 = other.m_normal;
    const AcGeVector3d cross = n1.crossProduct(n2);
    const double sin2 = cross.lengthSqrd();
    if (!(sin2 > 0.0)) return false;
    const AcGeVector3d w = other.m_origin - m_origin;
    const double h = n2.dotProduct(w);
    const double k = n1.dotProduct(n2);
    const AcGeVector3d x = n2 * (h / sin2) - n1 * (k * h / sin2);
    const AcGeVector3d dir = cross / std::sqrt(sin2);
    if (!isFinite(x) || !isFinite(dir)) return false;

    const double slack = pointSlack(tol, std::max({extent(), other.extent(), w.length(), x.length()}));
    Interval exact, loose, exactOther, looseOther;
    clipLine(x, dir, slack, tol.equalVector(), exact, loose);
    other.clipLine(x - w, dir, slack, tol.equalVector(), exactOther, looseOther);
    exact.meet(exactOther);
    loose.meet(looseOther);

    double lo = exact.lo, hi = exact.hi;
    if (exact.empty) {
        if (loose.empty) return false;
        // The parallelograms meet only within the slack: one contact point.
        lo = hi = 0.5 * loose.lo + 0.5 * loose.hi;
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
    const AcGePoint3d start = m_origin + (x + dir * lo);
    const AcGePoint3d end = m_origin + (x + dir * hi);
    if (!isFinite(start) || !isFinite(end)) return false;
    segment.set(start, end);
    return true;
}

bool AcGeBoundedPlane::intersectWith(const AcGeLinearEnt3d& ent, AcGePoint3d& point,
                                     const AcGeTol& tol) const {
    if (!m_valid || !ent.isValid()) return false;
    AcGePoint3d hit;
    if (!plane().intersectWith(ent, hit, tol)) return false;
    const AcGeVector3d q = hit - m_origin;
    if (!containsOffset(q, pointSlack(tol, std::max(extent(), q.length())))) return false;
    point = hit;
    return true;
}
