// AcDbExtents: an axis-aligned box in world coordinates.
//
// The empty box is minimum (1e20, 1e20, 1e20), maximum (-1e20, -1e20, -1e20), the value of a new
// box; isEmpty() is true when the minimum exceeds the maximum on some axis. Chosen behaviour:
// - set() and the two-point constructor take min <= max on every axis; anything else (NaN
//   included) leaves the empty box, and set() reports eInvalidExtents.
// - addPoint() on the empty box gives the box of that one point; a point with a NaN coordinate is
//   ignored. addExt() of an empty box changes nothing.
// - transformBy() gives the box of the eight transformed corners; the empty box stays empty.
#pragma once

#include "adesk.h"
#include "ge/matrix3d.h"

class PLATFORM_API AcDbExtents {
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

    AcGePoint3d minPoint() const { return m_min; }
    AcGePoint3d maxPoint() const { return m_max; }
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
    bool isEmpty() const;
    void setEmpty();

    void addPoint(const AcGePoint3d& p);
    void addExt(const AcDbExtents& other);
    void transformBy(const AcGeMatrix3d& m);

private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
