#include "cmdwallhole.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "ads/adsrb.h"
#include "ads/adsselset.h"
#include "db/dbarc.h"
#include "db/dbblockref.h"
#include "db/dbblocktable.h"
#include "holeinsert.h"
#include "holeparams.h"
#include "taxisplanindex.h"
#include "kiv_core/qzgecurvesegment.h"
#include "kiv_core/tacdbobjectptr.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"
#include "kiv_core/kivselect.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_watermodel/tdbpipe.h"
#include "xcoordhelpers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The "Runtime" value of the one kind of duct fitting that is given an axis.
constexpr Adesk::Int32 kReducer = 4;
constexpr int kClosedWall = 3;
// Used as a selection filter on the entity type, where commas separate alternatives.
const char* const kPipeworkClasses = "KIV_PIPE,KIV_CABLETRY,KIV_DBHVACDUCT,KIV_DBHFITTING";

// The element's data under a key, read into a buffer that starts zero-filled.
resbuf XDataOf(const TDbInterfacesObj* element, const char* key) {
    resbuf value;
    std::memset(&value, 0, sizeof value);
    element->GetXDataValue(key, &value);
    return value;
}

AcGePoint3d PointOf(const resbuf& value) {
    return AcGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

// The axis of a pipe, tray, duct or reducer, from its start to its end; false for anything else.
bool AxisOf(const AcDbEntity* entity, AcGePoint3d& start, AcGePoint3d& end) {
    if (const TDbPipe* pipe = TDbPipe::cast(entity)) {
        pipe->getStartPoint(start);
        pipe->getEndPoint(end);
        return true;
    }
    // Trays and ducts share the TDbPipeBase interface, so one branch serves both once either cast
    // succeeds.
    const TDbPipeBase* run = TDbECabletry::cast(entity);
    if (run == nullptr) run = TDbHvacDuct::cast(entity);
    if (run != nullptr) {
        start = run->GetStartPoint();
        end = run->GetEndPoint();
        return true;
    }
    const TDbHvacFitting* fitting = TDbHvacFitting::cast(entity);
    // The null test has to come first, because XDataOf dereferences the element.
    if (fitting == nullptr || XDataOf(fitting, "Runtime").resval.rlong != kReducer) return false;
    start = PointOf(XDataOf(fitting, "Pt0"));
    end = PointOf(XDataOf(fitting, "Pt2"));
    return true;
}

// Adds the axes of the entities of one external-reference block, moved by -origin and then by m.
void AddBlockAxes(const AcDbBlockTableRecord* block, const AcGeMatrix3d& m, TMepAxisMap& axes) {
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it, true, true) != Acad::eOk) return;
    AcGeMatrix3d offBase;
    offBase.setToTranslation(AcGePoint3d::kOrigin - block->origin());
    // The two true arguments start at the beginning and skip erased entities.
    for (it->start(true, true); !it->done(); it->step(true, true)) {
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (it->getEntityId(id) != Acad::eOk || acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        AcGePoint3d start, end;
        const bool hasAxis = AxisOf(entity, start, end);
        // The end points are copies, so the entity can be closed before the line is built, and
        // this one close covers both outcomes.
        entity->close();
        if (!hasAxis) continue;
        auto* line = new AcDbLine(start, end);
        // The base point must come off before m is applied, since m may turn or scale. With a base
        // point at x 10 and an m that shifts by 100, a pipe starting at x 15 goes to 5 and then to
        // 105.
        line->transformBy(offBase);
        line->transformBy(m);
        axes.Add(line, id);
    }
    delete it;
}

// The points at distance t from p square to the direction from p to q, in plan at z 0: first the
// one to the left of that direction, then the one to the right.
void PointsBeside(const AcGePoint3d& p, const AcGePoint3d& q, double t, AcGePoint3d& left,
                  AcGePoint3d& right) {
    AcGeVector3d d = q - p;
    d.normalize(AcGeContext::gTol);
    // From p (0,0) toward q (10,0) with t 2, the quarter turn gives (0,1) and left (0,2). The half
    // turn that follows gives (0,-1) and right (0,-2).
    d.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    left = p + d * t;
    d.rotateBy(kPi, AcGeVector3d::kZAxis);
    right = p + d * t;
    left.z = right.z = 0.0;
}

