// XPointFaces: the faces of one shell as the point-in-face test reads them (vertices and area, read
// once), with the reach of each face: a box around its vertex 0 outside which no point passes the
// test, and the box of all of them.
//
// The reach rests on the first two terms of the area test: a point p passes only if the doubled
// areas |(p - c0) x (c1 - c0)| and |(p - c0) x (c3 - c0)| stay within the bound B = 2 (area +
// 0.001) (1 + 1e-9). With u = c1 - c0 and v = c3 - c0 spanning a plane, w = p - c0 then lies within
// B / |u| of the line along u and within B / |v| of the line along v, so its part in the plane is
// at most B (|u| + |v|) / |u x v| long, and its part along the normal at most B / max(|u|, |v|).
// The radius is widened by 1e-6 of itself plus 1e-6, far beyond the rounding of the cross products
// (u and v are required to make an angle whose sine is at least 1e-6; a face whose sides are closer
// to parallel gets no reach and is always tested). A face without area contains no point and has
// no reach at all. A face in a plane across a world axis (its four vertices share one coordinate)
// whose corners make a convex polygon gets a far tighter box, from the whole area sum (see
// TightBox): the faces of holes in walls along the axes are such faces. So the boxes only skip
// tests that would fail, and every answer is the one the test gives face by face.
#pragma once

#include <vector>

#include "db/acdb.h"
#include "ge/acge.h"

class XBaseShell;
class XCollisionRules;

class XPointFaces {
public:
    // The faces of the shell, in index order.
    void Set(const XBaseShell* shell);
    // p1 lies in some face and p2 in some face (edges counting, not necessarily the same): the
    // answer of XCollisionRules::IsPointInFace face by face.
    int ContainBoth(const XCollisionRules& rules, const AcGePoint3d& p1, const AcGePoint3d& p2) const;
    int GetFaceCount() const { return static_cast<int>(m_faces.size()); }

private:
    struct Face {
        AcGePoint3d ring[4];
        double area = 0.0;
        // Infinite when the face has no reach.
        double radius = 0.0;
        // A face in a plane across a world axis that is a convex polygon has a tight box instead:
        // within a hair of the polygon in its plane and of the plane across it.
        bool tight = false;
        AcGePoint3d lo;
        AcGePoint3d hi;
    };
    static bool TightBox(Face& face);
    bool Contains(const XCollisionRules& rules, const Face& face, const AcGePoint3d& p) const;
    bool OutsideBox(const AcGePoint3d& p) const;

    std::vector<Face> m_faces;
    // The box that holds the reach of every face that can contain a point; unbounded when one face
    // has no reach, empty (lo above hi) when no face has area.
    AcGePoint3d m_lo;
    AcGePoint3d m_hi;
    bool m_bounded = false;
};
