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
#include "ge/matrix3d.h"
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
class XBaseShell;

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

    // Opening and corner-window faces.

    // An opening (unless its state word skips it and force is 0) gives its outline's triangles
    // laid on both faces of its wall: for each triangle the copy moved to the wall's right side,
    // then the copy moved to its left. A corner or strip window gives the extruded sides of its
    // first outline between its elevation and top; a strip window's last two faces are then
    // replaced by copies on both faces of the walls they stand in (the next-to-last in the first
    // wall, the last in the second), a corner window adds the sides of its fourth outline. Only
    // faces this call appended are ever taken off the list. 1 for an opening not skipped and for
    // every corner window, else 0.
    static int BuildOpeningFaces(AcDbEntity* element, XFaceList& list, int force);
    // The offsets from the wall's axis to its right face (va) and its left face (vb), looking from
    // its start to its end, each half the wall's whole width long. A wall of zero length gives zero
    // offsets, as does an id that names no wall; an id that does not open leaves both as they were.
    static void GetWallSideOffsets(const AcDbObjectId& wallId, AcGeVector3d& va, AcGeVector3d& vb);

    // Building element faces and extents.

    // Appends the faces of a building element to the scratch list: openings and corner windows as
    // above; walls the sides of their outline between elevation and top, or, for a shape ratio 0.1
    // or more away from 1.0, the faces they draw; columns the sides of their grown outline; stairs
    // the six faces of their box; wall patches the sides of their outline; vertical slabs the faces
    // they draw; slabs a six-face body when their dispersed outline has exactly 4 vertices. 1 when
    // the element is of a kind handled here (whether or not it gave faces); 0 otherwise and for a
    // wall of usage flag 3, which gets no faces.
    static int BuildBuildingFaces(AcDbEntity* element, TXShell& scratch);
    // The world box of a building element: columns and walls add the box of their outline at both
    // heights to what the extents held; the other kinds replace it by their plan box with their own
    // bottom and top. 1 when the element is of a kind handled here and its box was read.
    static int GetBuildingExtents(AcDbEntity* element, AcDbExtents& extents);
    // The plan box of a stair from its elevation to its elevation plus its rise (a stair of no
    // class with a rise of its own keeps the z of its plan box). 1 when the box was read.
    static int GetStairExtents(AcDbEntity* element, AcDbExtents& extents);
    // Widens the extents by the polygon's box (its nodes' z included); an empty polygon adds
    // nothing. Always 1.
    static int AddPolyExtents(const QZGePoly2D& polygon, AcDbExtents& extents);
    // The column's section outline, grown by its surface offset when grow is set and the offset is
    // 0.1 or more: a round column becomes a full circle of four quarter arcs about the middle of
    // its first two nodes (five nodes, the first repeated), a polygonal one has every corner moved
    // outwards along the bisector of a regular polygon of as many corners (a counter-clockwise
    // rectangle grows by the offset on every side; the first node repeated). A section of shape 0,
    // a round outline of fewer than 2 nodes and a polygonal one of fewer than 3 are taken as they
    // stand. A null column leaves out untouched.
    static void GetColumnOutline(const TDbColumn* column, QZGePoly2D& out, int grow);
    // The faces that cover a slab's holes: hole by hole, the triangles of the hole at the slab's
    // plane, then those at the plane moved by the thickness along the normal. The list is emptied
    // first (its faces are not deleted); a null slab gives nothing.
    static void BuildSlabFaces(const TDbSlab* slab, XFaceList& list);
    // The faces that cover a vertical slab's holes on both of its side faces: hole by hole, the
    // triangles of the hole moved half the thickness to the right of the slab's run, then those
    // moved to its left. The list is emptied first; a null slab gives nothing.
    static void BuildVertSlabFaces(const TDbVertSlab* slab, XFaceList& list);

    // Shell factory.

    // The shell of the element id names, opened for read and closed again; null when it does not
    // open or no family of elements takes it.
    static XBaseShell* CreateShellById(const AcDbObjectId& id, const AcGeMatrix3d* m);
    // The shell of an open element (null for none, or when no family takes it): an interface
    // object (a duct, tray, fitting or HVAC equipment), a water pipe, a pump or water equipment, or
    // a building element, tried in that order. Faces and ports are transformed by m when given.
    // Faces a family appended before it gave up are deleted before the next family is tried.
    static XBaseShell* CreateShell(AcDbEntity* element, const AcGeMatrix3d* m);
    // Adds the shell of an opening, corner window or wall patch of a wall to the wall's shell (its
    // hole list for subtype 19, its other list otherwise), its faces transformed by m when given.
    // Nothing for a null argument, an element without faces, or a wall shell whose sub-shell lists
    // are not enabled.
    static void AddSubShell(AcDbEntity* sub, XBaseShell* wall, const AcGeMatrix3d* m, int subtype);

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
};
