// XBaseShellTool: stateless builders of the faces and boxes of collision shells.
//
// Every function is static and keeps nothing between calls. A face is a heap AcDbFace of four
// vertices that is never added to a drawing (a triangle repeats a vertex); a face list is an
// ordered list of such pointers, and whoever finally holds the list owns its faces (an element
// shell deletes them). The builders only append to a list, and they never append a null face nor
// a face with a coordinate that is not finite: degenerate input (repeated nodes, empty outlines,
// zero-length parts) gives fewer faces or none.
//
// The layers, bottom up:
// - face primitives: a four-point face, the open side faces of a plan outline lifted between two
//   heights, a copy of a face the host drew;
// - opening and corner-window faces, and the offsets from a wall's axis to its two faces;
// - the faces, hole faces and boxes of building elements.
#pragma once

#include "acarray.h"
#include "db/dbextents.h"
#include "db/dbobjectid.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class AcDbArc;
class AcDbEntity;
class AcDbFace;
class QZGePoly2D;
class TDbColumn;
class TDbEquipment;
class TDbPipe;
class TDbSlab;
class TDbVertSlab;
class TXShell;

using XFaceList = AcArray<AcDbFace*>;

class XBaseShellTool {
public:
    XBaseShellTool() = delete;

    // Face primitives.

    // A new face with vertices 0 to 3 set to the four points in order; null when it cannot be
    // allocated.
    static AcDbFace* MakeFace(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                              const AcGePoint3d& p3);
    // Appends the side faces of the polygon's outline lifted from elevation to elevation + height,
    // one face per line part (start and end at the elevation, then end and start at the top, plan
    // x and y kept) and eight per arc part; open at both ends. A part of zero length in plan gives
    // no face. A polygon that gives no curve adds nothing.
    static void ExtrudeOutline(const QZGePoly2D& polygon, XFaceList& list, const double& elevation,
                               const double& height);
    // Appends eight faces over equal parameter steps of the arc (equal angles), each from the
    // elevation to the top; a null arc adds nothing, and a step whose two ends coincide in plan
    // gives no face.
    static void ExtrudeArc(const AcDbArc* arc, XFaceList& list, const double& elevation,
                           const double& height);
    // Appends a copy of the face: (q0, q1, q2, q3), or the triangle (q0, q1, q2, q0) when vertex 3
    // cannot be read. A null face adds nothing.
    static void CopyFace(const AcDbFace* face, XFaceList& list);
    // Appends the four vertical sides of the box, no top and no bottom: y = min, x = max, y = max,
    // x = min, each bottom edge then top edge. An empty box adds nothing.
    static void BoxSideFaces(const AcDbExtents& box, XFaceList& list);

    // Pipework shells: water pipes (a hexagonal prism about the axis) and pumps and water equipment
    // (the box of their block).

    // Appends the 6 side faces of the prism of the pipe's outer size (diameter plus twice the
    // insulation) and, when both rings of corners hold 6 points, its 4 cap faces: 1. The last turn
    // closes on the first corners, so rounding far from the origin cannot open the ring. 0 for a
    // null pipe and, with nothing appended, for a pipe whose ends coincide or whose size or ends
    // are not finite; 0 after the side faces for a pipe of size 0 (its rings collapse).
    static int BuildPipeFaces(const TDbPipe* pipe, TXShell& shell);
    // Appends the 6 faces of the box of the equipment's block placed at its insertion point, turned
    // and scaled (top, four sides, bottom): 1. 0 with nothing appended for a null equipment, a block
    // id that is not valid, or a block without extents.
    static int BuildEquipmentFaces(const TDbEquipment* equipment, TXShell& shell);
    // The box of the prism's corners (1), or 0 with the extents untouched when BuildPipeFaces
    // appends nothing.
    static int GetPipeExtents(const TDbPipe* pipe, AcDbExtents& extents);
    // The box of the placed block (1), or 0 with the extents untouched.
    static int GetEquipmentExtents(const TDbEquipment* equipment, AcDbExtents& extents);
    // The box of the points (1); 0 with the extents untouched for no points.
    static int GetPointsExtents(const AcGePoint3dArray& points, AcDbExtents& extents);
    // The block the equipment shows (the null id for none).
    static AcDbObjectId GetEquipmentBlockId(const TDbEquipment* equipment);
    // The angle of the equipment's direction point in the XY plane, from the X axis.
    static double GetEquipmentRotation(const TDbEquipment* equipment);

private:
    // Appends a new face of the four points unless one of them is not finite or none could be
    // made.
    static void AppendFace(XFaceList& list, const AcGePoint3d& p0, const AcGePoint3d& p1,
                           const AcGePoint3d& p2, const AcGePoint3d& p3);
    // The face standing on the plan segment a-b between the two heights.
    static void AppendSideFace(XFaceList& list, const AcGePoint3d& a, const AcGePoint3d& b,
                               double bottom, double top);
};
