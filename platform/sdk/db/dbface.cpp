/*
 * Holds the four corners of a face and reads, replaces, transforms and bounds them, with each
 * change requiring the object to be open for write.
 */
#include "db/dbface.h"

#include "db/dbgeomutil.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbFace, AcDbEntity, "3DFACE");

AcDbFace::AcDbFace() = default;

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : AcDbFace(pt0, pt1, pt2, pt2) {}

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                   const AcGePoint3d& pt3)
    : m_vertices{pt0, pt1, pt2, pt3} {}

AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const {
    if (index > 3) return Acad::eInvalidIndex;
    point = m_vertices[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point) {
    // Tested before write access, so a bad index gives eInvalidIndex even on a face not open for
    // write.
    if (index > 3) return Acad::eInvalidIndex;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_vertices[index] = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // Checked before the loop, so a refused matrix leaves all four vertices as they were.
    if (!AcDbGeomUtil::isFinite(xform)) return Acad::eInvalidInput;
    for (AcGePoint3d& vertex : m_vertices)
        vertex = xform * vertex;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
    AcDbExtents box;
    for (const AcGePoint3d& vertex : m_vertices)
        box.addPoint(vertex);
    // addPoint skips vertices with a NaN, so this fails only when all four have one; the caller's
    // extents then stay unchanged.
    if (box.isEmpty()) return Acad::eInvalidExtents;
    extents = box;
    return Acad::eOk;
}
