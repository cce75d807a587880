#include "holeinsert.h"

#include <algorithm>
#include <cmath>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbpolyline.h"
#include "db/dbregapptable.h"
#include "ed/adstrans.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "holeparams.h"
#include "kiv_core/kivexport.h"
#include "kiv_core/kivsymbols.h"
#include "kiv_core/qzgecurvesegment.h"
#include "kiv_core/qzgepoly3d.h"
#include "kiv_core/tacdbblocktablerecptr.h"
#include "kiv_core/tacstring.h"
#include "kiv_core/tadsprintf.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tgroups.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/tsymboltablerecord.h"
#include "xcoordhelpers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Forty nodes put one every 9 degrees round the circle.
constexpr int kRoundNodes = 40;
// The clearance test and the new opening both use this value, so that what is tested is what gets
// inserted.
constexpr int kHoleKind = 2;
constexpr Adesk::UInt16 kToolMadeBit = 0x800;
constexpr int kUnclosedBit = 8;
constexpr const char* kBoundaryLayer = "_KIV_BOUNDARY";
constexpr const char* kApplication = "_KIV";

const char* const kDoesNotFit = "\n不能插到该墙上(宽度或高度超出墙体)!";
const char* const kBadOutline = "\n无效的轮廓线!";
const char* const kInterferes = "\n插入后, 该墙上的门窗将发生干涉! 拒绝插入!";
const char* const kRefused = "\n洞口无法加入图形!";

// The frame of a wall's outlines: u from the wall's end to its start, n horizontal across it.
struct OutlineFrame {
    AcGeVector3d u;
    AcGeVector3d n;
};

OutlineFrame FrameOf(const TDbWall* wall) {
    const TADSGePoint3d s = wall->GetStartPoint(), e = wall->GetEndPoint();
    OutlineFrame frame;
    // A wall from (0,0) to (10,0) gives u (-10,0,0) and n (0,-10,0). A positive turn about n then
    // carries u downward, which fixes the corner order of the outlines. Neither vector has unit
    // length, so callers normalize u before scaling it.
    frame.u = AcGeVector3d(s.X() - e.X(), s.Y() - e.Y(), s.Z() - e.Z());
    frame.n = frame.u;
    frame.n.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    return frame;
}

// Projects p onto the vertical plane of the wall's left side, from its base to its top.
void ProjectOntoSidePlane(const TDbWall* wall, AcGePoint3d& p) {
    QZGeCurveSegment left, right;
    wall->GetSideCurve(left, right, 0.0, 0, true);
    const AcGePoint3d p0 = left.GetStartPoint().AsPoint(), p1 = left.GetEndPoint().AsPoint();
    // p2 stands straight above p0 and is there to make the plane vertical. It has to differ in
    // height from p0, or the three points would not define a plane. An arc wall gets the plane
    // through the two ends of its left side.
    const AcGePoint3d p2(p0.x, p0.y, wall->GetElevation() + wall->GetHeight());
    p = p.orthoProject(AcGePlane(p0, p1, p2));
}

// Closes the outline, draws it into the current space and gives its id (null when none was made,
// the reason then written: no curve, or a drawing that takes no more objects).
AcDbObjectId AddOutline(QZGePoly3D& outline) {
    outline.SetFlag(1);
    AcDbCurve* curve = outline.AsAcDbCurve();
    if (curve == nullptr) {
        KivGeLib::adsout << kBadOutline;
        return AcDbObjectId::kNull;
    }
    const AcDbObjectId id = KivExport::AddToCurrentSpace(curve, 1, 0);
    if (id.isNull()) KivGeLib::adsout << kRefused;
    return id;
}

// Turns the outline about the vertical through m by angle, when it is a polyline.
void TurnOutline(AcDbObjectId outlineId, const TADSGePoint3d& m, double angle) {
    AcDbEntity* outline = nullptr;
    if (acdbOpenAcDbEntity(outline, outlineId, AcDb::kForWrite) != Acad::eOk) return;
    // The rotation axis passes through m, the later base point of the block, so that point stays
    // put while the outline turns.
    if (AcDbPolyline::cast(outline) != nullptr) {
        double matrix[4][4];
        m.GetRotationMatrix(angle, TADSGePoint3d(0.0, 0.0, 1.0), matrix);
        outline->transformBy(AsAcGeMatrix3d(matrix));
    }
    outline->close();
}

// Puts the block's first entity, the boundary, on its layer and gives its handle as text.
TACString MarkBoundary(const AcDbBlockTableRecord* block) {
    TACString handle;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it, true, true) != Acad::eOk) return handle;
    // InsertWallHole builds the block from the outline alone, so the first entity is the boundary.
    it->start();
    AcDbEntity* boundary = nullptr;
    if (it->getEntity(boundary, AcDb::kForWrite) == Acad::eOk) {
        // The layer has to exist before an entity can be put on it by name.
        InitLayer(kBoundaryLayer, 1);
        boundary->setLayer(kBoundaryLayer, true);
        AcDbHandle h;
        boundary->getAcDbHandle(h);
        char text[256] = {0};
        h.getIntoAsciiBuffer(text);
        handle = TACString(text);
        boundary->close();
    }
    delete it;
    return handle;
}

