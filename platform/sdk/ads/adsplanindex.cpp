/*
 * Narrows a crossing selection to the entities of one block whose plan boxes come near the area,
 * without measuring the whole block at each query. candidates first brings the index up to date,
 * either by build from a full walk or by catchUp from the database's change journal. Both pass an
 * entry through read, which takes its box, and then enter, which files it in grid cells or in the
 * list of entries offered every time. The query collects from the cells and that list and sorts
 * the result into block order. The answer may include entities the area does not meet.
 */
#include "ads/adsplanindex.h"

#include <algorithm>
#include <cmath>

#include "ads/adscrossing.h"
#include "db/dbblockref.h"
#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbextents.h"
#include "db/dbidtable.h"

namespace {

// A box reaching more cells than this is a candidate of every query instead.
constexpr std::int64_t kMaxCells = 64;
// Cell numbers stay well inside 32 bits, so that two of them make one key.
constexpr double kMaxCellNumber = 1073741824.0;

std::uint64_t keyOf(std::int64_t cx, std::int64_t cy) {
    // Adding 2^31 makes negative cell numbers non-negative, so each half fills its own 32 bits:
    // cell (-1, 0) gives the halves 0x7FFFFFFF and 0x80000000.
    return (static_cast<std::uint64_t>(cx + (1LL << 31)) << 32) |
           static_cast<std::uint64_t>(cy + (1LL << 31));
}

bool finite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

void AdsPlanIndex::candidates(const AcDbBlockTableRecord& block, const AdsCrossing& area,
                              std::vector<AcDbObjectId>& out) {
    out.clear();
    const AcDbDatabase* db = block.database();
    if (db == nullptr || block.isFromExternalReference()) {
        // Another drawing's entities follow another journal: every one is a candidate.
        AcDbBlockTableRecordIterator* it = nullptr;
        if (block.newIterator(it) != Acad::eOk) return;
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) out.push_back(id);
        }
        delete it;
        return;
    }
    // catchUp can only replay changes from m_journal on, so a position before the journal's start
    // calls for a full build, as does another block or database.
    if (m_block != block.objectId() || m_database != db || m_journal < db->hostChangeStart())
        build(block);
    else
        catchUp(block);

    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    if (!area.bounds(xmin, ymin, xmax, ymax)) return;
    // Four times the largest tolerance leaves room for the rounding of the area's own test.
    const double margin = 4.0 * area.reach(m_largest);
    const Box near{xmin - margin, ymin - margin, xmax + margin, ymax + margin};
    // A new query number makes all earlier seen marks out of date at once, with no pass over the
    // entries to clear them.
    ++m_query;
    std::vector<std::size_t> found;
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const bool inGrid = cellOf(near.xmin, near.ymin, x0, y0) && cellOf(near.xmax, near.ymax, x1, y1);
    const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
    // An area of 10 by 20 cells is 200 lookups, so with 150 entries the entries are scanned
    // instead. A corner outside the grid's number range also ends up here.
    if (!inGrid || cells > static_cast<double>(m_entries.size())) {
        // An area as large as the drawing: looking at every entry is cheaper than at every cell.
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            take(i, near, found);
    } else {
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy) {
                const auto cell = m_cells.find(keyOf(cx, cy));
                if (cell == m_cells.end()) continue;
                // A reference with an older stamp was filed before the entry's last forget and is
                // passed over. A live entry can turn up in several cells; take lets it in once.
                for (const Ref& ref : cell->second)
                    if (m_entries[ref.entry].stamp == ref.stamp) take(ref.entry, near, found);
            }
    }
    std::size_t kept = 0;
    // The list is compacted in place as it is read; kept never runs ahead of the reading position.
    // An entry that is no longer always drops out and loses its listed mark, so that enter can
    // list it again later. The others join the result without a box test, unless take has already
    // found them.
    for (const std::size_t i : m_always) {
        Entry& entry = m_entries[i];
        entry.listed = entry.always;
        if (!entry.always) continue;
        m_always[kept++] = i;
        if (entry.seen == m_query) continue;
        entry.seen = m_query;
        found.push_back(i);
    }
    m_always.resize(kept);
    // Cells and the always list yield entries in no useful order; place restores that of the
    // block.
    std::sort(found.begin(), found.end(),
              [this](std::size_t a, std::size_t b) { return m_entries[a].place < m_entries[b].place; });
    out.reserve(found.size());
    for (const std::size_t i : found)
        out.push_back(m_entries[i].id);
}

