// XZoneCellGrid: the zones of one check, nx by ny by nz cells addressed by (i, j, k).
//
// The cells are kept in one block, z fastest, then y, then x, so walking the grid with x outermost
// and z innermost visits them in storage order. An empty grid has all three dimensions 0. Resize
// expects an empty grid (it clears one that is not); a dimension below 1 gives an empty grid.
#pragma once

#include <vector>

#include "xboxzonecell.h"

class XZoneCellGrid {
public:
    XZoneCellGrid();
    ~XZoneCellGrid();
    XZoneCellGrid(const XZoneCellGrid&) = delete;
    XZoneCellGrid& operator=(const XZoneCellGrid&) = delete;

    // Stores the dimensions and makes nx * ny * nz empty cells.
    void Resize(int nx, int ny, int nz);
    // Destroys every cell; dimensions 0.
    void Clear();

    // Copies the cell into (i, j, k); nothing for an index outside the grid.
    void SetAt(int i, int j, int k, const XBoxZoneCell& cell);
    // The cell at (i, j, k); null for an index outside the grid.
    XBoxZoneCell* Get(int i, int j, int k);
    const XBoxZoneCell* Get(int i, int j, int k) const;

    int GetNx() const { return m_nx; }
    int GetNy() const { return m_ny; }
    int GetNz() const { return m_nz; }

private:
    bool Holds(int i, int j, int k) const;
    size_t IndexOf(int i, int j, int k) const;

    int m_nx = 0;
    int m_ny = 0;
    int m_nz = 0;
    std::vector<XBoxZoneCell> m_cells;
};
