/*
 * Points in user coordinates become a closed polygon in the world's plan, against which extents
 * boxes are tested. readWindow and readPolygon each empty the corners and m_size, then pass their
 * points through add, which transforms a point and raises m_size. meets grows the box by the
 * tolerance from reach, clips every side of the polygon against it and falls back on a
 * point-in-polygon test. A read that returns false may leave the corners taken before the bad
 * point, so its result has to be heeded before meets or bounds is called.
 */
#include "ads/adscrossing.h"

#include <algorithm>
#include <cmath>

#include "ads/adsdefs.h"
#include "db/dbdatabase.h"
#include "db/dbextents.h"

namespace {

// A plan rectangle, grown on every side by the tolerance.
struct Rect {
    double xmin, ymin, xmax, ymax;
};

// Whether the segment from a to b meets the closed rectangle (clipping by its four sides).
bool segmentMeets(const AcGePoint2d& a, const AcGePoint2d& b, const Rect& r) {
    // The segment is a + t(b - a), and t0..t1 is the part still inside: a side with negative p
    // raises t0, one with positive p lowers t1. From (0,0) to (4,0) against x 1..3, y -1..1, t
    // runs from 0.25 to 0.75.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.xmin, r.xmax - a.x, a.y - r.ymin, r.ymax - a.y};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, so only its position counts; a segment of no length reduces to a
        // point test.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether p lies inside the polygon (even-odd rule; a polygon of no area holds nothing).
bool inside(const std::vector<AcGePoint2d>& polygon, const AcGePoint2d& p) {
    bool in = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const AcGePoint2d& a = polygon[i];
        const AcGePoint2d& b = polygon[j];
        // Counting just one end of a side as above keeps a shared vertex from toggling twice, and
        // skips level sides, which would divide by zero below.
        if ((a.y > p.y) == (b.y > p.y)) continue;
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < x) in = !in;
    }
    return in;
}

} // namespace

AdsCrossing::AdsCrossing(const AcDbDatabase& db)
    : m_origin(db.ucsorg()), m_xAxis(db.ucsxdir()), m_yAxis(db.ucsydir()),
      m_zAxis(m_xAxis.crossProduct(m_yAxis)) {}

bool AdsCrossing::add(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    // With origin (10,0,0), x axis (0,1,0) and y axis (-1,0,0), the point (2,3,0) lands at (7,2).
    const AcGePoint3d world = m_origin + m_xAxis * x + m_yAxis * y + m_zAxis * z;
    m_corners.emplace_back(world.x, world.y);
    m_size = std::max({m_size, std::fabs(world.x), std::fabs(world.y)});
    return true;
}

bool AdsCrossing::readWindow(const double* c1, const double* c2) {
    m_corners.clear();
    m_size = 0.0;
    if (c1 == nullptr || c2 == nullptr) return false;
    if (!std::isfinite(c1[2]) || !std::isfinite(c2[2])) return false;
    // The window lies in the user XY plane.
    return add(c1[0], c1[1], 0.0) && add(c2[0], c1[1], 0.0) && add(c2[0], c2[1], 0.0) &&
           add(c1[0], c2[1], 0.0);
}

bool AdsCrossing::readPolygon(const resbuf* points) {
    m_corners.clear();
    m_size = 0.0;
    if (points == nullptr) return false;
    for (const resbuf* rb = points; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) return false;
        const double* p = rb->resval.rpoint;
        if (!add(p[0], p[1], p[2])) return false;
    }
    return true;
}

bool AdsCrossing::meets(const AcDbExtents& box) const {
    if (m_corners.empty() || box.isEmpty()) return false;
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const double tol = reach(std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)}));
    const Rect r{lo.x - tol, lo.y - tol, hi.x + tol, hi.y + tol};
    const size_t n = m_corners.size();
    for (size_t i = 0; i < n; ++i)
        if (segmentMeets(m_corners[i], m_corners[(i + 1) % n], r)) return true;
    // The boundary misses the rectangle: it lies wholly inside the polygon or wholly outside.
    return inside(m_corners, AcGePoint2d(lo.x, lo.y));
}

bool AdsCrossing::bounds(double& xmin, double& ymin, double& xmax, double& ymax) const {
    if (m_corners.empty()) return false;
    xmin = xmax = m_corners.front().x;
    ymin = ymax = m_corners.front().y;
    for (const AcGePoint2d& c : m_corners) {
        xmin = std::min(xmin, c.x);
        ymin = std::min(ymin, c.y);
        xmax = std::max(xmax, c.x);
        ymax = std::max(ymax, c.y);
    }
    return true;
}

double AdsCrossing::reach(double boxSize) const {
    // The relative part takes over above a magnitude of 100: at 1,000,000 the tolerance is 1e-6.
    return std::max(1e-10, 1e-12 * std::max(m_size, boxSize));
}
