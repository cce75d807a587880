// Internal to the codecs library: reading and writing the members the element classes share.
#pragma once

#include "host/drawing/drawingfields.h"
#include "kiv_core/qzgepoly2d.h"

namespace hostcontrol {

// A number that is 0 or more.
inline double NonNegative(const DrawingFieldReader& fields, const char* field) {
    const double value = fields.Number(field);
    if (value < 0.0) fields.Fail(field, "must not be negative");
    return value;
}

inline QZGePoly2D PolyOf(const DrawingPolygon& polygon) {
    QZGePoly2D poly(polygon.closed ? QZGePoly2D::kClosed : 0);
    for (const DrawingNode& node : polygon.nodes) poly.AppendNode(TADSGePoint3d(node.point), node.angle);
    return poly;
}

inline DrawingPolygon PolygonOf(const QZGePoly2D& poly) {
    DrawingPolygon polygon;
    polygon.closed = poly.IsClosed();
    for (int i = 0; i < poly.Length(); ++i) polygon.nodes.push_back({poly[i]->AsPoint(), poly.GetAngle(i)});
    return polygon;
}

inline QZGePoly2D ReadPoly(const DrawingFieldReader& fields, const char* field, size_t minNodes) {
    return PolyOf(fields.Polygon(field, minNodes, static_cast<size_t>(-1)));
}

} // namespace hostcontrol
