/*
 * Models a plane chain of straight and arc segments, stored as 2-D vertices with bulges plus a
 * normal and an elevation. ArcOfSegment decides whether a segment is an arc and derives its
 * circle; point evaluation, extents and explode all rest on that decision and so agree on the
 * shape. numSegments bounds the valid segments and parameters, and toWorld carries plane points
 * into space. The 2-D vertices have meaning only relative to the normal and elevation, so
 * transformBy recomputes them together.
 */
#include "db/dbpolyline.h"

#include <cmath>

#include "db/dbarc.h"
#include "db/dbgeomutil.h"
#include "db/dbline.h"

using namespace AcDbGeomUtil;

ACRX_DEFINE_MEMBERS_DXF(AcDbPolyline, AcDbCurve, "LWPOLYLINE");

AcDbPolyline::AcDbPolyline() = default;

AcDbPolyline::~AcDbPolyline() = default;

namespace {

// The circle of a bulged segment in the polyline's own coordinates; false for a straight one.
struct SegmentArc {
    AcGePoint2d centre;
    double radius = 0.0;
    // Angle in radians at which the segment's first vertex is seen from the centre.
    double start = 0.0;
    // Signed included angle in radians, negative for a clockwise segment.
    double sweep = 0.0;
};

// Derives the circle from the chord and the bulge. On false the caller must use the straight form
// and not read arc, which may be partly filled.
bool ArcOfSegment(const AcGePoint2d& p, const AcGePoint2d& q, double bulge, SegmentArc& arc) {
    const AcGeVector2d chord = q - p;
    const double length = chord.length();
    // Coincident vertices define no circle whatever the bulge, and the negated comparison also
    // sends a NaN length to the straight form.
    if (bulge == 0.0 || !(length > AcGeContext::gTol.equalPoint())) return false;
    // The centre lies k chord lengths from the chord's midpoint, towards the chord's left when k
    // is positive. For p (0,0), q (2,0) and bulge 0.5, k is 0.75 / 2 = 0.375, the centre is
    // (1,0.75) and the radius 1.25. Bulge 1 gives k = 0, a half circle centred on the midpoint.
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    arc.centre = AcGePoint2d((p.x + q.x) / 2.0 - chord.y * k, (p.y + q.y) / 2.0 + chord.x * k);
    arc.sweep = 4.0 * std::atan(bulge);
    arc.radius = length / (2.0 * std::fabs(std::sin(arc.sweep / 2.0)));
    arc.start = std::atan2(p.y - arc.centre.y, p.x - arc.centre.x);
    // A very small bulge can push the centre or radius to infinity; the segment then counts as
    // straight.
    return std::isfinite(arc.radius) && std::isfinite(arc.centre.x) && std::isfinite(arc.centre.y);
}

} // namespace

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge) {
    if (index > m_vertices.size()) return Acad::eInvalidIndex;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(bulge)) return Acad::eInvalidInput;
    m_vertices.insert(m_vertices.begin() + index, Vertex{point, bulge});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    if (index >= m_vertices.size()) return Acad::eInvalidIndex;
    m_vertices.erase(m_vertices.begin() + index);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
    if (index >= m_vertices.size()) return Acad::eInvalidIndex;
    point = m_vertices[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
    if (index >= m_vertices.size()) return Acad::eInvalidIndex;
    point = toWorld(m_vertices[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    if (index >= m_vertices.size()) return Acad::eInvalidIndex;
    bulge = m_vertices[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (index >= m_vertices.size()) return Acad::eInvalidIndex;
    if (!std::isfinite(bulge)) return Acad::eInvalidInput;
    m_vertices[index].bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation) {
    if (!std::isfinite(elevation)) return Acad::eInvalidInput;
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
    if (!isFinite(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    m_normal = unitNormal(normal);
    return Acad::eOk;
}

unsigned int AcDbPolyline::numSegments() const {
    const size_t n = m_vertices.size();
    if (n < 2) return 0;
    if (!m_closed) return static_cast<unsigned int>(n - 1);
    // A closed square of four distinct corners has 4 segments. With the first corner repeated as a
    // fifth vertex it still has 4, since the closing segment would have no length.
    const bool repeats = m_vertices.front().point.isEqualTo(m_vertices.back().point);
    return static_cast<unsigned int>(repeats ? n - 1 : n);
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const {
    // The axes are rebuilt from the normal at each call. transformBy projects onto axes made by
    // the same rule, so the two must stay in step.
    const AcGeVector3d x = arbitraryXAxis(m_normal);
    const AcGeVector3d y = m_normal.crossProduct(x);
    return AcGePoint3d::kOrigin + x * p.x + y * p.y + m_normal * m_elevation;
}

AcDbCurve* AcDbPolyline::makeSegment(unsigned int i) const {
    if (i >= numSegments()) return nullptr;
    const Vertex& a = m_vertices[i];
    // The modulo leads the closing segment back to vertex 0: with 4 vertices, segment 3 ends at (3
    // + 1) % 4 = 0.
    const Vertex& b = m_vertices[(i + 1) % m_vertices.size()];
    SegmentArc arc;
    if (!ArcOfSegment(a.point, b.point, a.bulge, arc)) return new AcDbLine(toWorld(a.point), toWorld(b.point));
    const AcGePoint3d centre = toWorld(arc.centre);
    const double end = arc.start + arc.sweep;
    if (arc.sweep > 0.0) return new AcDbArc(centre, m_normal, arc.radius, arc.start, end);
    // The ends are swapped for a clockwise segment: a start of 0 with a sweep of -pi/2 becomes an
    // arc from -pi/2 to 0.
    return new AcDbArc(centre, m_normal, arc.radius, end, arc.start);
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const {
    if (numSegments() == 0) return Acad::eInvalidInput;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const {
    if (numSegments() == 0) return Acad::eInvalidInput;
    param = numSegments();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const {
    // A single vertex is not enough here: without a segment getPointAtParam refuses the call.
    return getPointAtParam(0.0, point);
}

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const {
    return getPointAtParam(numSegments(), point);
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
    const unsigned int segments = numSegments();
    constexpr double kSlack = 1e-9;
    if (segments == 0 || !std::isfinite(param) || param < -kSlack || param > segments + kSlack)
        return Acad::eInvalidInput;
    const double clamped = std::fmin(std::fmax(param, 0.0), static_cast<double>(segments));
    // The end parameter would index one past the last segment, so it is held on the last one with
    // t = 1. With 3 segments, 2.25 gives i = 2 and t = 0.25, while 3 gives i = 2 and t = 1.
    const unsigned int i = std::min(static_cast<unsigned int>(clamped), segments - 1);
    const double t = clamped - i;
    const Vertex& a = m_vertices[i];
    const Vertex& b = m_vertices[(i + 1) % m_vertices.size()];
    SegmentArc arc;
    if (!ArcOfSegment(a.point, b.point, a.bulge, arc)) {
        point = toWorld(AcGePoint2d(a.point.x + (b.point.x - a.point.x) * t, a.point.y + (b.point.y - a.point.y) * t));
        return Acad::eOk;
    }
    // The sweep is signed, so a clockwise segment is also traversed from its first vertex to its
    // second.
    const double angle = arc.start + arc.sweep * t;
    point = toWorld(AcGePoint2d(arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
    if (!isFinite(xform)) return Acad::eInvalidInput;
    const AcGeVector3d n = xform * m_normal;
    if (n.isZeroLength()) return Acad::eInvalidInput;
    // Arcs stay circular only under a rigid motion or a uniform scaling.
    const double sx = (xform * AcGeVector3d::kXAxis).length();
    const double sy = (xform * AcGeVector3d::kYAxis).length();
    const double sz = (xform * AcGeVector3d::kZAxis).length();
    // Relative to the largest scale, so the test is equally strict for tiny and huge scalings.
    const double tolerance = 1e-9 * std::max({sx, sy, sz});
    if (std::fabs(sx - sy) > tolerance || std::fabs(sy - sz) > tolerance) return Acad::eCannotScaleNonUniformly;
    std::vector<AcGePoint3d> world;
    // toWorld reads the normal and elevation, so every vertex must be converted before either is
    // replaced below.
    for (const Vertex& v : m_vertices) world.push_back(xform * toWorld(v.point));
    const bool mirrors = xform.det() < 0.0;
    m_normal = unit(n);
    const AcGeVector3d x = arbitraryXAxis(m_normal);
    const AcGeVector3d y = m_normal.crossProduct(x);
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const AcGeVector3d p = world[i].asVector();
        m_vertices[i].point = AcGePoint2d(p.dotProduct(x), p.dotProduct(y));
        // A mirror reverses the turning sense about the new normal. Negating x keeps a Z normal
        // but turns a counter-clockwise arc clockwise, so a bulge of 0.5 becomes -0.5.
        if (mirrors) m_vertices[i].bulge = -m_vertices[i].bulge;
    }
    // The vertices share one plane, so the first one gives the elevation for all.
    if (!world.empty()) m_elevation = world.front().asVector().dotProduct(m_normal);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
    if (m_vertices.empty()) return Acad::eInvalidExtents;
    AcDbExtents box;
    for (const Vertex& v : m_vertices) box.addPoint(toWorld(v.point));
    // Vertices alone would miss the belly of an arc: bulge 1 from (0,0) to (2,0) dips to y = -1.
    for (unsigned int i = 0; i < numSegments(); ++i) {
        AcDbCurve* segment = makeSegment(i);
        AcDbExtents part;
        if (segment != nullptr && segment->getGeomExtents(part) == Acad::eOk) box.addExt(part);
        // makeSegment hands over a new entity each time, so it is released here; deleting null
        // does nothing.
        delete segment;
    }
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& entitySet) const {
    const unsigned int segments = numSegments();
    if (segments == 0) return Acad::eInvalidInput;
    // The appended entities become the caller's to delete.
    for (unsigned int i = 0; i < segments; ++i) entitySet.append(makeSegment(i));
    return Acad::eOk;
}
