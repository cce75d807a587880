/*
 * Reads and writes a face's vertices by index; a write outside 0 to 3 is ignored.
 */
#include "kiv_core/qzge3dface.h"

QZGe3DFace::~QZGe3DFace() = default;

TADSGePoint3d QZGe3DFace::GetVertex(int i) const {
    if (i < 0 || i > 3) return TADSGePoint3d();
    return m_vertices[i];
}

void QZGe3DFace::SetVertex(int i, const TADSGePoint3d& p) {
    if (i < 0 || i > 3) return;
    m_vertices[i] = p;
}
