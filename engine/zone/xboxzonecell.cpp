/*
 * Decides pairs of shells within one zone: pairs settled elsewhere or exempt are dropped, the rest
 * go to the detector, and its hits go to the container. The owner must be set first, and the
 * connected-id lists filled, because the connection search looks its shells up through the owner.
 * That search keeps its state in members shared by all its recursion levels. The flange link
 * helpers are separate and rest on m_links, which LinkFlangesToDucts fills before the others can
 * read anything from it.
 */
#include "xboxzonecell.h"

#include <algorithm>
#include <new>

#include "xbaseshell.h"
#include "xboxzonecontainer.h"
#include "xchecksettings.h"
#include "xcollisionrules.h"
#include "xcollisionsign.h"
#include "xshellcollisiondetec.h"

namespace {

// The most shells one connection search expands is this many plus one.
constexpr size_t kMaxVisited = 6;

// The container's shared-id test and m_links are asked with this int form, and IsConnectedById
// makes the same cast; a different conversion in one place would make look-ups miss.
int IdOf(const XBaseShell* shell) {
    return static_cast<int>(shell->IdRef().asOldId());
}

bool SameRunKind(const XBaseShell* a, const XBaseShell* b, int kind) {
    return a->GetKind() == kind && b->GetKind() == kind;
}

} // namespace

XBoxZoneCell::XBoxZoneCell() = default;
XBoxZoneCell::~XBoxZoneCell() = default;

void XBoxZoneCell::SetExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
    m_box.set(min, max);
}

void XBoxZoneCell::GetExtents(AcDbExtents& out) const {
    out = m_box;
}

// The default index has i = -1, so such a shell is not marked plain and its pairs go through the
// container's decided-pair set.
void XBoxZoneCell::AddShell(XBaseShell* shell) {
    AddShell(shell, ZoneIndex());
}

void XBoxZoneCell::AddShell(XBaseShell* shell, const ZoneIndex& start) {
    // Null is dropped here, which lets the loops over m_shells use the entries without a test.
    if (shell == nullptr) return;
    m_shells.push_back({shell, start, false});
}

XBaseShell* XBoxZoneCell::GetShell(int i) const {
    return (i >= 0 && i < GetShellCount()) ? m_shells[static_cast<size_t>(i)].shell : nullptr;
}

void XBoxZoneCell::DetectCollisions() {
    if (m_owner == nullptr || m_shells.size() < 2) return;
    XShellCollisionDetec detector;
    detector.UseSettings(XCheckSettings::Read());
    DetectCollisions(detector);
}

void XBoxZoneCell::DetectCollisions(XShellCollisionDetec& detector) {
    if (m_owner == nullptr || m_shells.empty()) return;
    // Has to run before the loop, which reads the plain flags; they are worked out afresh on each
    // run because they depend on the container's state.
    MarkPlainShells();
    // One point serves every pair; it is not reset between pairs, Detect writes it for each pair
    // it reports.
    AcGePoint3d point;
    const size_t n = m_shells.size();
    for (size_t i = 0; i < n; ++i) {
        XBaseShell* a = m_shells[i].shell;
        // Starting at i + 1 gives each unordered pair of positions once: 4 shells make 6 pairs.
        for (size_t j = i + 1; j < n; ++j) {
            XBaseShell* b = m_shells[j].shell;
            const bool byZones = m_shells[i].plain && m_shells[j].plain;
            if (byZones) {
                // Decided in the first zone the two share; that zone is known from where they start.
                if (!IsFirstSharedZone(i, j)) continue;
            } else if (m_owner->IsPairChecked(a, b)) {
                continue; // decided in an earlier zone, found in the decided-pair set
            }
            // The tests short-circuit: the flange check is two comparisons, the connection search
            // comes next, and the detector runs only for a pair that neither exempts. An exempt
            // pair still reaches the recording step below.
            if (!IsExemptSubkind(a, b) && !IsConnectedPair(a, b) && detector.Detect(a, b, &point)) {
                // A record that cannot be allocated is lost; the pair still counts as decided.
                auto* sign = new (std::nothrow) XCollisionSign;
                if (sign != nullptr) {
                    sign->Set(a->IdRef(), b->IdRef(), point, a->GetKind(), b->GetKind());
                    m_owner->AddCollision(sign);
                }
            }
            if (byZones)
                m_owner->AddZoneDecidedPair(a, b);
            else
                m_owner->SetPairChecked(a, b);
        }
    }
}

