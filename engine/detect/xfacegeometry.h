// XFaceGeometry: what the face tests of the detectors and rules read of one face, built once per
// face of a scan instead of once per face pair.
//
// The ring holds vertices 0, 1, 2, 3 and vertex 0 again (the four edges as a closed ring); the
// plane runs through vertices 0, 1, 2; the bounded plane is the parallelogram at vertex 1 spanned
// by vertices 0 and 2 (both made on first use); the area is the face's as the point-in-face test
// takes it. The box is the axis-aligned box of the four vertices and of the bounded plane's fourth
// corner (vertex 0 + vertex 2 - vertex 1), so that it holds the face and its bounded plane both. A
// geometry built from a null face has face null and means nothing else.
#pragma once

#include <optional>
#include <vector>

#include "db/acdb.h"
#include "ge/acge.h"

class XBaseShell;

struct XFaceGeometry {
    XFaceGeometry() = default;
    explicit XFaceGeometry(AcDbFace* face);
    void Set(AcDbFace* face);

    // The planes, built when first asked for: most face pairs of a check are told apart by their
    // boxes and never need them. A geometry of a null face gives the default planes.
    const AcGePlane& Plane() const;
    const AcGeBoundedPlane& Bounded() const;

    AcDbFace* face = nullptr;
    AcGePoint3d ring[5];
    double area = 0.0;
    AcGePoint3d lo;
    AcGePoint3d hi;

private:
    void SetBox();

    mutable std::optional<AcGePlane> m_plane;
    mutable std::optional<AcGeBoundedPlane> m_bounded;
};

// The geometry of every face of the shell, in index order.
void GetFaceGeometries(const XBaseShell* shell, std::vector<XFaceGeometry>& out);
class XFaceGeometryCache;
// The same from the cache when it is given, else built into scratch.
const std::vector<XFaceGeometry>& FaceGeometriesOf(const XBaseShell* shell, XFaceGeometryCache* cache,
                                                   std::vector<XFaceGeometry>& scratch);

// The face tests whose outcome FacesTooFarApart can tell in advance.
enum class XFaceReach {
    kMeet,        // the bounded planes meet, or some vertex lies within limit of an edge
    kProjections, // as kMeet, and some vertex lies within limit of the other face's plane
};

// Two faces lie too far apart for the test at hand against limit, so that the test must fail;
// false when that cannot be told (then the test itself decides). The bound it rests on:
// - every point of a face, its edges and its bounded plane lies in its box, so every distance
//   between a point of one face (vertex, edge point, bounded-plane point) and a point of the other
//   is at least the gap between the two boxes: a gap beyond limit fails every vertex-edge and
//   edge-edge distance test against limit, and bounded planes that do not even come within limit
//   do not meet;
// - for kProjections also: a vertex projected onto the other face's plane lies at the vertex's
//   distance from that plane, so when every vertex of each face lies farther than limit from the
//   other's plane, every projection distance fails too.
// Both gaps are compared with limit widened by 1e-6 of (1 + limit), far above the rounding of the
// distances and intersections computed from the same points (some 1e-9 at 1e7 from the origin),
// so the shortcut never decides otherwise than the test.
bool FacesTooFarApart(const XFaceGeometry& a, const XFaceGeometry& b, double limit, XFaceReach reach);
