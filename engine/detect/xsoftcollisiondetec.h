// XSoftCollisionDetec: the clearance tester of the shell detector, used while clearance checking is
// on ("IsUseColRue" non-zero).
//
// SetKinds fixes the pair's kinds and its clearance (XCollisionRules::GetClearance, read anew at
// every call, or the same rule on the settings given to UseSettings). The kind sum selects the tests:
//   6, 8, 10, 12 (tray-duct, duct-duct, tray-water, duct-water): boxes grown by the clearance,
//       then the clearance tests of every face pair; when no face pair is within the clearance, a
//       second scan in the same order takes the shortest distance between the edges of the two
//       faces, so that two runs crossing one above the other with a gap below the clearance (no
//       vertex over the other face, every vertex far from the other face's edges) are found;
//   34, 36, 40, 54 (a building element with a service element): boxes grown by 0.1, then the
//       clearance tests;
//   any other sum: boxes grown by 0.1, then a crossing test along the common line of the faces.
//
// Collision point by the case that found it: the midpoint of the common segment of two meeting
// bounded planes; a vertex of coplanar faces lying inside the other face; the vertex nearest to an
// edge of the other face; the projection of the first vertex of a parallel face over the other;
// the nearest projection of non-parallel faces; the midpoint of the two closest points of the
// nearest edges (second scan); the first chord end within 0.1 of the other chord (pairs without a
// clearance). The point is written (when the pointer is not null) also by rejected face pairs and
// means something only with a result of 1.
#pragma once

#include <memory>
#include <vector>

#include "db/acdb.h"
#include "ge/acge.h"
#include "xchecksettings.h"
#include "xfacegeometry.h"

class XBaseShell;
class XCollisionRules;
class XFaceGeometryCache;

class XSoftCollisionDetec {
public:
    XSoftCollisionDetec();
    virtual ~XSoftCollisionDetec();
    XSoftCollisionDetec(const XSoftCollisionDetec&) = delete;
    XSoftCollisionDetec& operator=(const XSoftCollisionDetec&) = delete;

    // From now on SetKinds takes the clearance from settings instead of the registry.
    void UseSettings(const XCheckSettings& settings);
    void SetKinds(int kindA, int kindB);
    // The face geometry of the shells and holes comes from cache (not owned) while it is not null.
    void UseFaceGeometryCache(XFaceGeometryCache* cache) { m_cache = cache; }
    double GetClearance() const { return m_clearance; }
    // Whether the face tests first ask FacesTooFarApart (on by default). Off, every face pair runs
    // the full tests: the shortcut changes only the time a check takes, never a result, and the
    // property test of the shortcut compares both ways.
    void SetShortcuts(bool on) { m_shortcuts = on; }

    int ShellsConnected(XBaseShell* a, XBaseShell* b) const;
    int BoxesClash(XBaseShell* a, XBaseShell* b) const;
    int FindCollisionPoint(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    // Faces of a (outer loop) against faces of b (inner loop): the first pair within the
    // clearance; for the service sums the scan of the nearest edges follows when none is.
    int FindFacePairWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    // The same scan order: the first face pair whose nearest edges lie within the clearance.
    int FindFacePairEdgesWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    int FindFacePairCrossingOnLine(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);

    // The face operations; each reads the two faces once (XFaceGeometry) and runs the test below.
    // The chords the two faces cut out of the common line of their planes overlap or come within
    // 0.1 of each other.
    int FacesCrossOnLine(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    // a and b are the shells that own fa and fb.
    int FacesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, XBaseShell* a, XBaseShell* b) const;
    int ParallelFaces(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const;
    // The distances of fb's vertices 0, 1, 2 from the plane of fa are each below 0.1.
    int AreFacesCoplanar(AcDbFace* fa, AcDbFace* fb) const;
    // The first vertex of fa inside fb (edges counting), else the first of fb inside fa.
    int FindVertexInsideFace(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const;
    // The nearest distance from a vertex of one face to an edge of the other is within the
    // clearance; pt = that vertex.
    int EdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const;
    // The shortest distance between an edge of fa and an edge of fb (segments, not extended) is
    // within the clearance; pt = the midpoint of the two closest points.
    int FaceEdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const;
    int ProjectionWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const;
    int NonParallelWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt) const;

private:
    bool HasClearanceSetting() const;
    bool IsServiceSum() const;
    bool TooFarApart(const XFaceGeometry& ga, const XFaceGeometry& gb, XFaceReach reach) const;
    // The nearest-edge scans pass over a point and edge, or two edges, whose boxes lie farther
    // apart than the clearance (widened by 1e-6 of 1 + clearance, far beyond the rounding of the
    // distances worked out): such a distance can neither be within the clearance nor be the
    // nearest of a scan that finds one. The square of that widened clearance; infinite without the
    // shortcuts.
    double SkipBeyondSquared() const;
    int FacesWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt, XBaseShell* a,
                             XBaseShell* b) const;
    int ParallelFaces(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt) const;
    int AreFacesCoplanar(const XFaceGeometry& ga, const XFaceGeometry& gb) const;
    int FindVertexInsideFace(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt) const;
    int EdgesWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt) const;
    int FaceEdgesWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt) const;
    int ProjectionWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt) const;
    int NonParallelWithinClearance(const XFaceGeometry& ga, const XFaceGeometry& gb, AcGePoint3d* pt) const;

    int m_kindA = 0;
    int m_kindB = 0;
    double m_clearance = 0.0;
    std::unique_ptr<XCollisionRules> m_rules;
    bool m_hasSettings = false;
    XCheckSettings m_settings;
    bool m_shortcuts = true;
    XFaceGeometryCache* m_cache = nullptr;
    // Scratch storage of the chords of FacesCrossOnLine, kept so that a face pair allocates
    // nothing; its content means nothing between calls.
    AcGePoint3dArray m_chordA;
    AcGePoint3dArray m_chordB;
    // Scratch storage of the face geometry of the two shells of a scan.
    std::vector<XFaceGeometry> m_geometryA;
    std::vector<XFaceGeometry> m_geometryB;
};
