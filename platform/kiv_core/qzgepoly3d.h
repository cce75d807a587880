// QZGePoly3D: the kernel's polygon in a plane of space: the nodes and the closure rule of
// QZGePoly2D, with arcs turning about the polygon's own normal.
//
// GetNormal: the unit normal of the nodes' plane (Newell's rule, counter-clockwise nodes seen from
// its tip); world Z when the nodes span no plane. AsAcDbCurve: a new AcDbPolyline (the caller's) in
// that plane, or null as for QZGePoly2D. GetExtend covers the nodes and the arcs' extreme points
// in the polygon's plane.
#pragma once

#include "kiv_core/qzgepoly2d.h"

class AcGeVector3d;

class PLATFORM_API QZGePoly3D : public QZGePoly2D {
public:
    explicit QZGePoly3D(int flag = 0) : QZGePoly2D(flag) {}
    ~QZGePoly3D() override;

    AcGeVector3d GetNormal() const;
    AcDbCurve* AsAcDbCurve() const override;
    int GetExtend(TADSGePoint3d& min, TADSGePoint3d& max) const override;
};