// Needs a non-null m_owner, which DetectCollisions has tested. In a cell without a grid index
// every flag becomes false, and all its pairs are looked up with IsPairChecked.
void XBoxZoneCell::MarkPlainShells() {
    const bool byZones = m_index.i >= 0 && m_owner->DecidesByZones();
    for (Entry& entry : m_shells)
        entry.plain = byZones && entry.start.i >= 0 && !m_owner->IsSharedId(IdOf(entry.shell));
}

// Takes the larger start index on each axis. Shells starting at (2,5,1) and (4,3,1) first meet in
// zone (4,5,1), so only the cell with that index returns true; the cell at (5,5,1) passes the pair
// over.
bool XBoxZoneCell::IsFirstSharedZone(size_t a, size_t b) const {
    const ZoneIndex& sa = m_shells[a].start;
    const ZoneIndex& sb = m_shells[b].start;
    return std::max(sa.i, sb.i) == m_index.i && std::max(sa.j, sb.j) == m_index.j &&
           std::max(sa.k, sb.k) == m_index.k;
}

int XBoxZoneCell::IsExemptSubkind(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    return (a->GetSubType() == XBaseShell::kSubFlange || b->GetSubType() == XBaseShell::kSubFlange) ? 1 : 0;
}

int XBoxZoneCell::IsOverlapping(XBaseShell* a, XBaseShell* b) const {
    XCollisionRules rules;
    return rules.BoxesClash(a, b, 0.1);
}

// A result of 0 means "not exempt" and sends the pair on to the detector. The kind and box tests
// come first, so the search runs only for two ducts or two trays that lie apart.
int XBoxZoneCell::IsConnectedPair(XBaseShell* a, XBaseShell* b) {
    if (a == nullptr || b == nullptr) return 0;
    if (!SameRunKind(a, b, XBaseShell::kDuct) && !SameRunKind(a, b, XBaseShell::kCableTray)) return 0;
    // Shells whose boxes meet are left to the detector and its own connection rule.
    if (IsOverlapping(a, b)) return 0;
    return IsConnectedById(a->IdRef(), b->IdRef());
}

int XBoxZoneCell::IsConnectedById(const AcDbObjectId& idA, const AcDbObjectId& idB) {
    if (!idA.isValid() || !idB.isValid()) return 0;
    // Ids left from the previous search would count towards the limit and be skipped as already
    // visited.
    m_visited.clear();
    ClearQueue();
    return SearchConnection(static_cast<int>(idA.asOldId()), static_cast<int>(idB.asOldId()));
}

// Recursive, yet breadth-first, because every level takes from the front of the one shared queue.
// Say 1 lists 2 and 3, 2 lists 4, 3 lists 5, and 5 is wanted: expanding 1 queues 2, 3; expanding 2
// leaves 3, 4; expanding 3 meets 5, drains the 4, and the 1 is passed up through all levels.
int XBoxZoneCell::SearchConnection(int from, int to) {
    // Tested before from is recorded, so calls that find 0 to 6 visited ids go on and the next one
    // returns 0 at once. This also bounds the depth of the recursion.
    if (m_visited.size() > kMaxVisited) return 0;
    // The shell's own list, read in place: the lists do not change during a search. An id without
    // a shell has no neighbours, and the queue goes on as for any other.
    static const std::vector<int> kNone;
    const XBaseShell* shell = m_owner != nullptr ? m_owner->FindShell(from) : nullptr;
    // Recorded even when no shell has the id: it is not tried again, but it uses up one of the
    // places under the limit.
    m_visited.push_back(from);
    int found = 0;
    for (int id : shell != nullptr ? shell->ConnectedIdsRef() : kNone) {
        if (id == to) {
            found = 1;
            break;
        }
        // Queued without a look at m_visited; repeats and ids that lead back are sorted out when
        // they are popped.
        PushQueue(id);
    }
    while (!QueueEmpty()) {
        const int next = PopQueue();
        if (found || IsVisited(next)) continue; // once found, the rest of the queue is only drained
        if (SearchConnection(next, to) == 1) {
            found = 1;
            break;
        }
    }
    return found;
}

