// Drawing-file forms of the kernel's building elements.
#include <cstdint>
#include <memory>

#include "host/codecs/codecfields.h"
#include "host/codecs/kivcodecs.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbcornerwin.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbstair.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_core/tdbwallpatch.h"

namespace hostcontrol {

namespace {

// Converting -1 to size_t gives its largest value, used here as an upper count that sets no limit.
constexpr size_t kAny = static_cast<size_t>(-1);

// The fallback stands in for an absent field. A zero vector given in the drawing is not replaced
// by it but reported as a failure, since it has no direction.
AcGeVector3d NonZero(const DrawingFieldReader& fields, const char* field, const AcGeVector3d& fallback) {
    const AcGeVector3d v = fields.Vector(field, fallback);
    if (v.isZeroLength()) fields.Fail(field, "must not be of zero length");
    return v;
}

// ---- walls ----

enum WallSlot { kOpeningSlot, kPatchSlot };

// Receives the ids for the references that ReadWall declares; the slot given there decides between
// the list of openings and the list of patches. It serves curtain walls too, so the cast relies on
// TDbCurtainWall being a kind of TDbWall.
void TakeWallId(AcDbEntity& holder, int slot, const AcDbObjectId& id) {
    TDbWall* wall = TDbWall::cast(&holder);
    if (slot == kOpeningSlot) wall->AddOpeningId(id);
    if (slot == kPatchSlot) wall->AddPatchId(id);
}

template <class Wall> AcDbEntity* ReadWall(const DrawingFieldReader& fields) {
    auto wall = std::make_unique<Wall>();
    wall->SetStartPoint(TADSGePoint3d(fields.Point("start")));
    wall->SetEndPoint(TADSGePoint3d(fields.Point("end")));
    wall->SetArc(fields.Number("arcAngle", 0.0));
    const double left = NonNegative(fields, "leftWidth");
    wall->SetWidths(left, NonNegative(fields, "rightWidth"));
    wall->SetWallElevation(fields.Number("elevation"));
    wall->SetHeight(NonNegative(fields, "height"));
    wall->SetUsageFlag(fields.Has("usage") ? static_cast<int>(fields.Integer("usage", 0, 255)) : 0);
    const double ratio = fields.Number("shapeRatio", 1.0);
    if (!(ratio > 0.0)) fields.Fail("shapeRatio", "must be above 0");
    wall->SetShapeRatio(ratio);
    // An opening the wall lists stands in it: the opening names this wall, or none (a corner window
    // names its walls in fields of its own).
    fields.EntityReferences(
        "openings", {{TDbOpening::desc(), TDbCornerWin::desc()}, kOpeningSlot, TakeWallId, "wall", true});
    fields.EntityReferences("patches", {{TDbWallPatch::desc()}, kPatchSlot, TakeWallId});
    return wall.release();
}

// Also registered for curtain walls, which it handles through the base class.
void WriteWall(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbWall& wall = *TDbWall::cast(&entity);
    fields.Point("start", wall.GetStartPoint().AsPoint());
    fields.Point("end", wall.GetEndPoint().AsPoint());
    fields.Number("arcAngle", wall.GetArcAngle());
    // Selectors 2 and 3 must stay paired with these names: the reader passes leftWidth as the
    // first and rightWidth as the second argument of SetWidths, so a swap would mirror the wall on
    // a round trip.
    fields.Number("leftWidth", wall.GetWidth(2));
    fields.Number("rightWidth", wall.GetWidth(3));
    fields.Number("elevation", wall.GetElevation());
    fields.Number("height", wall.GetHeight());
    fields.Integer("usage", wall.GetUsageFlag());
    fields.Number("shapeRatio", wall.GetShapeRatio());
    // An empty list leaves no field behind, so a wall without openings or patches is written
    // without either name.
    if (!wall.GetOpeningIds().empty()) fields.EntityReferences("openings", wall.GetOpeningIds());
    if (!wall.GetPatchIds().empty()) fields.EntityReferences("patches", wall.GetPatchIds());
}

// ---- wall patches and columns ----

AcDbEntity* ReadPatch(const DrawingFieldReader& fields) {
    auto patch = std::make_unique<TDbWallPatch>();
    // The minimum of 0 nodes lets an empty outline through, so one that was written can be read
    // again.
    patch->SetOutline(ReadPoly(fields, "outline", 0));
    patch->SetElevation(fields.Number("elevation"));
    patch->SetHeight(NonNegative(fields, "height"));
    return patch.release();
}

void WritePatch(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbWallPatch& patch = *TDbWallPatch::cast(&entity);
    fields.Polygon("outline", PolygonOf(patch.GetOutline()));
    fields.Number("elevation", patch.GetElevation());
    fields.Number("height", patch.GetHeight());
}

AcDbEntity* ReadColumn(const DrawingFieldReader& fields) {
    auto column = std::make_unique<TDbColumn>();
    column->SetOutline(ReadPoly(fields, "outline", 0));
    // The limits are those of a 32-bit integer, so the cast loses nothing; whether the number is a
    // known shape is not checked here.
    column->SetSectionShape(static_cast<int>(fields.Integer("shape", INT32_MIN, INT32_MAX)));
    column->SetElevation(fields.Number("elevation"));
    column->SetHeight(NonNegative(fields, "height"));
    column->SetSurfaceOffset(NonNegative(fields, "surfaceOffset"));
    return column.release();
}

void WriteColumn(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbColumn& column = *TDbColumn::cast(&entity);
    fields.Polygon("outline", PolygonOf(column.GetOutline()));
    fields.Integer("shape", column.GetSectionShape());
    fields.Number("elevation", column.GetElevation());
    fields.Number("height", column.GetHeight());
    fields.Number("surfaceOffset", column.GetSurfaceOffset());
}

// ---- openings and corner windows ----

void TakeOpeningWall(AcDbEntity& holder, int, const AcDbObjectId& id) {
    // An opening has a single wall, so the slot is not needed to tell references apart.
    TDbOpening::cast(&holder)->SetWallId(id);
}

AcDbEntity* ReadOpening(const DrawingFieldReader& fields) {
    auto opening = std::make_unique<TDbOpening>();
    opening->SetKind(static_cast<int>(fields.Integer("kind", INT32_MIN, INT32_MAX)));
    opening->SetWidth(NonNegative(fields, "width"));
    opening->SetHeight(NonNegative(fields, "height"));
    opening->SetPosition(TADSGePoint3d(fields.Point("position")));
    opening->SetDirection(NonZero(fields, "direction", AcGeVector3d::kXAxis));
    opening->SetStateWord(static_cast<Adesk::UInt16>(fields.Integer("state", 0, UINT16_MAX)));
    opening->SetStyleWord(static_cast<Adesk::Int32>(fields.Integer("style", INT32_MIN, INT32_MAX)));
    // The check of a wall passes through the openings it lists: one it does not list would be ignored.
    fields.EntityReference("wall", false, {{TDbWall::desc()}, 0, TakeOpeningWall, "openings", false});
    return opening.release();
}

void WriteOpening(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbOpening& opening = *TDbOpening::cast(&entity);
    fields.Integer("kind", opening.GetKind());
    fields.Number("width", opening.GetWidth());
    fields.Number("height", opening.GetHeight());
    fields.Point("position", opening.GetPosition().AsPoint());
    fields.Vector("direction", opening.GetDirection());
    fields.Integer("state", opening.GetStateWord());
    fields.Integer("style", opening.GetStyleWord());
    fields.EntityReference("wall", opening.GetWallId());
}

// Slots 1 and 2 are the numbers ReadCornerWindow gives for wall1 and wall2; they keep the two
// walls apart, and another slot would change nothing.
void TakeWindowWall(AcDbEntity& holder, int slot, const AcDbObjectId& id) {
    TDbCornerWin* window = TDbCornerWin::cast(&holder);
    if (slot == 1) window->SetWallId1(id);
    if (slot == 2) window->SetWallId2(id);
}

AcDbEntity* ReadCornerWindow(const DrawingFieldReader& fields) {
    auto window = std::make_unique<TDbCornerWin>();
    window->SetWinType(fields.Text("winType").c_str());
    window->SetElevation(fields.Number("elevation"));
    window->SetHeight(NonNegative(fields, "height"));
    window->SetSize(NonNegative(fields, "size"));
    // The range ends at 4294967295, so all 32 bits can be set and the cast drops none.
    window->SetFlags(static_cast<Adesk::UInt32>(fields.Integer("flags", 0, UINT32_MAX)));
    fields.EntityReference("wall1", false, {{TDbWall::desc()}, 1, TakeWindowWall});
    fields.EntityReference("wall2", false, {{TDbWall::desc()}, 2, TakeWindowWall});
    // Exactly four polygons are asked for, each with any number of nodes, even none. The loop
    // below indexes 0 to 3 and depends on that count.
    const std::vector<DrawingPolygon> outlines = fields.Polygons("outlines", 4, 4, 0, kAny);
    for (int i = 0; i < 4; ++i) window->SetOutline(i, PolyOf(outlines[static_cast<size_t>(i)]));
    return window.release();
}

void WriteCornerWindow(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbCornerWin& window = *TDbCornerWin::cast(&entity);
    fields.Text("winType", window.GetWinType());
    fields.Number("elevation", window.GetElevation());
    fields.Number("height", window.GetHeight());
    fields.Number("size", window.GetSize());
    fields.Integer("flags", window.GetFlags());
    fields.EntityReference("wall1", window.GetWallId1());
    fields.EntityReference("wall2", window.GetWallId2());
    std::vector<DrawingPolygon> outlines;
    // All four outlines are written, empty ones included, because the reader asks for exactly four
    // and tells them apart by position.
    for (int i = 0; i < 4; ++i) outlines.push_back(PolygonOf(window.GetOutline(i)));
    fields.Polygons("outlines", outlines);
}

// ---- slabs and vertical slabs ----

std::vector<QZGePoly2D> ReadHoles(const DrawingFieldReader& fields) {
    std::vector<QZGePoly2D> holes;
    // A missing field means no holes, which is the form WriteHoles leaves for an empty list.
    if (!fields.Has("holes")) return holes;
    for (const DrawingPolygon& polygon : fields.Polygons("holes", 0, kAny, 0, kAny)) holes.push_back(PolyOf(polygon));
    return holes;
}

void WriteHoles(DrawingFieldWriter& fields, const std::vector<QZGePoly2D>& holes) {
    if (holes.empty()) return;
    std::vector<DrawingPolygon> polygons;
    for (const QZGePoly2D& hole : holes) polygons.push_back(PolygonOf(hole));
    fields.Polygons("holes", polygons);
}

AcDbEntity* ReadSlab(const DrawingFieldReader& fields) {
    auto slab = std::make_unique<TDbSlab>();
    slab->SetOutline(ReadPoly(fields, "outline", 0));
    for (const QZGePoly2D& hole : ReadHoles(fields)) slab->AddHole(hole);
    // A slab without a normal in the drawing faces along the Z axis.
    slab->SetNormal(NonZero(fields, "normal", AcGeVector3d::kZAxis));
    slab->SetThickness(NonNegative(fields, "thickness"));
    slab->SetElevation(fields.Number("elevation"));
    return slab.release();
}

void WriteSlab(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbSlab& slab = *TDbSlab::cast(&entity);
    fields.Polygon("outline", PolygonOf(slab.GetOutline()));
    WriteHoles(fields, slab.GetHoles());
    fields.Vector("normal", slab.GetNormal().AsVector());
    fields.Number("thickness", slab.GetThickness());
    fields.Number("elevation", slab.GetElevation());
}

AcDbEntity* ReadVertSlab(const DrawingFieldReader& fields) {
    auto slab = std::make_unique<TDbVertSlab>();
    slab->SetStartPoint(TADSGePoint3d(fields.Point("start")));
    slab->SetEndPoint(TADSGePoint3d(fields.Point("end")));
    slab->SetThickness(NonNegative(fields, "thickness"));
    // Taken first for the same reason as a wall's left width: the start height is then checked
    // before the end height.
    const double atStart = NonNegative(fields, "heightStart");
    slab->SetHeights(atStart, NonNegative(fields, "heightEnd"));
    for (const QZGePoly2D& hole : ReadHoles(fields)) slab->AppendHole(hole);
    return slab.release();
}

void WriteVertSlab(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbVertSlab& slab = *TDbVertSlab::cast(&entity);
    fields.Point("start", slab.GetStartPoint().AsPoint());
    fields.Point("end", slab.GetEndPoint().AsPoint());
    fields.Number("thickness", slab.GetThickness());
    fields.Number("heightStart", slab.GetHeightS());
    fields.Number("heightEnd", slab.GetHeightE());
    // This class gives its holes out one by one, so they are collected into the vector that
    // WriteHoles shares with slabs.
    std::vector<QZGePoly2D> holes;
    for (int i = 0; i < slab.HoleCount(); ++i) holes.push_back(slab.GetHole(i));
    WriteHoles(fields, holes);
}

// ---- stairs ----

// The items a stair class keeps besides its outline, elevation, height and width.
enum StairItems : unsigned {
    // Each value is a separate bit, so a set of items is an OR of them and is tested with &. The
    // step items must also stay in line with kStepItems.
    kStepHeight = 1,
    kSteps = 2,
    kSteps1 = 4,
    kSteps2 = 8,
    kSteps3 = 16,
    kSteps4 = 32,
    kFlights = 64,
    kFlags = 128,
    kFloorHeight = 256,
};

// Ties a stair class to its set of items. The class is held as a function, so its record is
// fetched at each lookup and not while the table is set up.
struct StairForm {
    AcRxClass* (*desc)();
    TDbStair* (*make)();
    unsigned items;
};

template <class Stair> TDbStair* MakeStair() {
    return new Stair;
}

// The bits 1, 4 and 8 give 13: a step height and the counts steps1 and steps2.
constexpr unsigned kTwoFlights = kStepHeight | kSteps1 | kSteps2;

// Every class given to RegisterStair needs a row here, because ReadStair and WriteStair use the
// row without testing for null. A row with 0 has just the four common fields. The rectangular
// corner stair has the largest set: 13 with 16, 32, 64 and 128 makes 253.
const StairForm kStairForms[] = {
    {TDbRectStair::desc, MakeStair<TDbRectStair>, kTwoFlights},
    {TDbLineStair::desc, MakeStair<TDbLineStair>, 0},
    {TDbArcStair::desc, MakeStair<TDbArcStair>, 0},
    {TDbCurveStair::desc, MakeStair<TDbCurveStair>, 0},
    {TDbMultiStair::desc, MakeStair<TDbMultiStair>, 0},
    {TDbParallelStair::desc, MakeStair<TDbParallelStair>, kTwoFlights},
    {TDbCornerStair::desc, MakeStair<TDbCornerStair>, kTwoFlights},
    {TDbDoubleMulStair::desc, MakeStair<TDbDoubleMulStair>, kTwoFlights | kSteps3},
    {TDbScissorsStair::desc, MakeStair<TDbScissorsStair>, kTwoFlights},
    {TDbCrossStair::desc, MakeStair<TDbCrossStair>, kStepHeight | kSteps},
    {TDbTriangleStair::desc, MakeStair<TDbTriangleStair>, kStepHeight | kSteps},
    {TDbRectCornerStair::desc, MakeStair<TDbRectCornerStair>, kTwoFlights | kSteps3 | kSteps4 | kFlights | kFlags},
    {TDbAutoStair::desc, MakeStair<TDbAutoStair>, kFloorHeight},
};

// Matches the exact class only: a class derived from one in the table gets null unless it has its
// own row.
const StairForm* FormOf(const AcRxClass* cls) {
    for (const StairForm& form : kStairForms)
        if (form.desc() == cls) return &form;
    return nullptr;
}

// The two arrays run in parallel, and their index is also the first argument of SetStepNum and the
// position in the steps array of WriteStair. All four must keep the same order.
const char* const kStepFields[5] = {"steps", "steps1", "steps2", "steps3", "steps4"};
const unsigned kStepItems[5] = {kSteps, kSteps1, kSteps2, kSteps3, kSteps4};

template <class Stair> AcDbEntity* ReadStair(const DrawingFieldReader& fields) {
    // The set comes from the template argument, so the fields asked for are settled by the class
    // the codec was registered with.
    const unsigned items = FormOf(Stair::desc())->items;
    std::unique_ptr<TDbStair> stair(new Stair);
    stair->SetOutline(ReadPoly(fields, "outline", 0));
    stair->SetElevation(fields.Number("elevation"));
    stair->SetStairHeight(NonNegative(fields, "height"));
    stair->SetStairWidth(NonNegative(fields, "width"));
    if (items & kStepHeight) stair->SetStepHeight(NonNegative(fields, "stepHeight"));
    // With items 13, index 0 tests bit 2 and is skipped, indexes 1 and 2 test 4 and 8 and read
    // steps1 and steps2, and indexes 3 and 4 test 16 and 32 and are skipped. A count must fit a
    // byte, so 256 is out of range.
    for (int i = 0; i < 5; ++i)
        if (items & kStepItems[i])
            stair->SetStepNum(i, static_cast<Adesk::UInt8>(fields.Integer(kStepFields[i], 0, UINT8_MAX)));
    if (items & kFlights) stair->SetFlightCount(static_cast<Adesk::UInt8>(fields.Integer("flights", 0, UINT8_MAX)));
    if (items & kFlags) stair->SetFlags(static_cast<Adesk::UInt32>(fields.Integer("flags", 0, UINT32_MAX)));
    if (items & kFloorHeight) stair->SetFloorHeight(NonNegative(fields, "floorHeight"));
    return stair.release();
}

void WriteStair(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbStair& stair = *TDbStair::cast(&entity);
    // isA gives the entity's own class and not TDbStair, so one writer serves all stair classes
    // and still finds the right row.
    const unsigned items = FormOf(entity.isA())->items;
    fields.Polygon("outline", PolygonOf(stair.GetOutline()));
    fields.Number("elevation", stair.GetElevation());
    fields.Number("height", stair.GetStairHeight());
    fields.Number("width", stair.GetStairWidth());
    if (items & kStepHeight) fields.Number("stepHeight", stair.GetStepHeight());
    // All five counts are fetched whatever the class; the loop below writes those its items name.
    const Adesk::UInt8 steps[5] = {stair.GetStepNum(), stair.GetStepNum1(), stair.GetStepNum2(),
                                   stair.GetStepNum3(), stair.GetStepNum4()};
    for (int i = 0; i < 5; ++i)
        if (items & kStepItems[i]) fields.Integer(kStepFields[i], steps[i]);
    if (items & kFlights) fields.Integer("flights", stair.GetFlightCount());
    if (items & kFlags) fields.Integer("flags", stair.GetFlags());
    if (items & kFloorHeight) fields.Number("floorHeight", stair.GetFloorHeight());
}

// The reader is made per class because it has to create the object; the writer needs no template,
// as it learns the class from the entity. The codec is filed under the class's DXF name.
template <class Stair> void RegisterStair() {
    RegisterDrawingEntityCodec({Stair::desc()->dxfName(), ReadStair<Stair>, WriteStair});
}

} // namespace

// The names are taken from the class records at this moment, so every record must exist before
// this runs. None of these codecs has a link function: the references are filled in by the Take
// functions passed with each one.
void RegisterKivCoreCodecs() {
    RegisterDrawingEntityCodec({TDbWall::desc()->dxfName(), ReadWall<TDbWall>, WriteWall});
    RegisterDrawingEntityCodec({TDbCurtainWall::desc()->dxfName(), ReadWall<TDbCurtainWall>, WriteWall});
    RegisterDrawingEntityCodec({TDbWallPatch::desc()->dxfName(), ReadPatch, WritePatch});
    RegisterDrawingEntityCodec({TDbColumn::desc()->dxfName(), ReadColumn, WriteColumn});
    RegisterDrawingEntityCodec({TDbOpening::desc()->dxfName(), ReadOpening, WriteOpening});
    RegisterDrawingEntityCodec({TDbCornerWin::desc()->dxfName(), ReadCornerWindow, WriteCornerWindow});
    RegisterDrawingEntityCodec({TDbSlab::desc()->dxfName(), ReadSlab, WriteSlab});
    RegisterDrawingEntityCodec({TDbVertSlab::desc()->dxfName(), ReadVertSlab, WriteVertSlab});
    // A new stair class needs a line here and a row in kStairForms.
    RegisterStair<TDbRectStair>();
    RegisterStair<TDbLineStair>();
    RegisterStair<TDbArcStair>();
    RegisterStair<TDbCurveStair>();
    RegisterStair<TDbMultiStair>();
    RegisterStair<TDbParallelStair>();
    RegisterStair<TDbCornerStair>();
    RegisterStair<TDbDoubleMulStair>();
    RegisterStair<TDbScissorsStair>();
    RegisterStair<TDbCrossStair>();
    RegisterStair<TDbTriangleStair>();
    RegisterStair<TDbRectCornerStair>();
    RegisterStair<TDbAutoStair>();
}

} // namespace hostcontrol
