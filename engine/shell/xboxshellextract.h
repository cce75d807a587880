// XBoxShellExtract: turns one element, with the transform of the block reference it was found in,
// into a finished shell: faces, kind, subtype, ports and sub-shells from the shell factory, the
// element's world extents and, for elements of block references, the block transform.
//
// The pipework extents (interface objects, water pipes, pumps and water equipment) follow the
// extractor's own block transform when SetTransform gave it with flag 1; the building extents follow
// the matrix passed to CreateShell / GetEntityExtents. Callers pass the same matrix to both.
#pragma once

#include "db/acdb.h"
#include "ge/matrix3d.h"

class XBaseShell;
class XBoxZoneContainer;

class XBoxShellExtract {
public:
    explicit XBoxShellExtract(const AcDbObjectId& id);
    ~XBoxShellExtract();
    XBoxShellExtract(const XBoxShellExtract&) = delete;
    XBoxShellExtract& operator=(const XBoxShellExtract&) = delete;

    // The container the shell is meant for: kept, never read here.
    void SetContainer(XBoxZoneContainer* container) { m_container = container; }
    void SetTransform(const AcGeMatrix3d& m, int flag);

    // Fills ext with the element's extents (left as it came for an element of no known kind, or
    // one whose extents cannot be read); the status of the open or the close.
    Acad::ErrorStatus GetEntityExtents(AcDbExtents& ext, const AcGeMatrix3d* m);
    // The element's shell with its extents (and, with the transform flag set, the matrix m, or the
    // extractor's own when m is null), the caller's; null when the element does not open or no
    // shell family takes it.
    XBaseShell* CreateShell(const AcGeMatrix3d* m);

private:
    // The extents of the element, open already.
    void AddExtents(AcDbEntity* element, AcDbExtents& ext, const AcGeMatrix3d* m) const;

    AcDbObjectId m_id;
    AcGeMatrix3d m_transform;
    XBoxZoneContainer* m_container = nullptr;
    int m_hasTransform = 0;
};