// The beam's two sides at z 0: A at half its thickness to the right of its run, B to the left.
void BeamSides(const TDbVertSlab* beam, AcDbCurve*& sideA, AcDbCurve*& sideB) {
    const double t = beam->GetThickness() * 0.5;
    const AcGePoint3d s = beam->GetStartPoint().AsPoint(), e = beam->GetEndPoint().AsPoint();
    AcGePoint3d s1, s2, e1, e2;
    PointsBeside(s, e, t, s1, s2);
    // Seen from the end back to the start, its left is the run's right.
    PointsBeside(e, s, t, e1, e2);
    // For a beam from (0,0) to (10,0) of thickness 4, s2 is (0,-2) and e1 is (10,-2), so side A is
    // the line at y -2. Joining s2 to e2 instead would cross the beam. Both sides keep the beam's
    // direction and belong to the caller.
    sideA = new AcDbLine(s2, e1);
    sideB = new AcDbLine(s1, e2);
}

// Selects the pipework whose plan extents the crossing area of the side meets.
int SelectAlong(const AcDbCurve* side, const resbuf* filter, TPickEntSet& set) {
    // The set is emptied first, because acedSSGet stores its new selection under the same name.
    set.Free();
    if (const AcDbArc* arc = AcDbArc::cast(side)) {
        AcDbExtents box;
        arc->getGeomExtents(box);
        const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
        // The corners go round the box in order, since a crossing polygon may not cross itself.
        // They are converted because acedSSGet takes points in the current user coordinate system.
        const TADSGePoint3d corners[4] = {
            WcsToUcs(TADSGePoint3d(hi.x, hi.y, 0.0), 0), WcsToUcs(TADSGePoint3d(lo.x, hi.y, 0.0), 0),
            WcsToUcs(TADSGePoint3d(lo.x, lo.y, 0.0), 0), WcsToUcs(TADSGePoint3d(hi.x, lo.y, 0.0), 0)};
        TRBList polygon(acutBuildList(RTPOINT, static_cast<const double*>(corners[0]), RTPOINT,
                                      static_cast<const double*>(corners[1]), RTPOINT,
                                      static_cast<const double*>(corners[2]), RTPOINT,
                                      static_cast<const double*>(corners[3]), 0));
        return acedSSGet("CP", polygon.Get(), nullptr, filter, set.GetName());
    }
    const AcDbLine* line = AcDbLine::cast(side);
    if (line == nullptr) return RTERROR;
    const TADSGePoint3d start = WcsToUcs(TADSGePoint3d(line->startPoint()), 0);
    const TADSGePoint3d end = WcsToUcs(TADSGePoint3d(line->endPoint()), 0);
    // A slanting side spans a window much larger than itself: one from (0,0) to (10,10) covers the
    // full square. Pipework that merely lies in that square is dropped later, when CalcHoleParams
    // returns 0.
    return acedSSGet("C", static_cast<const double*>(start), static_cast<const double*>(end), filter,
                     set.GetName());
}

void DeleteSides(TWallSideMap& sides) {
    for (auto& entry : sides) {
        delete entry.first.SideA();
        delete entry.first.SideB();
    }
    // The pairs now hold pointers to freed curves, so the entries must go at once.
    sides.clear();
}

// The plan box that both sides of a wall or beam may be reached in; false when a side has none.
bool ReachOfSides(const TWallSidePair& pair, TAxisPlanIndex::Box& box) {
    TAxisPlanIndex::Box a{}, b{};
    if (!TAxisPlanIndex::ReachOf(pair.SideA(), a) || !TAxisPlanIndex::ReachOf(pair.SideB(), b)) return false;
    box = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    return true;
}

// An index of the axes with cells of the walls' median plan size, so that a wall covers a few cells
// and an axis as many as the walls it passes, whatever the size of a stray wall; none when no wall
// has a finite box to size them by.
std::unique_ptr<TAxisPlanIndex> IndexFor(const TWallSideMap& sides) {
    std::vector<double> sizes;
    double originX = 0.0, originY = 0.0;
    for (const auto& entry : sides) {
        TAxisPlanIndex::Box box{};
        if (!ReachOfSides(entry.first, box)) continue;
        const double size = std::max(box.x1 - box.x0, box.y1 - box.y0);
        if (!std::isfinite(size) || !std::isfinite(box.x0) || !std::isfinite(box.y0)) continue;
        if (sizes.empty()) {
            originX = box.x0;
            originY = box.y0;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) return nullptr;
    const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    if (!(*middle > 0.0)) return nullptr;
    return std::make_unique<TAxisPlanIndex>(*middle, originX, originY);
}

// The places of the held axes to test at a wall, in the map's order: all of them without an index
// or for a wall without extents, else those that can reach its sides (the others cross neither).
void HeldAxesNear(const TWallSidePair& pair, const TMepAxisMap& axes, TAxisPlanIndex* index,
                  std::vector<int>& places) {
    TAxisPlanIndex::Box box{};
    if (index == nullptr || !ReachOfSides(pair, box)) {
        places.resize(static_cast<size_t>(axes.Length()));
        for (int place = 0; place < axes.Length(); ++place)
            places[static_cast<size_t>(place)] = place;
        return;
    }
    index->Update(axes);
    index->Near(box, places);
}

} // namespace

