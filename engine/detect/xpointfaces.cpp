#include "xpointfaces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "xbaseshell.h"
#include "xcollisionrules.h"

namespace {

// The area tolerance of the point-in-face test and the factor of its term bound.
constexpr double kAreaTol = 0.001;
constexpr double kBoundFactor = 1.0 + 1e-9;
// The smallest sine between the sides at vertex 0 for which a reach is worked out.
constexpr double kMinSine = 1e-6;

double Reach(const AcGePoint3d c[4], double area) {
    const double infinite = std::numeric_limits<double>::infinity();
    const double bound = 2.0 * (area + kAreaTol) * kBoundFactor;
    const AcGeVector3d u = c[1] - c[0], v = c[3] - c[0];
    const double lu = u.length(), lv = v.length(), cross = u.crossProduct(v).length();
    if (!(lu > 0.0 && lv > 0.0 && cross >= kMinSine * lu * lv)) return infinite;
    const double inPlane = bound * (lu + lv) / cross;
    const double offPlane = bound / std::max(lu, lv);
    const double radius = std::sqrt(inPlane * inPlane + offPlane * offPlane);
    return std::isfinite(radius) ? radius * (1.0 + 1e-6) + 1e-6 : infinite;
}

} // namespace

void XPointFaces::Set(const XBaseShell* shell) {
    const XCollisionRules rules;
    m_faces.clear();
    m_bounded = true;
    const double huge = std::numeric_limits<double>::max();
    m_lo.set(huge, huge, huge);
    m_hi.set(-huge, -huge, -huge);
    for (int i = 0; i < shell->GetFaceCount(); ++i) {
        AcDbFace* source = shell->GetFace(i);
        if (source == nullptr) continue; // a missing face contains no point
        Face face;
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            source->getVertexAt(k, face.ring[k]);
        face.area = rules.FaceArea(face.ring);
        m_faces.push_back(face);
        if (!(face.area > 0.0)) continue;
        m_faces.back().radius = Reach(face.ring, face.area);
        const double radius = m_faces.back().radius;
        if (!std::isfinite(radius)) {
            m_bounded = false;
            continue;
        }
        // The box is the reach grown by far more than the rounding of its corners.
        for (int axis = 0; axis < 3; ++axis) {
            const double c = face.ring[0][axis];
            const double slack = 1e-6 + 1e-9 * std::fabs(c);
            m_lo[axis] = std::min(m_lo[axis], c - radius - slack);
            m_hi[axis] = std::max(m_hi[axis], c + radius + slack);
        }
    }
}

bool XPointFaces::OutsideBox(const AcGePoint3d& p) const {
    if (!m_bounded) return false;
    for (int axis = 0; axis < 3; ++axis)
        if (p[axis] < m_lo[axis] || p[axis] > m_hi[axis]) return true;
    return false;
}

bool XPointFaces::Contains(const XCollisionRules& rules, const Face& face, const AcGePoint3d& p) const {
    // The same differences as the area test's first terms.
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(p[axis] - face.ring[0][axis]) > face.radius) return false;
    return rules.IsPointInFaceVertices(p, face.ring, face.area, 1) != 0;
}

int XPointFaces::ContainBoth(const XCollisionRules& rules, const AcGePoint3d& p1, const AcGePoint3d& p2) const {
    if (OutsideBox(p1) || OutsideBox(p2)) return 0;
    bool in1 = false, in2 = false;
    for (size_t i = 0; i < m_faces.size() && !(in1 && in2); ++i) {
        if (!in1) in1 = Contains(rules, m_faces[i], p1);
        if (!in2) in2 = Contains(rules, m_faces[i], p2);
    }
    return in1 && in2 ? 1 : 0;
}
