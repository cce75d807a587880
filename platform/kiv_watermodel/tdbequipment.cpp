/*
 * Stores a block's placement and derives its extents on demand. The setters test for write access
 * before changing a member, and getGeomExtents reads those members afresh, so no box is cached.
 */
#include "kiv_watermodel/tdbequipment.h"

#include <cmath>

#include "db/dbblockref.h"

ACRX_DEFINE_MEMBERS_DXF(TDbEquipment, AcDbEntity, "KIV_EQUIPMENT");

TDbEquipment::TDbEquipment() = default;

TDbEquipment::~TDbEquipment() = default;

double TDbEquipment::GetRotation() const {
    // Answered apart because atan2 of signed zeros can give pi; a direction of (0, 2) goes on to
    // give pi/2.
    if (m_direction.x == 0.0 && m_direction.y == 0.0) return 0.0;
    return std::atan2(m_direction.y, m_direction.x);
}

Acad::ErrorStatus TDbEquipment::SetInsertPoint(const AcGePoint3d& point) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_insert = point;
    return Acad::eOk;
}

Acad::ErrorStatus TDbEquipment::SetInsertScale(const AcGeScale3d& scale) {
    // Checked before write access, so a bad factor gives eInvalidInput even when the equipment is
    // not open for write.
    for (double f : {scale.sx, scale.sy, scale.sz})
        if (!std::isfinite(f) || f == 0.0) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_scale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus TDbEquipment::SetBlockId(AcDbObjectId block) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_block = block;
    return Acad::eOk;
}

Acad::ErrorStatus TDbEquipment::SetDirectionPoint(const AcGePoint3d& point) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_direction = point;
    return Acad::eOk;
}

Acad::ErrorStatus TDbEquipment::SetPositionPoint(const AcGePoint3d& point) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_position = TADSGePoint3d(point);
    return Acad::eOk;
}

const TADSGePoint3d& GetEquipmentPosition(const TDbEquipment* equipment) {
    // Static, so the returned reference stays valid after the call.
    static const TADSGePoint3d kOrigin;
    return equipment != nullptr ? equipment->PositionRef() : kOrigin;
}

Acad::ErrorStatus TDbEquipment::getGeomExtents(AcDbExtents& extents) const {
    // A temporary reference, never added to a database, does the box computation.
    AcDbBlockReference ref(m_insert, m_block);
    ref.setRotation(GetRotation());
    ref.setScaleFactors(m_scale);
    return ref.getGeomExtents(extents);
}