// The queue must not be empty. With 7 and 9 queued, the first call returns 7 and moves the head to
// 1; the second returns 9 and resets vector and head, so the room is used again.
int XBoxZoneCell::PopQueue() {
    const int id = m_queue[m_queueHead++];
    if (QueueEmpty()) ClearQueue();
    return id;
}

void XBoxZoneCell::ClearQueue() {
    m_queue.clear();
    // The head must go back together with the vector, or QueueEmpty would compare an old head with
    // size 0 and report ids that are not there.
    m_queueHead = 0;
}

int XBoxZoneCell::IsVisited(int id) const {
    return std::find(m_visited.begin(), m_visited.end(), id) != m_visited.end() ? 1 : 0;
}

void XBoxZoneCell::GetNeighbours(int id, std::vector<int>& out) const {
    out.clear();
    if (m_owner == nullptr) return;
    const XBaseShell* shell = m_owner->FindShell(id);
    if (shell != nullptr) shell->GetConnectedIds(out);
}

// Both bounds are inclusive, so a point on the face between two adjoining zones is inside both.
int XBoxZoneCell::IsPointInside(const AcGePoint3d& p) const {
    const AcGePoint3d lo = m_box.minPoint(), hi = m_box.maxPoint();
    const bool inside =
        lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y && lo.z <= p.z && p.z <= hi.z;
    return inside ? 1 : 0;
}

int XBoxZoneCell::IsCollinearDisjointRuns(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    const bool ductRuns = SameRunKind(a, b, XBaseShell::kDuct) && a->GetSubType() == XBaseShell::kSubRun &&
                          b->GetSubType() == XBaseShell::kSubRun;
    const bool trayRuns = SameRunKind(a, b, XBaseShell::kCableTray) &&
                          a->GetSubType() == XBaseShell::kSubRun && b->GetSubType() == XBaseShell::kSubRun;
    const bool pipes = SameRunKind(a, b, XBaseShell::kWater) && a->IsStraightPipe() && b->IsStraightPipe();
    if (!ductRuns && !trayRuns && !pipes) return 0;
    return IsCollinearDisjoint(a, b);
}

// Returns 1 for two-port shells on one line with a gap between them. On the x axis, a run from 0
// to 10 and one from 12 to 20 give 1; with the second from 10 to 20 the result is 0, since its end
// at 10 lies on the first.
int XBoxZoneCell::IsCollinearDisjoint(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr) return 0;
    const AcGePoint3dArray& pa = a->PortsRef();
    const AcGePoint3dArray& pb = b->PortsRef();
    if (pa.length() != 2 || pb.length() != 2) return 0;
    const AcGeLineSeg3d segA(pa[0], pa[1]);
    const AcGeLineSeg3d segB(pb[0], pb[1]);
    // Opposite directions count as parallel too, so the order of a shell's two ports does not
    // matter. Once parallel, one point of b on the extended line of a proves both lie on it.
    if (!(pa[1] - pa[0]).isParallelTo(pb[1] - pb[0])) return 0;
    if (!IsPointOnLine(pb[0], segA, 1)) return 0;
    for (const AcGePoint3d& p : pb)
        if (IsPointOnLine(p, segA, 0)) return 0;
    // The check is needed both ways: if a runs from 4 to 6 inside b from 0 to 10, neither end of b
    // lies on a, but both ends of a lie on b.
    for (const AcGePoint3d& p : pa)
        if (IsPointOnLine(p, segB, 0)) return 0;
    return 1;
}

// With extend set the line is endless, otherwise it stops at its ends. For a segment from 0 to 10
// and a point at 12 on the same axis, the distance is 0 with extend and 2 without, giving 1 and 0.
int XBoxZoneCell::IsPointOnLine(const AcGePoint3d& p, const AcGeLineSeg3d& line, int extend) const {
    AcGePoint3d closest;
    if (extend)
        closest = AcGeLine3d(line.startPoint(), line.endPoint()).closestPointTo(p);
    else
        closest = line.closestPointTo(p);
    return closest.distanceTo(p) < 0.001 ? 1 : 0;
}

