/*
 * Measures distances from a point, and transforms or rotates about it by way of the Ge types.
 */
#include "kiv_core/tadsgepoint3d.h"

#include <cmath>

#include "ge/matrix3d.h"

double TADSGePoint3d::Distance(const TADSGePoint3d& p) const {
    // Nesting hypot gives the length in space without squares that could overflow: (3, 4, 12)
    // gives 5, then 13.
    return std::hypot(std::hypot(X() - p.X(), Y() - p.Y()), Z() - p.Z());
}

double TADSGePoint3d::Distance2d(const TADSGePoint3d& p) const {
    return std::hypot(X() - p.X(), Y() - p.Y());
}

void TADSGePoint3d::TransformBy(const AcGeMatrix3d& matrix) {
    const AcGePoint3d p = matrix * AsPoint();
    Set(p.x, p.y, p.z);
}

void TADSGePoint3d::GetRotationMatrix(double angle, const TADSGePoint3d& axis, double matrix[4][4]) const {
    AcGeMatrix3d rotation;
    const AcGeVector3d direction = axis.AsVector();
    // A skipped call leaves the identity that AcGeMatrix3d starts with.
    if (!direction.isZeroLength()) rotation.setToRotation(angle, direction, AsPoint());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] = rotation.entry[r][c];
}
