// Test helpers: collision shells made of axis-aligned boxes, built in the test.
//
// A box shell has six rectangular faces in a fixed order (bottom, top, front, back, left, right:
// z = lo, z = hi, y = lo, y = hi, x = lo, x = hi), each with its vertices in ring order, so that
// the bounded plane of every face is the face itself; its world box is the box. A run gets two
// ports, the centres of its end faces along its longest side. Faces and sub-shells are heap
// objects that the shell owns, as the factory makes them.
#pragma once

#include <memory>
#include <vector>

#include "xbaseshell.h"

namespace shellfix {

inline AcDbFace* Quad(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                      const AcGePoint3d& d) {
    return new AcDbFace(a, b, c, d);
}

inline AcDbFace* Triangle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    return new AcDbFace(a, b, c);
}

// The six faces of the box lo-hi, in the order named above.
inline std::vector<AcDbFace*> BoxFaces(const AcGePoint3d& lo, const AcGePoint3d& hi) {
    const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    using P = AcGePoint3d;
    return {
        Quad(P(x0, y0, z0), P(x1, y0, z0), P(x1, y1, z0), P(x0, y1, z0)), // bottom
        Quad(P(x0, y0, z1), P(x1, y0, z1), P(x1, y1, z1), P(x0, y1, z1)), // top
        Quad(P(x0, y0, z0), P(x1, y0, z0), P(x1, y0, z1), P(x0, y0, z1)), // front
        Quad(P(x0, y1, z0), P(x1, y1, z0), P(x1, y1, z1), P(x0, y1, z1)), // back
        Quad(P(x0, y0, z0), P(x0, y1, z0), P(x0, y1, z1), P(x0, y0, z1)), // left
        Quad(P(x1, y0, z0), P(x1, y1, z0), P(x1, y1, z1), P(x1, y0, z1)), // right
    };
}

// Appends the box's faces and widens the shell's world box by it.
inline void AddBox(XBaseShell& shell, const AcGePoint3d& lo, const AcGePoint3d& hi) {
    for (AcDbFace* face : BoxFaces(lo, hi))
        shell.AppendFace(face);
    AcDbExtents box = shell.ExtentsRef();
    box.addPoint(lo);
    box.addPoint(hi);
    shell.SetExtents(box);
}

inline void SetPorts(XBaseShell& shell, const std::vector<AcGePoint3d>& ports) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : ports)
        array.append(p);
    shell.SetPorts(array);
}

// The two port points of a run filling the box: the centres of the end faces along its longest side.
inline std::vector<AcGePoint3d> RunPorts(const AcGePoint3d& lo, const AcGePoint3d& hi) {
    const AcGeVector3d size = hi - lo;
    int axis = 0;
    if (size.y > size[axis]) axis = 1;
    if (size.z > size[axis]) axis = 2;
    AcGePoint3d start((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2), end = start;
    start[axis] = lo[axis];
    end[axis] = hi[axis];
    return {start, end};
}

// A box shell of the given kind and subtype, without ports.
inline XBaseShell* NewBoxShell(int kind, int subtype, const AcGePoint3d& lo, const AcGePoint3d& hi) {
    auto* shell = new XBaseShell;
    shell->SetKind(kind);
    shell->SetSubType(subtype);
    AddBox(*shell, lo, hi);
    return shell;
}

inline std::unique_ptr<XBaseShell> BoxShell(int kind, int subtype, const AcGePoint3d& lo,
                                            const AcGePoint3d& hi) {
    return std::unique_ptr<XBaseShell>(NewBoxShell(kind, subtype, lo, hi));
}

// A run (ports at both ends); a water run is marked as a straight pipe.
inline std::unique_ptr<XBaseShell> RunShell(int kind, int subtype, const AcGePoint3d& lo,
                                            const AcGePoint3d& hi) {
    std::unique_ptr<XBaseShell> shell = BoxShell(kind, subtype, lo, hi);
    SetPorts(*shell, RunPorts(lo, hi));
    if (kind == XBaseShell::kWater) shell->SetStraightPipe(1);
    return shell;
}

// A wall with openings (building kind, subtype 16) with its sub-shell lists switched on; add
// openings with AddHole / AddOpening.
inline std::unique_ptr<XBaseShell> WallShell(const AcGePoint3d& lo, const AcGePoint3d& hi) {
    std::unique_ptr<XBaseShell> wall =
        BoxShell(XBaseShell::kBuilding, XBaseShell::kSubWallWithOpenings, lo, hi);
    wall->SetHasSubShells(1);
    return wall;
}

// A hole-like opening (subtype 19) filling the box lo-hi, nested in the wall.
inline void AddHole(XBaseShell& wall, const AcGePoint3d& lo, const AcGePoint3d& hi) {
    wall.AddHoleSubShell(NewBoxShell(XBaseShell::kBuilding, XBaseShell::kSubHoleOpening, lo, hi));
}

// Another nested opening (23 door or window, 24 corner window, 25 patch) filling the box lo-hi.
inline void AddOpening(XBaseShell& wall, int subtype, const AcGePoint3d& lo, const AcGePoint3d& hi) {
    wall.AddSubShell(NewBoxShell(XBaseShell::kBuilding, subtype, lo, hi));
}

// A slab (building kind) with its extra-face list switched on; add holes with AddSlabHole.
inline std::unique_ptr<XBaseShell> SlabShell(const AcGePoint3d& lo, const AcGePoint3d& hi) {
    std::unique_ptr<XBaseShell> slab = BoxShell(XBaseShell::kBuilding, XBaseShell::kSubNone, lo, hi);
    slab->SetHasExtraFaces(1);
    return slab;
}

// A rectangular hole x0..x1, y0..y1 through the slab between z0 and z1: two triangles at each level.
inline void AddSlabHole(XBaseShell& slab, double x0, double y0, double x1, double y1, double z0, double z1) {
    using P = AcGePoint3d;
    for (double z : {z0, z1}) {
        slab.AddExtraFace(Triangle(P(x0, y0, z), P(x1, y0, z), P(x1, y1, z)));
        slab.AddExtraFace(Triangle(P(x0, y0, z), P(x1, y1, z), P(x0, y1, z)));
    }
}

} // namespace shellfix
