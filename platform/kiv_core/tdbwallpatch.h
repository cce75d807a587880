// TDbWallPatch ("KIV_WALL_PATCH"): a shaped piece laid on a wall: a plan outline lifted from an
// elevation over a height. GetOutlinePoly(poly, closed) gives the outline (closed as the flag
// says); GetPlanExtents the box of the outline (arcs included) from the elevation to the top.
#pragma once

#include "db/dbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TDbWallPatch : public AcDbEntity, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbWallPatch);

    TDbWallPatch();
    ~TDbWallPatch() override;

    void GetOutlinePoly(QZGePoly2D& poly, bool closed) const;
    const QZGePoly2D& GetOutline() const { return m_outline; }
    void SetOutline(const QZGePoly2D& outline) { m_outline = outline; }
    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;

private:
    QZGePoly2D m_outline{QZGePoly2D::kClosed};
    double m_elevation = 0.0;
    double m_height = 0.0;
};
