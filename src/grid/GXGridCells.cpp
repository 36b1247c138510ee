/*
 * Looks up, creates and retypes the grid's cells. Cells returns a stored cell, or creates one of
 * the class that the class manager resolves for the position. Setting a class on a column, a row
 * or a single cell records an edit over the affected rectangle, and the edit's body calls
 * RetypeCells. RetypeCells replaces every stored cell in the range whose class no longer matches.
 * RetypeCell builds each replacement in the same row slot and carries the merge, value, format,
 * postil and name flags and name registration over to it.
 */
#include "grid/GXGrid.h"

#include "grid/model/GdUnion.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <vector>

TGdCell& TGdCustomGrid::Cells(int Col, int Row)
{
    // A stored cell is returned without any position check; only a missing cell goes through
    // CheckPosition before it is created.
    if (TGdCell* cell = FindCell(Col, Row)) return *cell;
    CheckPosition(Col, Row);
    return CreateCell(Col, Row);
}

TGdCell& TGdCustomGrid::CreateCell(int Col, int Row)
{
    TGxGridRow& row = *FCells.GetList(Row);
    std::unique_ptr<TGdCell> cell = GetCellClass(Col, Row).Create(row, Col);
    // The reference is taken before the unique_ptr is moved into the row, since the local pointer
    // is empty after Put.
    TGdCell& created = *cell;
    row.Put(Col, std::move(cell));
    return created;
}

const TGdCellClass& TGdCustomGrid::GetCellClass(int Col, int Row) const
{
    // The fixed counts take part in the lookup, so inserting or deleting header lines can change
    // which class a position resolves to.
    return FClassManager.LookupClass(Col, Row, FFixedColCount, FFixedRowCount);
}

void TGdCustomGrid::SetColumnCellClass(int Col, const TGdCellClass* Class)
{
    CheckPosition(Col, 0);
    TGdEditScope scope;
    // The rectangle covers rows 0 to the last stored row; the max with 0 keeps Bottom at 0 when
    // LastIndex is negative.
    scope.CellRects.push_back({Col, 0, Col, std::max(FCells.LastIndex(), 0)});
    scope.ClassCol = Col;
    RecordEdit(scope, u"设置单元格类型", [&] {
        // Assigning the data class stores null, so a column set to the default class keeps no
        // explicit entry.
        FClassManager.Infos().SetColumnClass(Col, Class == &FClassManager.Infos().GetDataClass() ? nullptr : Class);
        RetypeCells(Col, 0, Col, FCells.LastIndex());
    });
}

void TGdCustomGrid::SetRowCellClass(int Row, const TGdCellClass* Class)
{
    CheckPosition(0, Row);
    const TGxGridRow* row = FCells.Get(Row);
    TGdEditScope scope;
    // With no stored row, the rectangle covers only column 0.
    scope.CellRects.push_back({0, Row, row ? std::max(row->LastIndex(), 0) : 0, Row});
    scope.ClassRow = Row;
    RecordEdit(scope, u"设置单元格类型", [&] {
        FClassManager.Infos().SetRowClass(Row, Class == &FClassManager.Infos().GetDataClass() ? nullptr : Class);
        // Only a stored row has cells to retype; without one, only the class entry changes.
        if (const TGxGridRow* cells = FCells.Get(Row)) RetypeCells(0, Row, cells->LastIndex(), Row);
    });
}

bool TGdCustomGrid::AllowsCompleteEdit(int Col, int Row, const WideString& Text)
{
    // With no handler the edit is allowed. The wide handler takes precedence, and the narrow one
    // gets the text converted to UTF-8.
    bool allow = true;
    if (OnCompleteEditW)
        OnCompleteEditW(*this, {Col, Row}, Text, allow);
    else if (OnCompleteEdit)
        OnCompleteEdit(*this, {Col, Row}, WideToUtf8(Text), allow);
    return allow;
}

