// TDbDrawnInterfacesObj: the common part of the pipework elements whose shape the drawing lists
// (fittings and HVAC equipment): the faces of their shell and their ports, as given.
//
// GetShell and GetExtents take the listed faces (none: no shell, no extents); the ports are the
// listed ones in their order. SetShape refuses with eNotOpenForWrite while the element is in a
// database and not open for write.
#pragma once

#include "kiv_pipemodel/tdbinterfacesobj.h"

class PLATFORM_API TDbDrawnInterfacesObj : public TDbInterfacesObj {
public:
    ACRX_DECLARE_MEMBERS(TDbDrawnInterfacesObj);

    ~TDbDrawnInterfacesObj() override;

    const TDbDrawnShape& GetShape() const { return m_shape; }
    Acad::ErrorStatus SetShape(const TDbDrawnShape& shape);

    int GetInterfaceCount() const override { return static_cast<int>(m_shape.ports.size()); }

protected:
    TDbDrawnInterfacesObj();
    bool GetQuads(std::vector<TDbFaceQuad>& quads) const override;
    TInterface InterfaceAt(int i) const override { return m_shape.ports[static_cast<size_t>(i)]; }

private:
    TDbDrawnShape m_shape;
};
