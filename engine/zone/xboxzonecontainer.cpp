#include "xboxzonecontainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "ads/adsrb.h"
#include "ads/adsstatusbar.h"
#include "arxdbgdoclockwrite.h"
#include "kiv_core/kivexport.h"
#include "kiv_core/tpickentset.h"
#include "kiv_core/trblist.h"
#include "xchecksettings.h"
#include "xshellcollisiondetec.h"

namespace {

// Zone size and grid bound.
double UsableSize(double size) {
    return (std::isfinite(size) && size > 0.0) ? size : XBoxZoneContainer::kDefaultZoneSize;
}

// Zones along one axis: as many as cover the width, at least one; a non-finite width gives one.
// Computed in double, so no width or size can overflow it.
double AxisCount(double width, double size) {
    if (!std::isfinite(width)) return 1.0;
    // A width of 4500 with size 2000 truncates to 2, and as 4500 > 4000 a third zone covers the
    // rest; 4000 gives exactly 2.
    double n = std::trunc(width / size);
    if (width > n * size) n += 1.0;
    // A flat or upside-down box gives 0 or a negative count here and still needs one zone.
    return n >= 1.0 ? n : 1.0;
}

// The natural logarithm of one axis' count, also where the count itself overflows.
double AxisCountLog(double width, double size) {
    const double n = AxisCount(width, size);
    if (std::isfinite(n)) return std::log(n);
    // The quotient itself overflowed, but the difference of the logarithms stays finite: 1e300
    // over 1e-300 gives about 690.8 + 690.8.
    return std::log(width) - std::log(size);
}

double GridCount(const double width[3], const double size[3], double scale) {
    // Each factor is at least 1, so an infinite count can't meet a zero and turn the product into
    // NaN.
    return AxisCount(width[0], size[0] * scale) * AxisCount(width[1], size[1] * scale) *
           AxisCount(width[2], size[2] * scale);
}

// The common factor by which the sizes grow so that the grid holds at most the limit of zones:
// 1 when it fits as it is; else first the cube root of count / limit (taken through logarithms, as
// the count may exceed every double), then in steps of 1 %.
double FitScale(const double width[3], const double size[3]) {
    if (GridCount(width, size, 1.0) <= XBoxZoneContainer::kMaxZoneCount) return 1.0;
    double logCount = 0.0;
    for (int a = 0; a < 3; ++a)
        logCount += AxisCountLog(width[a], size[a]);
    // Sizes this large give at most two zones an axis; beyond it they would overflow.
    const double largest = std::max(size[0], std::max(size[1], size[2]));
    const double ceiling = std::numeric_limits<double>::max() / 2.0 / largest;
    // A cube 1,000,000 wide with zones of 2000 has 500 per axis, 125,000,000 in all. That is 125
    // times the limit, so the scale is about 5 and leaves about 100 zones per axis.
    double scale = std::exp((logCount - std::log(XBoxZoneContainer::kMaxZoneCount)) / 3.0);
    // Rounding in the logarithms can land just under 1, and the sizes must not shrink.
    if (!(scale >= 1.0)) scale = 1.0;
    scale = std::min(scale, ceiling);
    // The cube root falls short when an axis is down to one zone and can't shrink further. With
    // 10,000,000 by 1 by 1 zones it gives about 2.15, and the steps carry the scale on to about
    // 10.
    while (GridCount(width, size, scale) > XBoxZoneContainer::kMaxZoneCount && scale < ceiling)
        scale = std::min(scale * 1.01, ceiling);
    return scale;
}

// A margin that is negative or not finite counts as none.
double UsableMargin(double h) {
    return (std::isfinite(h) && h > 0.0) ? h : 0.0;
}

int IdOf(const XBaseShell* shell) {
    // The shell index, the port maps and the pair set all use this int form, so an id passed to
    // FindShell has to be converted the same way.
    return static_cast<int>(shell->IdRef().asOldId());
}

} // namespace

// The sizes are stored unchecked, here and in SetZoneSize; CreateZones replaces the unusable ones.
XBoxZoneContainer::XBoxZoneContainer(double x, double y, double z) : m_size{x, y, z} {}

XBoxZoneContainer::~XBoxZoneContainer() {
    // Left to themselves, the members would be destroyed in reverse order of declaration, the
    // shells in m_owned before the grid that refers to them.
    Clear();
}

// Call this before CreateZones. AddShell divides by m_size, so a size changed after the grid was
// laid out would send shells to the wrong zones.
void XBoxZoneContainer::SetZoneSize(double x, double y, double z) {
    m_size[0] = x;
    m_size[1] = y;
    m_size[2] = z;
}

