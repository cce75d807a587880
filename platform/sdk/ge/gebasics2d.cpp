#include <cmath>

#include "ge/point2d.h"

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// ---- AcGeVector2d ----

double AcGeVector2d::length() const {
    return std::hypot(x, y);
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
    if (isZeroLength(tol)) return {0.0, 0.0};
    return *this / length();
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
    return *this = normal(tol);
}

double AcGeVector2d::angle() const {
    if (isZeroLength()) return 0.0;
    const double a = std::atan2(y, x);
    return a < 0.0 ? a + kTwoPi : a;
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
    if (isZeroLength() || v.isZeroLength()) return 0.0;
    // atan2 of |cross| and dot stays accurate near 0 and pi, unlike acos.
    return std::atan2(std::fabs(x * v.y - y * v.x), dotProduct(v));
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return set(c * x - s * y, s * x + c * y);
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    const AcGeVector2d a = normal(tol), b = v.normal(tol);
    return std::fabs(a.x * b.y - a.y * b.x) <= tol.equalVector();
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    return (*this - v).isZeroLength(tol);
}

// ---- AcGePoint2d ----

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& center) {
    AcGeVector2d v = *this - center;
    return *this = center + v.rotateBy(angle);
}
