/*
 * Builds the closed box of a straight run from its two axis ends, the section its class gives and
 * the "Normal" of its data map. GetQuads sets up a frame around the axis, places the section's
 * four corners at both ends and joins them into faces, which the base class turns into a shell or
 * a box.
 */
#include "kiv_pipemodel/tdbpipebase.h"

#include <cmath>

ACRX_DEFINE_MEMBERS(TDbPipeBase, TDbInterfacesObj);

namespace {

// The part of n square to the unit axis a, as a unit vector; zero when n is none or along a.
AcGeVector3d SquareTo(const AcGeVector3d& n, const AcGeVector3d& a) {
    if (n.isZeroLength() || n.isParallelTo(a)) return AcGeVector3d();
    // Takes away the part of n along a: n (1, 0, 1) with a (1, 0, 0) leaves (0, 0, 1).
    return (n - a * n.dotProduct(a)).normal();
}

bool IsSize(double from, double to) {
    return std::isfinite(from) && std::isfinite(to) && to > from;
}

} // namespace

TDbPipeBase::TDbPipeBase() = default;

TDbPipeBase::TDbPipeBase(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

TDbPipeBase::~TDbPipeBase() = default;

Acad::ErrorStatus TDbPipeBase::SetStartPoint(const AcGePoint3d& start) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_start = start;
    return Acad::eOk;
}

Acad::ErrorStatus TDbPipeBase::SetEndPoint(const AcGePoint3d& end) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_end = end;
    return Acad::eOk;
}

bool TDbPipeBase::GetQuads(std::vector<TDbFaceQuad>& quads) const {
    if (m_start.isEqualTo(m_end)) return false;
    const AcGeVector3d axis = (m_end - m_start).normal();
    double acrossMin = 0.0, acrossMax = 0.0, upMin = 0.0, upMax = 0.0;
    GetSection(acrossMin, acrossMax, upMin, upMax);
    if (!IsSize(acrossMin, acrossMax) || !IsSize(upMin, upMax)) return false;

    AcGeVector3d normal;
    // The answer can be ignored: without a vector under the key, normal stays zero and the
    // fallbacks below choose up.
    GetXDataMap()->GetAt("Normal", normal);
    AcGeVector3d up = SquareTo(normal, axis);
    if (up.isZeroLength()) up = SquareTo(AcGeVector3d::kZAxis, axis);
    if (up.isZeroLength()) up = axis.perpVector().normal();
    // Both factors are unit length and square to each other, so the product needs no normalising.
    // A run along X with up Z gets across Y.
    const AcGeVector3d across = up.crossProduct(axis);

    const double ring[4][2] = {{acrossMin, upMin}, {acrossMax, upMin}, {acrossMax, upMax}, {acrossMin, upMax}};
    AcGePoint3d s[4];
    AcGePoint3d e[4];
    for (int i = 0; i < 4; ++i) {
        const AcGeVector3d offset = across * ring[i][0] + up * ring[i][1];
        s[i] = m_start + offset;
        e[i] = m_end + offset;
    }
    // Four sides and two caps, in one allocation: every element is asked for them several times.
    quads.reserve(quads.size() + 6);
    for (int i = 0; i < 4; ++i) {
        // The last side wraps round, joining corner 3 to corner 0.
        const int j = (i + 1) % 4;
        quads.push_back({{s[i], s[j], e[j], e[i]}});
    }
    quads.push_back({{s[0], s[1], s[2], s[3]}});
    quads.push_back({{e[0], e[1], e[2], e[3]}});
    return true;
}

TInterface TDbPipeBase::InterfaceAt(int i) const {
    const AcGeVector3d axis = (m_end - m_start).normal();
    return i == 0 ? TInterface(m_start, -axis) : TInterface(m_end, axis);
}
