// XBaseShell: the collision shell of one drawing element.
//
// A shell holds the faces that stand for the element's surface (heap AcDbFace objects never added to
// a drawing), its world box, its connection ports, its kind and subtype, the integer ids of the shells
// its ports coincide with, and, for walls and slabs, nested shells of openings and patches and extra
// faces. The shell owns its faces, sub-shells and extra faces and deletes them when it is destroyed, so
// it cannot be copied.
//
// Kind codes are distinct powers of two, so the sum of two kinds names the pair:
//   2 cable tray, 4 duct or HVAC equipment, 8 water, 32 building element, -1 unclassified.
// Subtype codes: for pipework the element's "Runtime" value (1 run, 2 elbow, 4 reducer, 5 tee, 6/8/11-15
// HVAC equipment, 7 cross, 9 flange, 10 offset); for building elements 16 wall with openings or patches,
// 19 hole-like opening, 23 other opening, 24 corner window in a wall, 25 wall patch; -1 none.
#pragma once

#include <vector>

#include "db/acdb.h"
#include "ge/matrix3d.h"

class XBaseShell {
public:
    enum Kind { kNone = -1, kCableTray = 2, kDuct = 4, kWater = 8, kBuilding = 32 };
    enum SubType {
        kSubNone = -1,
        kSubRun = 1,
        kSubFlange = 9,
        kSubAirOutlet = 11,
        kSubWallWithOpenings = 16,
        kSubHoleOpening = 19,
        kSubOtherOpening = 23,
        kSubCornerWindow = 24,
        kSubWallPatch = 25
    };

    XBaseShell();
    virtual ~XBaseShell();
    XBaseShell(const XBaseShell&) = delete;
    XBaseShell& operator=(const XBaseShell&) = delete;

    // Faces: appended in order; a null face is ignored.
    void AppendFace(AcDbFace* face);
    // Room for that many faces in all, so that appending them grows the list once.
    void ReserveFaces(int count);
    int GetFaceCount() const;
    AcDbFace* GetFace(int i) const;

    void SetId(const AcDbObjectId& id) { m_id = id; }
    AcDbObjectId GetId() const { return m_id; }
    const AcDbObjectId& IdRef() const { return m_id; }

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetSubType(int subType) { m_subType = subType; }
    int GetSubType() const { return m_subType; }

    void SetPorts(const AcGePoint3dArray& ports) { m_ports = ports; }
    void GetPorts(AcGePoint3dArray& out) const { out = m_ports; }
    // The ports themselves, for readers that only look at them.
    const AcGePoint3dArray& PortsRef() const { return m_ports; }

    void SetStraightPipe(int flag) { m_straightPipe = flag; }
    int IsStraightPipe() const { return m_straightPipe; }

    void SetTransform(const AcGeMatrix3d& m, int flag);
    int HasTransform() const { return m_hasTransform; }
    AcGeMatrix3d GetTransform() const { return m_transform; }

    void SetExtents(const AcDbExtents& box);
    void GetExtents(AcDbExtents& out) const;
    const AcDbExtents& ExtentsRef() const { return m_extents; }

    void SetConnectedIds(const std::vector<int>& ids) { m_connectedIds = ids; }
    void GetConnectedIds(std::vector<int>& out) const { out = m_connectedIds; }
    // The ids themselves, for readers that only look at them.
    const std::vector<int>& ConnectedIdsRef() const { return m_connectedIds; }
    // Appends id unless the list holds it already.
    void AddConnectedId(int id);

    // One switch for both sub-shell lists. While it is off the lists read as empty and adds store
    // nothing (the caller then still owns the shell it passed).
    void SetHasSubShells(int flag) { m_subShellsEnabled = flag; }
    int HasSubShells() const { return m_subShellsEnabled; }
    void AddHoleSubShell(XBaseShell* shell);
    void AddSubShell(XBaseShell* shell);
    int GetHoleSubShellCount() const;
    int GetSubShellCount() const;
    XBaseShell* GetHoleSubShell(int i) const;
    XBaseShell* GetSubShell(int i) const;

    void SetHasExtraFaces(int flag) { m_extraFacesEnabled = flag; }
    int HasExtraFaces() const { return m_extraFacesEnabled; }
    void AddExtraFace(AcDbFace* face);
    int GetExtraFaceCount() const;
    AcDbFace* GetExtraFace(int i) const;

private:
    int m_kind = kNone;
    int m_subType = kSubNone;
    int m_hasTransform = 0;
    int m_straightPipe = 0;
    AcArray<AcDbFace*> m_faces;
    AcGeMatrix3d m_transform;
    AcDbExtents m_extents;
    AcDbObjectId m_id;
    AcGePoint3dArray m_ports{0, 8};
    std::vector<int> m_connectedIds;
    AcArray<XBaseShell*> m_holeSubShells;
    AcArray<XBaseShell*> m_otherSubShells;
    int m_subShellsEnabled = 0;
    AcArray<AcDbFace*> m_extraFaces;
    int m_extraFacesEnabled = 0;
};