void XBoxZoneContainer::GetZoneSize(double& x, double& y, double& z) const {
    x = m_size[0];
    y = m_size[1];
    z = m_size[2];
}

void XBoxZoneContainer::Clear() {
    // The views (grid, maps, index) go before the shells and records they point to.
    m_grid.Clear();
    m_markMap.clear();
    m_checkedPairs.Clear();
    m_zonePairs.clear();
    m_decideByZones = false;
    m_sharedIds.clear();
    m_shells.clear();
    std::vector<XBaseShell*>().swap(m_dense);
    m_denseStale = true;
    m_trayPorts.Clear();
    m_ductPorts.Clear();
    m_ownedSet.Clear();
    m_owned.clear();
    m_records.clear();
}

void XBoxZoneContainer::EraseCollisionMarks() {
    ArxDbgDocLockWrite lock(acdbHostApplicationServices()->workingDatabase());
    lock.lock();
    TPickEntSet markers(2);
    // Both conditions must hold, entity type and layer, so solids on other layers stay. Any solid
    // on the marker layer goes, whichever check made it.
    TRBList filter(RTDXF0, "3DSOLID", 8, kCollisionMarkerLayer, 0);
    markers.Get("A", nullptr, nullptr, filter);
    markers.Erase();
}

void XBoxZoneContainer::CreateZones(const AcGePoint3d& min, const AcGePoint3d& max) {
    m_box.set(min, max);
    m_origin = min;
    m_grid.Clear();
    const double width[3] = {max.x - min.x, max.y - min.y, max.z - min.z};
    for (double& size : m_size)
        size = UsableSize(size);
    const double scale = FitScale(width, m_size);
    for (double& size : m_size)
        size *= scale;
    int n[3];
    for (int a = 0; a < 3; ++a)
        n[a] = static_cast<int>(AxisCount(width[a], m_size[a]));
    m_grid.Resize(n[0], n[1], n[2]);
    const double* s = m_size;
    for (int i = 0; i < n[0]; ++i) {
        for (int j = 0; j < n[1]; ++j) {
            for (int k = 0; k < n[2]; ++k) {
                const AcGePoint3d lo(min.x + i * s[0], min.y + j * s[1], min.z + k * s[2]);
                const AcGePoint3d hi(min.x + (i + 1) * s[0], min.y + (j + 1) * s[1], min.z + (k + 1) * s[2]);
                m_grid.Get(i, j, k)->SetExtents(lo, hi);
                m_grid.Get(i, j, k)->SetZoneIndex({i, j, k});
            }
        }
    }
}

void XBoxZoneContainer::AddShell(XBaseShell* shell, double h) {
    if (shell == nullptr) return;
    // A shell held already is in its zones: entered twice, a zone would test it against itself.
    if (!m_ownedSet.Insert(reinterpret_cast<std::uintptr_t>(shell))) return;
    m_owned.emplace_back(shell);
    if (shell->GetKind() == XBaseShell::kBuilding) h = 0.0;
    h = UsableMargin(h);
    if (!shell->IdRef().isValid()) return;

    m_denseStale = true;
    const auto registered = m_shells.emplace(IdOf(shell), shell);
    if (!registered.second) {
        registered.first->second = shell;
        m_sharedIds.insert(IdOf(shell));
    }
    if (shell->GetKind() == XBaseShell::kCableTray) AddPorts(shell, m_trayPorts);
    if (shell->GetKind() == XBaseShell::kDuct) AddPorts(shell, m_ductPorts);

    const AcDbExtents& box = shell->ExtentsRef();
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const AcGePoint3d& origin = m_origin;
    // The ranges of GetZoneRange, as their first and last zones.
    int first[3], last[3];
    const int n[3] = {m_grid.GetNx(), m_grid.GetNy(), m_grid.GetNz()};
    for (int a = 0; a < 3; ++a)
        if (!ZoneSpan(lo[a] - h, hi[a] + h, origin[a], m_size[a], n[a], first[a], last[a])) return;
    XBoxZoneCell::ZoneIndex start;
    start.i = first[0];
    start.j = first[1];
    start.k = first[2];
    for (int i = first[0]; i <= last[0]; ++i)
        for (int j = first[1]; j <= last[1]; ++j)
            for (int k = first[2]; k <= last[2]; ++k)
                m_grid.Get(i, j, k)->AddShell(shell, start);
    // The zones run x outermost and z innermost, so the last of the box of zones is the last to run.
    m_grid.Get(last[0], last[1], last[2])->AddLeavingShell(shell);
}

