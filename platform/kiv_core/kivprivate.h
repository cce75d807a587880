// KivPrivate::AsTriangleFaces: the kernel's triangulator of a plane polygon with holes.
//
// The outline and each hole are dispersed first (arcs into chords, QZGePoly2D::Disperse1 with the
// tolerance of KivGeLib::CurrentDispersion()), then the region inside the outline and outside every
// hole is cut into triangles that keep its area, appended to faces (new QZGe3DFace objects, the
// list's) as (a, b, c, a), counter-clockwise about the outline's normal. The polygon may lie in
// any plane (its normal by Newell's rule) and be concave; nodes closer than
// QZGePoly2D::kNodeTolerance to the one before are dropped, as are nodes on a straight line between
// their neighbours; holes wholly inside the outline and apart from each other are cut out, a hole
// that is not (or has fewer than three nodes) is passed over. No triangle of zero area is made.
// Answers the number of triangles appended; 0 for an outline of fewer than three distinct nodes,
// one that spans no plane, or one with a coordinate that is not finite.
#pragma once

#include "platform_api.h"

class QZGePoly2D;
class QZGe3DFace;
template <class T> class TDPtrList;

namespace KivPrivate {
PLATFORM_API int AsTriangleFaces(const QZGePoly2D& outline, TDPtrList<QZGePoly2D>& holes,
                                 TDPtrList<QZGe3DFace>& faces);
} // namespace KivPrivate
