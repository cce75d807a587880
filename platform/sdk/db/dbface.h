// AcDbFace: a 3D face (DXF "3DFACE") of four vertices, indexes 0 to 3.
//
// A face made from three points is a triangle whose fourth vertex repeats the third. Any other
// index than 0 to 3 gives eInvalidIndex. transformBy takes any affine transform with finite
// entries. The stand-in keeps no edge visibility: every edge counts as visible, also where a face
// is intersected.
//
// intersectWith(ray, points) appends the points where the ray crosses the face's boundary, the
// edges 0-1, 1-2, 2-3, 3-0 in that order, neither operand extended (the ray runs from its start
// point only, each edge between its two vertices); the face's inside is not part of it:
// - an edge that the ray crosses gives the crossing point, and a crossing within the equal-point
//   tolerance of one of the edge's vertices gives that vertex exactly;
// - an edge lying along the ray (colinear, global tolerance) gives those of its two vertices that
//   lie on the ray: the places where the ray enters and leaves the boundary, not the ray's start;
// - a zero-length edge (a triangle's repeated vertex) gives its point when the ray passes through it.
// Each edge gives its own points: a ray through a vertex gives that vertex once for each edge that
// meets it there (the same point exactly); callers that want each point once drop the repeats.
// A ray that is not valid or has a zero-length direction gives eInvalidInput and appends nothing.
#pragma once

#include "db/dbentity.h"

class AcGeRay3d;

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

    using AcDbEntity::intersectWith;
    // Appends the points where the ray crosses the face's edges (rules above).
    Acad::ErrorStatus intersectWith(const AcGeRay3d& ray, AcGePoint3dArray& points) const;

private:
    AcGePoint3d m_vertices[4];
};
