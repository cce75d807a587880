// XCollisionRules: the predicates and clearance rules both collision detectors rest on.
//
// The object holds no state; every operation works on its arguments only, and the three setting
// operations read the registry anew at every call through the settings store (nothing is cached).
// Results are 1 for true and 0 for false; a null shell, face or line gives 0 unless said otherwise.
//
// Geometric conventions:
// - A face is an AcDbFace read by vertex index 0 to 3; a triangle repeats its third vertex.
// - The plane of a face runs through its vertices 0, 1, 2. Its bounded plane is the parallelogram
//   with its corner at vertex 1 and its sides from vertex 1 to vertex 0 and to vertex 2: the face
//   itself for a rectangle, larger than the face for a triangle.
// - Every parallel, perpendicular and codirectional test of directions the drawing gives (face
//   vertices, ports) and every plane, bounded-plane and entity intersection uses the one global
//   tolerance AcGeContext::gTol (equal point, equal vector).
// - Tests of points computed from faces (intersections, projections, chords) allow for their
//   rounding, which grows with the distance from the world origin: ComputedPointTol gives the
//   global tolerance with a floor relative to the coordinates' magnitude (for directions, over the
//   segment's length). So a drawing gives the same results wherever it stands.
// - Known and kept: the bounded plane of a face is the parallelogram at vertex 1, larger than a
//   triangle and smaller than a face whose vertex 3 lies beyond it (the trapezoid end cap of a
//   pipe). A crossing inside the uncovered part of such a face is not seen by the tests built on
//   bounded planes (the hard crossing, the clearance tests of meeting faces).
// - The fixed tolerances are absolute drawing units: 0.001 (areas and point-to-edge
//   distances of the point-in-face test, curve overlap), 0.1 (box gap of the hard test, shared
//   segment ends, overlap of cuts), 1.0 (coincident ports).
// - Clearances and "near" tests are inclusive (distance <= tolerance); the point-in-face test, the
//   shared segment ends and the coincident ports are strict.
#pragma once

#include <utility>

#include "db/acdb.h"
#include "ge/acge.h"

class XBaseShell;

class XCollisionRules {
public:
    // ---- settings ----

    // The integer "IsUseColRue" (clearance checking on when non-zero); 0 when it cannot be read.
    int IsUseCollisionRule() const;
    // Clearance of a pair of kinds: the setting of the kind sum (6 "DuctColCab", 8 "DuctColDuct",
    // 10 "CabColPipe", 12 "DuctColPipe", 34/36/40/54 "BuildColOthers"; 200.0 when it cannot be
    // read) plus 1.0 when it is positive; 0.1 for a stored value <= 0.0 and for every other sum.
    double GetClearance(int kindA, int kindB) const;
    // Zoning margin of a check: 0.1 with clearance checking off, else the largest of the five
    // clearance settings as stored (200.0 for one that cannot be read).
    double GetMaxClearance() const;

    // ---- shells ----

    // The world boxes, each grown by gap/2 on every side along the world axes, meet (blocks that
    // only touch meet). A shell with an empty box meets nothing.
    int BoxesClash(XBaseShell* a, XBaseShell* b, double gap) const;
    // KindsConnectable and some port of a lies strictly closer than 1.0 to some port of b.
    int ShellsConnected(XBaseShell* a, XBaseShell* b) const;
    // Equal kinds; or a duct of the connectable equipment set with a straight water pipe.
    int KindsConnectable(XBaseShell* a, XBaseShell* b) const;
    // subtype in the connectable equipment set {6, 8, 11, 12, 13, 14, 15}.
    int IsConnectableSubkind(int subtype) const;
    // 1 when the pair must still be tested, 0 when it is exempt as two perpendicular straight runs
    // (both ducts or both trays, both of subtype 1); 1 for a null argument.
    int CheckPerpendicularRuns(XBaseShell* a, XBaseShell* b) const;
    // 0 when both shells have exactly two ports, the directions port 0 - port 1 are perpendicular
    // and ShellsHaveOverlappingFaces(a, b, 0); else 1 (also for a null argument).
    int PerpendicularRunsClear(XBaseShell* a, XBaseShell* b) const;
    // Some face of a (outer loop) and some face of b (inner loop) satisfy FacesOverlap.
    int ShellsHaveOverlappingFaces(XBaseShell* a, XBaseShell* b, int project) const;
    // kind is 2, 4 or 8 (tray, duct, water).
    int IsServiceKind(int kind) const;

    // ---- faces ----

