// XFaceGeometryCache: the face geometry of the shells of one check, built once per shell instead of
// once per pair.
//
// A check's detector asks for the faces of a shell whenever a pair reaches its face tests; the
// first request builds them and later ones find them. The shells must not change while they are
// held: the check owns them and leaves them as they are until it ends. Forget drops what a shell
// (and the hole sub-shells it holds) left, once the check has no more pairs for it, so that only
// the shells of the zones being worked through are held at a time.
#pragma once

#include <unordered_map>
#include <vector>

#include "xfacegeometry.h"
#include "xpointfaces.h"

class XBaseShell;

class XFaceGeometryCache {
public:
    // The geometry of every face of the shell, in index order (as GetFaceGeometries).
    const std::vector<XFaceGeometry>& FacesOf(const XBaseShell* shell);
    // The faces of the shell for point tests.
    const XPointFaces& PointFacesOf(const XBaseShell* shell);
    void Forget(const XBaseShell* shell);
    void Clear();
    // The shells held.
    size_t GetShellCount() const { return m_faces.size() + m_pointFaces.size(); }

private:
    std::unordered_map<const XBaseShell*, std::vector<XFaceGeometry>> m_faces;
    std::unordered_map<const XBaseShell*, XPointFaces> m_pointFaces;
};
