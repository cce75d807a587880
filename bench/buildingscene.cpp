#include "buildingscene.h"

#include <algorithm>
#include <cmath>

#include "shellfixtures.h"
#include "xbaseshell.h"

namespace {

using P = AcGePoint3d;

constexpr double kBay = 8400.0;
constexpr double kStorey = 4200.0;
constexpr double kCorridorWall = 1600.0; // outer face of a corridor wall from the corridor's centre
const P kSite(512345.67, 3012345.89, 2400.0);

// Adds shells until the count is reached; each gets a line of the drawing as its element.
class Builder {
public:
    Builder(AcDbDatabase* db, int limit, BuildingScene& scene) : m_limit(limit), m_scene(scene) {
        AcDbBlockTable* table = nullptr;
        if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
            table->getAt(ACDB_MODEL_SPACE, m_space, AcDb::kForWrite);
            table->close();
        }
    }
    ~Builder() {
        if (m_space != nullptr) m_space->close();
    }

    bool Full() const { return static_cast<int>(m_scene.shells.size()) >= m_limit; }

    XBaseShell* Add(int kind, int subtype, const P& lo, const P& hi, std::vector<P> ports = {}) {
        if (Full()) return nullptr;
        XBaseShell* shell = shellfix::NewBoxShell(kind, subtype, lo, hi);
        if (!ports.empty()) shellfix::SetPorts(*shell, ports);
        if (kind == XBaseShell::kWater) shell->SetStraightPipe(1);
        auto* line = new AcDbLine(lo, hi);
        AcDbObjectId id;
        if (m_space != nullptr && m_space->appendAcDbEntity(id, line) == Acad::eOk)
            line->close();
        else
            delete line;
        shell->SetId(id);
        m_box.addPoint(lo);
        m_box.addPoint(hi);
        m_scene.shells.push_back(shell);
        return shell;
    }

    const AcDbExtents& Box() const { return m_box; }

private:
    int m_limit;
    BuildingScene& m_scene;
    AcDbBlockTableRecord* m_space = nullptr;
    AcDbExtents m_box;
};

// One corridor: positions along it (s) and across it (c) and heights (z) turn into world points.
struct Corridor {
    int axis;      // 0 along x, 1 along y
    double centre; // cross coordinate of the centre line, relative to the site
    double floor;  // floor level
    double lift;   // offset of the services' heights
    double length;

    P At(double s, double c, double z) const {
        return axis == 0 ? P(kSite.x + s, kSite.y + centre + c, kSite.z + floor + z)
                         : P(kSite.x + centre + c, kSite.y + s, kSite.z + floor + z);
    }
    // The box between two (s, c, z) corners.
    void Box(double s0, double s1, double c0, double c1, double z0, double z1, P& lo, P& hi) const {
        const P a = At(s0, c0, z0), b = At(s1, c1, z1);
        lo.set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
        hi.set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    }
};

// A service's section: across from c0 to c1, up from z0 to z1 (before the corridor's lift).
struct Section {
    double c0, c1, z0, z1;
    double Mid() const { return (c0 + c1) / 2; }
    double Height() const { return (z0 + z1) / 2; }
};

const Section kDuct{-1300, -500, 3200, 3600};
const Section kTrays[2] = {{-200, 200, 3400, 3500}, {300, 700, 3400, 3500}};
const Section kPipes[2] = {{950, 1050, 3300, 3400}, {1150, 1250, 3300, 3400}};
const Section kBranch{-2600, -1300, 3300, 3500}; // across the corridor wall, 400 along
const Section kOutlet{-2700, -2600, 3250, 3550};

XBaseShell* AddPiece(Builder& b, const Corridor& k, int kind, int subtype, const Section& sec, double s0,
                     double s1, double grow = 0.0) {
    P lo, hi;
    k.Box(s0, s1, sec.c0 - grow, sec.c1 + grow, sec.z0 + k.lift - grow, sec.z1 + k.lift + grow, lo, hi);
    const double z = sec.Height() + k.lift;
    // Water shells keep the subtype -1; pipework takes its "Runtime" code.
    return b.Add(kind, kind == XBaseShell::kWater ? -1 : subtype, lo, hi,
                 {k.At(s0, sec.Mid(), z), k.At(s1, sec.Mid(), z)});
}

