// AcDbBlockReference: an insertion (DXF "INSERT") of a block definition: the block it shows, and
// where and how: position, scale factors, rotation and normal.
//
// blockTransform() is the insertion's own transform: scaled by the three factors, turned by the
// rotation (radians, counter-clockwise) about the Z axis, taken into the plane of the normal (its
// X axis by the host's arbitrary axis rule) and moved to the position. It leaves out the block's
// origin (base point): block coordinates reach the world by the move by -origin first and then
// blockTransform(), and callers that place block entities apply the -origin move themselves.
//
// Chosen behaviour:
// - Scale factors must be finite and non-zero, the rotation finite, the normal finite and not of
//   zero length (kept as a unit vector; one of unit length within the global tolerance as
//   given); anything else is refused with eInvalidInput. A constructor keeps the defaults
//   (scale 1, rotation 0, normal Z) instead.
// - transformBy applies the transform to the insertion, so that the new blockTransform() is
//   xform * the old one. A transform that would shear the block (a non-uniform scaling across the
//   block's turned axes) cannot be kept by an insertion and is refused with
//   eCannotScaleNonUniformly; a mirror turns the Z scale factor negative.
// - getGeomExtents is the box of the block's entities that open for read, each entity's box
//   moved by -origin and transformed by blockTransform(); references nested deeper than 32 blocks (a block that holds
//   itself) add nothing. eInvalidExtents when the box stays empty.
#pragma once

#include "db/dbentity.h"
#include "ge/scale3d.h"

class PLATFORM_API AcDbBlockReference : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);

    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const { return m_block; }
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);
    AcGePoint3d position() const { return m_position; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeScale3d scaleFactors() const { return m_scale; }
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const { return m_rotation; }
    Acad::ErrorStatus setRotation(double rotation);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    AcGeMatrix3d blockTransform() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

private:
    // Turned, scaled axes of the insertion without the move and the block's origin.
    AcGeMatrix3d linearPart() const;

    AcDbObjectId m_block;
    AcGePoint3d m_position;
    AcGeScale3d m_scale;
    double m_rotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
