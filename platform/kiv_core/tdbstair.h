// The kernel's stairs: TDbStair and the classes derived from it, one per kind of stair.
//
// Every stair has a plan outline (its footprint, world x and y), an elevation (bottom), a stair
// height, a stair width, a step height, step counts (unsigned 8-bit: GetStepNum and GetStepNum1 to
// GetStepNum4), a flight count (unsigned 8-bit), a 32-bit flag word (bit value 0x80000: a
// rectangular corner stair is symmetric) and a floor height; each class's drawing-file form holds
// the items its kind uses (docs/drawing-format.md). GetPlanExtents: the box of the outline, z
// from the elevation to the elevation + stair height.
//
// | class | DXF name |
// |---|---|
// | TDbRectStair | KIV_RECTSTAIR (double straight stair) |
// | TDbLineStair | KIV_LINESTAIR |
// | TDbArcStair | KIV_ARCSTAIR |
// | TDbCurveStair | KIV_CURVESTAIR |
// | TDbMultiStair | KIV_MULTISTAIR |
// | TDbParallelStair | KIV_PARALLELSTAIR |
// | TDbCornerStair | KIV_CORNERSTAIR |
// | TDbDoubleMulStair | KIV_DOUBLEMULSTAIR |
// | TDbScissorsStair | KIV_SCISSORSSTAIR |
// | TDbCrossStair | KIV_CROSSSTAIR |
// | TDbTriangleStair | KIV_TRIANGLESTAIR |
// | TDbRectCornerStair | KIV_RECTCORNERSTAIR |
// | TDbAutoStair | KIV_AUTOSTAIR |
// TDbStair itself has no DXF name of its own and is not made from drawings.
#pragma once

#include "db/dbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TDbStair : public AcDbEntity, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbStair);

    static constexpr Adesk::UInt32 kSymmetric = 0x80000;

    TDbStair();
    ~TDbStair() override;

    const QZGePoly2D& GetOutline() const { return m_outline; }
    void SetOutline(const QZGePoly2D& outline) { m_outline = outline; }
    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }
    double GetStairHeight() const { return m_stairHeight; }
    void SetStairHeight(double height) { m_stairHeight = height; }
    double GetStairWidth() const { return m_stairWidth; }
    void SetStairWidth(double width) { m_stairWidth = width; }
    double GetStepHeight() const { return m_stepHeight; }
    void SetStepHeight(double height) { m_stepHeight = height; }
    Adesk::UInt8 GetStepNum() const { return m_steps[0]; }
    Adesk::UInt8 GetStepNum1() const { return m_steps[1]; }
    Adesk::UInt8 GetStepNum2() const { return m_steps[2]; }
    Adesk::UInt8 GetStepNum3() const { return m_steps[3]; }
    Adesk::UInt8 GetStepNum4() const { return m_steps[4]; }
    // i 0 for GetStepNum, 1 to 4 for GetStepNum1 .. GetStepNum4; others are ignored.
    void SetStepNum(int i, Adesk::UInt8 count);
    Adesk::UInt8 GetFlightCount() const { return m_flights; }
    void SetFlightCount(Adesk::UInt8 count) { m_flights = count; }
    Adesk::UInt32 GetFlags() const { return m_flags; }
    void SetFlags(Adesk::UInt32 flags) { m_flags = flags; }
    double GetFloorHeight() const { return m_floorHeight; }
    void SetFloorHeight(double height) { m_floorHeight = height; }

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;

private:
    QZGePoly2D m_outline{QZGePoly2D::kClosed};
    double m_elevation = 0.0;
    double m_stairHeight = 0.0;
    double m_stairWidth = 0.0;
    double m_stepHeight = 0.0;
    Adesk::UInt8 m_steps[5] = {0, 0, 0, 0, 0};
    Adesk::UInt8 m_flights = 2;
    Adesk::UInt32 m_flags = 0;
    double m_floorHeight = 0.0;
};

#define KIV_DECLARE_STAIR(CLASS)                                                                           \
    class PLATFORM_API CLASS : public TDbStair {                                                           \
    public:                                                                                                \
        ACRX_DECLARE_MEMBERS(CLASS);                                                                       \
        CLASS();                                                                                           \
        ~CLASS() override;                                                                                 \
    }

KIV_DECLARE_STAIR(TDbRectStair);
KIV_DECLARE_STAIR(TDbLineStair);
KIV_DECLARE_STAIR(TDbArcStair);
KIV_DECLARE_STAIR(TDbCurveStair);
KIV_DECLARE_STAIR(TDbMultiStair);
KIV_DECLARE_STAIR(TDbParallelStair);
KIV_DECLARE_STAIR(TDbCornerStair);
KIV_DECLARE_STAIR(TDbDoubleMulStair);
KIV_DECLARE_STAIR(TDbScissorsStair);
KIV_DECLARE_STAIR(TDbCrossStair);
KIV_DECLARE_STAIR(TDbTriangleStair);
KIV_DECLARE_STAIR(TDbRectCornerStair);
KIV_DECLARE_STAIR(TDbAutoStair);

#undef KIV_DECLARE_STAIR
