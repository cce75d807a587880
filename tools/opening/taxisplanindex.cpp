#include "taxisplanindex.h"

#include <algorithm>
#include <cmath>

#include "db/dbarc.h"
#include "ge/getol.h"

namespace {

// More cells than this under one box, and the box is not worth the cells' upkeep.
constexpr double kMaxCells = 4096.0;
// Cell numbers stay well inside 32 bits each, so that a pair makes one key.
constexpr double kGridRange = 1e9;
// The intersections' slack grows with the size of the numbers by 1e-12 (of a length) and 1e-14 (of
// a coordinate); a thousand times that leaves room for the rounding of the boxes themselves.
constexpr double kRelativeSlack = 1e-9;
// Both operands' boxes grow by this many equal-point tolerances, more than the pair needs.
constexpr double kPointSlacks = 4.0;

bool IsFiniteBox(const TAxisPlanIndex::Box& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

bool HasNaN(const AcGePoint3d& p) {
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

// False only for boxes apart from each other: a box that is not finite meets all.
bool MayMeet(const TAxisPlanIndex::Box& a, const TAxisPlanIndex::Box& b) {
    if (!IsFiniteBox(a) || !IsFiniteBox(b)) return true;
    return !(a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1);
}

} // namespace

TAxisPlanIndex::TAxisPlanIndex(double cell, double originX, double originY)
    : m_cell(cell), m_originX(originX), m_originY(originY) {}

bool TAxisPlanIndex::ReachOf(const AcDbCurve* curve, Box& box) {
    AcDbExtents extents;
    if (curve == nullptr || curve->getGeomExtents(extents) != Acad::eOk) return false;
    // The extents pass over a coordinate that is not a number: such a curve is given a box that
    // meets every other rather than the box of its other points.
    AcGePoint3d start, end;
    if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk || HasNaN(start) ||
        HasNaN(end)) {
        box = {NAN, NAN, NAN, NAN};
        return true;
    }
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    double size = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                            std::fabs(hi.y), std::fabs(hi.z), hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // A flat arc's points are far from its centre: its tolerance follows the radius.
    if (const AcDbArc* arc = AcDbArc::cast(curve)) size = std::max(size, std::fabs(arc->radius()));
    const double slack = kPointSlacks * AcGeContext::gTol.equalPoint() + kRelativeSlack * size;
    box = {lo.x - slack, lo.y - slack, hi.x + slack, hi.y + slack};
    return true;
}

TAxisPlanIndex::Key TAxisPlanIndex::KeyOf(std::int64_t i, std::int64_t j) {
    return (static_cast<Key>(static_cast<std::uint32_t>(i)) << 32) | static_cast<std::uint32_t>(j);
}

bool TAxisPlanIndex::CellsOf(const Box& box, std::int64_t& i0, std::int64_t& j0, std::int64_t& i1,
                             std::int64_t& j1) const {
    if (!IsFiniteBox(box)) return false;
    const double fi0 = std::floor((box.x0 - m_originX) / m_cell);
    const double fj0 = std::floor((box.y0 - m_originY) / m_cell);
    const double fi1 = std::floor((box.x1 - m_originX) / m_cell);
    const double fj1 = std::floor((box.y1 - m_originY) / m_cell);
    for (const double f : {fi0, fj0, fi1, fj1})
        if (!(std::fabs(f) < kGridRange)) return false;
    if ((fi1 - fi0 + 1.0) * (fj1 - fj0 + 1.0) > kMaxCells) return false;
    i0 = static_cast<std::int64_t>(fi0);
    j0 = static_cast<std::int64_t>(fj0);
    i1 = static_cast<std::int64_t>(fi1);
    j1 = static_cast<std::int64_t>(fj1);
    return true;
}

void TAxisPlanIndex::Update(const TMepAxisMap& axes) {
    for (int place = static_cast<int>(m_reach.size()); place < axes.Length(); ++place) {
        Box box{0.0, 0.0, 0.0, 0.0};
        std::int64_t i0 = 0, j0 = 0, i1 = 0, j1 = 0;
        if (!ReachOf(axes[place].first, box)) box = {-INFINITY, -INFINITY, INFINITY, INFINITY};
        m_reach.push_back(box);
        if (!CellsOf(box, i0, j0, i1, j1)) {
            m_everywhere.push_back(place);
            continue;
        }
        for (std::int64_t i = i0; i <= i1; ++i)
            for (std::int64_t j = j0; j <= j1; ++j)
                m_cells[KeyOf(i, j)].push_back(place);
    }
}

void TAxisPlanIndex::Near(const Box& box, std::vector<int>& places) const {
    places.clear();
    std::int64_t i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    if (!CellsOf(box, i0, j0, i1, j1)) {
        // Too wide for the cells: every held axis is looked at.
        for (int place = 0; place < static_cast<int>(m_reach.size()); ++place)
            if (MayMeet(m_reach[static_cast<size_t>(place)], box)) places.push_back(place);
        return;
    }
    places = m_everywhere;
    for (std::int64_t i = i0; i <= i1; ++i)
        for (std::int64_t j = j0; j <= j1; ++j) {
            const auto cell = m_cells.find(KeyOf(i, j));
            if (cell != m_cells.end()) places.insert(places.end(), cell->second.begin(), cell->second.end());
        }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    places.erase(
        std::remove_if(places.begin(), places.end(),
                       [&](int place) { return !MayMeet(m_reach[static_cast<size_t>(place)], box); }),
        places.end());
}