    // Half the length of (p1 - p0) x (p2 - p0).
    double TriangleArea(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2) const;
    // Area test: the four triangles from p to the edges add up to the face's area within 0.001
    // (strict). With edgesCount 0 a point within 0.001 of an edge is outside. The face counts as
    // convex; a point off its plane fails unless it is very close to it. A face without area
    // contains no point.
    int IsPointInFace(const AcGePoint3d& p, AcDbFace* face, int edgesCount) const;
    // The same test on the face's vertices c[0..3], already read, and its area FaceArea(c): for
    // loops that test many points against one face.
    int IsPointInFaceVertices(const AcGePoint3d& p, const AcGePoint3d c[4], double area,
                              int edgesCount) const;
    // Area of the face of vertices c[0..3] as the point-in-face test takes it: the triangles
    // c0 c1 c2 and c0 c3 c2.
    double FaceArea(const AcGePoint3d c[4]) const;
    // Both ends in the face (edges counting) and the midpoint strictly inside.
    int IsLineInsideFace(AcDbLine* line, AcDbFace* face) const;
    // Orthogonal projection onto the plane of the face; the origin for a null face.
    AcGePoint3d ProjectPointToFacePlane(const AcGePoint3d& p, AcDbFace* face) const;
    // The closest point of the curve, not extended, lies at most tol from p; 0 when the curve
    // cannot give one.
    int IsPointNearCurve(const AcGePoint3d& p, AcDbCurve* curve, double tol) const;
    int GetFacePlane(AcDbFace* face, AcGePlane& out) const;
    int GetFaceBoundedPlane(AcDbFace* face, AcGeBoundedPlane& out) const;
    // The planes of both faces meet in the line out; 0 for parallel planes.
    int IntersectFacePlanes(AcDbFace* a, AcDbFace* b, AcGeLine3d& out) const;
    // The points where the line meets the face's edges, each once: out is emptied, then two rays
    // from the line's point nearest to vertex 0, along the line and against it, are intersected
    // with the face. A point within the tolerance of computed points (ComputedPointTol) of a vertex
    // is that vertex, and a point equal to one already found is not added again, whichever ray
    // found it. For a convex face the
    // result is the two ends of the chord the face cuts out of the line (a line along an edge: the
    // edge's two ends).
    void GetLineFaceIntersections(const AcGeLine3d& line, AcDbFace* face, AcGePoint3dArray& out) const;
    // Parallel lines that overlap or come within tol of each other; out (when given) gets the
    // first end point found within tol of the other line. Unless skipEndCheck, lines sharing an end
    // (closer than 0.1) and running away from it in opposite directions do not overlap.
    int ParallelSegmentsOverlap(AcDbLine* l1, AcDbLine* l2, double tol, int skipEndCheck,
                                AcGePoint3d* out) const;
    // Both faces given and both arrays hold exactly two points: ParallelSegmentsOverlap of the two
    // chords with skipEndCheck set, their directions compared with the tolerance of computed points
    // (the chords come from the faces).
    int AxisSegmentsOverlap(AcDbFace* a, AcDbFace* b, const AcGePoint3dArray& pa, const AcGePoint3dArray& pb,
                            double tol, AcGePoint3d* out) const;
    // Parallel faces of which all four vertices of one lie in the other (each first projected onto
    // the other's plane when project is 1).
    int FacesOverlap(AcDbFace* a, AcDbFace* b, int project) const;
    // u, v, w: the world X, Y, Z unit vectors times (the box's size along that axis + gap).
    void GetExtentsAxes(const AcDbExtents& box, AcGeVector3d& u, AcGeVector3d& v, AcGeVector3d& w,
                        double gap) const;

    // ---- operations the check itself does not use ----

    // b's intersection with a (neither extended) yields at least one point; flag is not read.
    int EntitiesIntersect(int flag, AcDbEntity* a, AcDbEntity* b) const;
    // Some edge of the face and the segment between the curve's closest points to that edge's
    // ends satisfy CurvesParallelOverlap.
    int FaceEdgeOnCurve(AcDbFace* face, AcDbCurve* curve) const;
    // Start-to-end directions parallel and an end point of one curve within 0.001 of the other.
    int CurvesParallelOverlap(AcDbCurve* first, AcDbCurve* second) const;
    // b's world box lies in a's (out = b's minimum), else a's in b's (out = a's minimum); bounds
    // inclusive.
    int OneBoxContainsOther(XBaseShell* a, XBaseShell* b, AcGePoint3d& out) const;
    // lo <= p <= hi on x, y and z.
    int IsPointBetween(const AcGePoint3d& lo, const AcGePoint3d& p, const AcGePoint3d& hi) const;
    int IsValueBetween(double lo, double x, double hi) const;
    // Both ducts and either of subtype 9 (flange).
    int IsDuctFlangePair(XBaseShell* a, XBaseShell* b) const;
    // The point of the list nearest to p: out = (p, that point), d = its distance (a later point
    // wins at equal distance); 0 with d = 0.0 for an empty list.
    int GetNearestPoint(const AcGePoint3d& p, const AcGePoint3dArray& points, double& d,
                        std::pair<AcGePoint3d, AcGePoint3d>& out) const;
    // The closest pair of a point of pa and a point of pb (a later pair wins at equal distance);
    // 0 when there is none.
    int GetClosestPointPair(const AcGePoint3dArray& pa, const AcGePoint3dArray& pb, AcGePoint3d& outA,
                            AcGePoint3d& outB) const;
    // Like PerpendicularRunsClear, for two shells of equal kind, with projected face overlap.
    int SameKindPerpendicularRunsClear(XBaseShell* a, XBaseShell* b) const;
    // Directions parallel and b's start strictly closer than 0.1 to a's extended line.
    int AreLinesCollinear(AcDbLine* a, AcDbLine* b) const;
    // Some face pair (faces of a outer, faces of b inner) satisfies FacesIntersect.
    int ShellsHaveIntersectingFaces(XBaseShell* a, XBaseShell* b) const;
    // The planes meet in a line that GetLineFaceIntersections finds on both faces.
    int FacesIntersect(AcDbFace* a, AcDbFace* b) const;
};

// The coordinate-wise mean of two points.
AcGePoint3d MidpointOf(const AcGePoint3d& p1, const AcGePoint3d& p2);

// The tolerance of tests on points computed from faces, count points of which the segments tested
// are no shorter than length (0 for tests of points alone): the global tolerance, but the equal
// point never below the rounding of such points (1e-14 of the largest coordinate, some fifty units
// in the last place; 1e-12 of the longest extent) and the equal vector never below twice that over
// the length (the direction error of a segment whose ends are off by it).
AcGeTol ComputedPointTol(const AcGePoint3d* points, int count, double length);
