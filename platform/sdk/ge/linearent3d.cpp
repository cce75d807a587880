#include "ge/linearent3d.h"

#include "ge/geinternal.h"
#include "ge/plane.h"

using namespace acge_internal;

namespace {

// Parameters of a point on this entity (s) and of one on the other entity (t).
struct ParamPair {
    double s = 0.0;
    double t = 0.0;
};

} // namespace

// ---- parameters ----

double AcGeLinearEnt3d::lowerParam() const {
    return m_kind == kLine ? -kInfinity : 0.0;
}

double AcGeLinearEnt3d::upperParam() const {
    return m_kind == kSegment ? 1.0 : kInfinity;
}

double AcGeLinearEnt3d::clampParam(double t) const {
    return clampTo(t, lowerParam(), upperParam());
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& p) const {
    const double a = m_vector.lengthSqrd();
    if (!(a > 0.0)) return 0.0;
    return (p - m_point).dotProduct(m_vector) / a;
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double t) const {
    // The ends of a segment come back exactly as they were given.
    if (t == 0.0) return m_point;
    if (m_kind == kSegment && t == 1.0) return m_end;
    return m_point + m_vector * t;
}

// ---- state ----

bool AcGeLinearEnt3d::isValid() const {
    return isFinite(m_point) && isFinite(m_end) && isFinite(m_vector);
}

bool AcGeLinearEnt3d::isDegenerate(const AcGeTol& tol) const {
    if (m_kind == kSegment) return m_point.isEqualTo(m_end, tol);
    return m_vector.isZeroLength(tol);
}

AcGeVector3d AcGeLinearEnt3d::direction() const {
    if (!isValid() || isDegenerate()) return {0.0, 0.0, 0.0};
    return m_vector.normal();
}

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const {
    line.set(m_point, m_vector);
}

bool AcGeLinearEnt3d::hasStartPoint(AcGePoint3d& p) const {
    if (m_kind == kLine) return false;
    p = m_point;
    return true;
}

bool AcGeLinearEnt3d::hasEndPoint(AcGePoint3d& p) const {
    if (m_kind != kSegment) return false;
    p = m_end;
    return true;
}

// ---- closest points ----

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& p, const AcGeTol& tol) const {
    if (!isValid()) return p;
    if (!isFinite(p) || isDegenerate(tol)) return m_point;
    return evalPoint(clampParam(paramOf(p)));
}

double AcGeLinearEnt3d::distanceTo(const AcGePoint3d& p, const AcGeTol& tol) const {
    if (!isValid() || !isFinite(p)) return kInfinity;
    return finiteOrInfinity(p.distanceTo(closestPointTo(p, tol)));
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
    return distanceTo(p, tol) <= tol.equalPoint();
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGeLinearEnt3d& other, AcGePoint3d& pntOnOther,
                                            const AcGeTol& tol) const {
    if (!isValid() || !other.isValid()) {
        pntOnOther = other.m_point;
        return m_point;
    }
    if (isDegenerate(tol)) {
        pntOnOther = other.closestPointTo(m_point, tol);
        return m_point;
    }
    if (other.isDegenerate(tol)) {
        pntOnOther = other.m_point;
        return closestPointTo(other.m_point, tol);
    }

    ParamPair best;
    if (isParallelTo(other, tol)) {
        // Along parallel entities the distance is least where their ranges overlap, so one of the
        // bounds (with its nearest point on the other) is a closest pair; the first one found wins.
        double bestDist = kInfinity;
        bool found = false;
        auto tryPair = [&](double s, double t) {
            const double d = evalPoint(s).distanceTo(other.evalPoint(t));
            if (!found || d < bestDist) {
                best = {s, t};
                bestDist = d;
                found = true;
            }
        };
        auto fromThis = [&](double s) { tryPair(s, other.clampParam(other.paramOf(evalPoint(s)))); };
        auto fromOther = [&](double t) { tryPair(clampParam(paramOf(other.evalPoint(t))), t); };
        if (m_kind != kLine) fromThis(0.0);
        if (m_kind == kSegment) fromThis(1.0);
        if (other.m_kind != kLine) fromOther(0.0);
        if (other.m_kind == kSegment) fromOther(1.0);
        if (!found) fromThis(0.0);
    } else {
        // Minimise |w + s u - t v|^2 over both parameter ranges: the free minimum with s clamped,
        // then t for that s clamped, then s again for a clamped t (the function is convex).
        const AcGeVector3d& u = m_vector;
        const AcGeVector3d& v = other.m_vector;
        const AcGeVector3d w = m_point - other.m_point;
        const double a = u.lengthSqrd(), b = u.dotProduct(v), c = v.lengthSqrd();
        const double d = u.dotProduct(w), e = v.dotProduct(w);
        const double den = u.crossProduct(v).lengthSqrd();
        double s = clampParam((b * e - c * d) / den);
        double t = (b * s + e) / c;
        const double tc = other.clampParam(t);
        if (tc != t) {
            t = tc;
            s = clampParam((b * t - d) / a);
        }
        best = {s, t};
    }
    pntOnOther = other.evalPoint(best.t);
    return evalPoint(best.s);
}

