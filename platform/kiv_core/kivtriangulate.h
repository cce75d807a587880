// Internal to the kernel: the triangulator behind KivPrivate::AsTriangleFaces (kivprivate.h, where
// the rules stand), on plain containers. Not a host product name.
#pragma once

#include <array>
#include <vector>

#include "ge/point3d.h"

class QZGePoly2D;

namespace KivTriangulate {

using Triangle = std::array<AcGePoint3d, 3>;

// Appends the triangles of outline minus holes (already dispersed, straight segments only) and
// answers how many.
int Triangulate(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes,
                std::vector<Triangle>& triangles);

// Triangulate with the ear test looking at every vertex of the ring for every ear, as ear clipping
// plainly does (the square of the ring's size); Triangulate finds the vertices near each ear through
// an index and gives the same triangles in the same order. Kept as the yardstick of that.
int TriangulatePlain(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes,
                     std::vector<Triangle>& triangles);

// Disperses outline and holes with tolerance, then triangulates them.
int TriangulateCurved(const QZGePoly2D& outline, const std::vector<const QZGePoly2D*>& holes, double tolerance,
                      std::vector<Triangle>& triangles);

} // namespace KivTriangulate
