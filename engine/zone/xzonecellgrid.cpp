/*
 * Keeps the cells in one flat block and checks every index before touching it. Pointers from Get
 * hold only until the next Resize or Clear.
 */
#include "xzonecellgrid.h"

XZoneCellGrid::XZoneCellGrid() = default;

XZoneCellGrid::~XZoneCellGrid() {
    Clear();
}

void XZoneCellGrid::Resize(int nx, int ny, int nz) {
    Clear();
    if (nx < 1 || ny < 1 || nz < 1) return;
    // Widened before multiplying, so the product is not computed in int.
    m_cells.resize(static_cast<size_t>(nx) * static_cast<size_t>(ny) * static_cast<size_t>(nz));
    m_nx = nx;
    m_ny = ny;
    m_nz = nz;
}

void XZoneCellGrid::Clear() {
    // The swap releases the memory too, which clear() need not do.
    std::vector<XBoxZoneCell>().swap(m_cells);
    m_nx = m_ny = m_nz = 0;
}

void XZoneCellGrid::SetAt(int i, int j, int k, const XBoxZoneCell& cell) {
    if (Holds(i, j, k)) m_cells[IndexOf(i, j, k)] = cell;
}

XBoxZoneCell* XZoneCellGrid::Get(int i, int j, int k) {
    return Holds(i, j, k) ? &m_cells[IndexOf(i, j, k)] : nullptr;
}

const XBoxZoneCell* XZoneCellGrid::Get(int i, int j, int k) const {
    return Holds(i, j, k) ? &m_cells[IndexOf(i, j, k)] : nullptr;
}

bool XZoneCellGrid::Holds(int i, int j, int k) const {
    return i >= 0 && i < m_nx && j >= 0 && j < m_ny && k >= 0 && k < m_nz;
}

size_t XZoneCellGrid::IndexOf(int i, int j, int k) const {
    // In a 4 by 3 by 5 grid, (2, 1, 4) is cell (2 * 3 + 1) * 5 + 4 = 39.
    return (static_cast<size_t>(i) * static_cast<size_t>(m_ny) + static_cast<size_t>(j)) *
               static_cast<size_t>(m_nz) +
           static_cast<size_t>(k);
}
