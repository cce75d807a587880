// AcDb3dSolid: a solid body (DXF "3DSOLID").
//
// The stand-in models the one body the system makes, a sphere: a new solid has no body (isNull()),
// createSphere(radius) gives it a sphere of that radius centred on the origin, replacing any body it
// had, and transformBy moves it. Chosen behaviour:
// - createSphere refuses a radius that is not a finite number above 0 (eInvalidInput).
// - transformBy takes a transform that scales alike in every direction (rotations, mirrors,
//   translations, uniform scaling, also to a point); any other gives eCannotScaleNonUniformly, a
//   non-finite entry eInvalidInput. A solid without a body accepts every such transform and stays
//   without one.
// - getGeomExtents is the box of the sphere (centre +- radius on every axis); eInvalidExtents
//   without a body.
// - Layer, colour and visibility are those of every entity (db/dbentity.h).
#pragma once

#include "db/dbentity.h"

class PLATFORM_API AcDb3dSolid : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDb3dSolid);

    AcDb3dSolid();
    ~AcDb3dSolid() override;

    bool isNull() const { return !m_hasBody; }
    Acad::ErrorStatus createSphere(double radius);
    // The sphere's centre and radius, for the drawing files (not SDK names); the origin and 0
    // without a body.
    AcGePoint3d sphereCenter() const { return m_centre; }
    double sphereRadius() const { return m_radius; }

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

private:
    bool m_hasBody = false;
    AcGePoint3d m_centre;
    double m_radius = 0.0;
};