void CollectXrefMepAxes(TMepAxisMap& axes) {
    TRBList filter(RTDXF0, "INSERT", 0);
    TPickEntSet set(2);
    // "X" searches the whole drawing without asking the user. Ordinary block references are found
    // as well and are sorted out below by their definition.
    set.Get("X", nullptr, nullptr, filter);
    for (long i = 0; i < set.Length(); ++i) {
        TAcDbObjectPtr opened(set[i].GetName(), AcDb::kForRead);
        const AcDbBlockReference* reference = AcDbBlockReference::cast(opened.Get());
        if (reference == nullptr) continue;
        const AcGeMatrix3d m = reference->blockTransform();
        TAcDbObjectPtr definition(reference->blockTableRecord(), AcDb::kForRead);
        const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(definition.Get());
        if (block == nullptr || !block->isFromExternalReference()) continue;
        // A definition referenced twice is read twice, because each reference places its pipework
        // elsewhere.
        AddBlockAxes(block, m, axes);
    }
}

void CollectWallSides(TWallSideMap& sides, TPickEntSet& selection) {
    for (long i = 0; i < selection.Length(); ++i) {
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acdbGetObjectId(id, selection[i].GetName()) != Acad::eOk) continue;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        if (const TDbWall* wall = TDbWall::cast(entity)) {
            if (wall->GetUsageFlag() != kClosedWall) {
                QZGeCurveSegment left(1), right(1);
                wall->GetSideCurve(left, right, 0.0, 0, true);
                // Flattened to z 0 so that a wall's curves lie in the same plane as the sides
                // built for beams.
                left.SetElevation(0.0);
                right.SetElevation(0.0);
                // For a wall the left side comes first, for a beam the right one. The new curves
                // stay with the map until DeleteSides.
                sides.insert({TWallSidePair(left.AsAcDbCurve(), right.AsAcDbCurve()), id});
            }
        } else if (const TDbVertSlab* beam = TDbVertSlab::cast(entity)) {
            AcDbCurve *sideA = nullptr, *sideB = nullptr;
            BeamSides(beam, sideA, sideB);
            sides.insert({TWallSidePair(sideA, sideB), id});
        }
        entity->close();
    }
}

void CollectCrossingMepAxes(AcDbCurve* side, TMepAxisMap& axes) {
    // A side for which no curve could be made arrives here as null and adds no axes.
    if (side == nullptr) return;
    TRBList filter(RTDXF0, kPipeworkClasses, 0);
    TPickEntSet set(2);
    SelectAlong(side, filter, set);
    for (long i = 0; i < set.Length(); ++i) {
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        if (acdbGetObjectId(id, set[i].GetName()) != Acad::eOk) continue;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d start, end;
        if (AxisOf(entity, start, end)) axes.Add(new AcDbLine(start, end), id);
        entity->close();
    }
}

void CmdWallHole() {
    RunWallHole(true);
}

void RunWallHole(bool nearAxesOnly) {
    TRBList filter(RTDXF0, "KIV_WALL,KIV_VERTSLAB", 0);
    TPickEntSet selection(2);
    if (SelectEntities("\n请选择墙体或梁<退出>", selection, filter) != RTNORM) return;
    TMepAxisMap axes;
    CollectXrefMepAxes(axes);
    TWallSideMap sides;
    CollectWallSides(sides, selection);
    std::unique_ptr<TAxisPlanIndex> index;
    if (nearAxesOnly) index = IndexFor(sides);
    std::vector<int> places;
    for (const auto& entry : sides) {
        AcDbCurve* sideA = entry.first.SideA();
        AcDbCurve* sideB = entry.first.SideB();
        const AcDbObjectId elementId = entry.second;
        CollectCrossingMepAxes(sideA, axes);
        HeldAxesNear(entry.first, axes, index.get(), places);
        for (const int place : places) {
            const TMepAxisMap::Entry& axis = axes[place];
            AcGePoint3d centre, a, b;
            double width = 100.0, height = 100.0;
            bool round = false;
            if (CalcHoleParams(sideA, sideB, axis.first, axis.second, centre, a, b, width, height, round) ==
                0)
                continue;
            if (IsPointInWallOpening(elementId, a) == 0)
                InsertHole(elementId, TADSGePoint3d(centre), width, height, round);
        }
    }
    DeleteSides(sides);
}