// Gives the outline block its boundary layer and "_KIV" extended data; the block's id, null when
// the block does not open.
AcDbObjectId FinishOutlineBlock(const char* name, double ow, double oh) {
    TAcDbBlockTableRecPtr block(name, AcDb::kForWrite, acdbHostApplicationServices()->workingDatabase());
    if (!block) return AcDbObjectId::kNull;
    const TACString handle = MarkBoundary(block.Get());
    // Under the application name the data holds two reals, width then height, and the boundary's
    // handle. A reader depends on this order, because both sizes carry the same code 1040.
    resbuf* xdata = acutBuildList(1001, kApplication, 1040, ow, 1040, oh, 1005, handle.GetString(), 0);
    // Extended data is refused for an application name that is not registered in the drawing, so
    // this must precede setXData.
    if (!TSymbolTableRecord("APPID", kApplication, nullptr)) acdbRegApp(kApplication);
    block->setXData(xdata);
    // setXData keeps its own copy, so the list is still ours to free.
    acutRelRb(xdata);
    const AcDbObjectId id = block->objectId();
    block.Close();
    return id;
}

// Whether a room measured between points falls short of the need by more than their rounding: the
// global tolerance scaled to the size compared, and never below the rounding of coordinates of that
// magnitude. So an exact fit passes wherever the wall stands and whichever way it runs.
bool LacksRoom(double room, double need, double magnitude) {
    const double slack =
        std::max(AcGeContext::gTol.equalPoint() * std::max(1.0, std::fabs(need)), 1e-14 * magnitude);
    return room < need - slack;
}


// Erases an entity the tool drew, when it is still there.
void EraseEntity(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->erase();
    entity->close();
}

// Erases an outline block with what it holds: an opening that is not made leaves nothing behind.
void EraseOutlineBlock(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it, true, true) == Acad::eOk) {
        for (it->start(true, true); !it->done(); it->step(true, true)) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) EraseEntity(id);
        }
        delete it;
    }
    block->erase();
    block->close();
}

// Adds the opening of kind 2 with the outline block to model space and to the wall; false when
// it was not added.
bool AddOpening(TDbWall* wall, const AcGePoint3d& centre, double bottom, double ow, double oh,
                AcDbObjectId blockId) {
    auto* opening = new TDbOpening(wall->objectId(), AcDbObjectId::kNull, blockId);
    opening->SetKind(kHoleKind);
    opening->SetWidth(ow);
    opening->SetHeight(oh);
    opening->SetStateWord(opening->GetStateWord() | kToolMadeBit);
    opening->SetPosition(TADSGePoint3d(centre.x, centre.y, bottom));
    if (!wall->CanInsertOpening(*opening)) {
        delete opening;
        return false;
    }
    wall->upgradeOpen();
    opening->InitHardPointerId();
    if (opening->AddToMSpace(0).isNull()) {
        // Not in the drawing: the opening is still ours, and no wall may refer to it.
        delete opening;
        wall->downgradeOpen();
        KivGeLib::adsout << kRefused;
        return false;
    }
    wall->InsertOpening(opening);
    opening->close();
    wall->downgradeOpen();
    return true;
}

} // namespace

void InsertHole(AcDbObjectId id, TADSGePoint3d centre, double w, double h, bool round) {
    AcDbEntity* entity = nullptr;
    // Opened for write because both branches change the element. The functions called do not close
    // it, so that is left to the end of this one.
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    if (TDbWall* wall = TDbWall::cast(entity))
        CheckAndInsertWallHole(wall, centre, w, h, round);
    else if (TDbVertSlab* beam = TDbVertSlab::cast(entity))
        AddBeamHole(beam, centre, w, h, round);
    entity->close();
}

bool AddBeamHole(TDbVertSlab* beam, TADSGePoint3d centre, double w, double h, bool round) {
    if (beam == nullptr) return false;
    // A height of 0 marks the hole as round, with w as its diameter.
    return beam->AddHole(centre, w, round ? 0.0 : h);
}

void CheckAndInsertWallHole(TDbWall* wall, TADSGePoint3d centre, double w, double h, bool round) {
    // A place or size that is no number would pass every comparison below.
    if (wall == nullptr || !IsFinitePoint(centre) || !std::isfinite(w) || !std::isfinite(h)) return;
    QZGeCurveSegment left, right;
    wall->GetSideCurve(left, right, 0.0, 0, true);
    const TADSGePoint3d sMid = GetMidPoint(left.GetStartPoint(), right.GetStartPoint());
    const TADSGePoint3d eMid = GetMidPoint(left.GetEndPoint(), right.GetEndPoint());
    const double top = wall->GetElevation() + wall->GetHeight();
    const double magnitude = std::max({std::fabs(centre.X()), std::fabs(centre.Y()), std::fabs(centre.Z())});
    if (LacksRoom(sMid.Distance2d(centre), w / 2, magnitude) ||
        LacksRoom(eMid.Distance2d(centre), w / 2, magnitude) ||
        LacksRoom(centre.Z() - sMid.Z(), h / 2, magnitude) || LacksRoom(top - centre.Z(), h / 2, magnitude)) {
        KivGeLib::adsout << kDoesNotFit;
        return;
    }
    InsertWallHole(wall, centre.AsPoint(), round && wall->Is(QZGeCurveSegment::kArc) == 0, w, h);
}

