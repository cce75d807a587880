/*
 * Stores what a collision shell is given and hands it back by index, with nested shells and extra
 * faces gated by a switch for each group. The lists hold plain pointers that the destructor
 * deletes, so a stored pointer must not be deleted elsewhere or stored twice. The index readers
 * answer null for an index outside the list.
 */
#include "xbaseshell.h"

#include <algorithm>

namespace {

template <typename T> T* ItemAt(const AcArray<T*>& items, int i) {
    return (i >= 0 && i < items.length()) ? items[i] : nullptr;
}

template <typename T> void DeleteAll(AcArray<T*>& items) {
    for (T* item : items)
        delete item;
    items.removeAll();
}

} // namespace

XBaseShell::XBaseShell() = default;

XBaseShell::~XBaseShell() {
    // Faces, hole sub-shells, other sub-shells, extra faces: the order the owner relies on.
    DeleteAll(m_faces);
    // Deleted whatever the switches say, so entries stored while a switch was on are freed even if
    // it was turned off later.
    DeleteAll(m_holeSubShells);
    DeleteAll(m_otherSubShells);
    DeleteAll(m_extraFaces);
}

void XBaseShell::AppendFace(AcDbFace* face) {
    if (face != nullptr) m_faces.append(face);
}

void XBaseShell::ReserveFaces(int count) {
    // A physical length below the logical one would cut elements off an AcArray, so a count that
    // is not above the current length changes nothing.
    if (count > m_faces.length()) m_faces.setPhysicalLength(count);
}

int XBaseShell::GetFaceCount() const {
    return m_faces.length();
}

AcDbFace* XBaseShell::GetFace(int i) const {
    return ItemAt(m_faces, i);
}

void XBaseShell::SetTransform(const AcGeMatrix3d& m, int flag) {
    m_transform = m;
    m_hasTransform = flag;
}

void XBaseShell::SetExtents(const AcDbExtents& box) {
    m_extents.set(box.minPoint(), box.maxPoint());
}

void XBaseShell::GetExtents(AcDbExtents& out) const {
    out.set(m_extents.minPoint(), m_extents.maxPoint());
}

void XBaseShell::AddConnectedId(int id) {
    // A linear search keeps the ids in the order in which they were first added.
    if (std::find(m_connectedIds.begin(), m_connectedIds.end(), id) == m_connectedIds.end())
        m_connectedIds.push_back(id);
}

void XBaseShell::AddHoleSubShell(XBaseShell* shell) {
    if (m_subShellsEnabled && shell != nullptr) m_holeSubShells.append(shell);
}

void XBaseShell::AddSubShell(XBaseShell* shell) {
    if (m_subShellsEnabled) m_otherSubShells.append(shell);
}

int XBaseShell::GetHoleSubShellCount() const {
    return m_subShellsEnabled ? m_holeSubShells.length() : 0;
}

int XBaseShell::GetSubShellCount() const {
    return m_subShellsEnabled ? m_otherSubShells.length() : 0;
}

XBaseShell* XBaseShell::GetHoleSubShell(int i) const {
    return m_subShellsEnabled ? ItemAt(m_holeSubShells, i) : nullptr;
}

XBaseShell* XBaseShell::GetSubShell(int i) const {
    return m_subShellsEnabled ? ItemAt(m_otherSubShells, i) : nullptr;
}

void XBaseShell::AddExtraFace(AcDbFace* face) {
    if (m_extraFacesEnabled) m_extraFaces.append(face);
}

int XBaseShell::GetExtraFaceCount() const {
    return m_extraFacesEnabled ? m_extraFaces.length() : 0;
}

AcDbFace* XBaseShell::GetExtraFace(int i) const {
    return m_extraFacesEnabled ? ItemAt(m_extraFaces, i) : nullptr;
}
