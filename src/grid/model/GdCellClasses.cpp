/*
 * Keeps sparse lists of cell-class pointers and resolves which class a grid position gets.
 * TGdClassList stores pointers by index in a vector that is trimmed so its last entry is never
 * nil; Count is therefore one past the last set index, and a list holding only nils is empty.
 * TCellInfos pairs a list of per-row TClassRow lists (classes of single cells) with a column list
 * and a row list. It passes each insert, delete and move of rows or columns on to the lists it
 * affects, so classes stay with their cells. TCellClassManager::LookupClass reads these in a fixed
 * order of precedence.
 */
#include "grid/model/GdCellClasses.h"

#include <algorithm>

void TGdClassList::Put(int Index, const TGdCellClass* Class)
{
    if (Index < 0) return;
    const auto index = static_cast<std::size_t>(Index);
    // The vector grows only when a real class is stored; storing nil past the end would leave only
    // trailing nils to trim.
    if (index >= FItems.size()) {
        if (!Class) return;
        FItems.resize(index + 1, nullptr);
    }
    // Writing nil at the last index makes the trim below pop every trailing nil: [A, nil, B] with
    // Put(2, nil) ends as [A].
    FItems[index] = Class;
    while (!FItems.empty() && !FItems.back()) FItems.pop_back();
}

void TGdClassList::InsertDelete(int Index, int Delta)
{
    // Positions at or beyond Count hold nothing, so inserting or deleting there changes no stored
    // class.
    if (Index < 0 || Index >= static_cast<int>(FItems.size()) || Delta == 0) return;
    const auto first = FItems.begin() + Index;
    if (Delta > 0) {
        FItems.insert(first, static_cast<std::size_t>(Delta), nullptr);
    } else {
        // The erase is clamped to the entries that exist: with size 5, Index 3 and Delta -10, two
        // entries go. Erasing can leave a nil at the end, which is trimmed next.
        FItems.erase(first, first + std::min<std::ptrdiff_t>(-static_cast<std::ptrdiff_t>(Delta), FItems.end() - first));
        while (!FItems.empty() && !FItems.back()) FItems.pop_back();
    }
}

void TGdClassList::Move(int From, int To)
{
    if (From == To || From < 0 || To < 0) return;
    const TGdCellClass* moved = Get(From);
    const std::size_t needed = static_cast<std::size_t>(std::max(From, To)) + 1;
    if (FItems.size() < needed) {
        // Both ends lie past the stored entries and a nil is moved, so the move would only shift
        // nils.
        if (!moved && From >= static_cast<int>(FItems.size()) && To >= static_cast<int>(FItems.size())) return;
        // Padding makes both indices valid for erase and insert: [A, B] with From 0 and To 4 pads
        // to five entries and ends as [B, nil, nil, nil, A].
        FItems.resize(needed, nullptr);
    }
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, moved);
    while (!FItems.empty() && !FItems.back()) FItems.pop_back();
}

const TGdCellClass* TCellInfos::GetCellClass(int Col, int Row) const
{
    const TClassRow* row = FCellClasses.Get(Row);
    return row ? row->Get(Col) : nullptr;
}

std::vector<TPoint> TCellInfos::OwnClassPositions(const TRect& Inclusive) const
{
    std::vector<TPoint> positions;
    // Clamping to the stored rows, and below to each row's Count, limits the loop to stored
    // entries.
    const int lastRow = std::min(Inclusive.Bottom, FCellClasses.LastIndex());
    for (int row = std::max(Inclusive.Top, 0); row <= lastRow; ++row) {
        const TClassRow* classes = FCellClasses.Get(row);
        if (!classes) continue;
        const int lastCol = std::min(Inclusive.Right, classes->Count() - 1);
        for (int col = std::max(Inclusive.Left, 0); col <= lastCol; ++col)
            if (classes->Get(col)) positions.push_back({col, row});
    }
    return positions;
}

void TCellInfos::SetCellClass(int Col, int Row, const TGdCellClass* Class)
{
    if (Class) {
        // Only a real class goes through GetList; clearing uses Get, so a row without a list stays
        // without one.
        FCellClasses.GetList(Row)->Put(Col, Class);
    } else if (TClassRow* row = FCellClasses.Get(Row)) {
        row->Put(Col, nullptr);
        // A row list left empty is dropped, so rows without own classes keep nothing stored.
        if (row->IsEmpty()) FCellClasses.Put(Row, nullptr);
    }
}

void TCellInfos::InsertDeleteRows(int Index, int Delta)
{
    FCellClasses.InsertDelete(Index, Delta);
    FRowClasses.InsertDelete(Index, Delta);
}

void TCellInfos::InsertDeleteColumns(int Index, int Delta)
{
    // Every stored row list shifts its columns the same way the column classes do.
    FCellClasses.ForAll([Index, Delta](int, TClassRow* row) {
        row->InsertDelete(Index, Delta);
        return 0;
    });
    FColumnClasses.InsertDelete(Index, Delta);
}

void TCellInfos::MoveRow(int From, int To)
{
    FCellClasses.Move(From, To);
    FRowClasses.Move(From, To);
}

void TCellInfos::Clear()
{
    FCellClasses.Clear();
    FColumnClasses = {};
    FRowClasses = {};
}

void TCellInfos::PermuteRows(int Top, std::span<const int> Order)
{
    // A Top past the last stored row has nothing to reorder.
    if (Top <= FCellClasses.LastIndex()) FCellClasses.Permute(Top, Order);
}

void TCellInfos::MoveColumn(int From, int To)
{
    FCellClasses.ForAll([From, To](int, TClassRow* row) {
        row->Move(From, To);
        return 0;
    });
    FColumnClasses.Move(From, To);
}

const TGdCellClass& TCellClassManager::LookupClass(int Col, int Row, int FixedColCount, int FixedRowCount) const
{
    // Fixed cells are checked before column classes: for cell (0, 5) with FixedColCount 1 and a
    // class on column 0, the fixed class is returned and the column class is ignored.
    if (const TGdCellClass* own = FInfos.GetCellClass(Col, Row)) return *own;
    const bool fixedCol = Col < FixedColCount;
    const bool fixedRow = Row < FixedRowCount;
    if (fixedCol || fixedRow) return FInfos.GetFixedClass();
    if (const TGdCellClass* column = FInfos.GetColumnClass(Col)) return *column;
    if (const TGdCellClass* row = FInfos.GetRowClass(Row)) return *row;
    return FInfos.GetDataClass();
}
