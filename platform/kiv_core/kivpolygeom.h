// Internal to the kernel: the geometry of polygon segments shared by the polygon classes, the
// triangulator and the element classes. Not a host product name.
//
// A segment runs from p to q in a plane spanned by the unit axes x and y (world X and Y for a plan
// polygon); its included angle turns counter-clockwise about x x y. Plane coordinates are taken
// relative to an origin near the points, so that site coordinates keep their precision.
#pragma once

#include <vector>

#include "ge/point3d.h"

namespace KivPolyGeom {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

struct Plane {
    AcGePoint3d origin;
    AcGeVector3d x = AcGeVector3d::kXAxis;
    AcGeVector3d y = AcGeVector3d::kYAxis;

    double U(const AcGePoint3d& p) const { return (p - origin).dotProduct(x); }
    double V(const AcGePoint3d& p) const { return (p - origin).dotProduct(y); }
};

// The least sagitta an arc keeps, whatever flatness is asked for: an arc that bulges less than the
// node tolerance of the polygons (QZGePoly2D::kNodeTolerance) is its chord.
constexpr double kLeastSagitta = 1e-6;

// Whether an arc segment of that chord length and included angle is taken as its chord: its
// sagitta (its greatest distance from the chord) is within flatness (within kLeastSagitta when
// flatness is smaller or no number), or its radius is not finite. The points of so flat an arc are
// computed about a centre so far off that their rounding exceeds the sagitta, so the chord is
// nearer the arc than they would be. Dispersion asks with its own tolerance (an arc within it is
// one chord anyway); whatever draws, explodes, intersects or measures an arc asks with
// kLeastSagitta, through ArcOf or DrawnBulge, so that real arcs stay arcs in the drawing.
bool IsNearlyStraight(double chord, double angle, double flatness);

// The bulge (tan(angle / 4)) of the segment in a drawing curve, 0 for one taken as its chord
// (IsNearlyStraight with kLeastSagitta); chord is its length in its plane.
double DrawnBulge(double chord, double angle);

// The circle of an arc segment, in plane coordinates; false when the segment is no arc (angle 0,
// not finite, a full turn or more, or a chord shorter than tolerance) or is taken as its chord
// (IsNearlyStraight with flatness, kLeastSagitta when not given).
struct Arc {
    double cu = 0.0, cv = 0.0;
    double radius = 0.0;
    double start = 0.0; // angle of p about the centre
    double sweep = 0.0; // the included angle
};
bool ArcOf(const Plane& plane, const AcGePoint3d& p, const AcGePoint3d& q, double angle, double tolerance, Arc& arc);
bool ArcOf(const Plane& plane, const AcGePoint3d& p, const AcGePoint3d& q, double angle, double tolerance,
           double flatness, Arc& arc);

// The point of the arc at angle start + t x sweep (t from 0 to 1), with z (the plane's normal
// part) running from p's to q's.
AcGePoint3d PointOnArc(const Plane& plane, const Arc& arc, const AcGePoint3d& p, const AcGePoint3d& q, double t);

// The fewest equal chords of the arc whose sagitta is within tolerance, 1 to maxChords.
int ChordCount(const Arc& arc, double tolerance, int maxChords);

// The points of the arc where a world coordinate is extreme (p and q excluded).
void ArcExtremes(const Plane& plane, const Arc& arc, const AcGePoint3d& p, const AcGePoint3d& q,
                 std::vector<AcGePoint3d>& points);

// Unit normal of a ring of points by Newell's rule; the zero vector when they span no plane.
AcGeVector3d NewellNormal(const std::vector<AcGePoint3d>& ring);

// The plane coordinate system of a unit normal by the host's arbitrary axis rule, at origin.
Plane PlaneOf(const AcGeVector3d& normal, const AcGePoint3d& origin);

} // namespace KivPolyGeom
