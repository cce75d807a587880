/*
 * Checks a three-dimensional grid of zone cells: sizing, index checks, copying a cell in, and
 * clearing. An index outside the grid reads as null and writes nothing.
 */
#include <gtest/gtest.h>

#include <array>

#include "xbaseshell.h"
#include "xzonecellgrid.h"

namespace {

TEST(ZoneCellGrid, NewGridIsEmpty) {
    XZoneCellGrid grid;
    EXPECT_EQ(grid.GetNx(), 0);
    EXPECT_EQ(grid.GetNy(), 0);
    EXPECT_EQ(grid.GetNz(), 0);
    EXPECT_EQ(grid.Get(0, 0, 0), nullptr);
}

TEST(ZoneCellGrid, ResizeMakesEmptyCellsAndChecksIndexes) {
    XZoneCellGrid grid;
    grid.Resize(2, 3, 4);
    EXPECT_EQ(grid.GetNx(), 2);
    EXPECT_EQ(grid.GetNy(), 3);
    EXPECT_EQ(grid.GetNz(), 4);
    ASSERT_NE(grid.Get(1, 2, 3), nullptr);
    EXPECT_EQ(grid.Get(1, 2, 3)->GetShellCount(), 0);
    EXPECT_NE(grid.Get(0, 0, 0), grid.Get(0, 0, 1));
    // One past the end and one before the start, on each axis in turn.
    for (const auto& ijk :
         {std::array<int, 3>{2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}})
        EXPECT_EQ(grid.Get(ijk[0], ijk[1], ijk[2]), nullptr);
}

TEST(ZoneCellGrid, SetAtCopiesTheCellInsideOnly) {
    XZoneCellGrid grid;
    grid.Resize(2, 2, 2);
    // The shell is a local, so the cell and the grid may keep its address but must not delete it.
    XBaseShell shell;
    XBoxZoneCell cell;
    cell.SetExtents(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    cell.AddShell(&shell);
    grid.SetAt(1, 0, 1, cell);
    grid.SetAt(2, 0, 0, cell); // outside: nothing
    cell.AddShell(&shell);     // the grid holds a copy
    ASSERT_EQ(grid.Get(1, 0, 1)->GetShellCount(), 1);
    EXPECT_EQ(grid.Get(1, 0, 1)->GetShell(0), &shell);
    AcDbExtents box;
    grid.Get(1, 0, 1)->GetExtents(box);
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(grid.Get(0, 0, 0)->GetShellCount(), 0);
}

TEST(ZoneCellGrid, ClearAndDegenerateSizesLeaveNoCells) {
    XZoneCellGrid grid;
    grid.Resize(2, 2, 2);
    grid.Clear();
    EXPECT_EQ(grid.GetNx(), 0);
    EXPECT_EQ(grid.Get(0, 0, 0), nullptr);
    // One zero dimension empties the whole grid: GetNx gives 0 here, not 3.
    grid.Resize(3, 0, 1);
    EXPECT_EQ(grid.GetNx(), 0);
    EXPECT_EQ(grid.Get(0, 0, 0), nullptr);
}

} // namespace
