/*
 * Opens one element by its id, for read, and passes it to the shell tool's functions to get a
 * shell and its extents. GetEntityExtents and CreateShell share AddExtents, so both get the same
 * box from the same matrix. SetTransform has to be called before either of them for the stored
 * matrix to take part.
 */
#include "xboxshellextract.h"

#include "kiv_pipemodel/tdbinterfacesobj.h"
#include "kiv_watermodel/tdbequipment.h"
#include "kiv_watermodel/tdbpipe.h"
#include "kiv_watermodel/tdbpump.h"
#include "xbaseshell.h"
#include "xbaseshelltool.h"

XBoxShellExtract::XBoxShellExtract(const AcDbObjectId& id) : m_id(id) {}

XBoxShellExtract::~XBoxShellExtract() = default;

void XBoxShellExtract::SetTransform(const AcGeMatrix3d& m, int flag) {
    m_transform = m;
    m_hasTransform = flag;
}

Acad::ErrorStatus XBoxShellExtract::GetEntityExtents(AcDbExtents& ext, const AcGeMatrix3d* m) {
    AcDbEntity* element = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(element, m_id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AddExtents(element, ext, m);
    // By now ext is filled, so a failing close reports its status beside extents that are already
    // written.
    return element->close();
}

void XBoxShellExtract::AddExtents(AcDbEntity* element, AcDbExtents& ext, const AcGeMatrix3d* m) const {
    bool pipework = false;
    if (const TDbInterfacesObj* object = TDbInterfacesObj::cast(element)) {
        object->GetExtents(ext);
        pipework = true;
    }
    if (const TDbPipe* pipe = TDbPipe::cast(element)) {
        XBaseShellTool::GetPipeExtents(pipe, ext);
        pipework = true;
    }
    if (const TDbEquipment* equipment = TDbEquipment::cast(element)) {
        XBaseShellTool::GetEquipmentExtents(equipment, ext);
        pipework = true;
    }
    // Done before the building extents are asked for, so that m_transform does not move what that
    // call writes into ext.
    if (pipework && m_hasTransform) ext.transformBy(m_transform);
    // The call has to stand first in the condition: with the null test ahead of it, a building
    // element would get no extents when m is null.
    if (XBaseShellTool::GetBuildingExtents(element, ext) == 1 && m != nullptr) ext.transformBy(*m);
}

XBaseShell* XBoxShellExtract::CreateShell(const AcGeMatrix3d* m) {
    // One open serves the shell and its extents.
    AcDbEntity* element = nullptr;
    if (acdbOpenAcDbEntity(element, m_id, AcDb::kForRead) != Acad::eOk) return nullptr;
    XBaseShell* shell = XBaseShellTool::CreateShell(element, m);
    if (shell != nullptr) {
        AcDbExtents ext;
        AddExtents(element, ext, m);
        shell->SetExtents(ext);
        if (m_hasTransform) shell->SetTransform(m != nullptr ? *m : m_transform, 1);
    }
    // Reached with or without a shell, so the element does not stay open when no family takes it.
    element->close();
    return shell;
}
