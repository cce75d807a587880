/*
 * Answers both extents queries of a column through KivBody.
 */
#include "kiv_core/tdbcolumn.h"

#include "kiv_core/kivbody.h"

TColumnData::TColumnData() = default;

TColumnData::~TColumnData() = default;

ACRX_DEFINE_MEMBERS_DXF(TDbColumn, AcDbEntity, "KIV_COLUMN");

TDbColumn::TDbColumn() = default;

TDbColumn::~TDbColumn() = default;

Acad::ErrorStatus TDbColumn::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbColumn::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    // Turns BoxOf's true into 0, so here 0 means that min and max hold a box, the reverse of
    // QZGePoly2D::GetExtend.
    return KivBody::BoxOf(GetOutline(), GetElevation(), GetElevation() + GetHeight(), min, max) ? 0 : 1;
}
