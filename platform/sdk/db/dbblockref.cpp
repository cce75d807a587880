/*
 * Places a block in the world and measures it there. The setters check and store a position, three
 * scale factors, a rotation and a normal, which linearPart() and blockTransform() turn into a
 * matrix on demand. transformBy goes the other way: it transforms the matrix axes and reads the
 * stored values back out of them. getGeomExtents walks the block's entities through an iterator
 * and recurses when one of them is itself a reference, with a file-wide depth counter shared by
 * the nested calls.
 */
#include "db/dbblockref.h"

#include <cmath>

#include "db/dbblocktable.h"
#include "db/dbgeomutil.h"
#include "db/dbidtable.h"

using namespace AcDbGeomUtil;

ACRX_DEFINE_MEMBERS_DXF(AcDbBlockReference, AcDbEntity, "INSERT");

namespace {

// How deep getGeomExtents has gone into nested references.
int gExtentsDepth = 0;
// The outermost call runs at depth 0, so depths 0 to 31 are measured and a call at depth 32
// returns eInvalidExtents. This is what ends the recursion for a block that contains itself.
constexpr int kMaxExtentsDepth = 32;

// Negative factors pass, since they mirror the block. Zero is refused because it would flatten an
// axis, and transformBy could not recover a direction from it.
bool isScaleFactor(double factor) {
    return std::isfinite(factor) && factor != 0.0;
}

AcGeVector3d column(const AcGeMatrix3d& m, int c) {
    return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}

} // namespace

AcDbBlockReference::AcDbBlockReference() = default;

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}

AcDbBlockReference::~AcDbBlockReference() = default;

// The id is stored without a check that it names a block; getGeomExtents finds that out when it
// looks the id up.
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_block = block;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_position = position;
    return Acad::eOk;
}

// The values are checked before the open mode, so a bad factor gives eInvalidInput even on an
// object that is not open for write.
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
    if (!isScaleFactor(scale.sx) || !isScaleFactor(scale.sy) || !isScaleFactor(scale.sz))
        return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_scale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setRotation(double rotation) {
    if (!std::isfinite(rotation)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_rotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal) {
    const AcGeVector3d n = unitNormal(normal);
    if (n.isZeroLength()) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_normal = n;
    return Acad::eOk;
}

// The columns are the images of the block's X, Y and Z axes. With normal Z, rotation 90 degrees
// and scale (2, 3, 1), ax is (1,0,0) and ay is (0,1,0), so the columns become (0,2,0), (-3,0,0)
// and (0,0,1).
AcGeMatrix3d AcDbBlockReference::linearPart() const {
    const AcGeVector3d ax = arbitraryXAxis(m_normal);
    const AcGeVector3d ay = m_normal.crossProduct(ax);
    const double c = std::cos(m_rotation);
    const double s = std::sin(m_rotation);
    const AcGeVector3d x = ax * c + ay * s;
    const AcGeVector3d y = ay * c - ax * s;
    AcGeMatrix3d m;
    m.setCoordSystem(AcGePoint3d::kOrigin, x * m_scale.sx, y * m_scale.sy, m_normal * m_scale.sz);
    return m;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
    // The translation stands on the left so that it acts last; the position itself is neither
    // scaled nor turned.
    return AcGeMatrix3d::translation(m_position.asVector()) * linearPart();
}

// All checks come before the first assignment, so a refused transform leaves the insertion
// unchanged.
Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!isFinite(xform)) return Acad::eInvalidInput;
    const AcGeMatrix3d linear = linearPart();
    const AcGeVector3d u = xform * column(linear, 0);
    const AcGeVector3d v = xform * column(linear, 1);
    const AcGeVector3d w = xform * column(linear, 2);
    const double lu = length(u);
    const double lv = length(v);
    const double lw = length(w);
    // Written as a negated comparison so that a NaN length fails too. The product test also
    // refuses lengths so large that their product overflows.
    if (!(lu > 0.0 && lv > 0.0 && lw > 0.0) || !std::isfinite(lu * lv * lw)) return Acad::eInvalidInput;
    const AcGeVector3d uu = u / lu;
    const AcGeVector3d vv = v / lv;
    const AcGeVector3d ww = w / lw;
    constexpr double kSquare = 1e-9;
    // Dot products of unit vectors are cosines, so this asks that the three axes are still at
    // right angles. Doubling world X on a block turned 45 degrees gives axes along (2,1) and
    // (-2,1), whose cosine is -3/5, and is refused.
    if (std::fabs(uu.dotProduct(vv)) > kSquare || std::fabs(uu.dotProduct(ww)) > kSquare ||
        std::fabs(vv.dotProduct(ww)) > kSquare)
        return Acad::eCannotScaleNonUniformly;
    // The normal is rebuilt from X and Y, so any mirroring ends up in the Z factor. Scale (-1,1,1)
    // with normal Z, under the identity, is stored as scale (1,1,-1), normal -Z and rotation 0,
    // which gives the same blockTransform().
    const AcGeVector3d normal = unit(uu.crossProduct(vv));
    const AcGeVector3d ax = arbitraryXAxis(normal);
    const AcGeVector3d ay = normal.crossProduct(ax);
    m_position = xform * m_position;
    m_normal = normal;
    m_rotation = std::atan2(uu.dotProduct(ay), uu.dotProduct(ax));
    m_scale = AcGeScale3d(lu, lv, w.dotProduct(normal));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& extents) const {
    if (gExtentsDepth >= kMaxExtentsDepth) return Acad::eInvalidExtents;
    const auto* block = AcDbBlockTableRecord::cast(AcDbIdTable::find(m_block));
    if (block == nullptr) return Acad::eInvalidExtents;
    const AcGeMatrix3d transform = blockTransform() * AcGeMatrix3d::translation(-block->origin().asVector());
    AcDbExtents box;
    // Every path after this must reach the decrement below; a return in between would leave the
    // counter raised for later calls.
    ++gExtentsDepth;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents part;
        if (entity->getGeomExtents(part) == Acad::eOk) {
            // The entity's box is transformed, not its geometry, so a turned reference may report
            // a larger box than its entities fill.
            part.transformBy(transform);
            box.addExt(part);
        }
        entity->close();
    }
    delete it;
    --gExtentsDepth;
    // extents is written only on success; the caller's value survives a failure.
    if (box.isEmpty()) return Acad::eInvalidExtents;
    extents = box;
    return Acad::eOk;
}
