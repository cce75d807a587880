/*
 * Works out the world box of a slab and guards its normal. The outline is flattened to chords,
 * each node is carried from the normal's object system to world, and a second point is lifted from
 * it by the thickness. The box is written out only when every node was transformed.
 */
#include "kiv_core/tdbslab.h"

#include <cmath>

#include "db/dbgeomutil.h"
#include "ed/adstrans.h"
#include "kiv_core/kivbody.h"
#include "kiv_core/kivgelib.h"
#include "kiv_core/tgroups.h"

ACRX_DEFINE_MEMBERS_DXF(TDbSlab, AcDbEntity, "KIV_SLAB");

TDbSlab::TDbSlab() = default;

TDbSlab::~TDbSlab() = default;

bool TDbSlab::SetNormal(const AcGeVector3d& normal) {
    // A normal of unit length is kept as given, so that a drawing saved and read again saves the same
    // digits; any other is made unit.
    const AcGeVector3d unit = AcDbGeomUtil::unitNormal(normal);
    if (unit.isZeroLength()) return false;
    m_normal.Set(unit.x, unit.y, unit.z);
    return true;
}

Acad::ErrorStatus TDbSlab::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbSlab::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    QZGePoly2D flat;
    m_outline.Disperse1(flat, KivGeLib::CurrentDispersion());
    if (flat.Length() == 0) return 1;
    TGroups object(m_normal), world(0);
    const AcGeVector3d lift = m_normal.AsVector() * m_thickness;
    bool any = false;
    AcGePoint3d lo, hi;
    for (int i = 0; i < flat.Length(); ++i) {
        TADSGePoint3d w;
        // The 0 has acedTrans treat the node as a point, not a displacement.
        if (acedTrans(*flat[i], object, world, 0, w) != RTNORM) return 1;
        for (const AcGePoint3d& p : {w.AsPoint(), w.AsPoint() + lift}) {
            if (!any) {
                lo = hi = p;
                any = true;
            }
            // Tracking both bounds also covers a negative thickness: z 3000 with thickness -120
            // and normal (0, 0, 1) gives 2880 to 3000.
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::fmin(lo[k], p[k]);
                hi[k] = std::fmax(hi[k], p[k]);
            }
        }
    }
    min = TADSGePoint3d(lo);
    max = TADSGePoint3d(hi);
    return 0;
}
