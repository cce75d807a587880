/*
 * Keeps a plane as an origin and a unit normal, and answers distance, projection, parallelism and
 * intersection queries from that pair. Both set overloads store the origin first and then call
 * setNormal, which decides the validity flag that the distance and projection code tests before
 * using the normal. Intersection with a linear entity is handed over to that entity.
 */
#include "ge/plane.h"

#include "ge/geinternal.h"

using namespace acge_internal;

AcGePlane::AcGePlane() {
    set(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    set(origin, normal);
}

AcGePlane::AcGePlane(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    set(p0, p1, p2);
}

void AcGePlane::setNormal(const AcGeVector3d& normal) {
    const AcGeVector3d n = normal.normal();
    // The check reads m_origin, so a caller must store the new origin before calling this.
    m_valid = isFinite(m_origin) && isFinite(n) && !n.isZeroLength();
    m_normal = m_valid ? n : AcGeVector3d(0.0, 0.0, 0.0);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    m_origin = origin;
    setNormal(normal);
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    m_origin = p0;
    const AcGeVector3d a = p1 - p0, b = p2 - p0;
    // Three distinct points can still lie on one line: (0,0,0), (1,0,0), (2,0,0) give parallel
    // sides, so setNormal receives the zero vector and marks the plane invalid.
    const bool spans = !p1.isEqualTo(p0) && !p2.isEqualTo(p0) && !a.isParallelTo(b);
    setNormal(spans ? a.crossProduct(b) : AcGeVector3d(0.0, 0.0, 0.0));
    return *this;
}

void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
    a = m_normal.x;
    b = m_normal.y;
    c = m_normal.z;
    d = m_valid ? -m_normal.dotProduct(m_origin.asVector()) : 0.0;
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& p) const {
    if (!m_valid) return kInfinity;
    return finiteOrInfinity(m_normal.dotProduct(p - m_origin));
}

double AcGePlane::distanceTo(const AcGePoint3d& p) const {
    return std::fabs(signedDistanceTo(p));
}

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& p) const {
    if (!m_valid) return p;
    if (!isFinite(p)) return m_origin;
    // With origin (0,0,2), normal (0,0,1) and p (3,4,7) the dot product is 5, so q is (3,4,2).
    const AcGePoint3d q = p - m_normal * m_normal.dotProduct(p - m_origin);
    return isFinite(q) ? q : m_origin;
}

bool AcGePlane::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
    // An invalid plane or non-finite point arrives here as infinity, which fails the comparison
    // for a finite tolerance.
    return distanceTo(p) <= tol.equalPoint();
}

bool AcGePlane::isParallelTo(const AcGePlane& other, const AcGeTol& tol) const {
    return m_valid && other.m_valid && m_normal.isParallelTo(other.m_normal, tol);
}

bool AcGePlane::isParallelTo(const AcGeLinearEnt3d& ent, const AcGeTol& tol) const {
    if (!m_valid || !ent.isValid() || ent.isDegenerate(tol)) return false;
    return ent.direction().isPerpendicularTo(m_normal, tol);
}

bool AcGePlane::isCoplanarTo(const AcGePlane& other, const AcGeTol& tol) const {
    return isParallelTo(other, tol) && isOn(other.m_origin, tol);
}

bool AcGePlane::intersectWith(const AcGePlane& other, AcGeLine3d& line, const AcGeTol& tol) const {
    // isParallelTo also answers false for an invalid plane, so validity needs its own test here.
    if (!m_valid || !other.m_valid || isParallelTo(other, tol)) return false;
    // The point x (offset from this origin) of the common line nearest to this origin lies in the
    // span of both normals: x = c1 n1 + c2 n2 with n1.x = 0 and n2.x = h.
    const AcGeVector3d& n1 = m_normal;
    const AcGeVector3d& n2 = other.m_normal;
    const AcGeVector3d dir = n1.crossProduct(n2);
    const double sin2 = dir.lengthSqrd(); // 1 - (n1.n2)^2, without the cancellation
    // Written as a negation so that a NaN is rejected along with zero, before the divisions below.
    if (!(sin2 > 0.0)) return false;
    const double h = n2.dotProduct(other.m_origin - m_origin);
    const double k = n1.dotProduct(n2);
    // For n1 (0,0,1), n2 (0.6,0,0.8) and h = 3: k is 0.8, sin2 is 0.36, and x comes out as
    // (5,0,0), which satisfies both plane equations.
    const AcGeVector3d x = n2 * (h / sin2) - n1 * (k * h / sin2);
    const AcGePoint3d base = m_origin + x;
    if (!isFinite(base)) return false;
    line.set(base, dir.normal());
    return true;
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& ent, AcGePoint3d& point, const AcGeTol& tol) const {
    return ent.intersectWith(*this, point, tol);
}

// ---- AcGePoint3d ----

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const {
    return plane.closestPointTo(*this);
}
