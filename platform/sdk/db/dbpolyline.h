// AcDbPolyline: a plane polyline of straight and arc segments ("LWPOLYLINE").
//
// Vertices are 2-D points in the object coordinate system of the normal (the host's arbitrary
// axis rule), at the polyline's elevation along the normal. The bulge of vertex i shapes the
// segment from vertex i to the next: 0 straight, otherwise tan(included angle / 4), positive
// counter-clockwise about the normal.
//
// Closure rule (the one the kernel's polygons and face builders share): a polyline has a segment
// from each vertex to the next, and a closed polyline has one more, from the last vertex back to
// the first, unless those two vertices coincide (equal-point tolerance). An open polyline of n
// vertices has n - 1 segments; a closed one n, or n - 1 when its last vertex repeats the first.
//
// Chosen behaviour:
// - The parameter of the polyline runs from 0 at vertex 0 by 1 per segment.
// - explode appends one new entity per segment, in order: an AcDbLine for a straight segment (also
//   for one of zero length, whatever its bulge), an AcDbArc (the polyline's normal, running
//   counter-clockwise from its start angle to its end angle, so a clockwise segment gives the arc
//   from its end to its start) for a bulged one. A polyline without segments gives eInvalidInput.
// - A zero, NaN or infinite normal is refused with eInvalidInput; the normal is kept as a unit
//   vector (one of unit length within the global tolerance as given). A vertex or bulge that is not finite is refused with eInvalidInput.
// - getGeomExtents covers every vertex and every arc's extreme points.
#pragma once

#include <vector>

#include "db/dbcurve.h"
#include "ge/point2d.h"

class PLATFORM_API AcDbPolyline : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyline);

    AcDbPolyline();
    ~AcDbPolyline() override;

    unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
    // Inserts before index (index numVerts() appends).
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    // The vertex in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);

    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }
    double elevation() const { return m_elevation; }
    Acad::ErrorStatus setElevation(double elevation);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    // Segments by the closure rule above.
    unsigned int numSegments() const;

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

private:
    struct Vertex {
        AcGePoint2d point;
        double bulge = 0.0;
    };
    // The curve of segment i (a new entity, the caller's), or null.
    AcDbCurve* makeSegment(unsigned int i) const;
    AcGePoint3d toWorld(const AcGePoint2d& p) const;

    std::vector<Vertex> m_vertices;
    bool m_closed = false;
    double m_elevation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
