// TDbColumn ("KIV_COLUMN") with its data part TColumnData: a column's plan section lifted from an
// elevation over a height, and the surface offset (finish thickness) its collision outline grows by.
//
// Section shapes: 2 circular (the outline is the circle as two half arcs: two diametrically
// opposite nodes, each with the arc angle pi, closed), 0 an outline taken as it stands, any other
// value polygonal (the outline's nodes are the corners, counter-clockwise, closed). The outline's
// nodes are in world x and y at z 0. GetPlanExtents: the box of the outline from the elevation to
// the top.
#pragma once

#include "db/dbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TColumnData {
public:
    static constexpr int kCircular = 2;
    static constexpr int kFree = 0;
    static constexpr int kPolygonal = 1;

    TColumnData();
    virtual ~TColumnData();
    TColumnData(const TColumnData&) = default;
    TColumnData& operator=(const TColumnData&) = default;

    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    int GetSectionShape() const { return m_sectionShape; }
    void SetSectionShape(int shape) { m_sectionShape = shape; }
    const QZGePoly2D& GetOutline() const { return m_outline; }
    void SetOutline(const QZGePoly2D& outline) { m_outline = outline; }
    double GetSurfaceOffset() const { return m_surfaceOffset; }
    void SetSurfaceOffset(double offset) { m_surfaceOffset = offset; }

private:
    double m_elevation = 0.0;
    double m_height = 0.0;
    int m_sectionShape = kPolygonal;
    QZGePoly2D m_outline{QZGePoly2D::kClosed};
    double m_surfaceOffset = 0.0;
};

class PLATFORM_API TDbColumn : public AcDbEntity, public TEntityBase, public TColumnData {
public:
    ACRX_DECLARE_MEMBERS(TDbColumn);

    TDbColumn();
    ~TDbColumn() override;

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;
};
