// TDbOpening ("KIV_OPENING"): a door, window or hole standing in a wall, with its data part
// TOpeningData.
//
// TOpeningData: the opening kind (1 a window or door, 2 a hole, other values other openings), the
// width along the wall and the height, the position point (on the wall's axis, its z the opening's
// elevation: the bottom), the plan direction along the wall, the id of the wall that holds it and
// the 32-bit style word (the code of the door or window style drawn in it; 0 for none).
// GetOutline(poly) gives the outline in world coordinates in the vertical plane of the wall's axis:
// the rectangle position -/+ direction x width / 2, from the elevation to the elevation + height,
// four nodes counter-clockwise seen from the right of the direction, closed. A zero direction is
// taken as world X.
//
// TDbOpening: the 16-bit state word (bit value 2: the opening is not taken into collision checks
// unless asked for; 0x800: the opening was cut by a tool). GetPlanExtents: the box of the outline
// (its z values included).
#pragma once

#include "db/dbentity.h"
#include "kiv_core/tdbentity.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TOpeningData {
public:
    static constexpr int kHole = 2;

    TOpeningData();
    virtual ~TOpeningData();
    TOpeningData(const TOpeningData&) = default;
    TOpeningData& operator=(const TOpeningData&) = default;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double GetElevation() const { return m_position.Z(); }
    const TADSGePoint3d& GetPosition() const { return m_position; }
    void SetPosition(const TADSGePoint3d& position) { m_position = position; }
    const AcGeVector3d& GetDirection() const { return m_direction; }
    void SetDirection(const AcGeVector3d& direction) { m_direction = direction; }
    AcDbObjectId GetWallId() const { return m_wallId; }
    void SetWallId(const AcDbObjectId& id) { m_wallId = id; }
    Adesk::Int32 GetStyleWord() const { return m_styleWord; }
    void SetStyleWord(Adesk::Int32 word) { m_styleWord = word; }

    virtual void GetOutline(QZGePoly2D& poly) const;

private:
    int m_kind = 1;
    double m_width = 0.0;
    double m_height = 0.0;
    TADSGePoint3d m_position;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
    AcDbObjectId m_wallId;
    Adesk::Int32 m_styleWord = 0;
};

class PLATFORM_API TDbOpening : public TDbEntity, public TEntityBase, public TOpeningData {
public:
    ACRX_DECLARE_MEMBERS(TDbOpening);

    static constexpr Adesk::UInt16 kSkipped = 0x0002;
    static constexpr Adesk::UInt16 kToolMade = 0x0800;

    TDbOpening();
    TDbOpening(const AcDbObjectId& wallId, const AcDbObjectId& reserved, const AcDbObjectId& outlineBlockId);
    ~TDbOpening() override;

    Adesk::UInt16 GetStateWord() const { return m_stateWord; }
    void SetStateWord(Adesk::UInt16 word) { m_stateWord = word; }
    // The block that outlines a tool-made opening (null for none).
    AcDbObjectId GetOutlineBlockId() const { return m_outlineBlockId; }
    void SetOutlineBlockId(const AcDbObjectId& id) { m_outlineBlockId = id; }

    // The stand-in keeps the wall and block ids as the drawing's own references already: nothing
    // is left to set up, and the opening stays as it is.
    void InitHardPointerId() {}

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;

private:
    Adesk::UInt16 m_stateWord = 0;
    AcDbObjectId m_outlineBlockId;
};
