// QZGePoly2D: the kernel's outline polygon: an ordered list of nodes, each a point and the included
// angle in radians of the arc from this node to the next (0 for a straight segment; positive turns
// counter-clockwise about the polygon's normal, world Z for a plan outline).
//
// Closure rule (shared with AcDbPolyline and every face count built on it): a polygon has a
// segment from each node to the next; a closed polygon (flag bit 1) has one more, from the last
// node back to the first, unless those two nodes coincide (within kNodeTolerance). So a closed
// polygon of n nodes has n segments, or n - 1 when its last node repeats its first; an open one
// has n - 1. The arc angle of the last node shapes the closing segment and is unused otherwise.
// VertexCount gives the distinct vertices by the same rule: n, or n - 1 when a closed polygon's
// last node repeats its first; whatever counts or walks the corners of an outline uses it, so that
// an outline reads the same with or without the repeat.
//
// The vertices are read like a TDPtrList<TADSGePoint3d>: Length() and operator[](i), which gives
// the node's point (null outside 0 .. Length() - 1). Nodes are appended with AppendNode.
//
// - AsAcDbCurve: a new AcDbPolyline (the caller's) in the XY plane at the z of the first node, one
//   segment per segment of the closure rule (bulge tan(angle / 4), 0 for an arc that bulges no
//   more than kNodeTolerance from its chord: KivPolyGeom::IsNearlyStraight); the nodes' own z is
//   dropped. Null with fewer than two nodes or when a coordinate or angle is not finite.
// - GetExtend(min, max): the box of the nodes (their z included) and of the arcs' extreme points in
//   the XY plane; 1 when there is a node, else 0 and both untouched.
// - Disperse1(out, tolerance): out receives this polygon with each arc replaced by the fewest equal
//   chords whose sagitta (the arc's greatest distance from its chord) is within tolerance, at most
//   kMaxChords per arc (also when the tolerance is 0 or not a number); a straight segment stays one
//   segment, and an arc whose chord is shorter than kNodeTolerance, or whose sagitta is within the
//   tolerance (within kNodeTolerance when that is smaller or no number), one chord. The flag is kept;
//   every node of out has the angle 0, and out holds no repeated closing node (a closed polygon
//   disperses to the same vertices with or without it).
// - TransformBy moves every node; a transform that mirrors the plan turns the sign of every arc
//   angle.
// - From an entity: an AcDbPolyline gives its vertices in its own object system (x and y as the
//   polyline holds them, z its elevation; acedTrans with the entity's name turns them into world
//   points) and its closed flag; an AcDbLine or AcDbArc gives its nodes in world coordinates; any
//   other entity or null gives the empty polygon (operator! true).
#pragma once

#include <vector>

#include "kiv_core/tadsgepoint3d.h"

class AcDbCurve;
class AcDbEntity;
class AcGeMatrix3d;

class PLATFORM_API QZGePoly2D {
public:
    static constexpr double kNodeTolerance = 1e-6;
    static constexpr int kMaxChords = 1024;
    static constexpr int kClosed = 1;

    explicit QZGePoly2D(int flag = 0);
    explicit QZGePoly2D(const AcDbEntity* entity);
    virtual ~QZGePoly2D();
    QZGePoly2D(const QZGePoly2D&) = default;
    QZGePoly2D& operator=(const QZGePoly2D&) = default;

    int Length() const { return static_cast<int>(m_nodes.size()); }
    TADSGePoint3d* operator[](int i);
    const TADSGePoint3d* operator[](int i) const;
    bool operator!() const { return m_nodes.empty(); }

    double GetAngle(int i) const;
    void SetAngle(int i, double angle);
    virtual void AppendNode(const TADSGePoint3d& point, double angle);
    void RemoveAll() { m_nodes.clear(); }

    int GetFlag() const { return m_flag; }
    void SetFlag(int flag) { m_flag = flag; }
    bool IsClosed() const { return (m_flag & kClosed) != 0; }
    // Segments by the closure rule; segment i runs from node i to node (i + 1) mod Length().
    int SegmentCount() const;
    // Distinct vertices by the closure rule: the repeated closing node of a closed polygon is none.
    int VertexCount() const;

    virtual AcDbCurve* AsAcDbCurve() const;
    virtual int GetExtend(TADSGePoint3d& min, TADSGePoint3d& max) const;
    int Disperse1(QZGePoly2D& out, double tolerance) const;
    void TransformBy(const AcGeMatrix3d& matrix);

protected:
    struct Node {
        TADSGePoint3d point;
        double angle = 0.0;
    };
    const std::vector<Node>& Nodes() const { return m_nodes; }

private:
    std::vector<Node> m_nodes;
    int m_flag = 0;
};
