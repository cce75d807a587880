// The diagnostic commands "tface", "tpt", "tmxj", "ssid" and "mxxj", and their helpers.
#include "tcollisiondiagnostics.h"

#include <cmath>
#include <new>
#include <vector>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "db/dbblockref.h"
#include "db/dbcircle.h"
#include "db/dbface.h"
#include "db/dbline.h"
#include "ed/acutprintf.h"
#include "ed/edprompt.h"
#include "ge/boundedplane.h"
#include "ge/linearent3d.h"
#include "kiv_core/kivexport.h"
#include "kiv_core/kivselect.h"
#include "kiv_core/kivselectentity.h"
#include "kiv_core/tacdbobjectptr.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/trblist.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbefitting.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_pipemodel/txshell.h"
#include "kiv_watermodel/tdbpipe.h"
#include "kiv_watermodel/tdbpump.h"
#include "mfc/afxwin.h"
#include "tcollisioncmdgroup.h"
#include "tcollisioncollect.h"
#include "xbaseshelltool.h"
#include "xcoordhelpers.h"
#include "xshellcollisiondetec.h"

namespace {

// Radii of the circles that mark a box: the small one sits at the minimum corner and the large one
// at the maximum, so the two can be told apart.
constexpr double kSmallMark = 10.0;
constexpr double kLargeMark = 40.0;

// Told once per command when the drawing took not every face or mark (no handle left).
const char* const kFacesRefused = "\n%d个面无法加入图形!";
const char* const kMarksRefused = "\n%d个标记无法加入图形!";

// Every class a check can take, pumps and block references, in the filter's order.
const char* const kCheckableNames[] = {
    "KIV_PIPE",          "KIV_EQUIPMENT",
    "KIV_PUMP",          "KIV_DBHVACDUCT",
    "KIV_DBHFITTING",    "KIV_CABLETRY",
    "KIV_EFITTING",      "KIV_DBHEQUIPMENT",
    "KIV_COLUMN",        "KIV_OPENING",
    "KIV_WALL",          "KIV_WALL_PATCH",
    "KIV_CORNER_WINDOW", "KIV_CURTAIN_WALL",
    "KIV_RECTSTAIR",     "KIV_LINESTAIR",
    "KIV_ARCSTAIR",      "KIV_CURVESTAIR",
    "KIV_PARALLELSTAIR", "KIV_MULTISTAIR",
    "KIV_CORNERSTAIR",   "KIV_DOUBLEMULSTAIR",
    "KIV_SCISSORSSTAIR", "KIV_CROSSSTAIR",
    "KIV_TRIANGLESTAIR", "KIV_RECTCORNERSTAIR",
    "KIV_AUTOSTAIR",     "KIV_SLAB",
    "KIV_VERTSLAB",      "INSERT",
};

// Appends one buffer to the chain's end; false when it cannot be made.
bool Append(resbuf*& head, resbuf*& tail, int type, const char* text) {
    // The final 0 ends the argument list, so one buffer is made for each call.
    resbuf* item = acutBuildList(type, text, 0);
    if (item == nullptr) return false;
    (head == nullptr ? head : tail->rbnext) = item;
    tail = item;
    return true;
}

} // namespace

// Builds the selection filter as one <or group with an <and group for each name: "<or", then
// "<and", name, "and>" for each of the 30 names, then "or>", which makes 92 buffers. The operators
// must stay balanced, or the selection call rejects the filter. Returns null when a buffer cannot
// be made.
resbuf* BuildCheckableFilter() {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool built = Append(head, tail, -4, "<or");
    for (const char* name : kCheckableNames) {
        // Once built is false the && chain makes no further buffers, so a failure is carried to
        // the end of the loop.
        built = built && Append(head, tail, -4, "<and") && Append(head, tail, RTDXF0, name) &&
                Append(head, tail, -4, "and>");
    }
    built = built && Append(head, tail, -4, "or>");
    if (built) return head;
    // A partial chain has unclosed groups and is of no use as a filter, so it is released.
    acutRelRb(head);
    return nullptr;
}

