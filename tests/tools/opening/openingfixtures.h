// Test helpers of the opening tool: walls, beams and the pipework that crosses them, added to the
// working drawing.
#pragma once

#include <initializer_list>
#include <utility>

#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_watermodel/tdbpipe.h"
#include "testdrawing.h"

namespace openingfix {

using P = AcGePoint3d;
using V3 = AcGeVector3d;

// A data-map value: an integer or a real.
struct Item {
    const char* key;
    bool isInt;
    double value;
};

inline Item Int(const char* key, int value) {
    return {key, true, static_cast<double>(value)};
}
inline Item Real(const char* key, double value) {
    return {key, false, value};
}

inline void SetItems(TDbInterfacesObj* element, std::initializer_list<Item> items) {
    for (const Item& item : items) {
        if (item.isInt)
            element->GetXDataMap()->SetAt(item.key, static_cast<int>(item.value));
        else
            element->GetXDataMap()->SetAt(item.key, item.value);
    }
}

inline AcDbObjectId AddDuct(AcDbDatabase* db, const P& s, const P& e, std::initializer_list<Item> items) {
    auto* duct = new TDbHvacDuct(s, e);
    SetItems(duct, items);
    return AddTestEntity(db, duct);
}

inline AcDbObjectId AddTray(AcDbDatabase* db, const P& s, const P& e, std::initializer_list<Item> items) {
    auto* tray = new TDbECabletry(s, e);
    SetItems(tray, items);
    return AddTestEntity(db, tray);
}

inline AcDbObjectId AddFitting(AcDbDatabase* db, std::initializer_list<Item> items, const P& pt0,
                               const P& pt2) {
    auto* fitting = new TDbHvacFitting;
    SetItems(fitting, items);
    fitting->GetXDataMap()->SetAt("Pt0", pt0);
    fitting->GetXDataMap()->SetAt("Pt2", pt2);
    // One face along its axis, so that it has extents to be found by.
    const V3 side(100, 0, 0);
    TDbDrawnShape shape;
    shape.faces.push_back({{pt0 - side, pt0 + side, pt2 + side, pt2 - side}});
    fitting->SetShape(shape);
    return AddTestEntity(db, fitting);
}

inline AcDbObjectId AddPipe(AcDbDatabase* db, const P& s, const P& e, double dn, Adesk::UInt16 kind = 0) {
    auto* pipe = new TDbPipe(s, e);
    pipe->SetDiameter(dn);
    pipe->SetKind(kind);
    return AddTestEntity(db, pipe);
}

// A straight wall from s to e, 120 to each side, height h on a base at z.
inline TDbWall* NewWall(const P& s, const P& e, double h = 3000, double z = 0) {
    auto* wall = new TDbWall;
    wall->SetStartPoint(TADSGePoint3d(s));
    wall->SetEndPoint(TADSGePoint3d(e));
    wall->SetWidths(120, 120);
    wall->SetWallElevation(z);
    wall->SetHeight(h);
    return wall;
}

inline AcDbObjectId AddWall(AcDbDatabase* db, const P& s, const P& e, double h = 3000, double z = 0) {
    return AddTestEntity(db, NewWall(s, e, h, z));
}

inline AcDbObjectId AddBeam(AcDbDatabase* db, const P& s, const P& e, double thickness, double height) {
    auto* beam = new TDbVertSlab;
    beam->SetStartPoint(TADSGePoint3d(s));
    beam->SetEndPoint(TADSGePoint3d(e));
    beam->SetThickness(thickness);
    beam->SetHeights(height, height);
    return AddTestEntity(db, beam);
}

} // namespace openingfix
