/*
 * Turns each draw call into a heap entity and appends it to the caller's array. The array is held
 * by reference, so it must outlive the collector, whose destructor frees no entities.
 */
#include "kiv_core/qzgiexplodedraw.h"

#include "db/dbface.h"
#include "db/dbgeomutil.h"
#include "db/dbline.h"

using AcDbGeomUtil::isFinite;

QZGiExplodeDraw::~QZGiExplodeDraw() = default;

void QZGiExplodeDraw::Face(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                           const AcGePoint3d& p3) {
    // Tested before the allocation, so a rejected face adds nothing to the array.
    if (!isFinite(p0) || !isFinite(p1) || !isFinite(p2) || !isFinite(p3)) return;
    m_entities.append(new AcDbFace(p0, p1, p2, p3));
}

void QZGiExplodeDraw::Face(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    Face(p0, p1, p2, p2);
}

void QZGiExplodeDraw::Line(const AcGePoint3d& a, const AcGePoint3d& b) {
    if (!isFinite(a) || !isFinite(b)) return;
    m_entities.append(new AcDbLine(a, b));
}

void QZGiExplodeDraw::Entity(AcDbEntity* entity) {
    if (entity != nullptr) m_entities.append(entity);
}
