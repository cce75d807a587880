#include "realbuilding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "buildingscene.h"
#include "kiv_core/qzgepoly2d.h"
#include "kiv_core/tdbcolumn.h"
#include "kiv_core/tdbopening.h"
#include "kiv_core/tdbslab.h"
#include "kiv_core/tdbvertslab.h"
#include "kiv_core/tdbwall.h"
#include "kiv_pipemodel/tdbecabletry.h"
#include "kiv_pipemodel/tdbhvacduct.h"
#include "kiv_pipemodel/tdbhvacequipment.h"
#include "kiv_pipemodel/tdbhvacfitting.h"
#include "kiv_watermodel/tdbpipe.h"
#include "xbaseshell.h"

namespace {

using P = AcGePoint3d;
using V = AcGeVector3d;

constexpr double kColumnSide = 600.0;
constexpr double kBeamWidth = 250.0;
constexpr double kBeamDepth = 300.0;

// Appends entities to model space, counting them.
class Space {
public:
    explicit Space(AcDbDatabase* db) {
        AcDbBlockTable* table = nullptr;
        if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
        table->getAt(ACDB_MODEL_SPACE, m_space, AcDb::kForWrite);
        table->close();
    }
    ~Space() {
        if (m_space != nullptr) m_space->close();
    }
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    // Appends the entity and leaves it open for write (the caller closes it); the null id when the
    // space refuses it, which deletes it.
    AcDbObjectId AppendOpen(AcDbEntity* entity) {
        AcDbObjectId id;
        entity->setLayer("0");
        if (m_space == nullptr || m_space->appendAcDbEntity(id, entity) != Acad::eOk) {
            delete entity;
            return AcDbObjectId();
        }
        ++entities;
        return id;
    }
    void Append(AcDbEntity* entity) {
        if (!AppendOpen(entity).isNull()) entity->close();
    }

