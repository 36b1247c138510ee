#pragma once

#include "grid/GdGridClasses.h"
#include "grid/GdGridRowCol.h"
#include "grid/GdObjectList.h"

class TGdCustomGrid;

// The cell store lives in the grid unit's namespace: the spreadsheet file model has a cell table
// named TCells as well.
namespace GXGrid {
class TCells;
}

// One row of the cell store: the row's cells indexed by column, its height and visibility.
// Inserting or deleting columns renumbers the cells that moved.
class TGxGridRow : public TGdObjectList<TGdCell> {
public:
    TGxGridRow(GXGrid::TCells& Owner, int Height) : FOwner(Owner), FHeight(Height) {}
    ~TGxGridRow() override;

    GXGrid::TCells& GetOwner() const { return FOwner; }
    int GetIndex() const { return FIndex; }
    // The row's height and visibility; they change through the grid's row heights (TGdRowHeights),
    // which keeps its sums in step.
    int GetHeight() const { return FHeight; }
    bool GetVisible() const { return FVisible; }
    // The row's properties, or nil before they were first used.
    TGdGridRow* GetRowData() const { return FRowData.get(); }
    void SetRowData(std::unique_ptr<TGdGridRow> Data) { FRowData = std::move(Data); }

protected:
    void Changed(int FromIndex, int ToIndex) override;

private:
    void SetHeight(int Height) { FHeight = Height; }
    void SetVisible(bool Visible) { FVisible = Visible; }

    GXGrid::TCells& FOwner;
    std::unique_ptr<TGdGridRow> FRowData;
    int FIndex = 0;
    int FHeight;
    bool FVisible = true;

    friend class GXGrid::TCells;
    friend class TGdRowHeights;
};

namespace GXGrid {

// The grid's cells: rows created on demand, each holding the cells created in it. A position
// without a cell object is empty; nothing is stored for it.
class TCells : public TGdListSList<TGxGridRow> {
public:
    explicit TCells(TGdCustomGrid& Grid) : FGrid(Grid) {}
    ~TCells() override;

    TGdCustomGrid& GetGrid() const { return FGrid; }
    // The height new rows start with.
    int GetDefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Height) { FDefaultHeight = Height; }

    // The cell at a position, or nil; never creates anything.
    TGdCell* Find(int Col, int Row) const
    {
        const TGxGridRow* row = Get(Row);
        return row ? row->Get(Col) : nullptr;
    }
    // Calls Visit for every cell inside the inclusive rectangle, rows top to bottom and columns
    // left to right; visits only what exists.
    void ForEachIn(int Left, int Top, int Right, int Bottom, const std::function<void(TGdCell&)>& Visit) const;
    // The number of cell objects held.
    std::size_t CellCount() const;

protected:
    std::unique_ptr<TGxGridRow> CreateList() override { return std::make_unique<TGxGridRow>(*this, FDefaultHeight); }
    void Changed(int FromIndex, int ToIndex) override;

private:
    TGdCustomGrid& FGrid;
    int FDefaultHeight = 19;
};

} // namespace GXGrid
