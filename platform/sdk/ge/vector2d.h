// AcGeVector2d: a direction or displacement in the plane (plane polygons of the kernel stand-in).
//
// The tolerance rules are those of AcGeVector3d: zero-length means length() <= equalVector; parallel,
// perpendicular and codirectional compare unit vectors (sine resp. cosine of the angle <= equalVector)
// and a zero-length vector is none of them; normal() of a zero-length vector is the zero vector.
// angle() is measured counter-clockwise from the x axis, 0 to 2 pi (0 for a zero-length vector);
// angleTo() is the unsigned angle between two vectors, 0 to pi.
#pragma once

#include "acarray.h"
#include "ge/getol.h"

class PLATFORM_API AcGeVector2d {
public:
    AcGeVector2d() = default;
    AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGeVector2d kIdentity;
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    double angle() const;
    double angleTo(const AcGeVector2d& v) const;
    // The vector turned by +90 degrees (counter-clockwise).
    AcGeVector2d perpVector() const { return {-y, x}; }
    AcGeVector2d& rotateBy(double angle);

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeVector2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }

    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { return *this = *this + v; }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { return *this = *this - v; }
    AcGeVector2d& operator*=(double s) { return *this = *this * s; }
    AcGeVector2d& operator/=(double s) { return *this = *this / s; }
    // Exact comparison; use isEqualTo for a tolerant one.
    bool operator==(const AcGeVector2d& v) const { return x == v.x && y == v.y; }
    bool operator!=(const AcGeVector2d& v) const { return !(*this == v); }
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    double x = 0.0;
    double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) {
    return v * s;
}

using AcGeVector2dArray = AcArray<AcGeVector2d>;
