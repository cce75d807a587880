/*
 * Stores a listed shape and hands out its faces and ports unchanged.
 */
#include "kiv_pipemodel/tdbdrawninterfacesobj.h"

ACRX_DEFINE_MEMBERS(TDbDrawnInterfacesObj, TDbInterfacesObj);

TDbDrawnInterfacesObj::TDbDrawnInterfacesObj() = default;

TDbDrawnInterfacesObj::~TDbDrawnInterfacesObj() = default;

Acad::ErrorStatus TDbDrawnInterfacesObj::SetShape(const TDbDrawnShape& shape) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_shape = shape;
    return Acad::eOk;
}

bool TDbDrawnInterfacesObj::GetQuads(std::vector<TDbFaceQuad>& quads) const {
    // Appends after whatever quads already holds; the result tells only whether this element added
    // faces.
    quads.insert(quads.end(), m_shape.faces.begin(), m_shape.faces.end());
    return !m_shape.faces.empty();
}