int XBoxZoneContainer::GetZoneRange(double lo, double hi, double origin, double size, int n,
                                    CUIntArray& out) const {
    out.RemoveAll();
    int first = 0, last = 0;
    if (!ZoneSpan(lo, hi, origin, size, n, first, last)) return 0;
    for (int i = first; i <= last; ++i)
        out.Add(static_cast<UINT>(i));
    return out.IsEmpty() ? 0 : 1;
}

bool XBoxZoneContainer::ZoneSpan(double lo, double hi, double origin, double size, int n, int& first,
                                 int& last) {
    if (std::isnan(lo) || std::isnan(hi) || hi < lo || n < 1) return false;
    const double i0 = std::trunc((lo - origin) / size);
    const double i1 = std::trunc((hi - origin) / size);
    // Written so that a NaN quotient gives nothing as well.
    if (!(i1 >= 0.0 && i0 <= n - 1.0)) return false;
    first = i0 > 0.0 ? static_cast<int>(i0) : 0;
    last = i1 < n - 1.0 ? static_cast<int>(i1) : n - 1;
    return first <= last;
}

void XBoxZoneContainer::AddPorts(const XBaseShell* shell, PortMap& ports) {
    const int id = IdOf(shell);
    XPortKey key;
    for (const AcGePoint3d& port : shell->PortsRef())
        if (XPortKey::Make(port, key)) ports.Add(key, id);
}

void XBoxZoneContainer::LinkPorts(XBaseShell* shell, const PortMap& ports) {
    XPortKey key;
    for (const AcGePoint3d& port : shell->PortsRef()) {
        if (!XPortKey::Make(port, key)) continue;
        const PortMap::Range range = ports.Find(key);
        for (auto it = range.first; it != range.second; ++it)
            shell->AddConnectedId(it->second);
    }
}

void XBoxZoneContainer::LinkConnectedShells() {
    if (m_trayPorts.IsEmpty() && m_ductPorts.IsEmpty()) return;
    m_trayPorts.Sort();
    m_ductPorts.Sort();
    acedSetStatusBarProgressMeter("正在收集信息请稍候...", 0, static_cast<int>(m_shells.size()));
    int position = 0;
    for (const auto& entry : m_shells) {
        acedSetStatusBarProgressMeterPos(position++);
        XBaseShell* shell = entry.second;
        if (shell == nullptr) continue;
        if (shell->GetKind() == XBaseShell::kCableTray) LinkPorts(shell, m_trayPorts);
        if (shell->GetKind() == XBaseShell::kDuct) LinkPorts(shell, m_ductPorts);
    }
    acedRestoreStatusBar();
}

void XBoxZoneContainer::DetectCollisions(int showMarkers) {
    RunZones();
    CreateCollisionMarks(showMarkers);
}

void XBoxZoneContainer::RunZones() {
    const int nx = m_grid.GetNx(), ny = m_grid.GetNy(), nz = m_grid.GetNz();
    acedSetStatusBarProgressMeter("正在进行碰撞检查请稍候...", 0, nx * ny * nz);
    // One detector for the whole check: the settings and the shells do not change while it runs.
    // It keeps the face geometry of a shell from its first zone through its last.
    XShellCollisionDetec detector;
    detector.UseSettings(XCheckSettings::Read());
    detector.KeepFaceGeometry();
    // Pairs decided by a run before (or set by hand) are in the set: then every pair asks it.
    MergeZonePairs();
    m_decideByZones = m_checkedPairs.Size() == 0;
    int done = 0;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            for (int k = 0; k < nz; ++k) {
                XBoxZoneCell* cell = m_grid.Get(i, j, k);
                cell->SetContainer(this);
                cell->DetectCollisions(detector);
                for (const XBaseShell* shell : cell->GetLeavingShells())
                    detector.ForgetShell(shell);
                acedSetStatusBarProgressMeterPos(done++);
            }
        }
    }
    m_decideByZones = false;
    acedRestoreStatusBar();
}

int XBoxZoneContainer::IsPairChecked(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    MergeZonePairs();
    return m_checkedPairs.Contains(XPairSet::KeyOf(IdOf(a), IdOf(b))) ? 1 : 0;
}

void XBoxZoneContainer::SetPairChecked(XBaseShell* a, XBaseShell* b) {
    if (a == nullptr || b == nullptr) return;
    MergeZonePairs();
    m_checkedPairs.Insert(XPairSet::KeyOf(IdOf(a), IdOf(b)));
}

void XBoxZoneContainer::AddZoneDecidedPair(XBaseShell* a, XBaseShell* b) {
    if (a == nullptr || b == nullptr) return;
    m_zonePairs.push_back(XPairSet::KeyOf(IdOf(a), IdOf(b)));
}