void AdsPlanIndex::take(std::size_t index, const Box& near, std::vector<std::size_t>& found) {
    Entry& entry = m_entries[index];
    if (!entry.hasBox || entry.seen == m_query) return;
    const Box& b = entry.box;
    // Strict comparisons, so a box that just touches the widened area is kept.
    if (b.xmax < near.xmin || b.xmin > near.xmax || b.ymax < near.ymin || b.ymin > near.ymax) return;
    entry.seen = m_query;
    found.push_back(index);
}

void AdsPlanIndex::build(const AcDbBlockTableRecord& block) {
    m_block = block.objectId();
    m_database = block.database();
    // Taken before the walk, so that a change recorded after this point is replayed by the next
    // catchUp.
    m_journal = m_database->hostChangeEnd();
    m_entries.clear();
    m_byId.clear();
    m_always.clear();
    m_cells.clear();
    m_refs = m_staleRefs = 0;
    m_nextPlace = 0;
    m_largest = 0.0;
    AcDbBlockTableRecordIterator* it = nullptr;
    // The false asks for erased entities too, so one that is unerased later still has its place in
    // the order.
    if (block.newIterator(it, true, false) != Acad::eOk) {
        // Nothing to select from, as a walk would find; the next query tries again.
        m_block = AcDbObjectId::kNull;
        return;
    }
    for (; !it->done(); it->step(true, false)) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk) continue;
        // The size before push_back is the index the new entry is about to get.
        m_byId.emplace(id.asOldId(), m_entries.size());
        Entry entry;
        entry.id = id;
        entry.place = m_nextPlace++;
        m_entries.push_back(entry);
    }
    delete it;
    // The cell: about the size of a typical box, so that a box reaches a few cells and a cell holds
    // a few boxes; never so small that the drawing spans more than a few thousand cells a side.
    std::vector<double> sizes;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Entry& entry : m_entries) {
        read(entry);
        if (!entry.hasBox) continue;
        const Box& b = entry.box;
        sizes.push_back(std::max(b.xmax - b.xmin, b.ymax - b.ymin));
        x0 = std::min(x0, b.xmin);
        y0 = std::min(y0, b.ymin);
        x1 = std::max(x1, b.xmax);
        y1 = std::max(y1, b.ymax);
    }
    m_cell = 1.0;
    m_originX = m_originY = 0.0;
    if (!sizes.empty()) {
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<long>(sizes.size() / 2), sizes.end());
        const double span = std::max(x1 - x0, y1 - y0);
        // The median box size, but at least 1/2048 of the drawing's span: with a median of 5 and a
        // span of 20480 the cell is 10. If all boxes are points at one spot this gives 0, and the
        // cell stays 1.
        const double cell = std::max(sizes[sizes.size() / 2], span / 2048.0);
        if (std::isfinite(cell) && cell > 0.0) m_cell = cell;
        m_originX = x0;
        m_originY = y0;
    }
    // Entries are filed only now, because cellOf depends on the final cell size and origin.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        enter(i);
}

void AdsPlanIndex::catchUp(const AcDbBlockTableRecord& block) {
    const std::uint64_t end = m_database->hostChangeEnd();
    for (std::uint64_t e = m_journal; e < end; ++e) {
        const AcDbDatabase::HostChange& change = m_database->hostChangeAt(e);
        const Adesk::IntPtr key = change.id.asOldId();
        auto known = m_byId.find(key);
        // A move takes the entity out; when it is in the block now it comes back last, and its
        // last move in the journal puts it after everything appended before.
        if (change.moved && known != m_byId.end()) {
            // The old entry stays in m_entries without box or references, since removing it would
            // shift the indexes held by the map, the cells and the always list.
            forget(known->second);
            m_byId.erase(known);
            known = m_byId.end();
        }
        if (known == m_byId.end()) {
            const AcDbObject* object = AcDbIdTable::find(change.id);
            // Changes anywhere in the database arrive here; those to objects that are not entities
            // of this block are skipped, which also keeps out an entity just moved elsewhere.
            if (object == nullptr || AcDbEntity::cast(object) == nullptr ||
                object->ownerId() != block.objectId())
                continue;
            Entry entry;
            entry.id = change.id;
            entry.place = m_nextPlace++;
            known = m_byId.emplace(key, m_entries.size()).first;
            m_entries.push_back(entry);
        }
        // forget has to come before enter, so that references to the old box become stale and the
        // new ones carry the new stamp. For a newly added entry it changes no counts.
        forget(known->second);
        read(m_entries[known->second]);
        enter(known->second);
    }
    m_journal = end;
    // More stale references than live ones: the grid is filled again from the entries.
    if (m_staleRefs <= m_refs + 1024) return;
    // The allowance of 1024 spares small grids frequent refills: with 500 live references it takes
    // 1525 stale ones to get here.
    m_cells.clear();
    m_refs = m_staleRefs = 0;
    for (Entry& entry : m_entries)
        entry.refs = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].hasBox && !m_entries[i].always) enter(i);
}