// A run of straight segments from 0 to the corridor's end, joined end to end or, with a flange
// length, by flanges; fittings interrupt it where the stops say.
void AddRun(Builder& b, const Corridor& k, int kind, const Section& sec, double segment, double flange,
            const std::vector<double>& tees) {
    double s = 0.0;
    size_t tee = 0;
    while (s < k.length - 1.0 && !b.Full()) {
        if (tee < tees.size() && s >= tees[tee] - 450.0) { // a tee of 900 with its branch and outlet
            const double t0 = s, t1 = s + 900.0, mid = (t0 + t1) / 2;
            XBaseShell* fitting = AddPiece(b, k, kind, 5, sec, t0, t1);
            const double z = kBranch.Height() + k.lift;
            if (fitting != nullptr) { // its third port joins the branch
                AcGePoint3dArray ports;
                fitting->GetPorts(ports);
                ports.append(k.At(mid, kBranch.c1, z));
                fitting->SetPorts(ports);
            }
            P lo, hi;
            k.Box(mid - 200, mid + 200, kBranch.c0, kBranch.c1, kBranch.z0 + k.lift, kBranch.z1 + k.lift, lo,
                  hi);
            b.Add(kind, 1, lo, hi, {k.At(mid, kBranch.c1, z), k.At(mid, kBranch.c0, z)});
            k.Box(mid - 250, mid + 250, kOutlet.c0, kOutlet.c1, kOutlet.z0 + k.lift, kOutlet.z1 + k.lift, lo,
                  hi);
            b.Add(kind, 11, lo, hi, {k.At(mid, kBranch.c0, z)});
            s = t1;
            ++tee;
            continue;
        }
        double end = std::min(s + segment, k.length);
        if (tee < tees.size()) end = std::min(end, tees[tee] - 450.0);
        AddPiece(b, k, kind, 1, sec, s, end);
        s = end;
        if (flange > 0.0 && s < k.length - 1.0 && !(tee < tees.size() && s >= tees[tee] - 450.0)) {
            AddPiece(b, k, kind, 9, sec, s, s + flange, 30.0);
            s += flange;
        }
    }
}

// The walls of one corridor: both corridor walls between the crossing corridors (with the openings
// of the branches), and a fire wall with openings for every service at each grid line.
void AddWalls(Builder& b, const Corridor& k, int bays, int corridorIndex, const std::vector<double>& tees) {
    for (int i = -1; i < bays && !b.Full(); ++i) {
        const double s0 = std::max(0.0, (i + 0.5) * kBay + kCorridorWall);
        const double s1 = std::min(k.length, (i + 1.5) * kBay - kCorridorWall);
        for (int side = 0; side < 2; ++side) {
            P lo, hi;
            const double c0 = side == 0 ? -kCorridorWall : kCorridorWall - 200;
            k.Box(s0, s1, c0, c0 + 200, 0, 4000, lo, hi);
            XBaseShell* wall = b.Add(XBaseShell::kBuilding, -1, lo, hi);
            if (wall == nullptr || side != 0) continue;
            // The branches leave through the wall on the duct's side.
            for (size_t t = 0; t < tees.size(); ++t) {
                const double mid = tees[t];
                if (mid < s0 || mid > s1 || (t + corridorIndex) % 3 == 0) continue;
                if (wall->GetSubType() != XBaseShell::kSubWallWithOpenings) {
                    wall->SetSubType(XBaseShell::kSubWallWithOpenings);
                    wall->SetHasSubShells(1);
                }
                // An opening fills the wall's thickness, so its faces lie in the wall's faces.
                k.Box(mid - 250, mid + 250, c0, c0 + 200, kBranch.z0 + k.lift - 50, kBranch.z1 + k.lift + 50,
                      lo, hi);
                shellfix::AddHole(*wall, lo, hi);
            }
        }
    }
    for (int i = 1; i < bays && !b.Full(); ++i) {
        const double s = i * kBay;
        P lo, hi;
        k.Box(s - 100, s + 100, -kCorridorWall + 200, kCorridorWall - 200, 0, 4000, lo, hi);
        XBaseShell* wall = b.Add(XBaseShell::kBuilding, XBaseShell::kSubWallWithOpenings, lo, hi);
        if (wall == nullptr) break;
        wall->SetHasSubShells(1);
        std::vector<Section> openings(std::begin(kTrays), std::end(kTrays));
        openings.insert(openings.end(), std::begin(kPipes), std::end(kPipes));
        if ((i + corridorIndex) % 6 != 0) openings.push_back(kDuct);
        for (const Section& sec : openings) {
            k.Box(s - 100, s + 100, sec.c0 - 60, sec.c1 + 60, sec.z0 + k.lift - 60, sec.z1 + k.lift + 60, lo,
                  hi);
            shellfix::AddHole(*wall, lo, hi);
        }
    }
}

