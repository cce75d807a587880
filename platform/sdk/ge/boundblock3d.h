// AcGeBoundBlock3d: a bounding block, kept as its axis-aligned box (minimum and maximum corner).
//
// Built from a corner and three edge vectors (base, dir1, dir2, dir3) or from two opposite corners.
// Edge vectors along the world axes give exactly the box they span, whatever their signs (a negative
// edge vector reaches from the base in the minus direction). General edge vectors are accepted and
// the block is then the axis-aligned hull of the parallelepiped they span (its eight corners): this
// stand-in keeps no oriented blocks.
//
// isDisjoint: some axis separates the two boxes by more than the equal-point tolerance; blocks that
// only touch (a shared face, edge or corner) are not disjoint. A block with a coordinate that is not
// finite (isValid() false) is disjoint from every block.
#pragma once

#include "ge/point3d.h"

class PLATFORM_API AcGeBoundBlock3d {
public:
    AcGeBoundBlock3d(); // the single point at the world origin
    AcGeBoundBlock3d(const AcGePoint3d& base, const AcGeVector3d& dir1, const AcGeVector3d& dir2,
                     const AcGeVector3d& dir3);
    // The box with the opposite corners p1 and p2 (in any order).
    AcGeBoundBlock3d(const AcGePoint3d& p1, const AcGePoint3d& p2);

    AcGeBoundBlock3d& set(const AcGePoint3d& base, const AcGeVector3d& dir1, const AcGeVector3d& dir2,
                          const AcGeVector3d& dir3);
    AcGeBoundBlock3d& set(const AcGePoint3d& p1, const AcGePoint3d& p2);

    bool isValid() const;
    void getMinMaxPoints(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;
    AcGePoint3d minPoint() const { return m_min; }
    AcGePoint3d maxPoint() const { return m_max; }

    bool isDisjoint(const AcGeBoundBlock3d& other, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
