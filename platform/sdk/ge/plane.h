// AcGePlane: an unbounded plane, kept as an origin (pointOnPlane) and a unit normal.
//
// Built from a point and a normal, or from three points p0, p1, p2: origin p0, normal
// (p1 - p0) x (p2 - p0) normalised (so it follows the right-hand rule of the point order).
//
// Choices where the callers leave the behaviour open:
// - A plane is invalid (isValid() false) when its three points do not span one: two of them are
//   equal points or the sides p0->p1 and p0->p2 are parallel (AcGeVector3d::isParallelTo), or when a
//   normal is zero-length, or a coordinate is not finite. An invalid plane has the zero vector as
//   normal; it contains no point (isOn false, distances +infinity), closestPointTo gives the point
//   back unchanged (there is nothing to project onto), it is parallel and coplanar to nothing, and
//   every intersection with it fails. pointOnPlane() is still the origin it was given.
// - distanceTo is unsigned; signedDistanceTo is positive on the side the normal points to.
// - A non-finite point has distance +infinity and closestPointTo gives the plane's origin.
// - intersectWith(plane): false for parallel planes (coplanar ones included, normals parallel with
//   the tolerance); otherwise the common line, with the point of that line nearest to this plane's
//   origin as its base point and normal() x other.normal() as its vector.
// - intersectWith(linear entity): see AcGeLinearEnt3d::intersectWith(const AcGePlane&, ...).
#pragma once

#include "ge/linearent3d.h"

class PLATFORM_API AcGePlane {
public:
    AcGePlane(); // the XY plane through the world origin
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);

    bool isValid() const { return m_valid; }
    AcGeVector3d normal() const { return m_normal; }
    AcGePoint3d pointOnPlane() const { return m_origin; }
    // Coefficients of a x + b y + c z + d = 0, (a, b, c) the unit normal; all 0 when invalid.
    void getCoefficients(double& a, double& b, double& c, double& d) const;

    double signedDistanceTo(const AcGePoint3d& p) const;
    double distanceTo(const AcGePoint3d& p) const;
    // Orthogonal projection of p onto the plane.
    AcGePoint3d closestPointTo(const AcGePoint3d& p) const;
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // The entity's direction is perpendicular to the normal (false for a degenerate entity).
    bool isParallelTo(const AcGeLinearEnt3d& ent, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parallel and the other's origin lies on this plane.
    bool isCoplanarTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;

    bool intersectWith(const AcGePlane& other, AcGeLine3d& line,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeLinearEnt3d& ent, AcGePoint3d& point,
                       const AcGeTol& tol = AcGeContext::gTol) const;

private:
    void setNormal(const AcGeVector3d& normal);

    AcGePoint3d m_origin;
    AcGeVector3d m_normal;
    bool m_valid = false;
};
