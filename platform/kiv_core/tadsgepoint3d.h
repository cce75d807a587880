// TADSGePoint3d: the kernel's point of three doubles that doubles as an ADS point.
//
// It converts to and from AcGePoint3d and decays to `double*` so that it can be passed wherever an
// ads_point is expected (acedTrans, prompts). The three coordinates are stored contiguously.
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
    AcGePoint3d AsPoint() const { return {m_xyz[0], m_xyz[1], m_xyz[2]}; }

    operator double*() { return m_xyz; }
    operator const double*() const { return m_xyz; }

private:
    double m_xyz[3] = {0.0, 0.0, 0.0};
};