namespace {

using DrawFunction = int (*)(const AcDbObjectId&, const AcGeMatrix3d*);

bool HasFiniteCorners(const AcDbFace& face) {
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
        AcGePoint3d corner;
        if (face.getVertexAt(k, corner) != Acad::eOk || !IsFinitePoint(corner)) return false;
    }
    return true;
}

bool IsFinite(const AcDbCircle& circle) {
    const AcGeVector3d n = circle.normal();
    return IsFinitePoint(circle.center()) && std::isfinite(circle.radius()) && std::isfinite(n.x) &&
           std::isfinite(n.y) && std::isfinite(n.z);
}

// Hands the entity to the current space; 1 when the drawing refused it (and the add deleted it).
int AddRefused(AcDbEntity* entity) {
    return KivExport::AddToCurrentSpace(entity, 1, 0).isNull() ? 1 : 0;
}

// Moves the entity by the transform when one is given; false when it cannot be moved so (a circle
// under an unequal scale, a transform that is no number): left where it is, it would show the
// element in the wrong place.
bool Move(AcDbEntity& entity, const AcGeMatrix3d* transform) {
    return transform == nullptr || entity.transformBy(*transform) == Acad::eOk;
}

// Moves a mark by the transform; a circle that an unequal scale cannot carry still marks its corner:
// it stands, as drawn, at the corner the transform moves.
bool MoveMark(AcDbCircle& mark, const AcGeMatrix3d* transform) {
    if (Move(mark, transform)) return true;
    AcGePoint3d corner = mark.center();
    corner.transformBy(*transform);
    return mark.setCenter(corner) == Acad::eOk;
}

// Hands the face to the current space, moved by the transform when one is given; 1 when the
// drawing refused it. An element or a move at the edge of the doubles can give a corner that is no
// number: such a face is not drawn, since the drawing could not be saved with it.
int AddFace(AcDbFace* face, const AcGeMatrix3d* transform) {
    if (face == nullptr) return 0;
    if (!Move(*face, transform) || !HasFiniteCorners(*face)) {
        delete face;
        return 0;
    }
    return AddRefused(face);
}

// Runs draw(id, transform) for every element inside a picked external reference (with its world
// transform), then for the picked entity itself; gives the number of entities the drawing refused.
int DrawPicked(TPickEntSet& set, DrawFunction draw) {
    int refused = 0;
    for (long i = 0; i < set.Length(); ++i) {
        const TEntitySet picked = set[i];
        {
            TAcDbObjectPtr object(picked.GetName(), AcDb::kForRead);
            if (auto* reference = AcDbBlockReference::cast(object.Get())) {
                AcDbObjectIdArray ids;
                std::vector<AcGeMatrix3d> transforms;
                CollectXrefEntities(reference, -1, 1, 1, 1, 1, &ids, &transforms, nullptr);
                for (size_t k = 0; k < transforms.size(); ++k)
                    refused += draw(ids[static_cast<int>(k)], &transforms[k]);
            }
        }
        AcDbObjectId id;
        if (acdbGetObjectId(id, picked.GetName()) == Acad::eOk) refused += draw(id, nullptr);
    }
    return refused;
}

int SelectAndDraw(const char* prompt, DrawFunction draw, const char* refusedMessage) {
    TPickEntSet set(2);
    TRBList filter(BuildCheckableFilter());
    if (SelectEntities(prompt, set, filter) != RTNORM) return 0;
    const int refused = DrawPicked(set, draw);
    if (refused > 0) acutPrintf(refusedMessage, refused);
    return 0;
}

} // namespace

