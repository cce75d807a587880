// TADSGePoint3d: the kernel's point of three doubles that doubles as an ADS point.
//
// It converts to and from AcGePoint3d and decays to `double*` so that it can be passed wherever an
// ads_point is expected (acedTrans, prompts). The three coordinates are stored contiguously, and
// nothing else: the object is exactly an ads_point. The sum and difference of two points are the
// system's own operators, not the kernel's.
//
// GetRotationMatrix(angle, axis, matrix) fills the 4 x 4 row-major matrix (column vectors, as
// AcGeMatrix3d::entry) of the rotation by angle (radians, counter-clockwise looking down the axis)
// about the line through this point along axis; a zero-length axis gives the identity.
#pragma once

#include "ads/adsdefs.h"
#include "ge/point3d.h"

class PLATFORM_API TADSGePoint3d {
public:
    TADSGePoint3d() = default;
    TADSGePoint3d(double x, double y, double z) : m_xyz{x, y, z} {}
    explicit TADSGePoint3d(const AcGePoint3d& p) : m_xyz{p.x, p.y, p.z} {}
    explicit TADSGePoint3d(const ads_point p) : m_xyz{p[0], p[1], p[2]} {}

    double X() const { return m_xyz[0]; }
    double Y() const { return m_xyz[1]; }
    double Z() const { return m_xyz[2]; }
    void SetX(double x) { m_xyz[0] = x; }
    void SetY(double y) { m_xyz[1] = y; }
    void SetZ(double z) { m_xyz[2] = z; }
    void Set(double x, double y, double z) {
        m_xyz[0] = x;
        m_xyz[1] = y;
        m_xyz[2] = z;
    }
    AcGePoint3d AsPoint() const { return {m_xyz[0], m_xyz[1], m_xyz[2]}; }
    AcGeVector3d AsVector() const { return {m_xyz[0], m_xyz[1], m_xyz[2]}; }

    // Distance in space, and in the XY plane.
    double Distance(const TADSGePoint3d& p) const;
    double Distance2d(const TADSGePoint3d& p) const;
    bool IsEqualTo(const TADSGePoint3d& p, double tolerance) const { return Distance(p) <= tolerance; }
    void TransformBy(const AcGeMatrix3d& matrix);

    void GetRotationMatrix(double angle, const TADSGePoint3d& axis, double matrix[4][4]) const;

    operator double*() { return m_xyz; }
    operator const double*() const { return m_xyz; }

private:
    double m_xyz[3] = {0.0, 0.0, 0.0};
};
