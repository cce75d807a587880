// TAxisPlanIndex: a grid over the plan boxes of the axes held in a TMepAxisMap, so that a wall or
// beam of the opening tool is tested only against the axes that can reach it.
//
// Each axis is kept under the square cells its reach box covers: its plan box grown by the slack
// within which an intersection may still join it to a side (the equal-point tolerance, and the
// rounding that grows with the size of the coordinates and lengths). An axis whose box covers too
// many cells, lies beyond the grid's range or has a coordinate that is not finite is kept apart
// and given to every query. Near answers the places in the map, ascending (the map's order), of the
// axes whose reach box meets the query box grown by the same slack; a query box that covers too
// many cells, or one that is not finite, is answered by testing every held axis.
//
// The map only grows while a run lasts: Update indexes the axes added since its last call.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "db/dbextents.h"
#include "tmepaxismap.h"

class TAxisPlanIndex {
public:
    // A plan box, lower-left and upper-right corners.
    struct Box {
        double x0, y0, x1, y1;
    };

    // The cells are squares of side `cell` (positive and finite) counted from the origin.
    TAxisPlanIndex(double cell, double originX, double originY);

    void Update(const TMepAxisMap& axes);
    // The places of the held axes that may reach the box, ascending.
    void Near(const Box& box, std::vector<int>& places) const;

    // The plan box of a curve's extents grown by the slack of its intersections; false when the
    // curve has no extents.
    static bool ReachOf(const AcDbCurve* curve, Box& box);

private:
    using Key = std::uint64_t;

    // The cell range of a box; false when it covers more than the limit or leaves the grid.
    bool CellsOf(const Box& box, std::int64_t& i0, std::int64_t& j0, std::int64_t& i1,
                 std::int64_t& j1) const;
    static Key KeyOf(std::int64_t i, std::int64_t j);

    double m_cell;
    double m_originX;
    double m_originY;
    std::vector<Box> m_reach;
    std::unordered_map<Key, std::vector<int>> m_cells;
    std::vector<int> m_everywhere;
};