int DrawEntityShellFaces(const AcDbObjectId& id, const AcGeMatrix3d* transform) {
    TXShell shell;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
    if (const TDbPipe* pipe = TDbPipe::cast(entity)) XBaseShellTool::BuildPipeFaces(pipe, shell);
    if (TDbHvacDuct::cast(entity) != nullptr || TDbHvacFitting::cast(entity) != nullptr ||
        TDbECabletry::cast(entity) != nullptr || TDbEFitting::cast(entity) != nullptr ||
        TDbHvacEquipment::cast(entity) != nullptr)
        TDbInterfacesObj::cast(entity)->GetShell(shell);
    if (const TDbPump* pump = TDbPump::cast(entity))
        XBaseShellTool::BuildEquipmentFaces(pump, shell);
    else if (const TDbEquipment* equipment = TDbEquipment::cast(entity))
        XBaseShellTool::BuildEquipmentFaces(equipment, shell);
    XBaseShellTool::BuildBuildingFaces(entity, shell);
    int refused = 0;
    for (int i = 0; i < shell.GetCount(); ++i)
        refused += AddFace(shell.GetFace(i), transform);
    if (const TDbVertSlab* slab = TDbVertSlab::cast(entity)) {
        XFaceList holes;
        XBaseShellTool::BuildVertSlabFaces(slab, holes);
        // The hole faces move with the element as its other faces do.
        for (AcDbFace* face : holes)
            refused += AddFace(face, transform);
    }
    entity->close();
    return refused;
}

int DrawEntityExtentsMarks(const AcDbObjectId& id, const AcGeMatrix3d* transform) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbExtents box;
    if (const TDbPipe* pipe = TDbPipe::cast(entity)) XBaseShellTool::GetPipeExtents(pipe, box);
    if (TDbHvacDuct::cast(entity) != nullptr || TDbHvacFitting::cast(entity) != nullptr ||
        TDbECabletry::cast(entity) != nullptr || TDbEFitting::cast(entity) != nullptr ||
        TDbHvacEquipment::cast(entity) != nullptr)
        TDbInterfacesObj::cast(entity)->GetExtents(box);
    if (const TDbPump* pump = TDbPump::cast(entity))
        XBaseShellTool::GetEquipmentExtents(pump, box);
    else if (const TDbEquipment* equipment = TDbEquipment::cast(entity))
        XBaseShellTool::GetEquipmentExtents(equipment, box);
    XBaseShellTool::GetBuildingExtents(entity, box);
    entity->close();
    // An entity without a box (a block reference) gets no marks far out at the empty box's corners.
    if (box.isEmpty()) return 0;
    auto* small = new (std::nothrow) AcDbCircle(box.minPoint(), AcGeVector3d::kZAxis, kSmallMark);
    auto* large = new (std::nothrow) AcDbCircle(box.maxPoint(), AcGeVector3d::kZAxis, kLargeMark);
    int refused = 0;
    for (AcDbCircle* circle : {small, large}) {
        if (circle == nullptr) continue;
        // A box or a move at the edge of the doubles: a mark the drawing could not save is not drawn.
        if (!MoveMark(*circle, transform) || !IsFinite(*circle)) {
            delete circle;
            continue;
        }
        refused += AddRefused(circle);
    }
    return refused;
}

int TCollisionCmdGroup::CmdTestFaces() {
    return SelectAndDraw("\n选择要显示面积的实体<退出>:", &DrawEntityShellFaces, kFacesRefused);
}

int TCollisionCmdGroup::CmdTestExtents() {
    return SelectAndDraw("\n选择实体:", &DrawEntityExtentsMarks, kMarksRefused);
}

