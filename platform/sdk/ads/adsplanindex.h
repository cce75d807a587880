// Internal to the ADS stand-in: an index of the plan boxes of one block's entities, so that a
// crossing selection (ads/adsselset.h) visits only the entities whose boxes come near its area
// instead of every entity of the drawing.
//
// The index answers candidates, never the selection: the caller tests every candidate as a
// selection without an index tests every entity, and the candidates come in the block's order, so
// the index changes what is visited and nothing else. A candidate is any entity whose plan box
// comes within the largest tolerance the area's test may apply (AdsCrossing::reach) of the area's
// plan bounds; an entity whose box lies farther away cannot meet the area.
//
// It is built from the block once and then follows its database's change journal
// (AcDbDatabase::hostChangeAt): before every query it reads the boxes again of the objects the
// journal names since the last query, enters the entities appended or moved to the block since
// (last, as the block holds them) and leaves out those moved away. It is built afresh when the
// journal has dropped its place, for another block or another database.
//
// Entries, in the block's order (erased ones keep their place, as in the block): the plan (x and y)
// of an entity's extents, or no box when it has none (it is never a candidate: such an entity is
// never selected). Some entities have no box of their own and are candidates of every query: a
// block reference (its extents follow the entities of its block, which the journal does not tie
// to it), an entity open for write when it was read (it may change again before its close is
// journalled), a box with a coordinate that is not finite, and a box too large or too far out for
// the grid. The grid's cells are squares about the size of the block's median box, set at the build;
// an external reference's block is not indexed (every entity is a candidate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "db/dbobjectid.h"

class AcDbBlockTableRecord;
class AcDbDatabase;
class AdsCrossing;

class AdsPlanIndex {
public:
    // The ids of the entities of block that may meet the area, in the block's order.
    void candidates(const AcDbBlockTableRecord& block, const AdsCrossing& area,
                    std::vector<AcDbObjectId>& out);

private:
    struct Box {
        double xmin, ymin, xmax, ymax;
    };
    struct Entry {
        AcDbObjectId id;
        std::size_t place = 0;
        bool hasBox = false;
        bool always = false;
        // In m_always (once, however often the entry is read).
        bool listed = false;
        Box box{};
        std::uint32_t refs = 0;
        // Grid references with another stamp are left over from an earlier box.
        std::uint32_t stamp = 0;
        std::uint64_t seen = 0;
    };
    struct Ref {
        std::uint32_t entry, stamp;
    };

    void build(const AcDbBlockTableRecord& block);
    void catchUp(const AcDbBlockTableRecord& block);
    // The entry's box and grid references are left behind (it is then no candidate).
    void forget(std::size_t index);
    void read(Entry& entry);
    void enter(std::size_t index);
    bool cellOf(double x, double y, std::int64_t& cx, std::int64_t& cy) const;
    void take(std::size_t index, const Box& near, std::vector<std::size_t>& found);

    AcDbObjectId m_block;
    const AcDbDatabase* m_database = nullptr;
    std::uint64_t m_journal = 0;
    std::vector<Entry> m_entries;
    std::unordered_map<Adesk::IntPtr, std::size_t> m_byId;
    std::size_t m_nextPlace = 0;
    // Entries that are candidates of every query (their index, perhaps stale: read again).
    std::vector<std::size_t> m_always;
    double m_cell = 1.0;
    double m_originX = 0.0, m_originY = 0.0;
    // The largest coordinate of any box entered since the build, which bounds the test's tolerance.
    double m_largest = 0.0;
    std::unordered_map<std::uint64_t, std::vector<Ref>> m_cells;
    std::size_t m_refs = 0, m_staleRefs = 0;
    std::uint64_t m_query = 0;
};