void AddCorridor(Builder& b, const Corridor& k, int bays, int index) {
    std::vector<double> tees;
    for (int i = 0; i + 1 < bays; i += 2)
        tees.push_back((i + 1) * kBay + 1050.0);
    AddRun(b, k, XBaseShell::kDuct, kDuct, 3000.0, 50.0, tees);
    for (const Section& tray : kTrays)
        AddRun(b, k, XBaseShell::kCableTray, tray, 3000.0, 0.0, {});
    for (const Section& pipe : kPipes)
        AddRun(b, k, XBaseShell::kWater, pipe, 6000.0, 0.0, {});
    AddWalls(b, k, bays, index, tees);
}

void AddStructure(Builder& b, double floor, int bays) {
    for (int i = 0; i <= bays && !b.Full(); ++i)
        for (int j = 0; j <= bays && !b.Full(); ++j) {
            const P c(kSite.x + i * kBay, kSite.y + j * kBay, kSite.z + floor);
            b.Add(XBaseShell::kBuilding, -1, c + AcGeVector3d(-300, -300, 0),
                  c + AcGeVector3d(300, 300, 4000));
        }
    for (int i = 0; i < bays && !b.Full(); ++i)
        for (int j = 0; j < bays && !b.Full(); ++j) {
            const P lo(kSite.x + i * kBay, kSite.y + j * kBay, kSite.z + floor + 4000);
            XBaseShell* slab = b.Add(XBaseShell::kBuilding, -1, lo, lo + AcGeVector3d(kBay, kBay, 200));
            if (slab != nullptr) slab->SetHasExtraFaces(1);
        }
}

} // namespace

BuildingScene MakeBuildingScene(AcDbDatabase* db, int count) {
    BuildingScene scene;
    // About 37 shells per corridor bay and direction, and two per bay for columns and slabs.
    const int storeys = count >= 50000 ? 4 : (count >= 5000 ? 2 : 1);
    scene.bays = std::max(2, static_cast<int>(std::ceil(std::sqrt(count / (38.0 * storeys)))));
    Builder b(db, count, scene);
    // Storey after storey until the count is reached (more storeys than estimated when needed).
    for (int f = 0; !b.Full(); ++f) {
        const double floor = f * kStorey;
        const double length = scene.bays * kBay;
        for (int j = 0; j < scene.bays && !b.Full(); ++j)
            AddCorridor(b, Corridor{0, (j + 0.5) * kBay, floor, 0.0, length}, scene.bays, j);
        for (int i = 0; i < scene.bays && !b.Full(); ++i) {
            const double lift = i % 8 == 5 ? -150.0 : -700.0;
            AddCorridor(b, Corridor{1, (i + 0.5) * kBay, floor, lift, length}, scene.bays, i);
        }
        AddStructure(b, floor, scene.bays);
        scene.floors = f + 1;
    }
    const AcDbExtents& box = b.Box();
    scene.min = box.minPoint() - AcGeVector3d(100, 100, 100);
    scene.max = box.maxPoint() + AcGeVector3d(100, 100, 100);
    return scene;
}
