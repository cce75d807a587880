// XBoxZoneContainer: the engine of one check.
//
// The container divides the space of the selected elements into a grid of equal zones, registers
// every shell by element id and enters it in every zone its grown box reaches, links the ports of
// duct and tray shells, lets every zone decide its pairs (each unordered pair of element ids once
// per check, in the first zone, x outermost and z innermost, that holds both), keeps the collision
// records, creates one marker solid per record and hands out the map from marker id to record.
//
// Ownership: every shell handed to AddShell belongs to the container from then on and is deleted
// exactly once at Clear, also when its id is invalid, when its id was registered before (the shell
// map then finds only the later shell, while the earlier one stays in its zones), or when the same
// pointer is handed in again. Records belong to the container; marker solids to the drawing.
//
// Chosen behaviour where the callers leave it open or the plain rule would fail:
// - A zone size that is not a positive finite number counts as 2000.0. A non-finite width gives
//   one zone on that axis. When the grid would hold more than 1,000,000 zones, the three sizes grow
//   by one common factor (first the cube root of count / limit, then in steps of 1 %) until it
//   fits; the sizes CreateZones settles on become the container's zone size.
// - GetZoneRange clamps a range that reaches past the grid to the grid's zones; a NaN bound, an
//   upper bound below the lower one, or a range wholly outside the grid gives no zone.
// - A negative or non-finite margin counts as 0.
// - A port with no key (a non-finite coordinate, or one beyond 1e15) enters no port map and is not
//   looked up when the ports are linked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "db/acdb.h"
#include "mfc/arrays.h"
#include "xbaseshell.h"
#include "xcollisionsign.h"
#include "xpairset.h"
#include "xportindex.h"
#include "xportpointless.h"
#include "xzonecellgrid.h"

class XBoxZoneContainer {
public:
    using MarkMap = std::map<AcDbObjectId, XCollisionSign*>;
    // Port position -> shell id. Keyed by the port's key, which orders the ports as XPortPointLess
    // orders the points themselves, without computing the keys again at every comparison; ports
    // with equal keys keep the order in which they were entered.
    using PortMap = XPortIndex;

    static constexpr double kDefaultZoneSize = 2000.0;
    static constexpr double kMaxZoneCount = 1000000.0;

    XBoxZoneContainer(double x, double y, double z);
    ~XBoxZoneContainer();
    XBoxZoneContainer(const XBoxZoneContainer&) = delete;
    XBoxZoneContainer& operator=(const XBoxZoneContainer&) = delete;

    void SetZoneSize(double x, double y, double z);
    void GetZoneSize(double& x, double& y, double& z) const;

    // Deletes every owned shell and record and empties the grid and every map and list; the zone
    // size and the overall box remain.
    void Clear();
    // Erases every marker solid of the working drawing; the container's data remain.
    void EraseCollisionMarks();

    void CreateZones(const AcGePoint3d& min, const AcGePoint3d& max);
    // Takes the shell over (a pointer already handed over stays owned once), registers it and enters it in
    // every zone its box grown by h reaches (building shells get no margin).
    void AddShell(XBaseShell* shell, double h);
    // The zone indexes of one axis that the range lo..hi reaches; 1 when out is not empty.
    int GetZoneRange(double lo, double hi, double origin, double size, int n, CUIntArray& out) const;

    void LinkConnectedShells();
    // RunZones, then CreateCollisionMarks.
    void DetectCollisions(int showMarkers);
    // The zone part of DetectCollisions: every zone, x outermost and z innermost, gets the container
    // as owner and decides its pairs, under the progress meter of the zones.
    void RunZones();

    int IsPairChecked(XBaseShell* a, XBaseShell* b) const;
    void SetPairChecked(XBaseShell* a, XBaseShell* b);
    // While a run of the zones that began with no pair decided is going on, the zones decide the
    // pairs of shells whose ids no other shell holds by the first zone the two share, and hand them
    // in here: a list, appended in order, that joins the decided-pair set when anyone asks it.
    bool DecidesByZones() const { return m_decideByZones; }
    void AddZoneDecidedPair(XBaseShell* a, XBaseShell* b);
    // Some other shell handed over holds the element id too.
    bool IsSharedId(int id) const { return !m_sharedIds.empty() && m_sharedIds.count(id) != 0; }
    // Takes the record over; a null record is ignored.
    void AddCollision(XCollisionSign* sign);
    void CreateCollisionMarks(int showMarkers);
    void GetMarkMap(MarkMap& out) const;
    XBaseShell* FindShell(int id) const;

    // Twelve lines of one zone-sized box, added to the current space.
    void DrawBox(const AcGePoint3d& p1, const AcGePoint3d& p2, int colorIndex) const;

    // Read-only views for callers that inspect a finished check.
    const XZoneCellGrid& GetGrid() const { return m_grid; }
    const AcDbExtents& GetOverallBox() const { return m_box; }
    // The marker map itself, for lookups that must not copy it.
    const MarkMap& GetMarks() const { return m_markMap; }
    int GetCollisionCount() const { return static_cast<int>(m_records.size()); }
    XCollisionSign* GetCollision(int i) const;
    int GetShellCount() const { return static_cast<int>(m_shells.size()); }
    // The number of unordered pairs of element ids decided so far.
    size_t GetCheckedPairCount() const { return m_checkedPairs.Size() + m_zonePairs.size(); }

private:
    // The first and last zone of GetZoneRange; false where it gives none.
    static bool ZoneSpan(double lo, double hi, double origin, double size, int n, int& first, int& last);
    void AddPorts(const XBaseShell* shell, PortMap& ports);
    // Moves the pairs of the list into the set.
    void MergeZonePairs() const;
    static void LinkPorts(XBaseShell* shell, const PortMap& ports);
    void BuildDenseIndex() const;

    double m_size[3];
    AcDbExtents m_box;
    // The minimum point CreateZones was given: the grid's origin, also for a box it was given
    // upside down (which the overall box keeps as the empty box).
    AcGePoint3d m_origin;
    XZoneCellGrid m_grid;
    // The unordered pairs of element ids decided so far, each as (smaller id, larger id): the set,
    // and the pairs the zones decided by their first shared zone, not in the set (each once).
    mutable XPairSet m_checkedPairs;
    mutable std::vector<std::uint64_t> m_zonePairs;
    bool m_decideByZones = false;
    // The element ids handed over with more than one shell.
    std::unordered_set<int> m_sharedIds;
    // Every shell handed over, once each, in the order received: the owners.
    std::vector<std::unique_ptr<XBaseShell>> m_owned;
    // The addresses of the shells of m_owned, so that a pointer handed over again is not owned
    // twice: a flat table, as every shell of a check is looked up once.
    XPairSet m_ownedSet;
    // The one id index: the registered shell of each element id, ascending id.
    std::map<int, XBaseShell*> m_shells;
    // The same shells by id - m_denseBase, for the look-ups of the connection searches; built from
    // m_shells at the first look-up after a change, and left empty when the ids are too sparse
    // for a table (FindShell then asks the map).
    mutable std::vector<XBaseShell*> m_dense;
    mutable std::int64_t m_denseBase = 0;
    mutable bool m_denseStale = true;
    std::vector<std::unique_ptr<XCollisionSign>> m_records;
    MarkMap m_markMap;
    PortMap m_trayPorts;
    PortMap m_ductPorts;
};