void AdsPlanIndex::forget(std::size_t index) {
    Entry& entry = m_entries[index];
    // The cells are not searched; raising the stamp disowns the references left there, and the
    // counts tell catchUp when to refill. listed stays as it is, because the index may still be in
    // m_always.
    m_staleRefs += entry.refs;
    m_refs -= entry.refs;
    entry.refs = 0;
    ++entry.stamp;
    entry.hasBox = false;
    entry.always = false;
}

void AdsPlanIndex::read(Entry& entry) {
    entry.hasBox = false;
    entry.always = false;
    const auto* entity = AcDbEntity::cast(AcDbIdTable::find(entry.id));
    if (entity == nullptr) return;
    // A block reference takes its extents from another block's content, which can change while the
    // reference does not, and an entity open for write can still change. A stored box could be out
    // of date for either.
    if (AcDbBlockReference::cast(entity) != nullptr || entity->isWriteEnabled()) {
        entry.always = true;
        return;
    }
    AcDbExtents extents;
    // With neither box nor always set, the entry is offered to no query until a later change has
    // it read again.
    if (entity->getGeomExtents(extents) != Acad::eOk || extents.isEmpty()) return;
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // Such a box fits no cell, and an infinite coordinate would make m_largest, and with it every
    // query's margin, infinite.
    if (!finite(lo.x, lo.y, hi.x, hi.y)) {
        entry.always = true;
        return;
    }
    entry.box = {lo.x, lo.y, hi.x, hi.y};
    entry.hasBox = true;
    // This only grows until the next build, so after a far-off entity leaves, the margin is wider
    // than needed but never too narrow.
    m_largest = std::max({m_largest, std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
}

bool AdsPlanIndex::cellOf(double x, double y, std::int64_t& cx, std::int64_t& cy) const {
    // floor rather than a plain cast keeps the cells beside the origin apart: with origin 100 and
    // cell 10, x = 95 gives -0.5 and so cell -1, not 0.
    const double fx = std::floor((x - m_originX) / m_cell), fy = std::floor((y - m_originY) / m_cell);
    // Written as negated comparisons so that NaN is refused as well.
    if (!(std::fabs(fx) < kMaxCellNumber) || !(std::fabs(fy) < kMaxCellNumber)) return false;
    cx = static_cast<std::int64_t>(fx);
    cy = static_cast<std::int64_t>(fy);
    return true;
}

void AdsPlanIndex::enter(std::size_t index) {
    Entry& entry = m_entries[index];
    if (entry.hasBox) {
        std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const Box& b = entry.box;
        // A box over 9 by 7 cells (63) is filed in the grid; one over 9 by 8 (72) becomes an
        // always entry. The limit in cellOf keeps the product within 64 bits.
        if (cellOf(b.xmin, b.ymin, x0, y0) && cellOf(b.xmax, b.ymax, x1, y1) &&
            (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCells) {
            for (std::int64_t cx = x0; cx <= x1; ++cx)
                for (std::int64_t cy = y0; cy <= y1; ++cy)
                    m_cells[keyOf(cx, cy)].push_back({static_cast<std::uint32_t>(index), entry.stamp});
            entry.refs = static_cast<std::uint32_t>((x1 - x0 + 1) * (y1 - y0 + 1));
            m_refs += entry.refs;
            return;
        }
        entry.always = true;
    }
    // listed prevents a second listing when an always entry is read again before a query has
    // compacted the list.
    if (!entry.always || entry.listed) return;
    entry.listed = true;
    m_always.push_back(index);
}
