/*
 * Implements the behaviour the stair kinds share and registers each kind with the host. TDbStair
 * holds the data and computes the box, while the derived classes add only their runtime class and
 * DXF name. A change to the extents here therefore reaches every kind.
 */
#include "kiv_core/tdbstair.h"

#include "kiv_core/kivbody.h"

ACRX_DEFINE_MEMBERS(TDbStair, AcDbEntity);

TDbStair::TDbStair() = default;

TDbStair::~TDbStair() = default;

void TDbStair::SetStepNum(int i, Adesk::UInt8 count) {
    if (i >= 0 && i < 5) m_steps[i] = count;
}

Acad::ErrorStatus TDbStair::getGeomExtents(AcDbExtents& extents) const {
    return KivBody::GeomExtentsOf(*this, extents);
}

int TDbStair::GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const {
    // BoxOf gives true on success, which is turned into the 0 that callers of GetPlanExtents
    // expect.
    return KivBody::BoxOf(m_outline, m_elevation, m_elevation + m_stairHeight, min, max) ? 0 : 1;
}

// The last line has no semicolon because each use supplies it. A new kind also needs its
// KIV_DECLARE_STAIR line in the header.
#define KIV_DEFINE_STAIR(CLASS, DXF)                                                                       \
    ACRX_DEFINE_MEMBERS_DXF(CLASS, TDbStair, DXF);                                                         \
    CLASS::CLASS() = default;                                                                              \
    CLASS::~CLASS() = default

KIV_DEFINE_STAIR(TDbRectStair, "KIV_RECTSTAIR");
KIV_DEFINE_STAIR(TDbLineStair, "KIV_LINESTAIR");
KIV_DEFINE_STAIR(TDbArcStair, "KIV_ARCSTAIR");
KIV_DEFINE_STAIR(TDbCurveStair, "KIV_CURVESTAIR");
KIV_DEFINE_STAIR(TDbMultiStair, "KIV_MULTISTAIR");
KIV_DEFINE_STAIR(TDbParallelStair, "KIV_PARALLELSTAIR");
KIV_DEFINE_STAIR(TDbCornerStair, "KIV_CORNERSTAIR");
KIV_DEFINE_STAIR(TDbDoubleMulStair, "KIV_DOUBLEMULSTAIR");
KIV_DEFINE_STAIR(TDbScissorsStair, "KIV_SCISSORSSTAIR");
KIV_DEFINE_STAIR(TDbCrossStair, "KIV_CROSSSTAIR");
KIV_DEFINE_STAIR(TDbTriangleStair, "KIV_TRIANGLESTAIR");
KIV_DEFINE_STAIR(TDbRectCornerStair, "KIV_RECTCORNERSTAIR");
KIV_DEFINE_STAIR(TDbAutoStair, "KIV_AUTOSTAIR");