void TGdCustomGrid::InputCellValue(TGdCell& Cell, const WideString& Text, const std::vector<TGdCell*>& Others,
                                   const std::function<void()>& Change)
{
    TGdEditScope scope;
    scope.CellRects.push_back({Cell.GetCol(), Cell.GetRow(), Cell.GetCol(), Cell.GetRow()});
    // Other cells that the same input changes are added as single-cell rectangles, so the recorded
    // edit covers them too.
    for (const TGdCell* other : Others) scope.CellRects.push_back({other->GetCol(), other->GetRow(), other->GetCol(), other->GetRow()});
    RecordEdit(scope, u"在 " + Utf8ToWide(Cell.GetRefName()) + u" 中键入 \"" + Text + u"\"", Change);
}

void TGdCustomGrid::SetCellClass(int Col, int Row, const TGdCellClass* Class)
{
    CheckPosition(Col, Row);
    TGdEditScope scope;
    scope.CellRects.push_back({Col, Row, Col, Row});
    scope.CellClasses = true;
    RecordEdit(scope, u"设置单元格类型", [&] {
        TCellInfos& infos = FClassManager.Infos();
        // The explicit entry is cleared first so that GetCellClass returns the inherited class.
        // Class is stored only when it differs from that class, so redundant entries are never
        // kept, and a null Class just clears the entry.
        infos.SetCellClass(Col, Row, nullptr);
        if (Class && Class != &GetCellClass(Col, Row)) infos.SetCellClass(Col, Row, Class);
        RetypeCells(Col, Row, Col, Row);
    });
}

void TGdCustomGrid::RetypeCells(int Left, int Top, int Right, int Bottom)
{
    std::vector<TGdCell*> retype;
    // Cells are collected first and replaced afterwards, because RetypeCell swaps objects inside
    // the rows that ForEachIn walks.
    FCells.ForEachIn(Left, Top, Right, Bottom, [this, &retype](TGdCell& cell) {
        if (&cell.GetClass() != &GetCellClass(cell.GetCol(), cell.GetRow())) retype.push_back(&cell);
    });
    if (retype.empty()) return;
    std::vector<TGdCell*> created;
    BeginUpdate();
    // If a replacement throws, EndUpdate still runs before the rethrow, so BeginUpdate is always
    // paired.
    try {
        for (TGdCell* cell : retype) created.push_back(&RetypeCell(*cell, GetCellClass(cell->GetCol(), cell->GetRow())));
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(false);
    // Invalidation waits until the update has ended and uses the new cells, since the old ones
    // have been destroyed.
    for (TGdCell* cell : created) cell->Invalidate();
}

// The new cell takes the position first, so that the value copied into it resolves its formula
// references and styles there; the old one is freed only once everything has moved over.
TGdCell& TGdCustomGrid::RetypeCell(TGdCell& Old, const TGdCellClass& Class)
{
    const int col = Old.GetCol();
    TGxGridRow& row = Old.GetHoldingRow();
    // Replace hands back ownership of the old cell; holding it in old until the end keeps Old
    // valid while its data is copied.
    std::unique_ptr<TGdCell> old = row.Replace(col, Class.Create(row, col));
    TGdCell& cell = *row.Get(col);

    if (TUnion* merge = Old.GetUnion()) {
        cell.SetUnion(merge);
        // If Old was the merge's main cell, the merge is repointed so that it does not refer to
        // the destroyed object.
        if (merge->GetMainCell() == &Old) merge->SetMainCell(&cell);
        Old.SetUnion(nullptr);
    }
    cell.AssignValue(Old);
    // AddUser comes before Release, so when both cells share one format its count never reaches
    // zero in between.
    FFormats.AddUser(Old.FFormat);
    FFormats.Release(cell.FFormat);
    cell.FFormat = Old.FFormat;
    // Only the postil and name flags carry over; every other flag of the new cell is cleared.
    cell.FFlags = Old.FFlags & (TGdCell::cfHasPostil | TGdCell::cfHasName);
    cell.TakeOverFrom(Old);
    if (Old.HasName()) {
        // The name entry moves to the new cell before Old's flag is cleared, so Old no longer
        // reports a name when it is freed.
        FNameCells.ReplaceCell(Old, cell);
        Old.SetFlag(TGdCell::cfHasName, false);
    }
    old.reset();
    return cell;
}
