#include "db/db3dsolid.h"

#include "db/dbgeomutil.h"

using namespace AcDbGeomUtil;

ACRX_DEFINE_MEMBERS_DXF(AcDb3dSolid, AcDbEntity, "3DSOLID");

namespace {

// The factor by which m scales every direction alike, or a negative number when it does not:
// the images of the three axes must be of one length and at right angles to each other.
double uniformScale(const AcGeMatrix3d& m) {
    const AcGeVector3d axes[3] = {m * AcGeVector3d::kXAxis, m * AcGeVector3d::kYAxis,
                                  m * AcGeVector3d::kZAxis};
    const double len[3] = {length(axes[0]), length(axes[1]), length(axes[2])};
    const double largest = std::max({len[0], len[1], len[2]});
    const double slack = 1e-9 * largest;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (std::fabs(len[i] - len[j]) > slack) return -1.0;
        if (std::fabs(axes[i].dotProduct(axes[j])) > slack * largest) return -1.0;
    }
    return largest;
}

} // namespace

AcDb3dSolid::AcDb3dSolid() = default;

AcDb3dSolid::~AcDb3dSolid() = default;

Acad::ErrorStatus AcDb3dSolid::createSphere(double radius) {
    if (!(radius > 0.0) || !std::isfinite(radius)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_hasBody = true;
    m_centre = AcGePoint3d::kOrigin;
    m_radius = radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isFinite(xform)) return Acad::eInvalidInput;
    const double scale = uniformScale(xform);
    if (scale < 0.0) return Acad::eCannotScaleNonUniformly;
    if (!m_hasBody) return Acad::eOk;
    m_centre = xform * m_centre;
    m_radius *= scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getGeomExtents(AcDbExtents& extents) const {
    if (!m_hasBody) return Acad::eInvalidExtents;
    const AcGeVector3d half(m_radius, m_radius, m_radius);
    extents = AcDbExtents(m_centre - half, m_centre + half);
    return Acad::eOk;
}