    int entities = 0;

private:
    AcDbBlockTableRecord* m_space = nullptr;
};

struct Box {
    P lo, hi;
    V Size() const { return hi - lo; }
    P Centre() const { return lo + (hi - lo) / 2.0; }
};

Box BoxOf(const XBaseShell& shell) {
    const AcDbExtents& e = shell.ExtentsRef();
    return {e.minPoint(), e.maxPoint()};
}

std::vector<P> PortsOf(const XBaseShell& shell) {
    const AcGePoint3dArray& ports = shell.PortsRef();
    return std::vector<P>(ports.asArrayPtr(), ports.asArrayPtr() + ports.length());
}

// Across a horizontal run from a to b: the box's size square to the run in plan.
double Across(const Box& box, const P& a, const P& b) {
    const V size = box.Size();
    return std::fabs(b.x - a.x) >= std::fabs(b.y - a.y) ? size.y : size.x;
}

void SetPipeworkData(TDbInterfacesObj& element, const char* service, int runtime) {
    TDbXDataMap* map = element.GetXDataMap();
    map->SetAt("FitSrv", service);
    map->SetAt("Runtime", runtime);
}

void AddDuct(Space& space, const XBaseShell& shell) {
    const Box box = BoxOf(shell);
    const std::vector<P> ports = PortsOf(shell);
    auto* duct = new TDbHvacDuct(ports[0], ports[1]);
    SetPipeworkData(*duct, "HvacFit", XBaseShell::kSubRun);
    duct->GetXDataMap()->SetAt("R2", Across(box, ports[0], ports[1]));
    duct->GetXDataMap()->SetAt("R3", box.Size().z);
    duct->GetXDataMap()->SetAt("Normal", V::kZAxis);
    space.Append(duct);
}

// A tray's axis runs along the middle of its bottom.
void AddTray(Space& space, const XBaseShell& shell) {
    const Box box = BoxOf(shell);
    std::vector<P> ports = PortsOf(shell);
    for (P& port : ports)
        port.z = box.lo.z;
    auto* tray = new TDbECabletry(ports[0], ports[1]);
    SetPipeworkData(*tray, "CabFit", XBaseShell::kSubRun);
    tray->GetXDataMap()->SetAt("B", Across(box, ports[0], ports[1]));
    tray->GetXDataMap()->SetAt("H", box.Size().z);
    space.Append(tray);
}

// The fitting or equipment takes the shell's faces and ports, each port facing away from the centre.
void AddDrawn(Space& space, const XBaseShell& shell, TDbDrawnInterfacesObj* element) {
    TDbDrawnShape shape;
    for (int i = 0; i < shell.GetFaceCount(); ++i) {
        TDbFaceQuad quad;
        for (int k = 0; k < 4; ++k)
            shell.GetFace(i)->getVertexAt(static_cast<Adesk::UInt16>(k), quad.v[k]);
        shape.faces.push_back(quad);
    }
    const P centre = BoxOf(shell).Centre();
    for (const P& port : PortsOf(shell))
        shape.ports.emplace_back(port, (port - centre).normal());
    element->SetShape(shape);
    SetPipeworkData(*element, "HvacFit", shell.GetSubType());
    space.Append(element);
}

// Each corridor carries a supply and a return pipe, one run after the other: a segment that does not
// continue the run before starts the other one.
struct PipeRuns {
    P lastEnd;
    bool supply = false;
    bool any = false;
};

void AddPipe(Space& space, const XBaseShell& shell, PipeRuns& runs) {
    const std::vector<P> ports = PortsOf(shell);
    if (!runs.any || !ports[0].isEqualTo(runs.lastEnd)) runs.supply = !runs.supply;
    runs.any = true;
    runs.lastEnd = ports[1];
    auto* pipe = new TDbPipe(ports[0], ports[1]);
    pipe->SetDiameter(Across(BoxOf(shell), ports[0], ports[1]));
    pipe->SetSystemCode(runs.supply ? 30 : 31);
    pipe->SetSizeText("DN100");
    pipe->SetKind(0);
    space.Append(pipe);
}

QZGePoly2D Rectangle(double x0, double y0, double x1, double y1, double z) {
    QZGePoly2D poly(1);
    poly.AppendNode(TADSGePoint3d(P(x0, y0, z)), 0.0);
    poly.AppendNode(TADSGePoint3d(P(x1, y0, z)), 0.0);
    poly.AppendNode(TADSGePoint3d(P(x1, y1, z)), 0.0);
    poly.AppendNode(TADSGePoint3d(P(x0, y1, z)), 0.0);
    return poly;
}

void AddColumn(Space& space, const Box& box) {
    const P c = box.Centre();
    auto* column = new TDbColumn;
    column->SetOutline(Rectangle(c.x - kColumnSide / 2, c.y - kColumnSide / 2, c.x + kColumnSide / 2,
                                 c.y + kColumnSide / 2, 0.0));
    column->SetSectionShape(1);
    column->SetElevation(box.lo.z);
    column->SetHeight(box.Size().z);
    column->SetSurfaceOffset(0.0);
    space.Append(column);
}

void AddSlab(Space& space, const Box& box) {
    auto* slab = new TDbSlab;
    slab->SetOutline(Rectangle(box.lo.x, box.lo.y, box.hi.x, box.hi.y, box.lo.z));
    slab->SetNormal(V::kZAxis);
    slab->SetThickness(box.Size().z);
    slab->SetElevation(box.lo.z);
    space.Append(slab);
}

// A wall along the longer side of its box, centred on it, with a hole for every hole sub-shell.
void AddWall(Space& space, const XBaseShell& shell) {
    const Box box = BoxOf(shell);
    const V size = box.Size();
    const bool alongX = size.x >= size.y;
    const P c = box.Centre();
    const P start = alongX ? P(box.lo.x, c.y, box.lo.z) : P(c.x, box.lo.y, box.lo.z);
    const P end = alongX ? P(box.hi.x, c.y, box.lo.z) : P(c.x, box.hi.y, box.lo.z);
    const double width = alongX ? size.y : size.x;
    auto* wall = new TDbWall;
    wall->SetStartPoint(TADSGePoint3d(start));
    wall->SetEndPoint(TADSGePoint3d(end));
    wall->SetWidths(width / 2, width / 2);
    wall->SetWallElevation(box.lo.z);
    wall->SetHeight(size.z);
    const AcDbObjectId wallId = space.AppendOpen(wall);
    if (wallId.isNull()) return;
    const V direction = (end - start).normal();
    for (int i = 0; i < shell.GetHoleSubShellCount(); ++i) {
        const Box hole = BoxOf(*shell.GetHoleSubShell(i));
        const P middle = hole.Centre();
        auto* opening = new TDbOpening;
        opening->SetKind(TOpeningData::kHole);
        opening->SetWidth(alongX ? hole.Size().x : hole.Size().y);
        opening->SetHeight(hole.Size().z);
        opening->SetPosition(TADSGePoint3d(alongX ? P(middle.x, c.y, hole.lo.z) : P(c.x, middle.y, hole.lo.z)));
        opening->SetDirection(direction);
        opening->SetStateWord(0);
        opening->SetStyleWord(0);
        opening->SetWallId(wallId);
        const AcDbObjectId openingId = space.AppendOpen(opening);
        if (openingId.isNull()) continue;
        opening->close();
        wall->AddOpeningId(openingId);
    }
    wall->close();
}

bool IsColumn(const Box& box) {
    const V size = box.Size();
    return std::fabs(size.x - kColumnSide) < 1.0 && std::fabs(size.y - kColumnSide) < 1.0;
}

// Turns one piece of the scene into its element; false for a piece of no known form.
bool AddElement(Space& space, const XBaseShell& shell, PipeRuns& pipes) {
    switch (shell.GetKind()) {
    case XBaseShell::kDuct:
        if (shell.GetSubType() == XBaseShell::kSubRun)
            AddDuct(space, shell);
        else if (shell.GetSubType() == XBaseShell::kSubAirOutlet)
            AddDrawn(space, shell, new TDbHvacEquipment);
        else
            AddDrawn(space, shell, new TDbHvacFitting);
        return true;
    case XBaseShell::kCableTray:
        AddTray(space, shell);
        return true;
    case XBaseShell::kWater:
        AddPipe(space, shell, pipes);
        return true;
    case XBaseShell::kBuilding:
        if (shell.HasExtraFaces())
            AddSlab(space, BoxOf(shell));
        else if (IsColumn(BoxOf(shell)))
            AddColumn(space, BoxOf(shell));
        else
            AddWall(space, shell);
        return true;
    default:
        return false;
    }
}

void AddBeam(Space& space, const P& start, const P& end) {
    auto* beam = new TDbVertSlab;
    beam->SetStartPoint(TADSGePoint3d(start));
    beam->SetEndPoint(TADSGePoint3d(end));
    beam->SetThickness(kBeamWidth);
    beam->SetHeights(kBeamDepth, kBeamDepth);
    space.Append(beam);
}

// Beams under the bay's slab along its two lower edges, from column face to column face.
int AddBeams(Space& space, const Box& slab, int limit) {
    const double z = slab.lo.z - kBeamDepth;
    const double in = kColumnSide / 2;
    int added = 0;
    if (added < limit) {
        AddBeam(space, P(slab.lo.x + in, slab.lo.y, z), P(slab.hi.x - in, slab.lo.y, z));
        ++added;
    }
    if (added < limit) {
        AddBeam(space, P(slab.lo.x, slab.lo.y + in, z), P(slab.lo.x, slab.hi.y - in, z));
        ++added;
    }
    return added;
}

// The scene of count pieces; slabs receives the number of its slabs.
BuildingScene SceneOf(AcDbDatabase* scratch, int count, int& slabs) {
    BuildingScene scene = MakeBuildingScene(scratch, count);
    slabs = 0;
    for (const XBaseShell* shell : scene.shells)
        if (shell->GetKind() == XBaseShell::kBuilding && shell->HasExtraFaces()) ++slabs;
    return scene;
}

void DeleteShells(BuildingScene& scene) {
    for (XBaseShell* shell : scene.shells)
        delete shell;
    scene.shells.clear();
}

} // namespace

