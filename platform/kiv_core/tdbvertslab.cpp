/*
 * Builds the geometry of a slab standing on a straight run from a start to an end point, with its
 * own height at each end. Adding a hole, measuring the box and drawing the body all begin with
 * Across, which turns the run and the thickness into two plan vectors; where it fails, they do
 * nothing. So the run must have a plan length before a hole can be added. Holes are kept as closed
 * polygons in world coordinates, worked out from the run as it stands when they are added.
 */
#include "kiv_core/tdbvertslab.h"

#include <cmath>

#include "kiv_core/kivbody.h"
#include "kiv_core/kivpolygeom.h"
#include "kiv_core/qzgiexplodedraw.h"

#include "kiv_core/tdptrlist.h"

namespace {

constexpr int kRoundHoleChords = 40;

// The run's plan direction and its half-thickness side vector; false for a run of no length.
bool Across(const TDbVertSlab& slab, AcGeVector3d& along, AcGeVector3d& side) {
    // The z difference is left out, so a run that only rises counts as having no length. From (0,
    // 0) to (4000, 0) with thickness 200, along is (1, 0, 0) and side (0, 100, 0), to the left of
    // the run.
    along = AcGeVector3d(slab.GetEndPoint().X() - slab.GetStartPoint().X(),
                         slab.GetEndPoint().Y() - slab.GetStartPoint().Y(), 0.0);
    const double length = along.length();
    // Written as a negated "greater than" so that a NaN length is refused too.
    if (!(length > QZGePoly2D::kNodeTolerance) || !std::isfinite(length) || !std::isfinite(slab.GetThickness()))
        return false;
    along /= length;
    side = AcGeVector3d(-along.y, along.x, 0.0) * (slab.GetThickness() / 2.0);
    return true;
}

bool IsFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

ACRX_DEFINE_MEMBERS_DXF(TDbVertSlab, AcDbEntity, "KIV_VERTSLAB");

TDbVertSlab::TDbVertSlab() = default;

TDbVertSlab::~TDbVertSlab() = default;

void TDbVertSlab::GetAllHoles(TDPtrList<QZGePoly2D>& holes) const {
    // Each hole goes out as a heap copy, so changing or deleting one leaves the slab's own holes
    // alone.
    for (const QZGePoly2D& hole : m_holes) holes.Append(new QZGePoly2D(hole));
}

bool TDbVertSlab::AddHole(const TADSGePoint3d& centre, double width, double height) {
    AcGeVector3d along, side;
    if (!(width > 0.0) || !(height >= 0.0) || !std::isfinite(width) || !std::isfinite(height)) return false;
    if (!std::isfinite(centre.X()) || !std::isfinite(centre.Y()) || !std::isfinite(centre.Z())) return false;
    if (!Across(*this, along, side)) return false;
    // The centre moved across onto the middle plane.
    const AcGeVector3d unitSide = side / side.length();
    const AcGeVector3d off = centre.AsPoint() - m_start.AsPoint();
    // For a run along X from the origin, a centre at (1000, 80, 900) becomes (1000, 0, 900): only
    // the offset across the run is removed.
    const AcGePoint3d c = side.length() > 0.0 ? centre.AsPoint() - unitSide * off.dotProduct(unitSide) : centre.AsPoint();
    std::vector<AcGePoint3d> corners;
    // Height 0 asks for a round hole with width as its diameter; otherwise the centre is the
    // rectangle's middle, so 900 x 2100 reaches 450 along the run and 1050 up and down.
    if (height == 0.0) {
        for (int k = 0; k < kRoundHoleChords; ++k) {
            const double a = KivPolyGeom::kTwoPi * k / kRoundHoleChords;
            corners.push_back(c + along * (width / 2.0 * std::cos(a)) +
                              AcGeVector3d::kZAxis * (width / 2.0 * std::sin(a)));
        }
    } else {
        const AcGeVector3d w = along * (width / 2.0), h(0.0, 0.0, height / 2.0);
        corners = {c - w - h, c + w - h, c + w + h, c - w + h};
    }
    // Finite inputs can still overflow at the edge of the doubles (a start far out against a
    // centre far the other way, or a size that carries a corner past the largest double); such a
    // hole could not be saved with the slab.
    QZGePoly2D hole(QZGePoly2D::kClosed);
    for (const AcGePoint3d& corner : corners) {
        if (!IsFinite(corner)) return false;
        hole.AppendNode(TADSGePoint3d(corner), 0.0);
    }
    // Stored only after every corner has passed, so a refused hole leaves the slab unchanged.
    m_holes.push_back(hole);
    return true;
}

Acad::ErrorStatus TDbVertSlab::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbVertSlab::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    AcGeVector3d along, side;
    // Here 1 means no box, with min and max untouched, and 0 success; DrawGeometry returns 1 when
    // it has drawn.
    if (!Across(*this, along, side)) return 1;
    const AcGePoint3d s = m_start.AsPoint(), e = m_end.AsPoint();
    const AcGePoint3d corners[4] = {s + side, s - side, e + side, e - side};
    AcGePoint3d lo = corners[0], hi = corners[0];
    for (const AcGePoint3d& p : corners)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::fmin(lo[k], p[k]);
            hi[k] = std::fmax(hi[k], p[k]);
        }
    min.Set(lo.x, lo.y, std::fmin(s.z, e.z));
    // The higher top may be at either end, as base and height can both differ between them.
    max.Set(hi.x, hi.y, std::fmax(s.z + m_heightS, e.z + m_heightE));
    return 0;
}

int TDbVertSlab::DrawGeometry(QZGiExplodeDraw* draw) const {
    AcGeVector3d along, side;
    if (draw == nullptr || !Across(*this, along, side)) return 0;
    const AcGePoint3d s = m_start.AsPoint(), e = m_end.AsPoint();
    const AcGeVector3d hs(0.0, 0.0, m_heightS), he(0.0, 0.0, m_heightE);
    // Base corners run round the plan, and each t corner stands above the b corner of the same
    // number, so unequal end heights give a sloping top.
    const AcGePoint3d b0 = s + side, b1 = e + side, b2 = e - side, b3 = s - side;
    const AcGePoint3d t0 = b0 + hs, t1 = b1 + he, t2 = b2 + he, t3 = b3 + hs;
    draw->Face(b0, b1, b2, b3);
    draw->Face(t0, t1, t2, t3);
    draw->Face(b0, b1, t1, t0);
    draw->Face(b3, b2, t2, t3);
    draw->Face(b0, b3, t3, t0);
    draw->Face(b1, b2, t2, t1);
    return 1;
}