void XBoxZoneContainer::MergeZonePairs() const {
    if (m_zonePairs.empty()) return;
    for (std::uint64_t key : m_zonePairs)
        m_checkedPairs.Insert(key);
    std::vector<std::uint64_t>().swap(m_zonePairs);
}

void XBoxZoneContainer::AddCollision(XCollisionSign* sign) {
    if (sign != nullptr) m_records.emplace_back(sign);
}

XCollisionSign* XBoxZoneContainer::GetCollision(int i) const {
    // The record stays owned by the container, so the pointer holds only until Clear.
    return (i >= 0 && i < GetCollisionCount()) ? m_records[static_cast<size_t>(i)].get() : nullptr;
}

void XBoxZoneContainer::CreateCollisionMarks(int showMarkers) {
    acedSetStatusBarProgressMeter("检查中...", 0, static_cast<int>(m_records.size()));
    int position = 0;
    for (const std::unique_ptr<XCollisionSign>& sign : m_records) {
        acedSetStatusBarProgressMeterPos(position++);
        const AcDbObjectId id = sign->CreateMarker(showMarkers);
        // A record whose marker could not be made stays in m_records but gets no entry, so the map
        // can be smaller than the record count.
        if (id.isValid()) m_markMap[id] = sign.get();
    }
    acedRestoreStatusBar();
}

// Merges into out without emptying it; an id already there is overwritten.
void XBoxZoneContainer::GetMarkMap(MarkMap& out) const {
    for (const auto& entry : m_markMap)
        out[entry.first] = entry.second;
}

XBaseShell* XBoxZoneContainer::FindShell(int id) const {
    if (m_denseStale) BuildDenseIndex();
    if (!m_dense.empty()) {
        const std::int64_t slot = static_cast<std::int64_t>(id) - m_denseBase;
        if (slot < 0 || slot >= static_cast<std::int64_t>(m_dense.size())) return nullptr;
        return m_dense[static_cast<size_t>(slot)];
    }
    const auto it = m_shells.find(id);
    return it == m_shells.end() ? nullptr : it->second;
}

void XBoxZoneContainer::BuildDenseIndex() const {
    m_denseStale = false;
    m_dense.clear();
    if (m_shells.empty()) return;
    // The drawing hands out ids in sequence, so those of one check fill most of their span; a
    // span more than a few times the count stays with the map.
    const std::int64_t first = m_shells.begin()->first;
    const std::int64_t span = static_cast<std::int64_t>(m_shells.rbegin()->first) - first + 1;
    if (span > 4 * static_cast<std::int64_t>(m_shells.size()) + 1024) return;
    m_denseBase = first;
    m_dense.assign(static_cast<size_t>(span), nullptr);
    for (const auto& entry : m_shells)
        m_dense[static_cast<size_t>(entry.first - first)] = entry.second;
}

// Expects p1 as the lowest and p2 as the highest corner. The x and y edges take their length from
// m_size and the height comes from the points, so the sides are vertical only if the points lie
// one zone size apart in x and y.
void XBoxZoneContainer::DrawBox(const AcGePoint3d& p1, const AcGePoint3d& p2, int colorIndex) const {
    const double sx = m_size[0], sy = m_size[1];
    const AcGePoint3d bottom[4] = {p1, AcGePoint3d(p1.x + sx, p1.y, p1.z),
                                   AcGePoint3d(p1.x + sx, p1.y + sy, p1.z),
                                   AcGePoint3d(p1.x, p1.y + sy, p1.z)};
    // Runs from p2 backwards, so top[c] lies above bottom[(c + 2) % 4]: for a 2000 zone at the
    // origin, top[2] is (0, 0, 2000), above p1.
    const AcGePoint3d top[4] = {p2, AcGePoint3d(p2.x - sx, p2.y, p2.z),
                                AcGePoint3d(p2.x - sx, p2.y - sy, p2.z), AcGePoint3d(p2.x, p2.y - sy, p2.z)};
    const auto addLine = [colorIndex](const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new (std::nothrow) AcDbLine(a, b);
        if (line == nullptr) return;
        line->setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
        KivExport::AddToCurrentSpace(line, 1, 0);
    };
    for (int c = 0; c < 4; ++c) {
        addLine(bottom[c], bottom[(c + 1) % 4]);
        addLine(top[c], top[(c + 1) % 4]);
    }
    // The vertical edges join each bottom corner with the top corner above it.
    for (int c = 0; c < 4; ++c)
        addLine(bottom[c], top[(c + 2) % 4]);
}
