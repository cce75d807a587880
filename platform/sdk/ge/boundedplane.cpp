#include "ge/boundedplane.h"

#include "ge/geinternal.h"

using namespace acge_internal;

namespace {

// How far (in slacks along the line) an end may be drawn back from the edge of the slack zone to the
// edge itself. Where the line meets an edge at a grazing angle that crossing is at the mercy of
// rounding, so the end stays near the slack zone's edge instead.
constexpr double kMaxTrim = 1000.0;

} // namespace

// Parameters t (distance along the unit direction of the line) of the part of a line inside a
// parallelogram: `loose` where it lies within the slack of it, `trimmed` the same range with each
// end drawn back to the edge that bounds it.
struct AcGeBoundedPlane::LineClip {
    double looseLo = -kInfinity;
    double looseHi = kInfinity;
    double trimmedLo = -kInfinity;
    double trimmedHi = kInfinity;
    bool empty = false;

    // One edge: f0 + t f1 is the signed in-plane distance from the edge's line, positive inwards.
    void clip(double f0, double f1, double slack) {
        if (f1 == 0.0) {
            // Running along the edge: inside all the way or nowhere.
            if (!(f0 >= -slack)) empty = true;
            return;
        }
        const double t = (-slack - f0) / f1;
        const double trim = std::min(slack / std::fabs(f1), kMaxTrim * slack);
        if (f1 > 0.0) {
            looseLo = std::max(looseLo, t);
            trimmedLo = std::max(trimmedLo, t + trim);
        } else {
            looseHi = std::min(looseHi, t);
            trimmedHi = std::min(trimmedHi, t - trim);
        }
    }

    void meet(const LineClip& other) {
        looseLo = std::max(looseLo, other.looseLo);
        looseHi = std::min(looseHi, other.looseHi);
        trimmedLo = std::max(trimmedLo, other.trimmedLo);
        trimmedHi = std::min(trimmedHi, other.trimmedHi);
        empty = empty || other.empty;
    }

    bool isEmpty() const { return empty || !(looseLo <= looseHi); }
};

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
    return containsOffset(p - m_origin,
                          pointSlack(tol, extent(), std::max(magnitudeOf(m_origin), magnitudeOf(p))));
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
                                LineClip& clip) const {
    const double f1a = dir.dotProduct(m_across1), f1b = dir.dotProduct(m_across2);
    const double d1 = offset.dotProduct(m_across1), d2 = offset.dotProduct(m_across2);
    // The edge along side2 through the origin and the opposite one through the end of side1; then
    // the edge along side1 and the one through the end of side2.
    clip.clip(d1, f1a, slack);
    clip.clip(m_side1.dotProduct(m_across1) - d1, -f1a, slack);
    clip.clip(d2, f1b, slack);
    clip.clip(m_side2.dotProduct(m_across2) - d2, -f1b, slack);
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

    const double slack = pointSlack(tol, std::max({extent(), other.extent(), w.length(), x.length()}),
                                    std::max(magnitudeOf(m_origin), magnitudeOf(other.m_origin)));
    LineClip clip, clipOther;
    clipLine(x, dir, slack, clip);
    other.clipLine(x - w, dir, slack, clipOther);
    clip.meet(clipOther);
    if (clip.isEmpty()) return false;

    double lo = clip.trimmedLo, hi = clip.trimmedHi;
    if (!(hi - lo > slack)) {
        // The parallelograms touch in one point (within the slack).
        lo = hi = clampTo(0.5 * lo + 0.5 * hi, clip.looseLo, clip.looseHi);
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
    const double slack =
        pointSlack(tol, std::max(extent(), q.length()), std::max(magnitudeOf(m_origin), magnitudeOf(hit)));
    if (!containsOffset(q, slack)) return false;
    point = hit;
    return true;
}
