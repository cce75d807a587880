// AcGePoint3d: a position in 3-D space.
//
// isEqualTo: the distance between the points is <= tol.equalPoint(). operator== compares exactly.
// orthoProject: the orthogonal projection onto a plane (AcGePlane::closestPointTo).
#pragma once

#include "acarray.h"
#include "ge/vector3d.h"

// A declaration is enough for the reference parameter below, and AcGePlane holds an AcGePoint3d by
// value, so its definition needs this class complete first.
class AcGePlane;

// Positions and displacements stay separate types: subtracting two points gives a vector, adding a
// vector to a point gives a point, and two points cannot be added.
class PLATFORM_API AcGePoint3d {
public:
    AcGePoint3d() = default;
    AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGePoint3d kOrigin;

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d asVector() const { return {x, y, z}; }
    AcGePoint3d& transformBy(const AcGeMatrix3d& m);
    AcGePoint3d orthoProject(const AcGePlane& plane) const;
    AcGePoint3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { return *this = *this + v; }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { return *this = *this - v; }
    // A point with a NaN coordinate is unequal even to itself, while 0.0 and -0.0 compare equal.
    bool operator==(const AcGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const AcGePoint3d& p) const { return !(*this == p); }
    // The index is not range-checked: anything other than 0 or 1, such as 3 or -1, reads z.
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference, so assigning through an out-of-range index overwrites z.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Growable array of points (AcGePoint3dArray of the host SDK).
using AcGePoint3dArray = AcArray<AcGePoint3d>;
using AcGeVector3dArray = AcArray<AcGeVector3d>;