AcDbObjectId AddRectHoleOutline(TDbWall* wall, AcGePoint3d& p, double& w, double& h) {
    if (wall == nullptr) return AcDbObjectId::kNull;
    const OutlineFrame frame = FrameOf(wall);
    ProjectOntoSidePlane(wall, p);
    // Half the diagonal and its angle above the horizontal: 400 by 300 gives r 250 and a about
    // 36.87 degrees. The width is a divisor here and must not be 0.
    const double r = std::sqrt(w * w / 4 + h * h / 4);
    const double a = std::atan(h / w);
    AcGeVector3d v = frame.u;
    v.normalize();
    v *= r;
    QZGePoly3D outline(0);
    // Lower corner toward the wall's start, lower toward its end, upper toward its end, upper
    // toward its start.
    for (const double turn : {a, kPi - 2 * a, 2 * a, kPi - 2 * a}) {
        v.rotateBy(turn, frame.n);
        outline.AppendNode(TADSGePoint3d(p + v), 0.0);
    }
    return AddOutline(outline);
}

// Like the rectangular version, it moves the caller's p onto the side plane, and InsertWallHole
// later reads the wall's direction at that moved point.
AcDbObjectId AddRoundHoleOutline(TDbWall* wall, AcGePoint3d& p, double& r) {
    if (wall == nullptr) return AcDbObjectId::kNull;
    const OutlineFrame frame = FrameOf(wall);
    ProjectOntoSidePlane(wall, p);
    AcGeVector3d v = frame.u;
    v.normalize();
    v *= r;
    const double step = 2 * kPi / kRoundNodes;
    QZGePoly3D outline(0);
    for (int i = 0; i < kRoundNodes; ++i) {
        v.rotateBy(step, frame.n);
        // The angle between nodes goes along with every node, where the straight-sided rectangle
        // passes 0.
        outline.AppendNode(TADSGePoint3d(p + v), step);
    }
    return AddOutline(outline);
}

void InsertWallHole(TDbWall* wall, AcGePoint3d centre, bool round, double& w, double& h) {
    // The opening stands at the centre as given: one that is no number makes nothing.
    if (wall == nullptr || !IsFinitePoint(TADSGePoint3d(centre))) return;
    AcGePoint3d p = centre;
    double radius = w * 0.5;
    const AcDbObjectId outlineId =
        round ? AddRoundHoleOutline(wall, p, radius) : AddRectHoleOutline(wall, p, w, h);
    if (outlineId.isNull()) return; // told why
    ads_name outlineName = {0, 0};
    acdbGetAdsName(outlineName, outlineId);
    const double angle = wall->GetDirectionAngle(TADSGePoint3d(p));

    AcDbEntity* outline = nullptr;
    QZGePoly2D poly;
    if (acdbOpenAcDbEntity(outline, outlineId, AcDb::kForRead) == Acad::eOk) {
        poly = QZGePoly2D(outline);
        outline->close();
    }
    if (!poly || !poly.IsClosed() || (poly.GetFlag() & kUnclosedBit) != 0) {
        KivGeLib::adsout << kBadOutline;
        EraseEntity(outlineId);
        return;
    }
    TADSGePoint3d min, max;
    poly.GetExtend(min, max);
    const TADSGePoint3d mid = GetMidPoint(min, max);
    const double ow = max.X() - min.X(), oh = max.Y() - min.Y();
    ads_point world = {0.0, 0.0, 0.0};
    acedTrans(mid, TGroups(outlineName), TGroups(0), 0, world);
    const TADSGePoint3d m(world[0], world[1], world[2] - oh / 2);

    TurnOutline(outlineId, m, -angle);
    TPickEntSet set(2);
    set += TEntitySet(outlineName);
    char blockName[256] = "*U";
    // The set holds the one outline that is there: only a drawing that takes no block refuses.
    if (set.MakeAnonymous(m, blockName, 0) != RTNORM) {
        KivGeLib::adsout << kRefused;
        EraseEntity(outlineId);
        return;
    }
    const AcDbObjectId blockId = FinishOutlineBlock(blockName, ow, oh);
    if (blockId.isNull()) return;

    TADSGePoint3d location;
    if (!wall->GetOpeningLocation(m, kHoleKind, ow, location)) {
        KivGeLib::adsout << kInterferes;
        EraseOutlineBlock(blockId);
        return;
    }
    if (!AddOpening(wall, centre, m.Z(), ow, oh, blockId)) EraseOutlineBlock(blockId);
}

AcDbObjectId GetBlockDefinitionId(const char* name) {
    AcDbObjectId id;
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    // The table is opened last, so the early return never leaves it open. Every failure, including
    // an unknown name, gives a null id.
    if (db == nullptr || name == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(name, record, AcDb::kForRead) == Acad::eOk) {
        id = record->objectId();
        record->close();
    }
    table->close();
    return id;
}