RealBuilding MakeRealBuilding(AcDbDatabase* db, int count) {
    RealBuilding building;
    // About two beams for the 78 pieces of a bay: the scene is left the rest. When its slabs carry
    // fewer beams than that, the scene is made again with room for just those, so that pieces and
    // beams come to count.
    const int budget = count / 45;
    AcDbDatabase scratch; // holds the lines the scene gives its shells
    int slabs = 0;
    BuildingScene scene = SceneOf(&scratch, count - budget, slabs);
    const int beams = std::min(budget, 2 * slabs);
    if (beams < budget) {
        DeleteShells(scene);
        scene = SceneOf(&scratch, count - beams, slabs);
    }
    building.floors = scene.floors;
    building.bays = scene.bays;

    Space space(db);
    PipeRuns pipes;
    std::vector<Box> slabBoxes;
    for (XBaseShell* shell : scene.shells) {
        if (AddElement(space, *shell, pipes)) ++building.elements;
        if (shell->GetKind() == XBaseShell::kBuilding && shell->HasExtraFaces()) slabBoxes.push_back(BoxOf(*shell));
    }
    DeleteShells(scene);
    for (const Box& slab : slabBoxes) {
        if (building.elements >= count) break;
        building.elements += AddBeams(space, slab, count - building.elements);
    }
    building.entities = space.entities;
    return building;
}
