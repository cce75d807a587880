// AcDbFace: a 3D face (DXF "3DFACE") of four vertices, indexes 0 to 3.
//
// A face made from three points is a triangle whose fourth vertex repeats the third. Any other
// index than 0 to 3 gives eInvalidIndex. transformBy takes any affine transform with finite
// entries. The stand-in keeps no edge visibility: every edge counts as visible.
#pragma once

#include "db/dbentity.h"

class PLATFORM_API AcDbFace : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbFace);

    AcDbFace();
    AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
    AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
    ~AcDbFace() override;

    Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const;
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

private:
    AcGePoint3d m_vertices[4];
};
