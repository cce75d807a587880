// Internal to the ADS stand-in: the area of a crossing selection ("C" and "CP", ads/adsselset.h) and
// the test whether it meets an entity's plan extents.
//
// Points are given in user coordinates: those of the user system of the drawing the selection
// looks in (AcDbDatabase::ucsorg, ucsxdir, ucsydir).
//
// The area is a closed polygon in the world's plan (x and y; z is not looked at): the four corners
// of a crossing window, or the points of a crossing polygon with the closing side from the last
// back to the first. It meets an extents box when its boundary touches the box's plan rectangle or
// the rectangle lies inside it; touching counts, within a tolerance that grows with the size of the
// coordinates, so a window or polygon of no width (all its points on one line) still meets every
// box its line touches.
#pragma once

#include <vector>

#include "ge/point2d.h"
#include "ge/point3d.h"

class AcDbDatabase;
class AcDbExtents;
struct resbuf;

class AdsCrossing {
public:
    explicit AdsCrossing(const AcDbDatabase& db);

    // A window with opposite corners c1 and c2 (ads points) in user coordinates, its sides along
    // the user axes in the user XY plane (the corners' z is not used). False when a corner is
    // missing or not finite.
    bool readWindow(const double* c1, const double* c2);
    // A polygon from a chain of RTPOINT or RT3DPOINT items in user coordinates. False for an empty
    // chain, another item kind or a point that is not finite.
    bool readPolygon(const resbuf* points);

    bool meets(const AcDbExtents& box) const;
    // The plan bounds of the area's points; false when it has none.
    bool bounds(double& xmin, double& ymin, double& xmax, double& ymax) const;
    // The largest tolerance meets applies to a box none of whose coordinates is larger than
    // boxSize (in magnitude): a box farther than that from the bounds does not meet the area.
    double reach(double boxSize) const;

private:
    bool add(double x, double y, double z);

    AcGePoint3d m_origin;
    AcGeVector3d m_xAxis, m_yAxis, m_zAxis;
    std::vector<AcGePoint2d> m_corners;
    // The largest coordinate of the corners (in magnitude), a part of the tolerance.
    double m_size = 0.0;
};
