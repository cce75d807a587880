// QZGe3DFace: the kernel's face of up to four points, as the triangulator gives it: a triangle
// repeats its first vertex as its fourth. GetVertex outside 0 .. 3 gives the origin.
#pragma once

#include "kiv_core/tadsgepoint3d.h"

class PLATFORM_API QZGe3DFace {
public:
    QZGe3DFace() = default;
    QZGe3DFace(const TADSGePoint3d& p0, const TADSGePoint3d& p1, const TADSGePoint3d& p2)
        : m_vertices{p0, p1, p2, p0} {}
    QZGe3DFace(const TADSGePoint3d& p0, const TADSGePoint3d& p1, const TADSGePoint3d& p2, const TADSGePoint3d& p3)
        : m_vertices{p0, p1, p2, p3} {}
    virtual ~QZGe3DFace();

    TADSGePoint3d GetVertex(int i) const;
    void SetVertex(int i, const TADSGePoint3d& p);

private:
    TADSGePoint3d m_vertices[4];
};
