// TDbEquipment: a piece of water equipment (DXF "KIV_EQUIPMENT") drawn as a block: the block
// definition it shows, its insertion point and scale, a direction point and a position point.
//
// Chosen behaviour:
// - The direction point is a direction from (0, 0, 0): its angle in the XY plane, measured from
//   the X axis, turns the block about the insertion point. The position point is where the
//   equipment is said to stand (its z is the equipment's elevation); it places nothing.
// - getGeomExtents is that of a block reference of the block at the insertion point, turned and
//   scaled so (eInvalidExtents when the block is unknown or holds nothing with a box).
// - GetEquipmentPosition gives the position point as the equipment stores it (the origin for a
//   null equipment).
// - Scale factors must be finite and non-zero (eInvalidInput otherwise). Setters refuse with
//   eNotOpenForWrite while the equipment is in a database and not open for write.
#pragma once

#include "db/dbentity.h"
#include "ge/scale3d.h"
#include "kiv_core/tadsgepoint3d.h"

class PLATFORM_API TDbEquipment : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TDbEquipment);

    TDbEquipment();
    ~TDbEquipment() override;

    AcGePoint3d GetInsertPoint() const { return m_insert; }
    AcGeScale3d GetInsertScale() const { return m_scale; }
    AcDbObjectId GetBlockId() const { return m_block; }
    AcGePoint3d GetDirectionPoint() const { return m_direction; }
    AcGePoint3d GetPositionPoint() const { return m_position.AsPoint(); }
    const TADSGePoint3d& PositionRef() const { return m_position; }
    // The angle of the direction point in the XY plane, from the X axis (0 for the origin).
    double GetRotation() const;

    Acad::ErrorStatus SetInsertPoint(const AcGePoint3d& point);
    Acad::ErrorStatus SetInsertScale(const AcGeScale3d& scale);
    Acad::ErrorStatus SetBlockId(AcDbObjectId block);
    Acad::ErrorStatus SetDirectionPoint(const AcGePoint3d& point);
    Acad::ErrorStatus SetPositionPoint(const AcGePoint3d& point);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

private:
    AcGePoint3d m_insert;
    AcGeScale3d m_scale;
    AcDbObjectId m_block;
    AcGePoint3d m_direction{1.0, 0.0, 0.0};
    TADSGePoint3d m_position;
};

PLATFORM_API const TADSGePoint3d& GetEquipmentPosition(const TDbEquipment* equipment);
