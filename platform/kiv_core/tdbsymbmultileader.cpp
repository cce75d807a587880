/*
 * Holds the checked setters of a leader label and of the symbol class beneath it. A setter with
 * limits on its value tests the value first, then whether the object is open for write, and stores
 * last, so a refusal leaves the old value in place. Bad input therefore gives eInvalidInput even
 * on an object that is not open for write. Sizes are stored unscaled, and the drawing scale enters
 * only in the default base length.
 */
#include "kiv_core/tdbsymbmultileader.h"

#include <cmath>

#include "kiv_core/kivannotation.h"

ACRX_DEFINE_MEMBERS(TDbSymbWithText, TDbEntity);
ACRX_DEFINE_MEMBERS_DXF(TDbSymbMultiLeader, TDbSymbWithText, "KIV_SYMBMULTILEADER");

namespace {

constexpr double kDefaultBaseLengthOnPaper = 2.0;

bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

// ---- TDbSymbWithText ----

TDbSymbWithText::TDbSymbWithText() = default;

TDbSymbWithText::~TDbSymbWithText() = default;

Acad::ErrorStatus TDbSymbWithText::SetTextStyleId(AcDbObjectId style) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_textStyle = style;
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbWithText::SetTextLayerId(AcDbObjectId layer) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_textLayer = layer;
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbWithText::SetTextHeight(double height) {
    if (!std::isfinite(height) || !(height > 0.0)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_textHeight = height;
    return Acad::eOk;
}

// ---- TDbSymbMultiLeader ----

TDbSymbMultiLeader::TDbSymbMultiLeader() = default;

TDbSymbMultiLeader::~TDbSymbMultiLeader() = default;

Acad::ErrorStatus TDbSymbMultiLeader::SetText1(const char* text) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    // A null text is stored as an empty one, so GetText1 has a valid string to return.
    m_text1 = text != nullptr ? text : "";
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbMultiLeader::SetText2(const char* text) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_text2 = text != nullptr ? text : "";
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbMultiLeader::SetLeaderVertexes(const std::vector<AcGePoint3d>& vertices) {
    // Every point is tested before the assignment, so one bad point at the end still leaves the
    // old vertices whole. An empty vector passes and clears the leader.
    for (const AcGePoint3d& p : vertices)
        if (!isFinitePoint(p)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_vertices = vertices;
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbMultiLeader::SetLeaderVertexes(const TADSGePointList& vertices) {
    std::vector<AcGePoint3d> points;
    // Null items are dropped and the rest keep their order: A, null, B becomes A, B. The vector
    // overload then applies its own checks.
    for (int i = 0; i < vertices.Length(); ++i)
        if (const TADSGePoint3d* p = vertices[i]) points.push_back(p->AsPoint());
    return SetLeaderVertexes(points);
}

Acad::ErrorStatus TDbSymbMultiLeader::SetLeaderPoint(const AcGePoint3d& point) {
    if (!isFinitePoint(point)) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_leaderPoint = point;
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbMultiLeader::SetTextAlign(int align) {
    if (align < 0 || align > 2) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_textAlign = align;
    return Acad::eOk;
}

Acad::ErrorStatus TDbSymbMultiLeader::SetArrow(int arrow) {
    if (arrow < 0 || arrow > 1) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_arrow = arrow;
    return Acad::eOk;
}

double TDbSymbMultiLeader::GetDefaultTextBaseLen(int paper) const {
    // At a drawing scale of 100 this gives 2.0 for paper 1 and 200.0 for paper 0.
    return paper != 0 ? kDefaultBaseLengthOnPaper : kDefaultBaseLengthOnPaper * DocGetPScale();
}

Acad::ErrorStatus TDbSymbMultiLeader::SetTextBaseLen(double length, int paper) {
    // Zero is accepted here, unlike for the text height.
    if (!std::isfinite(length) || length < 0.0) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_baseLength = length;
    // The length means nothing without this flag, so both are set together. Any nonzero paper is
    // stored as 1.
    m_baseLengthOnPaper = paper != 0 ? 1 : 0;
    return Acad::eOk;
}
