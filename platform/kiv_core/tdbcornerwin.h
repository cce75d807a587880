// TDbCornerWin ("KIV_CORNER_WINDOW"): a corner window (type text "转角窗", standing in two walls
// that meet) or a strip window ("带形窗", running along one or two walls).
//
// Items: the elevation (bottom), the height, the size (the window's length along its walls), the
// ids of its first and second wall (the second null when it stands in one), the type text, the
// 32-bit flag word (bit value 8: the window counts as a hole), and four outline polygons in plan
// (z 0), kept as the drawing gives them: for a corner window the first is the part in the first
// wall and the fourth the part in the second, the second and third its glass lines; for a strip
// window the first is its glass path from the first wall's end to the second wall's (open, so that
// its last two segments are the parts in the first and the second wall), the others its frame
// lines. GetPlanExtents: the box of the four outlines from the elevation to the top.
#pragma once

#include <string>

#include "db/dbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TDbCornerWin : public AcDbEntity, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbCornerWin);

    static constexpr Adesk::UInt32 kHoleLike = 0x8;

    TDbCornerWin();
    ~TDbCornerWin() override;

    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetSize() const { return m_size; }
    void SetSize(double size) { m_size = size; }
    AcDbObjectId GetWallId1() const { return m_wallId1; }
    AcDbObjectId GetWallId2() const { return m_wallId2; }
    void SetWallId1(const AcDbObjectId& id) { m_wallId1 = id; }
    void SetWallId2(const AcDbObjectId& id) { m_wallId2 = id; }
    const char* GetWinType() const { return m_type.c_str(); }
    void SetWinType(const char* type) { m_type = type != nullptr ? type : ""; }
    Adesk::UInt32 GetFlags() const { return m_flags; }
    void SetFlags(Adesk::UInt32 flags) { m_flags = flags; }

    void GetOutlines(QZGePoly2D& first, QZGePoly2D& second, QZGePoly2D& third, QZGePoly2D& fourth) const;
    // i from 0 to 3.
    const QZGePoly2D& GetOutline(int i) const;
    void SetOutline(int i, const QZGePoly2D& outline);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;

private:
    double m_elevation = 0.0;
    double m_height = 0.0;
    double m_size = 0.0;
    AcDbObjectId m_wallId1;
    AcDbObjectId m_wallId2;
    std::string m_type;
    Adesk::UInt32 m_flags = 0;
    QZGePoly2D m_outlines[4];
};
