/*
 * Indexes a registry's formula items by the grid cell they sit in, so the formulas within a
 * rectangle are found without visiting every item. The index is built lazily when In first records
 * all items. After that, Place and Unplace keep an ordered set of column, row and item, plus each
 * item's stored coordinate, found through the item's FIndex. Remove fills the removed item's slot
 * with the last entry, and Forget drops everything until the next In.
 */
#include "workbook/GdFormulaPlaces.h"

#include "grid/GXGrid.h"
#include "workbook/GdFormulas.h"

#include <functional>
#include <tuple>

namespace {

// The grid position of a formula's cell, or false when it has none. The cells of a grid
// computing with another grid's registry (a footer) stand in none of the registry's areas.
bool CellPlace(const TGdGridFormulaItem& Item, int& Col, int& Row)
{
    const TGdValue* cell = Item.GetOwner();
    // A negative column or row means the formula sits in no cell.
    if (!cell || cell->GetCol() < 0 || cell->GetRow() < 0) return false;
    if (const auto* gridCell = dynamic_cast<const TGdCell*>(cell); gridCell && !gridCell->GetGrid().OwnsFormulaHost()) return false;
    Col = cell->GetCol();
    Row = cell->GetRow();
    return true;
}

} // namespace

// The order is column, then row, then item address. Several items at one cell can coexist, and a
// search by coordinate lands on the first of them.
bool TGdFormulaPlaces::TOrder::operator()(const TPlace& A, const TPlace& B) const
{
    if (A.Col != B.Col) return A.Col < B.Col;
    if (A.Row != B.Row) return A.Row < B.Row;
    return std::less<const TGdGridFormulaItem*>()(A.Item, B.Item);
}

// The mixed comparisons let lower_bound search the set with a bare column and row pair.
bool TGdFormulaPlaces::TOrder::operator()(const TPlace& A, const std::pair<int, int>& B) const
{
    return std::tie(A.Col, A.Row) < std::tie(B.first, B.second);
}

bool TGdFormulaPlaces::TOrder::operator()(const std::pair<int, int>& A, const TPlace& B) const
{
    return std::tie(A.first, A.second) < std::tie(B.Col, B.Row);
}

void TGdFormulaPlaces::Place(TGdGridFormulaItem& Item)
{
    if (!FRecorded) return;
    int col = -1;
    int row = -1;
    const bool placed = CellPlace(Item, col, row);
    // New slots start at -1, -1, meaning the item is not placed.
    if (Item.FIndex >= FRecordedAt.size()) FRecordedAt.resize(Item.FIndex + 1, TGdCellCoord{-1, -1});
    // An item still at its stored coordinate needs no work.
    if (placed && FRecordedAt[Item.FIndex] == TGdCellCoord{col, row}) return;
    // The old entry is erased before the new one is inserted, so an item appears in the set at
    // most once.
    Unplace(Item);
    if (!placed) return;
    FPlaces.insert({col, row, &Item});
    FRecordedAt[Item.FIndex] = {col, row};
}

void TGdFormulaPlaces::Unplace(TGdGridFormulaItem& Item)
{
    if (Item.FIndex >= FRecordedAt.size()) return;
    TGdCellCoord& recorded = FRecordedAt[Item.FIndex];
    if (recorded.Col < 0) return;
    FPlaces.erase({recorded.Col, recorded.Row, &Item});
    recorded = {-1, -1};
}

void TGdFormulaPlaces::Remove(TGdGridFormulaItem& Item, const TItems& Items)
{
    if (!FRecorded) return;
    // Resized to the current item count before the removed slot is filled.
    FRecordedAt.resize(Items.size(), TGdCellCoord{-1, -1});
    Unplace(Item);
    // For example, with five slots, removing index 1 copies slot 4's coordinate into slot 1 and
    // leaves four slots.
    FRecordedAt[Item.FIndex] = FRecordedAt.back();
    FRecordedAt.pop_back();
}

void TGdFormulaPlaces::Forget()
{
    FPlaces.clear();
    FRecordedAt = {};
    FRecorded = false;
}

void TGdFormulaPlaces::Record(const TItems& Items)
{
    FRecorded = true;
    FRecordedAt.assign(Items.size(), TGdCellCoord{-1, -1});
    for (const auto& item : Items) Place(*item);
}

// Walks the recorded places column by column, skipping to the rectangle's first row in each
// column that has formulas, so the cost grows with the formulas found, not the cells covered.
std::vector<TGdGridFormulaItem*> TGdFormulaPlaces::In(const TGdAreaRect& Rect, const TItems& Items)
{
    if (!FRecorded) Record(Items);
    std::vector<TGdGridFormulaItem*> found;
    auto place = FPlaces.lower_bound(std::pair{Rect.Left, Rect.Top});
    while (place != FPlaces.end() && place->Col <= Rect.Right) {
        if (place->Row < Rect.Top) {
            // The place lies above the rectangle, so the search jumps to the top row within the
            // same column.
            place = FPlaces.lower_bound(std::pair{place->Col, Rect.Top});
            continue;
        }
        if (place->Row > Rect.Bottom) {
            // Past the bottom of the last column, nothing more can match.
            if (place->Col == Rect.Right) break;
            // For example, with columns 2 to 4 and rows 10 to 20, a place at column 2, row 25
            // jumps to column 3, row 10.
            place = FPlaces.lower_bound(std::pair{place->Col + 1, Rect.Top});
            continue;
        }
        int col = -1;
        int row = -1;
        // The cell's position is read again, so an item whose cell moved out of the rectangle
        // since it was recorded is left out.
        if (CellPlace(*place->Item, col, row) && col >= Rect.Left && col <= Rect.Right && row >= Rect.Top &&
            row <= Rect.Bottom)
            found.push_back(place->Item);
        ++place;
    }
    return found;
}
