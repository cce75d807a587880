// AcGeLinearEnt3d and its three kinds: AcGeLine3d (infinite), AcGeRay3d (half-line from a point
// along a direction) and AcGeLineSeg3d (from a start point to an end point).
//
// Each entity is a base point (pointOnLine: a point of the line, the start of a ray or segment) and a
// vector (the line's or ray's vector as given, end - start for a segment); direction() is the unit
// vector. Every query stays within the entity's own bounds: nothing is extended.
//
// Choices where the callers leave the behaviour open:
// - Degenerate: a segment whose ends are equal points (length <= equalPoint) and a line or ray with a
//   zero-length vector (<= equalVector) behave as their base point: direction() is the zero vector,
//   they are parallel, perpendicular and colinear to nothing, closest points are to and from that
//   point, and they intersect what passes through it.
// - Invalid: an entity with a non-finite coordinate (isValid() false) intersects nothing and lies on
//   nothing, its distances are +infinity, and closestPointTo(point) gives the point back unchanged.
//   A non-finite query point gives the entity's base point and a distance of +infinity.
// - Closest points of two parallel entities (direction test with the tolerance): of the candidate
//   pairs this entity's start, this entity's end, the other's start, the other's end (each bound that
//   exists, paired with the point of the other entity nearest to it), the first with the least
//   distance; two parallel lines give this line's base point and its nearest point on the other.
// - intersectWith another linear entity: the closest points of both (within both bounds) are at most
//   the equal-point tolerance apart; the point on this entity is returned. Parallel entities meet
//   only when they are colinear and share exactly one point (end to end, within the tolerance);
//   overlapping colinear entities have no single common point and give false.
// - intersectWith a plane: a degenerate entity meets it when its point is on the plane; an entity
//   parallel to the plane (direction perpendicular to the normal) gives false, whether it lies in the
//   plane or not; otherwise the point where the infinite line meets the plane, when it lies within
//   the tolerance of the entity's bounds.
// The tolerance slack of the intersections is the equal-point tolerance, never below the rounding
// noise of the numbers involved (1e-12 of the largest length, 1e-14 of the largest coordinate).
#pragma once

#include "ge/point3d.h"

class AcGePlane;
class AcGeLine3d;

class PLATFORM_API AcGeLinearEnt3d {
public:
    enum Kind { kLine, kRay, kSegment };

    Kind kind() const { return m_kind; }
    bool isValid() const;
    bool isDegenerate(const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint3d pointOnLine() const { return m_point; }
    // Unit vector of the entity (zero vector when degenerate).
    AcGeVector3d direction() const;
    // The infinite line through the entity.
    void getLine(AcGeLine3d& line) const;
    bool hasStartPoint(AcGePoint3d& p) const;
    bool hasEndPoint(AcGePoint3d& p) const;

    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    // Closest points of the two entities: the point on this entity is returned, the point on the
    // other is written to pntOnOther.
    AcGePoint3d closestPointTo(const AcGeLinearEnt3d& other, AcGePoint3d& pntOnOther,
                               const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parallel and on one infinite line.
    bool isColinearTo(const AcGeLinearEnt3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

    bool intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGePlane& plane, AcGePoint3d& point,
                       const AcGeTol& tol = AcGeContext::gTol) const;

protected:
    AcGeLinearEnt3d(Kind kind, const AcGePoint3d& point, const AcGeVector3d& vector)
        : m_kind(kind), m_point(point), m_end(point + vector), m_vector(vector) {}
    ~AcGeLinearEnt3d() = default;

    void setSegment(const AcGePoint3d& start, const AcGePoint3d& end) {
        m_point = start;
        m_end = end;
        m_vector = end - start;
    }
    void setPointAndVector(const AcGePoint3d& point, const AcGeVector3d& vector) {
        m_point = point;
        m_end = point + vector;
        m_vector = vector;
    }

    // Parameters: the point at t is m_point + t * m_vector; the segment's ends are t = 0 and t = 1.
    double lowerParam() const;
    double upperParam() const;
    double clampParam(double t) const;
    // Unbounded parameter of the foot of the perpendicular from p (0 when degenerate).
    double paramOf(const AcGePoint3d& p) const;
    AcGePoint3d evalPoint(double t) const;

    Kind m_kind;
    AcGePoint3d m_point;
    AcGePoint3d m_end; // the end point of a segment, kept exact
    AcGeVector3d m_vector;
};

class PLATFORM_API AcGeLine3d : public AcGeLinearEnt3d {
public:
    AcGeLine3d() : AcGeLinearEnt3d(kLine, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis) {} // the X axis
    AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& vector)
        : AcGeLinearEnt3d(kLine, point, vector) {}
    AcGeLine3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : AcGeLinearEnt3d(kLine, p1, p2 - p1) {}

    AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& vector) {
        setPointAndVector(point, vector);
        return *this;
    }
    AcGeLine3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { return set(p1, p2 - p1); }
};

class PLATFORM_API AcGeRay3d : public AcGeLinearEnt3d {
public:
    AcGeRay3d() : AcGeLinearEnt3d(kRay, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis) {}
    AcGeRay3d(const AcGePoint3d& point, const AcGeVector3d& vector) : AcGeLinearEnt3d(kRay, point, vector) {}
    // From p1 through p2.
    AcGeRay3d(const AcGePoint3d& p1, const AcGePoint3d& p2) : AcGeLinearEnt3d(kRay, p1, p2 - p1) {}

    AcGeRay3d& set(const AcGePoint3d& point, const AcGeVector3d& vector) {
        setPointAndVector(point, vector);
        return *this;
    }
    AcGeRay3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2) { return set(p1, p2 - p1); }
};

class PLATFORM_API AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
    AcGeLineSeg3d()
        : AcGeLinearEnt3d(kSegment, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis) {} // origin to (1,0,0)
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end)
        : AcGeLinearEnt3d(kSegment, start, end - start) {
        m_end = end;
    }
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGeVector3d& vector)
        : AcGeLinearEnt3d(kSegment, start, vector) {}

    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) {
        setSegment(start, end);
        return *this;
    }
    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGeVector3d& vector) {
        setPointAndVector(start, vector);
        return *this;
    }

    AcGePoint3d startPoint() const { return m_point; }
    AcGePoint3d endPoint() const { return m_end; }
    // Coordinate-wise mean of the two ends.
    AcGePoint3d midPoint() const;
    double length() const { return m_point.distanceTo(m_end); }
};
