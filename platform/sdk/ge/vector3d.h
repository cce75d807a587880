// AcGeVector3d: a direction or displacement in 3-D space.
//
// Tolerance rules (the callers leave them to the platform):
// - isZeroLength: length() <= tol.equalVector().
// - isParallelTo: neither vector is zero-length and the length of the cross product of the two
//   unit vectors (the sine of the angle between them) is <= tol.equalVector().
// - isPerpendicularTo: neither is zero-length and |dot product of the unit vectors| <= equalVector.
// - isCodirectionalTo: parallel and pointing the same way.
// - isEqualTo: the difference vector is zero-length.
// A zero-length vector is parallel, perpendicular and codirectional to nothing; normal() of a
// zero-length vector is the zero vector.
// rotateBy about a zero-length axis and orthoProject onto the plane of a zero-length normal leave
// the vector as it is (there is no axis or plane to act on).
#pragma once

#include <cmath>

#include "ge/getol.h"

class AcGeMatrix3d;

class PLATFORM_API AcGeVector3d {
public:
    AcGeVector3d() = default;
    AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGeVector3d kIdentity;
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    // length, isZeroLength and normal are inline: the geometry of every face pair asks them.
    double length() const { return std::sqrt(lengthSqrd()); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const {
        if (isZeroLength(tol)) return {0.0, 0.0, 0.0};
        return *this / length();
    }
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Angle in radians between the two vectors, 0 to pi; 0 when either is zero-length.
    double angleTo(const AcGeVector3d& v) const;
    // Any vector perpendicular to this one (zero for a zero-length vector).
    AcGeVector3d perpVector() const;

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeVector3d& transformBy(const AcGeMatrix3d& m);
    // Turns the vector by angle (radians, right-hand rule) about axis.
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    // The part of the vector that lies in the plane with normal planeNormal.
    AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
    AcGeVector3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }

    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { return *this = *this + v; }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { return *this = *this - v; }
    AcGeVector3d& operator*=(double s) { return *this = *this * s; }
    AcGeVector3d& operator/=(double s) { return *this = *this / s; }
    // Exact comparison; use isEqualTo for a tolerant one.
    bool operator==(const AcGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const AcGeVector3d& v) const { return !(*this == v); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) {
    return v * s;
}
