/*
 * Returns a stored plan outline with the closing flag the caller asks for, and boxes it between
 * its elevation and top.
 */
#include "kiv_core/tdbwallpatch.h"

#include "kiv_core/kivbody.h"

ACRX_DEFINE_MEMBERS_DXF(TDbWallPatch, AcDbEntity, "KIV_WALL_PATCH");

TDbWallPatch::TDbWallPatch() = default;

TDbWallPatch::~TDbWallPatch() = default;

void TDbWallPatch::GetOutlinePoly(QZGePoly2D& poly, bool closed) const {
    poly = m_outline;
    // Set on the caller's copy, so the stored outline keeps its own flag.
    poly.SetFlag(closed ? QZGePoly2D::kClosed : 0);
}

Acad::ErrorStatus TDbWallPatch::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbWallPatch::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    return KivBody::BoxOf(m_outline, m_elevation, m_elevation + m_height, min, max) ? 0 : 1;
}
