// TDbWall ("KIV_WALL") and TDbCurtainWall ("KIV_CURTAIN_WALL"): the kernel's walls, curves along
// their axis, with their data part TWallData.
//
// TWallData is the wall's axis (a QZGeCurveSegment: straight, or an arc of an included angle in
// plan) with the wall's elevation (bottom), height, usage flag and its widths: GetWidth(2) the
// width to the left of the axis (looking from its start to its end), GetWidth(3) to the right, any
// other index the whole width (left + right).
// - GetOutlinePoly1(elevation, poly, flag): poly receives the wall's plan outline at that z: the
//   left side from the axis start to its end, the right side back (for an arc wall both sides are
//   arcs about the axis arc's centre, the same included angle, the right side's negated); four
//   nodes, closed when flag is non-zero (the closure rule then adds the end at the axis start).
// - GetSideCurve(left, right, extend, reserved, atElevation): the two side curves, each running from
//   the axis start's side to the axis end's side, lengthened at both ends by extend (straight walls;
//   arcs keep their ends), at the wall's elevation when atElevation is true, else at z 0.
// - GetDirectionAngle: the plan angle of the direction from the axis start to its end.
//   GetDirectionAngle(point): the plan angle, in [0, 2 pi), of the axis's running direction at the
//   point of the axis nearest to the given one (for a straight wall the same as without a point).
//
// TDbWall: the curve runs along the axis (parameter 0 at the start, the axis length at the end).
// The shape ratio is the wall's plan shape against its plain body (1.0 for a plain wall); a wall
// whose ratio lies 0.1 or more away from 1.0 is drawn through DrawGeometry, which draws the body
// as faces: the sides of the outline between the elevation and the top (eight equal parts per
// arc), the top and the bottom triangulated. GetPlanExtents is the box of the outline at the
// elevation and the top. The opening and patch id lists hold the ids of the openings, corner
// windows and wall patches standing in the wall, in the order added; the wall owns the lists.
//
// Openings made by tools (tdbwallopening.cpp). A place along the wall is the distance from the
// axis start, along the axis (an arc's length for an arc wall), of the nearest axis point.
// - GetOpeningLocation(point, kind, width, location) answers 1 and sets location to the axis point
//   nearest to the given one (at its z) when an opening of that width centred there would overlap
//   no opening or corner window of the wall along it (openings by their position and width, corner
//   windows by the span of their outlines; touching ends do not overlap); else 0. Any kind is
//   judged alike.
// - CanInsertOpening(data): 1 when the width and height are positive finite numbers within the
//   wall's axis length and height.
// Both compare lengths with a slack: the global equal-point tolerance scaled to the size compared
// (at least that of 1 unit, and never below the rounding of coordinates far from the origin), so
// that ends meeting within it only touch and a size exceeding the wall's by it still fits.
// - InsertOpening(opening): adds the opening (in the wall's database, open for write) to the
//   opening list, once, and gives it the wall's id and the axis direction at its position; needs the
//   wall open for write. 1 when added.
#pragma once

#include <vector>

#include "db/dbcurve.h"
#include "db/dbsoftptrid.h"
#include "kiv_core/qzgecurvesegment.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

template <class T> class TDPtrList;
class TDbOpening;
class TOpeningData;

class PLATFORM_API TWallData : public QZGeCurveSegment {
public:
    TWallData();
    ~TWallData() override;
    TWallData(const TWallData&) = default;
    TWallData& operator=(const TWallData&) = default;

    int GetUsageFlag() const { return m_usageFlag; }
    void SetUsageFlag(int flag) { m_usageFlag = flag; }
    double GetElevation() const { return m_elevation; }
    void SetWallElevation(double z) { m_elevation = z; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetWidth(int which) const;
    void SetWidths(double left, double right) {
        m_leftWidth = left;
        m_rightWidth = right;
    }

    void GetOutlinePoly1(double elevation, QZGePoly2D& poly, int flag) const;
    void GetSideCurve(QZGeCurveSegment& left, QZGeCurveSegment& right, double extend, int reserved,
                      bool atElevation) const;
    double GetDirectionAngle() const;
    double GetDirectionAngle(const TADSGePoint3d& point) const;

private:
    int m_usageFlag = 0;
    double m_elevation = 0.0;
    double m_height = 0.0;
    double m_leftWidth = 0.0;
    double m_rightWidth = 0.0;
};

class PLATFORM_API TDbWall : public AcDbCurve, public TEntityBase, public TWallData {
public:
    ACRX_DECLARE_MEMBERS(TDbWall);

    TDbWall();
    ~TDbWall() override;
    TDbWall(const TDbWall&) = delete;
    TDbWall& operator=(const TDbWall&) = delete;

    double GetShapeRatio() const { return m_shapeRatio; }
    void SetShapeRatio(double ratio) { m_shapeRatio = ratio; }

    const TDPtrList<AcDbSoftPointerId>& GetOpeningIdList() const;
    const TDPtrList<AcDbSoftPointerId>& GetPatchIdList() const;
    void AddOpeningId(const AcDbObjectId& id);
    void AddPatchId(const AcDbObjectId& id);
    // The same ids as plain values, in list order.
    const std::vector<AcDbObjectId>& GetOpeningIds() const { return m_openings; }
    const std::vector<AcDbObjectId>& GetPatchIds() const { return m_patches; }

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;
    int DrawGeometry(QZGiExplodeDraw* draw) const override;

    int GetOpeningLocation(const TADSGePoint3d& point, int kind, double width, TADSGePoint3d& location) const;
    int CanInsertOpening(const TOpeningData& data) const;
    int InsertOpening(TDbOpening* opening);

private:
    double m_shapeRatio = 1.0;
    std::vector<AcDbObjectId> m_openings;
    std::vector<AcDbObjectId> m_patches;
    TDPtrList<AcDbSoftPointerId>* m_openingIds;
    TDPtrList<AcDbSoftPointerId>* m_patchIds;
};

class PLATFORM_API TDbCurtainWall : public TDbWall {
public:
    ACRX_DECLARE_MEMBERS(TDbCurtainWall);

    TDbCurtainWall();
    ~TDbCurtainWall() override;
};
