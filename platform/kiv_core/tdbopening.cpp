/*
 * Builds an opening's outline as an upright rectangle and derives its plan box from that same
 * outline. GetOutline is virtual, so an override changes the box as well. The geometric extents go
 * through KivBody instead.
 */
#include "kiv_core/tdbopening.h"

#include <cmath>

#include "kiv_core/kivbody.h"

TOpeningData::TOpeningData() = default;

TOpeningData::~TOpeningData() = default;

void TOpeningData::GetOutline(QZGePoly2D& poly) const {
    poly.RemoveAll();
    poly.SetFlag(QZGePoly2D::kClosed);
    AcGeVector3d d(m_direction.x, m_direction.y, 0.0);
    const double length = d.length();
    // The z part was dropped above, so a direction of (3, 4, 9) becomes (0.6, 0.8, 0).
    d = (length > 0.0 && std::isfinite(length)) ? d / length : AcGeVector3d::kXAxis;
    const AcGeVector3d half = d * (m_width / 2.0);
    const AcGePoint3d p = m_position.AsPoint();
    const AcGeVector3d up(0.0, 0.0, m_height);
    poly.AppendNode(TADSGePoint3d(p - half), 0.0);
    poly.AppendNode(TADSGePoint3d(p + half), 0.0);
    poly.AppendNode(TADSGePoint3d(p + half + up), 0.0);
    poly.AppendNode(TADSGePoint3d(p - half + up), 0.0);
}

ACRX_DEFINE_MEMBERS_DXF(TDbOpening, TDbEntity, "KIV_OPENING");

TDbOpening::TDbOpening() = default;

TDbOpening::TDbOpening(const AcDbObjectId& wallId, const AcDbObjectId&, const AcDbObjectId& outlineBlockId)
    : m_outlineBlockId(outlineBlockId) {
    SetWallId(wallId);
}

TDbOpening::~TDbOpening() = default;

Acad::ErrorStatus TDbOpening::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbOpening::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    QZGePoly2D outline;
    GetOutline(outline);
    // The result is inverted: a nonzero GetExtend becomes 0, which means success here.
    return outline.GetExtend(min, max) != 0 ? 0 : 1;
}