int XBoxZoneCell::IsConnectableDuctPair(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || !SameRunKind(a, b, XBaseShell::kDuct)) return 0;
    return (IsConnectableSubkind(a->GetSubType()) && IsConnectableSubkind(b->GetSubType())) ? 1 : 0;
}

// The connectable equipment set is the rules' own.
int XBoxZoneCell::IsConnectableSubkind(int code) const {
    return XCollisionRules().IsConnectableSubkind(code);
}

int XBoxZoneCell::IsDuctOutletPair(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || !SameRunKind(a, b, XBaseShell::kDuct)) return 0;
    const int sa = a->GetSubType(), sb = b->GetSubType();
    const bool outletAndRun = (sa == XBaseShell::kSubAirOutlet && sb == XBaseShell::kSubRun) ||
                              (sa == XBaseShell::kSubRun && sb == XBaseShell::kSubAirOutlet);
    return outletAndRun ? 1 : 0;
}

void XBoxZoneCell::LinkFlangesToDucts() {
    if (m_shells.empty()) return;
    // Rebuilt from nothing, as a multimap would keep the old links beside equal new ones.
    m_links.clear();
    for (const Entry& entry : m_shells) {
        XBaseShell* flange = entry.shell;
        if (flange->GetSubType() != XBaseShell::kSubFlange) continue;
        const AcGePoint3dArray& ports = flange->PortsRef();
        if (ports.length() != 2) continue;
        std::vector<XBaseShell*> ducts;
        // The flange's own length is the search radius: with its ports 200 apart, a duct port 150
        // from either is linked, and one exactly 200 from both is not.
        FindDuctsNearPoints(ducts, ports, ports[0].distanceTo(ports[1]));
        for (XBaseShell* duct : ducts)
            m_links.emplace(IdOf(duct), IdOf(flange));
    }
}

void XBoxZoneCell::FindDuctsNearPoints(std::vector<XBaseShell*>& out, const AcGePoint3dArray& points,
                                       double distance) const {
    out.clear();
    if (points.isEmpty()) return;
    for (const Entry& entry : m_shells) {
        XBaseShell* shell = entry.shell;
        if (shell->GetKind() != XBaseShell::kDuct) continue;
        // AddShell accepts the same shell twice; this keeps it to one place in the result.
        if (std::find(out.begin(), out.end(), shell) != out.end()) continue;
        bool near = false;
        for (const AcGePoint3d& port : shell->PortsRef()) {
            for (const AcGePoint3d& p : points)
                if (port.distanceTo(p) < distance) near = true;
        }
        if (near) out.push_back(shell);
    }
}

// Links are keyed by duct, so finding the ducts of a flange means scanning all of them.
void XBoxZoneCell::GetLinksTo(int id, std::vector<int>& out) const {
    out.clear();
    for (const auto& link : m_links)
        if (link.second == id) out.push_back(link.first);
}

// Compares the flanges linked to each duct: with links 10 to 7 and 11 to 7, ducts 10 and 11 share
// flange 7 and give 1. Before LinkFlangesToDucts has run there are no links and the result is 0.
int XBoxZoneCell::ShareLinkedShell(XBaseShell* a, XBaseShell* b) const {
    if (a == nullptr || b == nullptr || !SameRunKind(a, b, XBaseShell::kDuct)) return 0;
    std::vector<int> flangesA, flangesB;
    const auto collect = [this](int duct, std::vector<int>& out) {
        const auto range = m_links.equal_range(duct);
        for (auto it = range.first; it != range.second; ++it)
            out.push_back(it->second);
    };
    collect(IdOf(a), flangesA);
    collect(IdOf(b), flangesB);
    return HaveCommonId(flangesA, flangesB);
}

int XBoxZoneCell::HaveCommonId(const std::vector<int>& list1, const std::vector<int>& list2) const {
    if (list1.empty() || list2.empty()) return 0;
    for (int id : list1)
        if (std::find(list2.begin(), list2.end(), id) != list2.end()) return 1;
    return 0;
}
