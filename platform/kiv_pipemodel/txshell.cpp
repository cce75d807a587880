/*
 * Holds face pointers in the order appended; destruction frees the vector alone, so faces must be
 * deleted elsewhere.
 */
#include "kiv_pipemodel/txshell.h"

TXShell::TXShell() = default;

TXShell::~TXShell() = default;

void TXShell::AppendFace(AcDbFace* face) {
    if (face != nullptr) m_faces.push_back(face);
}

int TXShell::GetCount() const {
    return static_cast<int>(m_faces.size());
}

AcDbFace* TXShell::GetFace(int i) const {
    return (i >= 0 && i < GetCount()) ? m_faces[static_cast<size_t>(i)] : nullptr;
}
