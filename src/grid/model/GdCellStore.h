#pragma once

#include "grid/model/GdGridClasses.h"
#include "grid/model/GdGridRowCol.h"
#include "core/GdObjectList.h"

#include <algorithm>
#include <span>
#include <vector>

class TGdCustomGrid;
class TGdRowHeights;

class TCells;

// One row of the cell store: the row's cells indexed by column, its height and visibility.
// Inserting or deleting columns renumbers the cells that moved.
class TGxGridRow : public TGdObjectList<TGdCell> {
public:
    TGxGridRow(TCells& Owner, int Height) : FOwner(Owner), FHeight(Height) {}
    ~TGxGridRow() override;

    TCells& GetOwner() const { return FOwner; }
    // The row's index in the store, brought up to date with the structural changes since it was
    // last asked.
    int GetIndex() const;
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

    TCells& FOwner;
    std::unique_ptr<TGdGridRow> FRowData;
    mutable int FIndex = 0;
    mutable int FShiftsApplied = 0; // how many of the store's logged shifts FIndex includes
    int FHeight;
    int FSizedSlot = -1; // the row's place among the store's sized rows, -1 when not one of them
    bool FVisible = true;

    friend class TCells;
    friend class TGdRowHeights;
};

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
    template <typename Visit>
    void ForEachIn(int Left, int Top, int Right, int Bottom, Visit&& VisitCell) const
    {
        const int lastRow = std::min(Bottom, LastIndex());
        for (int rowIndex = std::max(Top, 0); rowIndex <= lastRow; ++rowIndex) {
            const TGxGridRow* row = Get(rowIndex);
            if (!row) continue;
            const int lastCol = std::min(Right, row->LastIndex());
            for (int col = std::max(Left, 0); col <= lastCol; ++col)
                if (TGdCell* cell = row->Get(col)) VisitCell(*cell);
        }
    }
    // The number of cell objects held.
    std::size_t CellCount() const;

    // Structural changes of the rows. Rows learn their new index lazily: each change is logged,
    // and a row applies the entries it has not seen when its index is asked for; after a few
    // changes the whole store is renumbered once and the log starts again. A change thus costs
    // moving the row pointers plus a share of one renumbering, not a visit to every row each time.
    void InsertRows(int Index, int Count);
    void DeleteRows(int Index, int Count);
    void MoveRow(int From, int To);
    // Reorders the rows from Top on: the row at Top + i comes from Top + Order[i]. Each row
    // object moves once and the reordered rows are renumbered once.
    void PermuteRows(int Top, std::span<const int> Order);

    // The rows whose shown height differs from the default (other heights, hidden rows), kept
    // as their sizes change and as they go, so that the layout's sums visit only them. Each row
    // knows its slot, so filing or removing one is a store and a swap, with no search or allocation.
    std::span<const TGxGridRow* const> GetSizedRows() const { return FSizedRows; }

protected:
    std::unique_ptr<TGxGridRow> CreateList() override { return std::make_unique<TGxGridRow>(*this, FDefaultHeight); }
    void Changed(int FromIndex, int ToIndex) override;

private:
    // One logged change: Count rows inserted (Count > 0) or deleted (Count < 0) at Index, or
    // (Move) the row at Index moved to MovedTo.
    struct TRowShift {
        int Index;
        int Count;
        int MovedTo;
        bool Move;
    };
    static constexpr std::size_t ShiftLogLimit = 32;

    void LogShift(const TRowShift& Shift);
    void CatchUp(const TGxGridRow& Row) const;
    // Files the row among the sized rows or takes it out, by its shown height.
    void RowSized(TGxGridRow& Row);
    void ForgetSized(TGxGridRow& Row);

    TGdCustomGrid& FGrid;
    int FDefaultHeight = 19;
    std::vector<TRowShift> FShifts;
    bool FLoggedChange = false; // the base list's renumbering is covered by the log
    std::vector<TGxGridRow*> FSizedRows;

    friend class ::TGxGridRow;
    friend class ::TGdRowHeights;
};

