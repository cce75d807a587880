// TDbVertSlab ("KIV_VERTSLAB"): a vertical slab (a beam or upstand): a straight run from a start
// point to an end point (its bottom line), a thickness across it, and a height at each end (the top
// runs straight from start + height S to end + height E).
//
// Holes are polygons in world coordinates in the slab's middle plane (the vertical plane of its
// axis); GetAllHoles appends copies (new polygons, the list's) to the list it is given.
// AddHole(centre, w, h) adds a rectangular hole of width w along the axis and height h about the
// centre projected onto the middle plane (h 0: a round hole of diameter w, as forty chords); false
// for a width not above 0, a negative height, a centre that is not finite or a hole whose corners
// would not be (nothing is added then).
// DrawGeometry draws the body: six faces (bottom, top, the two sides, the two ends); nothing for a
// run of zero length. GetPlanExtents: the box of the body's corners in plan, z from the start
// point's z to it plus the larger end height.
#pragma once

#include <vector>

#include "db/dbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

template <class T> class TDPtrList;

class PLATFORM_API TDbVertSlab : public AcDbEntity, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbVertSlab);

    TDbVertSlab();
    ~TDbVertSlab() override;

    const TADSGePoint3d& GetStartPoint() const { return m_start; }
    const TADSGePoint3d& GetEndPoint() const { return m_end; }
    void SetStartPoint(const TADSGePoint3d& p) { m_start = p; }
    void SetEndPoint(const TADSGePoint3d& p) { m_end = p; }
    double GetThickness() const { return m_thickness; }
    void SetThickness(double thickness) { m_thickness = thickness; }
    double GetHeightS() const { return m_heightS; }
    double GetHeightE() const { return m_heightE; }
    void SetHeights(double atStart, double atEnd) {
        m_heightS = atStart;
        m_heightE = atEnd;
    }

    void GetAllHoles(TDPtrList<QZGePoly2D>& holes) const;
    int HoleCount() const { return static_cast<int>(m_holes.size()); }
    const QZGePoly2D& GetHole(int i) const { return m_holes.at(static_cast<size_t>(i)); }
    void AppendHole(const QZGePoly2D& hole) { m_holes.push_back(hole); }
    bool AddHole(const TADSGePoint3d& centre, double width, double height);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;
    int DrawGeometry(QZGiExplodeDraw* draw) const override;

private:
    TADSGePoint3d m_start;
    TADSGePoint3d m_end;
    double m_thickness = 0.0;
    double m_heightS = 0.0;
    double m_heightE = 0.0;
    std::vector<QZGePoly2D> m_holes;
};
