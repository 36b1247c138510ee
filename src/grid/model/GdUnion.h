#pragma once

#include "grid/GdGridHosts.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

class TGdCell;
class TGdCustomGrid;
class TUnions;

// A merge: a rectangle of cells shown as one, whose content and style are those of its top-left
// cell (the main cell). Every covered cell points back at it. The rectangle holds grid indexes
// with Right and Bottom exclusive.
class TUnion {
public:
    TUnion(TUnions& Owner, TGdCell* MainCell, const TRect& Rect) : FOwner(Owner), FMainCell(MainCell), FRect(Rect) {}
    TUnion(const TUnion&) = delete;
    TUnion& operator=(const TUnion&) = delete;

    TUnions& GetOwner() const { return FOwner; }
    TGdCell* GetMainCell() const { return FMainCell; }
    void SetMainCell(TGdCell* Cell) { FMainCell = Cell; }
    const TRect& GetRect() const { return FRect; }
    // Makes the merge cover Rect: absorbs every other merge the rectangle meets (growing it by
    // them), releases the cells left outside, gives every covered cell to the merge with the main
    // cell's style, keeps only the values of the main cell and of the top-left cell, and derives
    // the merge's outer borders from the cells along each edge.
    void SetRect(const TRect& Rect);

private:
    TUnions& FOwner;
    TGdCell* FMainCell;
    TRect FRect;

    friend class TUnions;
};

// The merges of a grid in creation order; the list owns them. Merges never overlap and each
// covers at least two cells.
class TUnions {
public:
    explicit TUnions(TGdCustomGrid& Grid) : FGrid(Grid) {}
    TUnions(const TUnions&) = delete;
    TUnions& operator=(const TUnions&) = delete;
    ~TUnions();

    TGdCustomGrid& GetGrid() const { return FGrid; }
    int GetCount() const { return static_cast<int>(FItems.size()); }
    TUnion& GetItem(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }

    // Creates a merge for Rect (exclusive) with MainCell, or the cell at Rect's top-left when nil.
    TUnion& AddUnion(const TRect& Rect, TGdCell* MainCell);
    // Splits every merge that meets Rect (exclusive): its cells are released, the merge freed.
    void RemoveUnionsIn(const TRect& Rect);
    // Frees every merge, releasing its cells.
    void Clear();

    // Follow lines inserted (Delta > 0) or deleted (Delta < 0) at Index, after the cell store has
    // moved its cells: merges move, widen or shrink; a merge left with fewer than two cells is
    // dropped; every surviving merge's main cell is the cell at its top-left.
    void ShiftColumns(int Index, int Delta) { Shift(TGdGridAxis::gaColumns, Index, Delta); }
    void ShiftRows(int Index, int Delta) { Shift(TGdGridAxis::gaRows, Index, Delta); }

    // Whether any merge meets the inclusive Rect.
    bool IntersectsAny(const TRect& Rect) const;
    // Grows an exclusive rectangle by every merge it meets, until nothing changes.
    void ExpandToMerges(TRect& Rect) const;
    // Moves Point to the top-left of the merge containing it; true when it moved.
    bool MainCellPosition(TPoint& Point) const;
    TUnion* FindByMainCell(const TGdCell& Cell) const;
    TUnion* FindByRect(const TRect& Rect) const;
    // The merges meeting the inclusive Rect, or (Contained) lying wholly inside it, in list order.
    std::vector<TUnion*> UnionsInRect(const TRect& Rect, bool Contained) const;

private:
    void Shift(TGdGridAxis Axis, int Index, int Delta);
    // Clears the merge pointer of every existing cell of the exclusive rectangle that points at it.
    void Release(const TUnion& Union, const TRect& Rect);
    void Remove(std::size_t Index);
    void Absorb(TUnion& Union, TRect& Rect);
    void Populate(TUnion& Union, TGdCell* RequestingCell);
    void ApplyBorders(const TUnion& Union);

    TGdCustomGrid& FGrid;
    std::vector<std::unique_ptr<TUnion>> FItems;

    friend class TUnion;
};

// Whether two exclusive rectangles share a cell.
inline bool RectsMeet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
