/*
 * Fills two maps keyed by shell address on first request; a returned reference stays valid while
 * other shells are added, until Forget or Clear drops its entry.
 */
#include "xfacegeometrycache.h"

#include "xbaseshell.h"

const std::vector<XFaceGeometry>& XFaceGeometryCache::FacesOf(const XBaseShell* shell) {
    const auto found = m_faces.find(shell);
    if (found != m_faces.end()) return found->second;
    std::vector<XFaceGeometry>& faces = m_faces[shell];
    GetFaceGeometries(shell, faces);
    return faces;
}

const XPointFaces& XFaceGeometryCache::PointFacesOf(const XBaseShell* shell) {
    const auto found = m_pointFaces.find(shell);
    if (found != m_pointFaces.end()) return found->second;
    XPointFaces& faces = m_pointFaces[shell];
    faces.Set(shell);
    return faces;
}

void XFaceGeometryCache::Forget(const XBaseShell* shell) {
    m_faces.erase(shell);
    m_pointFaces.erase(shell);
    if (m_pointFaces.empty()) return;
    // The shell itself is read here to reach its hole sub-shells, so it must still exist when
    // Forget is called.
    for (int i = 0; i < shell->GetHoleSubShellCount(); ++i)
        m_pointFaces.erase(shell->GetHoleSubShell(i));
}

void XFaceGeometryCache::Clear() {
    m_faces.clear();
    m_pointFaces.clear();
}
