// TDbInterfacesObj: a pipework element with connection ports (ducts, cable trays, their fittings,
// HVAC equipment): its key/value data, its ports and the faces of its own collision shell.
//
// Chosen behaviour:
// - GetShell(shell) appends new heap AcDbFace objects (never added to a drawing; the shell's
//   taker owns them) on every call, one per face of the element, and answers 1; an element with no
//   faces appends nothing and answers 0. The faces are those of TDbFaceQuad lists each class
//   gives: a run the closed box of its section along its axis, a fitting or an equipment the
//   faces the drawing lists for it.
// - GetExtents(ext) sets ext to the box of those faces' corners and answers 1; with no faces it
//   answers 0 and leaves ext alone. getGeomExtents gives the same box (eInvalidExtents without).
// - GetXDataMap is never null: every element has a map, perhaps without keys; FindXDataMap gives
//   the map only when it holds a key. A map reached through the non-const GetXDataMap can be
//   changed whatever the open state; SetXDataMap checks it as every setter does.
// - GetXDataValue(key, rb) fills rb (restype and value, rbnext untouched) with the value under
//   key: RTLONG for an integer, RTREAL for a real, RT3DPOINT for a point or a vector; 1 when
//   filled, 0 (rb untouched) for a missing key, a text or a null rb.
// - GetInterface(i, port) fills port with port i (0 <= i < GetInterfaceCount()) and answers 1;
//   otherwise 0 and port untouched.
// - Setters refuse with eNotOpenForWrite while the element is in a database and not open for write.
#pragma once

#include <vector>

#include "db/dbentity.h"
#include "kiv_pipemodel/tdbxdatamap.h"
#include "kiv_pipemodel/tinterface.h"

class TXShell;
struct resbuf;

// One face of an element's shell: its four corners in order (a triangle repeats its third corner).
struct PLATFORM_API TDbFaceQuad {
    AcGePoint3d v[4];

    bool operator==(const TDbFaceQuad& other) const {
        return v[0] == other.v[0] && v[1] == other.v[1] && v[2] == other.v[2] && v[3] == other.v[3];
    }
};

// The drawn shape of a fitting or an equipment: its faces and ports as the drawing gives them.
struct PLATFORM_API TDbDrawnShape {
    std::vector<TDbFaceQuad> faces;
    std::vector<TInterface> ports;
};

class PLATFORM_API TDbInterfacesObj : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TDbInterfacesObj);

    ~TDbInterfacesObj() override;

    int GetShell(TXShell& shell) const;
    int GetExtents(AcDbExtents& ext) const;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    TDbXDataMap* GetXDataMap() { return &m_map; }
    const TDbXDataMap* GetXDataMap() const { return &m_map; }
    TDbXDataMap* FindXDataMap() { return m_map.IsEmpty() ? nullptr : &m_map; }
    const TDbXDataMap* FindXDataMap() const { return m_map.IsEmpty() ? nullptr : &m_map; }
    Acad::ErrorStatus SetXDataMap(const TDbXDataMap& map);
    int GetXDataValue(const char* key, struct resbuf* result) const;

    virtual int GetInterfaceCount() const = 0;
    int GetInterface(int i, TInterface& port) const;

protected:
    TDbInterfacesObj();
    // The faces of the element's shell; false when it has none.
    virtual bool GetQuads(std::vector<TDbFaceQuad>& quads) const = 0;
    // Port i, 0 <= i < GetInterfaceCount().
    virtual TInterface InterfaceAt(int i) const = 0;

private:
    TDbXDataMap m_map;
};
