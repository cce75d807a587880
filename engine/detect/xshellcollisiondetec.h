// XShellCollisionDetec: decides for one pair of shells whether they collide and where.
//
// Detect picks the chain: the subtype pair {1, 11} (a pipework run and an air outlet) always takes
// the hard chain, two building shells are never tested, and otherwise the "IsUseColRue" setting
// picks the clearance chain of the soft tester (on) or the hard chain (off). The hard chain
// accepts a pair when its shells are not connected, their boxes meet within 0.1, they are no
// exempt pair of perpendicular runs, and some face of one crosses some face of the other outside
// the places where crossing a building element is allowed (holes, openings and patches of a wall,
// a hole-like opening, holes of a slab).
//
// UseSettings fixes the settings for the detector's life (a check reads them once); without it every
// Detect reads the switch, and the soft tester the clearance, from the registry anew.
//
// The collision point is written through the pointer the caller gives (when it is not null); it is
// meaningful only when the operation returns 1, since rejected crossings write it too.
//
// The free functions below are the shell-surface tests shared with the soft tester and the opening
// tool; each uses a rules object of its own.
#pragma once

#include <memory>
#include <vector>

#include "db/acdb.h"
#include "ge/acge.h"
#include "xchecksettings.h"
#include "xcollisionrules.h"
#include "xfacegeometry.h"
#include "xfacegeometrycache.h"
#include "xsoftcollisiondetec.h"

class XBaseShell;

class XShellCollisionDetec {
public:
    XShellCollisionDetec();
    // Not virtual: a detector is built and deleted as itself, on the stack or by its owner.
    ~XShellCollisionDetec();
    XShellCollisionDetec(const XShellCollisionDetec&) = delete;
    XShellCollisionDetec& operator=(const XShellCollisionDetec&) = delete;

    // From now on the switch and the clearances come from settings instead of the registry.
    void UseSettings(const XCheckSettings& settings);
    // From now on the face geometry of every shell (and of the hole sub-shells of walls) is built
    // once and kept until ForgetShell: for a check, whose shells do not change while it runs.
    void KeepFaceGeometry();
    // Drops what was kept for the shell; nothing without KeepFaceGeometry.
    void ForgetShell(const XBaseShell* shell);

    // 1 when the two shells collide; both shells must be given.
    virtual int Detect(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    int HardDetect(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    int SoftDetect(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    // Connected through their ports; a run and an air outlet never are.
    int ShellsConnected(XBaseShell* a, XBaseShell* b) const;
    // The world boxes, each grown by 0.05 on every side, meet.
    int BoxesClash(XBaseShell* a, XBaseShell* b) const;
    // Whether the face tests first ask whether the boxes of the faces lie apart (on by default). Off,
    // every face pair runs the full crossing test: the shortcut changes only the time a check takes.
    void SetShortcuts(bool on) { m_shortcuts = on; }
    // The first face pair (faces of a outer, of b inner) that crosses outside an allowed place.
    int FindFaceCrossing(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    // The bounded planes of the faces meet in a segment whose ends lie in both faces (edges
    // counting); with bothService the segment must moreover run through the inside of both faces
    // (its midpoint strictly inside), so faces that only touch along an edge do not cross. pt gets
    // the segment's midpoint, seg (when given) the segment.
    int FacesCross(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, int bothService, AcGeLineSeg3d* seg) const;
    // The coordinate-wise mean.
    AcGePoint3d Midpoint(const AcGePoint3d& p1, const AcGePoint3d& p2) const;

private:
    // The crossing test on the faces read once.
    int FacesCross(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt, int bothService,
                   AcGeLineSeg3d* seg) const;

    std::unique_ptr<XSoftCollisionDetec> m_soft;
    std::unique_ptr<XCollisionRules> m_rules;
    bool m_hasSettings = false;
    XCheckSettings m_settings;
    std::unique_ptr<XFaceGeometryCache> m_cache;
    bool m_shortcuts = true;
    // Scratch storage of the face geometry of the two shells of a face scan, built once per scan
    // instead of once per face pair.
    std::vector<XFaceGeometry> m_geometryA;
    std::vector<XFaceGeometry> m_geometryB;
};

// The shell whose surface decides where a crossing of a and b is allowed: a if it is a wall with
// openings or a hole-like opening (subtype 16 or 19), else b if it is one, else a if its extra
// faces are on, else b if its are, else null.
XBaseShell* GetCrossingHost(XBaseShell* a, XBaseShell* b);

// Whether the segment p1-p2 lies where crossing the host is allowed: for a wall (subtype 16) in a
// hole sub-shell, a corner window or patch (projected into one of its faces, strictly inside) or
// another opening; for a hole-like opening (19) in its own faces; for a shell with extra faces
// (slabs) with both ends in the extra faces. 0 for a null host or any other shell.
int IsSegmentOnShellSurface(XBaseShell* host, const AcGePoint3d& p1, const AcGePoint3d& p2);
// The same, with the faces of the hole sub-shells taken from the cache (when it is not null).
int IsSegmentOnShellSurface(XBaseShell* host, const AcGePoint3d& p1, const AcGePoint3d& p2,
                            XFaceGeometryCache* cache);
// p1 lies in some face of sub and p2 in some face of sub (edges counting, not necessarily the same).
int AreSegmentEndsInSubShell(XBaseShell* sub, const AcGePoint3d& p1, const AcGePoint3d& p2);
// The projections of p1 and p2 onto the plane of face 0 each lie in some face of the shell (edges
// counting); 0 for a shell without faces. The segment's direction is not looked at.
int IsSegmentOnFacePlane(XBaseShell* shell, const AcGePoint3d& p1, const AcGePoint3d& p2);
// p (projected onto the plane of faces[0] first, unless onPlane) lies in some face of the list
// (edges counting); 0 for an empty list.
int IsPointInFaces(const std::vector<AcDbFace*>& faces, const AcGePoint3d& p, bool onPlane);
