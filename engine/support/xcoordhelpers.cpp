/*
 * Converts points and directions between coordinate systems through one wrapper around acedTrans,
 * and adds point arithmetic and a matrix copy. A system is given as a TGroups value, built from 0
 * for the world, 1 for the user system, or a normal for an object system.
 */
#include "xcoordhelpers.h"

#include <cmath>

#include "ed/adstrans.h"
#include "kiv_core/tgroups.h"

namespace {

TADSGePoint3d Trans(const TADSGePoint3d& p, const TGroups& from, const TGroups& to, int disp) {
    // The status of acedTrans is not looked at; this zero point is what a refused conversion
    // returns.
    TADSGePoint3d result(0.0, 0.0, 0.0);
    acedTrans(p, from, to, disp, result);
    return result;
}

} // namespace

TADSGePoint3d WcsToUcs(TADSGePoint3d p, int disp) {
    return Trans(p, TGroups(0), TGroups(1), disp);
}

TADSGePoint3d UcsToWcs(TADSGePoint3d p, int disp) {
    return Trans(p, TGroups(1), TGroups(0), disp);
}

double UcsAngleToWcs(double a) {
    const TADSGePoint3d origin(0.0, 0.0, 0.0);
    // The flag 1 keeps the user origin out of the angle. With a user system turned 90 degrees
    // about Z, angle 0 gives (1, 0, 0), then (0, 1, 0), and so pi/2.
    const TADSGePoint3d w = UcsToWcs(TADSGePoint3d(std::cos(a), std::sin(a), 0.0), 1);
    return acutAngle(origin, w);
}

TADSGePoint3d EcsToWcs(TADSGePoint3d p, TADSGePoint3d n, int disp) {
    return Trans(p, TGroups(n), TGroups(0), disp);
}

TADSGePoint3d operator+(const TADSGePoint3d& a, const TADSGePoint3d& b) {
    return TADSGePoint3d(a.X() + b.X(), a.Y() + b.Y(), a.Z() + b.Z());
}

TADSGePoint3d operator-(const TADSGePoint3d& a, const TADSGePoint3d& b) {
    return TADSGePoint3d(a.X() - b.X(), a.Y() - b.Y(), a.Z() - b.Z());
}

AcGeMatrix3d AsAcGeMatrix3d(const double values[4][4]) {
    AcGeMatrix3d m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            m.entry[row][col] = values[row][col];
    return m;
}
