// TDbSlab ("KIV_SLAB"): a floor or roof slab: an outline with holes in the plane of its normal,
// and a thickness along the normal.
//
// The outline and the holes are polygons in the object system of the normal (the host's arbitrary
// axis rule, acedTrans with the normal), their z the slab's elevation along the normal; the slab
// runs from that plane over the thickness along the normal. GetPlanExtents: the world box of the
// outline at both planes (arcs by their chords within the current dispersion tolerance).
#pragma once

#include <vector>

#include "db/dbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TDbSlab : public AcDbEntity, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbSlab);

    TDbSlab();
    ~TDbSlab() override;

    const QZGePoly2D& GetOutline() const { return m_outline; }
    void SetOutline(const QZGePoly2D& outline) { m_outline = outline; }
    // The holes in the order added.
    const std::vector<QZGePoly2D>& GetHoles() const { return m_holes; }
    void AddHole(const QZGePoly2D& hole) { m_holes.push_back(hole); }
    double GetThickness() const { return m_thickness; }
    void SetThickness(double thickness) { m_thickness = thickness; }
    // The normal as a point (the form acedTrans takes), a unit vector.
    TADSGePoint3d GetNormal() const { return m_normal; }
    // A zero or non-finite normal is refused (false, nothing changes).
    bool SetNormal(const AcGeVector3d& normal);
    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;

private:
    QZGePoly2D m_outline{QZGePoly2D::kClosed};
    std::vector<QZGePoly2D> m_holes;
    double m_thickness = 0.0;
    TADSGePoint3d m_normal{0.0, 0.0, 1.0};
    double m_elevation = 0.0;
};
