// XBoxZoneCell: one zone of the zone grid and the pair loop that runs in it.
//
// A cell holds the shells whose grown boxes reach the zone, in the order they were added (the
// shells belong to the container; the cell never deletes them). When the container runs detection
// the cell decides every unordered pair of its shells once for the whole check: a pair the container
// has already recorded is skipped; a pair with a duct flange, or a duct or tray pair whose shells
// are joined through a chain of port-linked shells, is exempt; every other pair goes to the shell
// detector, and each collision found becomes a record handed to the container. Either way the pair
// is then recorded as checked.
//
// Where the cell is a zone of the container's grid (its index set) and the container entered both
// shells with the first zone of their ranges, and neither id is held by another shell, the pair
// needs no look-up: the zones run in order, so the first zone the two share, the one whose index is
// on every axis the larger of their first indexes, is the one that decides it; in any later zone it
// is passed over. The container keeps such a pair in its list instead of its set.
//
// The connection search is a breadth-first walk over the connected-id lists filled by the
// container's port linking. It expands at most seven shells (the start and six more): a target
// that only a later shell lists is not found. The visited ids and the queue belong to the cell,
// are shared by every level of one search and mean nothing between searches.
//
// The cell is copyable member by member: the grid stores copies of cells built elsewhere.
#pragma once

#include <map>
#include <vector>

#include "db/acdb.h"
#include "ge/linearent3d.h"

class XBaseShell;
class XBoxZoneContainer;
class XShellCollisionDetec;

class XBoxZoneCell {
public:
    // A zone's place in the grid; i below 0 for none.
    struct ZoneIndex {
        int i = -1, j = -1, k = -1;
    };

    XBoxZoneCell();
    ~XBoxZoneCell();
    XBoxZoneCell(const XBoxZoneCell&) = default;
    XBoxZoneCell& operator=(const XBoxZoneCell&) = default;
    XBoxZoneCell(XBoxZoneCell&&) = default;
    XBoxZoneCell& operator=(XBoxZoneCell&&) = default;

    void SetExtents(const AcGePoint3d& min, const AcGePoint3d& max);
    void GetExtents(AcDbExtents& out) const;

    // Appends a non-null shell; no duplicate check.
    void AddShell(XBaseShell* shell);
    // The same, with the first zone of the shell's range (the container's zoning).
    void AddShell(XBaseShell* shell, const ZoneIndex& start);
    void SetZoneIndex(const ZoneIndex& index) { m_index = index; }
    // The shells whose last zone of the check this is (the container enters them): after this
    // zone nothing is kept for them.
    void AddLeavingShell(XBaseShell* shell) { m_leaving.push_back(shell); }
    const std::vector<XBaseShell*>& GetLeavingShells() const { return m_leaving; }
    int GetShellCount() const { return static_cast<int>(m_shells.size()); }
    XBaseShell* GetShell(int i) const;
    void SetContainer(XBoxZoneContainer* owner) { m_owner = owner; }
    XBoxZoneContainer* GetContainer() const { return m_owner; }

    // Decides every pair of the cell's shells that the container has not recorded yet, with a
    // detector of its own that reads the settings once.
    void DetectCollisions();
    // The same with the detector of the whole check (its settings read when the check began).
    void DetectCollisions(XShellCollisionDetec& detector);

    // 1 when both shells are given and either is a duct flange.
    int IsExemptSubkind(XBaseShell* a, XBaseShell* b) const;
    // The world boxes, each grown by 0.05 on every side, meet.
    int IsOverlapping(XBaseShell* a, XBaseShell* b) const;
    // Two ducts or two trays whose boxes do not meet, joined through port-linked shells.
    int IsConnectedPair(XBaseShell* a, XBaseShell* b);
    // 0 unless both ids are valid; otherwise a fresh connection search from idA to idB.
    int IsConnectedById(const AcDbObjectId& idA, const AcDbObjectId& idB);
    int SearchConnection(int from, int to);
    int IsVisited(int id) const;
    // The connected ids of the registered shell with that id; empty without owner or shell.
    void GetNeighbours(int id, std::vector<int>& out) const;

    // Helpers that the pair loop does not use.
    int IsPointInside(const AcGePoint3d& p) const;
    int IsCollinearDisjointRuns(XBaseShell* a, XBaseShell* b) const;
    int IsCollinearDisjoint(XBaseShell* a, XBaseShell* b) const;
    int IsPointOnLine(const AcGePoint3d& p, const AcGeLineSeg3d& line, int extend) const;
    int IsConnectableDuctPair(XBaseShell* a, XBaseShell* b) const;
    int IsConnectableSubkind(int code) const;
    int IsDuctOutletPair(XBaseShell* a, XBaseShell* b) const;
    void LinkFlangesToDucts();
    void FindDuctsNearPoints(std::vector<XBaseShell*>& out, const AcGePoint3dArray& points,
                             double distance) const;
    void GetLinksTo(int id, std::vector<int>& out) const;
    int ShareLinkedShell(XBaseShell* a, XBaseShell* b) const;
    int HaveCommonId(const std::vector<int>& list1, const std::vector<int>& list2) const;

private:
    // Which shells may have their pairs decided by their first zones (Entry::plain).
    void MarkPlainShells();
    bool IsFirstSharedZone(size_t a, size_t b) const;
    void PushQueue(int id) { m_queue.push_back(id); }
    int PopQueue();
    bool QueueEmpty() const { return m_queueHead == m_queue.size(); }
    void ClearQueue();

    // The search queue, first in first out: ids are taken from m_queueHead on. Kept as a vector so
    // that a search reuses the room of the one before.
    std::vector<int> m_queue;
    size_t m_queueHead = 0;
    AcDbExtents m_box;
    XBoxZoneContainer* m_owner = nullptr;
    std::vector<int> m_visited;
    std::multimap<int, int> m_links;
    // Each shell with the first zone of its range, as the container entered it (none otherwise).
    struct Entry {
        XBaseShell* shell;
        ZoneIndex start;
        // For the pair loop under way: the shell's pairs go by first zones.
        bool plain;
    };
    std::vector<Entry> m_shells;
    ZoneIndex m_index;
    std::vector<XBaseShell*> m_leaving;
};
