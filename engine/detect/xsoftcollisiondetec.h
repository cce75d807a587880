// XSoftCollisionDetec: the clearance tester of the shell detector, used while clearance checking is
// on ("IsUseColRue" non-zero).
//
// SetKinds fixes the pair's kinds and its clearance (XCollisionRules::GetClearance, read anew at
// every call). The kind sum selects the tests:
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

#include <vector>

#include "db/acdb.h"
#include "ge/acge.h"

class XBaseShell;
class XCollisionRules;

class XSoftCollisionDetec {
public:
    XSoftCollisionDetec();
    virtual ~XSoftCollisionDetec();
    XSoftCollisionDetec(const XSoftCollisionDetec&) = delete;
    XSoftCollisionDetec& operator=(const XSoftCollisionDetec&) = delete;

    void SetKinds(int kindA, int kindB);
    double GetClearance() const { return m_clearance; }

    int ShellsConnected(XBaseShell* a, XBaseShell* b);
    int BoxesClash(XBaseShell* a, XBaseShell* b);
    int FindCollisionPoint(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    // Faces of a (outer loop) against faces of b (inner loop): the first pair within the
    // clearance; for the service sums the scan of the nearest edges follows when none is.
    int FindFacePairWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    // The same scan order: the first face pair whose nearest edges lie within the clearance.
    int FindFacePairEdgesWithinClearance(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);
    int FindFacePairCrossingOnLine(XBaseShell* a, XBaseShell* b, AcGePoint3d* pt);

    // The chords the two faces cut out of the common line of their planes overlap or come within
    // 0.1 of each other.
    int FacesCrossOnLine(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    // a and b are the shells that own fa and fb.
    int FacesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt, XBaseShell* a, XBaseShell* b);
    int ParallelFaces(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    // The distances of fb's vertices 0, 1, 2 from the plane of fa are each below 0.1.
    int AreFacesCoplanar(AcDbFace* fa, AcDbFace* fb);
    // The first vertex of fa inside fb (edges counting), else the first of fb inside fa.
    int FindVertexInsideFace(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    // The nearest distance from a vertex of one face to an edge of the other is within the
    // clearance; pt = that vertex.
    int EdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    // The shortest distance between an edge of fa and an edge of fb (segments, not extended) is
    // within the clearance; pt = the midpoint of the two closest points.
    int FaceEdgesWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    int ProjectionWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);
    int NonParallelWithinClearance(AcDbFace* fa, AcDbFace* fb, AcGePoint3d* pt);

private:
    // A face with its plane and bounded plane, built once per scan instead of once per face pair.
    struct FaceGeometry {
        AcDbFace* face = nullptr;
        AcGePoint3d ring[5]; // vertices 0 to 3 and vertex 0 again
        double area = 0.0;   // as the point-in-face test takes it
        AcGePlane plane;
        AcGeBoundedPlane bounded;
        // Axis-aligned box of the vertices and of the bounded plane's fourth corner.
        AcGePoint3d lo;
        AcGePoint3d hi;
    };

    // 1 for the first face pair, faces of a in the outer loop and of b in the inner, that test
    // (AcDbFace* of a, AcDbFace* of b) accepts; else 0, also without both shells and the rules.
    template <class FacePairTest> int FindFacePair(XBaseShell* a, XBaseShell* b, FacePairTest test) const;
    // test(geometry of fa, geometry of fb) for two given faces and the rules; else 0.
    template <class GeometryTest> int OnGeometry(AcDbFace* fa, AcDbFace* fb, GeometryTest test) const;
    // test(ring of fa, ring of fb) for two given faces; else 0.
    template <class RingTest> int OnRings(AcDbFace* fa, AcDbFace* fb, RingTest test) const;
    bool HasClearanceSetting() const;
    bool IsServiceSum() const;
    void Prepare(AcDbFace* face, FaceGeometry& out) const;
    void PrepareFaces(XBaseShell* shell, std::vector<FaceGeometry>& out) const;
    int FacesWithinClearance(const FaceGeometry& ga, const FaceGeometry& gb, AcGePoint3d* pt, XBaseShell* a,
                             XBaseShell* b);
    int ParallelFaces(const FaceGeometry& ga, const FaceGeometry& gb, AcGePoint3d* pt);
    int AreFacesCoplanar(const FaceGeometry& ga, AcDbFace* fb) const;
    int ProjectionWithinClearance(const FaceGeometry& ga, const FaceGeometry& gb, AcGePoint3d* pt);
    int NonParallelWithinClearance(const FaceGeometry& ga, const FaceGeometry& gb, AcGePoint3d* pt);
    int EdgesWithinClearance(const AcGePoint3d ringA[5], const AcGePoint3d ringB[5], AcGePoint3d* pt) const;
    int FaceEdgesWithinClearance(const AcGePoint3d ringA[5], const AcGePoint3d ringB[5],
                                 AcGePoint3d* pt) const;
    bool ProjectionsBeyondClearance(const FaceGeometry& ga, const FaceGeometry& gb) const;
    bool FartherThanClearance(const FaceGeometry& ga, const FaceGeometry& gb) const;

    int m_kindA = 0;
    int m_kindB = 0;
    double m_clearance = 0.0;
    XCollisionRules* m_rules = nullptr;
    // Scratch storage of the chords of FacesCrossOnLine, kept so that a face pair allocates
    // nothing; its content means nothing between calls.
    AcGePoint3dArray m_chordA;
    AcGePoint3dArray m_chordB;
    // Scratch storage of the face geometry of the two shells of a scan.
    std::vector<FaceGeometry> m_geometryA;
    std::vector<FaceGeometry> m_geometryB;
};
