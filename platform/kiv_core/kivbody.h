// Internal to the kernel: boxes and drawn bodies of plan outlines, shared by the element classes.
// Not a host product name.
#pragma once

#include "db/dbextents.h"
#include "kiv_core/qzgepoly2d.h"

class QZGiExplodeDraw;
class TEntityBase;

namespace KivBody {

// The plan box of the outline (arcs included) with z from the lower to the higher of the two
// heights; false for an empty outline.
bool BoxOf(const QZGePoly2D& outline, double z0, double z1, TADSGePoint3d& min, TADSGePoint3d& max);

// The element's plan extents as an AcDbExtents (eInvalidExtents when it has none).
Acad::ErrorStatus GeomExtentsOf(const TEntityBase& element, AcDbExtents& extents);

// The outline lifted from bottom to top: one face per straight segment, eight equal parts per arc,
// then the bottom and the top triangulated. Zero-length segments draw nothing.
void DrawPrism(const QZGePoly2D& outline, double bottom, double top, QZGiExplodeDraw& draw);

// The outline with every node at z.
QZGePoly2D AtHeight(const QZGePoly2D& outline, double z);

} // namespace KivBody
