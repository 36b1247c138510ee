/*
 * Keeps the cell store's back-references in step and walks its contents. When the items of a row
 * list shift, Changed rewrites each moved cell's FCol and each moved row's FIndex over the
 * affected inclusive range. ForEachIn and CellCount read only rows and cells that exist and never
 * create any.
 */
#include "grid/GdCellStore.h"

#include <algorithm>

// The cells leave through FreeItem while the row is still whole, so they can reach their grid.
TGxGridRow::~TGxGridRow() { Clear(); }

void TGxGridRow::Changed(int FromIndex, int ToIndex)
{
    // The range is inclusive, and empty slots are skipped.
    for (int col = FromIndex; col <= ToIndex; ++col)
        if (TGdCell* cell = Get(col)) cell->FCol = col;
}

GXGrid::TCells::~TCells() { Clear(); }

void GXGrid::TCells::Changed(int FromIndex, int ToIndex)
{
    for (int index = FromIndex; index <= ToIndex; ++index)
        if (TGxGridRow* row = Get(index)) row->FIndex = index;
}

void GXGrid::TCells::ForEachIn(int Left, int Top, int Right, int Bottom, const std::function<void(TGdCell&)>& Visit) const
{
    // The rectangle is clamped to the existing rows, and to each row's own last index, so
    // positions past the stored data cost nothing. A negative Left or Top starts the walk at 0.
    const int lastRow = std::min(Bottom, LastIndex());
    for (int rowIndex = std::max(Top, 0); rowIndex <= lastRow; ++rowIndex) {
        const TGxGridRow* row = Get(rowIndex);
        if (!row) continue;
        const int lastCol = std::min(Right, row->LastIndex());
        for (int col = std::max(Left, 0); col <= lastCol; ++col)
            if (TGdCell* cell = row->Get(col)) Visit(*cell);
    }
}

std::size_t GXGrid::TCells::CellCount() const
{
    std::size_t count = 0;
    ForAll([&count](int, TGxGridRow* row) {
        // Each cell handed to the row's ForAll adds one to the count.
        row->ForAll([&count](int, TGdCell*) {
            ++count;
            return 0;
        });
        return 0;
    });
    return count;
}