double AcGeLinearEnt3d::distanceTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    if (!isValid() || !other.isValid()) return kInfinity;
    AcGePoint3d onOther;
    const AcGePoint3d onThis = closestPointTo(other, onOther, tol);
    return finiteOrInfinity(onThis.distanceTo(onOther));
}

// ---- direction tests ----

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    if (!isValid() || !other.isValid() || isDegenerate(tol) || other.isDegenerate(tol)) return false;
    return m_vector.isParallelTo(other.m_vector, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    if (!isValid() || !other.isValid() || isDegenerate(tol) || other.isDegenerate(tol)) return false;
    return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol) const {
    if (!isParallelTo(other, tol)) return false;
    AcGeLine3d line;
    getLine(line);
    return line.isOn(other.m_point, tol);
}

// ---- intersections ----

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point,
                                    const AcGeTol& tol) const {
    if (!isValid() || !other.isValid()) return false;
    if (isDegenerate(tol) || other.isDegenerate(tol)) {
        // A point meets what passes through it.
        const AcGePoint3d p = isDegenerate(tol) ? m_point : other.m_point;
        const AcGeLinearEnt3d& ent = isDegenerate(tol) ? other : *this;
        if (!ent.isOn(p, tol)) return false;
        point = p;
        return true;
    }
    const bool parallel = isParallelTo(other, tol);
    if (parallel && !isColinearTo(other, tol)) return false;

    AcGePoint3d onOther;
    const AcGePoint3d onThis = closestPointTo(other, onOther, tol);
    const double extent = std::max({(m_point - other.m_point).length(), (onThis - m_point).length(),
                                    (onOther - other.m_point).length()});
    const double slack = pointSlack(tol, extent, std::max(magnitudeOf(onThis), magnitudeOf(onOther)));
    if (!(onThis.distanceTo(onOther) <= slack)) return false;

    if (parallel) {
        // Colinear: one common point only when the common range along the line has no length.
        const AcGeVector3d dir = m_vector.normal(tol);
        auto along = [&](const AcGePoint3d& p) { return (p - m_point).dotProduct(dir); };
        double lo1 = -kInfinity, hi1 = kInfinity, lo2 = -kInfinity, hi2 = kInfinity;
        if (m_kind != kLine) lo1 = 0.0;
        if (m_kind == kSegment) hi1 = along(m_end);
        if (other.m_kind != kLine) {
            const double a0 = along(other.m_point);
            if (other.m_vector.dotProduct(dir) > 0.0)
                lo2 = a0;
            else
                hi2 = a0;
        }
        if (other.m_kind == kSegment) {
            const double a0 = along(other.m_point), a1 = along(other.m_end);
            lo2 = std::min(a0, a1);
            hi2 = std::max(a0, a1);
        }
        const double overlap = std::min(hi1, hi2) - std::max(lo1, lo2);
        if (!(overlap <= slack)) return false;
    }
    point = onThis;
    return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlane& plane, AcGePoint3d& point, const AcGeTol& tol) const {
    if (!isValid() || !plane.isValid()) return false;
    if (isDegenerate(tol)) {
        if (!plane.isOn(m_point, tol)) return false;
        point = m_point;
        return true;
    }
    const AcGeVector3d n = plane.normal();
    if (m_vector.isPerpendicularTo(n, tol)) return false;

    const AcGeVector3d w = m_point - plane.pointOnPlane();
    const double t = -n.dotProduct(w) / n.dotProduct(m_vector);
    const AcGePoint3d hit = m_point + m_vector * t;
    if (!isFinite(hit)) return false;
    const double tc = clampParam(t);
    if (tc != t) {
        // Beyond the entity's bounds: accepted only within the tolerance of its end.
        const AcGePoint3d end = evalPoint(tc);
        const double slack = pointSlack(tol, std::max(w.length(), (end - m_point).length()),
                                        std::max(magnitudeOf(end), magnitudeOf(hit)));
        if (!(hit.distanceTo(end) <= slack)) return false;
    }
    point = hit;
    return true;
}

// ---- AcGeLineSeg3d ----

AcGePoint3d AcGeLineSeg3d::midPoint() const {
    return {0.5 * m_point.x + 0.5 * m_end.x, 0.5 * m_point.y + 0.5 * m_end.y,
            0.5 * m_point.z + 0.5 * m_end.z};
}
