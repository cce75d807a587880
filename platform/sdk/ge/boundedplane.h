// AcGeBoundedPlane: a parallelogram, the corner `origin` with the sides origin->p1 and origin->p2
// (built as AcGeBoundedPlane(p1, origin, p2), the order in which a face gives its vertices 0, 1, 2).
//
// normal() is the unit normal of the plane through p1, origin, p2 in that order (AcGePlane of those
// three points): (p2 - origin) x (p1 - origin) normalised. The parallelogram is invalid
// (isValid() false) when its sides do not span a plane (a side of equal points, parallel sides) or
// a coordinate is not finite; an invalid one has the zero vector as normal, contains nothing, is
// parallel and coplanar to nothing and intersects nothing.
//
// Intersection of two bounded planes:
// - coplanar or parallel bounded planes (normals parallel with the tolerance) do not intersect;
// - otherwise the common line of the two planes is clipped to each parallelogram and the overlap of
//   the two intervals is the result, a segment running along normal() x other.normal();
// - parallelograms that only touch along their boundary DO intersect: two faces sharing an edge give
//   that edge's segment; a single common point gives a zero-length segment and counts;
// - the clipping allows the equal-point tolerance (never below the rounding noise of the numbers
//   involved: 1e-12 of the largest length, 1e-14 of the largest coordinate) as slack, so shared edges and
//   corners count. The ends of the result are drawn back onto the edges that bound them (where the line meets
//   such an edge at a grazing angle, that crossing is unreliable and the end stays within 1000 slacks of it);
//   an overlap no longer than the slack is the zero-length segment at its middle.
// Intersection with a linear entity: the point where the entity meets the plane (as in
// AcGePlane::intersectWith; an entity parallel to the plane gives false) lies in the parallelogram,
// edges included, within the same slack.
// isParallelTo(linear entity): the entity's direction is perpendicular to the normal (global or
// given tolerance); a degenerate entity is parallel to nothing.
#pragma once

#include "ge/plane.h"

class PLATFORM_API AcGeBoundedPlane {
public:
    AcGeBoundedPlane(); // the unit square at the world origin with the sides X and Y
    AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2);
    AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& side1, const AcGeVector3d& side2);

    AcGeBoundedPlane& set(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2);
    AcGeBoundedPlane& set(const AcGePoint3d& origin, const AcGeVector3d& side1, const AcGeVector3d& side2);

    bool isValid() const { return m_valid; }
    AcGeVector3d normal() const { return m_normal; }
    AcGePoint3d pointOnPlane() const { return m_origin; }
    void get(AcGePoint3d& origin, AcGeVector3d& side1, AcGeVector3d& side2) const;
    // The unbounded plane (origin, normal()); invalid when this is.
    AcGePlane plane() const;
    void getPlane(AcGePlane& plane) const { plane = this->plane(); }

    // p lies in the parallelogram, edges included (off the plane and beyond the edges by at most
    // the slack of the intersections).
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeBoundedPlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeLinearEnt3d& ent, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCoplanarTo(const AcGeBoundedPlane& other, const AcGeTol& tol = AcGeContext::gTol) const;

    bool intersectWith(const AcGeBoundedPlane& other, AcGeLineSeg3d& segment,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeLinearEnt3d& ent, AcGePoint3d& point,
                       const AcGeTol& tol = AcGeContext::gTol) const;

private:
    struct LineClip;
    // Clips the line offset + t dir (offset from this origin, dir a unit vector in this plane) to
    // the parallelogram.
    void clipLine(const AcGeVector3d& offset, const AcGeVector3d& dir, double slack, LineClip& clip) const;
    bool containsOffset(const AcGeVector3d& q, double slack) const;
    double extent() const;

    AcGePoint3d m_origin;
    AcGeVector3d m_side1; // origin -> p1
    AcGeVector3d m_side2; // origin -> p2
    AcGeVector3d m_normal;
    // In-plane unit vectors perpendicular to side2 (pointing towards side1) and to side1 (towards
    // side2): the signed distance of a point from the edge lines through the origin.
    AcGeVector3d m_across1;
    AcGeVector3d m_across2;
    bool m_valid = false;
};