// Shows where two faces cross: the midpoint of their common segment, or the origin.
int TCollisionCmdGroup::CmdTestFaceFace() {
    TPickEntSet set(2);
    // This filter names no entity type, so anything can be picked; the casts below turn away what
    // is not a face.
    TRBList filter(acutBuildList(0));
    if (SelectEntities("\n选择面<退出>:", set, filter) != RTNORM) return 0;
    // Exactly two entities are needed; with one or three the command ends without a message.
    if (set.Length() != 2) return 0;
    XShellCollisionDetec detector;
    TAcDbObjectPtr first(set[0].GetName(), AcDb::kForRead);
    TAcDbObjectPtr second(set[1].GetName(), AcDb::kForRead);
    AcDbFace* a = AcDbFace::cast(first.Get());
    AcDbFace* b = AcDbFace::cast(second.Get());
    if (a == nullptr || b == nullptr) return 0;
    // Set beforehand, so the message reads 0.000,0.000,0.000 when FacesCross stores no point.
    AcGePoint3d pt = AcGePoint3d::kOrigin;
    detector.FacesCross(a, b, &pt, 1, nullptr);
    CString text;
    text.Format("%.3f,%.3f,%.3f", pt.x, pt.y, pt.z);
    AfxMessageBox(text.GetString(), MB_OK, 0);
    return 0;
}

// Finds the entity whose integer id is typed and turns it red.
int TCollisionCmdGroup::CmdFindId() {
    // One more than the longest answer, for the terminator.
    char answer[kAcedMaxStringAnswer + 1] = "";
    // The 0 makes a space end the input as Enter does. Cancel and an empty answer both leave the
    // command.
    if (acedGetString(0, "\n请输入要查找的ID<退出>:", answer) != RTNORM || answer[0] == '\0') return 0;
    TPickEntSet all(2);
    // "A" takes the whole database without asking the user, so the search below is linear in the
    // size of the drawing.
    all.Get("A", nullptr, nullptr, nullptr);
    for (long i = 0; i < all.Length(); ++i) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, all[i].GetName()) != Acad::eOk) continue;
        CString number;
        number.Format("%d", static_cast<int>(id.asOldId()));
        // The comparison is between texts, not numbers: "007" does not find the id 7.
        if (number.CompareNoCase(answer) != 0) continue;
        acutPrintf("\n找到ID : %s", answer);
        if (id.isValid()) {
            // Only the entity found is opened for writing; the others are looked at through their
            // ids alone.
            TAcDbObjectPtr object(id, AcDb::kForWrite);
            if (AcDbEntity* entity = AcDbEntity::cast(object.Get())) entity->setColorIndex(1, true);
        }
        // An id belongs to one entity, so the search can stop at the first match.
        break;
    }
    return 0;
}

// Intersects a line with the bounded plane of a face; nothing is shown.
int TCollisionCmdGroup::CmdTestLineFace() {
    TEntitySet lineSet;
    TRBList lineFilter(RTDXF0, "LINE", 0);
    if (SelectEntity("\n选择线:", lineSet, lineFilter) != RTNORM) return 0;
    TEntitySet faceSet;
    TRBList faceFilter(RTDXF0, "3DFACE", 0);
    if (SelectEntity("\n选择面:", faceSet, faceFilter) != RTNORM) return 0;
    TAcDbObjectPtr lineObject(lineSet.GetName(), AcDb::kForRead);
    TAcDbObjectPtr faceObject(faceSet.GetName(), AcDb::kForRead);
    const AcDbLine* line = AcDbLine::cast(lineObject.Get());
    const AcDbFace* face = AcDbFace::cast(faceObject.Get());
    // The filters already ask for a LINE and a 3DFACE; this also covers an object that could not
    // be opened.
    if (line == nullptr || face == nullptr) return 0;
    AcGePoint3d v0, v1, v2;
    // A 3D face has four corners, and three are enough to fix a plane. Corner 3 plays no part, so
    // for a face that is not flat the plane is that of the first three corners.
    face->getVertexAt(0, v0);
    face->getVertexAt(1, v1);
    face->getVertexAt(2, v2);
    const AcGeLineSeg3d segment(line->startPoint(), line->endPoint());
    const AcGeBoundedPlane plane(v0, v1, v2);
    AcGePoint3d crossing;
    plane.intersectWith(segment, crossing, AcGeContext::gTol);
    return 0;
}
