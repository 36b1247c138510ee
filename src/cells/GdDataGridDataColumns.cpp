/*
 * Maps a list of data columns onto grid columns. Each item holds only its owner; it finds its
 * index by searching the list and adds the fixed column count to get its grid column. Inserting,
 * deleting or moving items therefore renumbers them without touching each one. Properties are read
 * from and written to the grid's column object, which DataColumn creates on first access, or to
 * the grid itself. Style, font, items and column-font changes repaint the whole column. Every list
 * edit changes the grid's columns first and then the vector.
 */
#include "cells/GdDataGridDataColumns.h"

#include "cells/GdDataGrid.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>

// This is a linear search over the list, so each property access through an item costs time
// proportional to the list's length.
int TGdDataGridDataColumn::GetIndex() const { return FOwner.IndexOf(*this); }

// With one fixed column, item 2 stands for grid column 3.
int TGdDataGridDataColumn::GridColumn() const { return GetIndex() + FOwner.Grid().GetFixedColCount(); }

TGdDataGridColumn& TGdDataGridDataColumn::Column() const { return FOwner.Grid().DataColumn(GridColumn()); }

void TGdDataGridDataColumn::Changed() const
{
    TGdCustomDataGrid& grid = FOwner.Grid();
    const int col = GridColumn();
    // The max keeps the range at row 0 for a grid with no rows, instead of ending at row -1.
    grid.InvalidateCells({col, 0, col, std::max(grid.GetRowCount() - 1, 0)});
}

int TGdDataGridDataColumn::GetWidth() const { return FOwner.Grid().GetColWidths(GridColumn()); }

void TGdDataGridDataColumn::SetWidth(int Width) { FOwner.Grid().SetColWidth(GridColumn(), Width); }

TGdCellType TGdDataGridDataColumn::GetCellType() const { return Column().GetCellType(); }

void TGdDataGridDataColumn::SetCellType(TGdCellType Type) { Column().SetCellType(Type); }

const TGdGridStyle& TGdDataGridDataColumn::GetStyle() const { return Column().GetStyle(); }

void TGdDataGridDataColumn::SetStyle(const TGdGridStyle& Style)
{
    // The style is copied into the column's existing style object rather than replacing that
    // object.
    Column().GetStyle().Assign(Style);
    Changed();
}

bool TGdDataGridDataColumn::GetVisible() const { return FOwner.Grid().GetColVisible(GridColumn()); }

void TGdDataGridDataColumn::SetVisible(bool Visible) { FOwner.Grid().SetColVisible(GridColumn(), Visible); }

const TGdFont& TGdDataGridDataColumn::GetFont() const { return Column().GetFont(); }

void TGdDataGridDataColumn::SetFont(const TGdFont& Font)
{
    Column().SetFont(Font);
    Changed();
}

std::vector<WideString> TGdDataGridDataColumn::GetCellItems() const
{
    const std::vector<WideString>* items = Column().FindCellItems();
    // A column whose items were never created reads as an empty list, and reading does not create
    // them.
    return items ? *items : std::vector<WideString>();
}

void TGdDataGridDataColumn::SetCellItems(std::vector<WideString> Items)
{
    // CellItems creates the vector when it is missing; its contents are then replaced as a whole.
    Column().CellItems() = std::move(Items);
    Changed();
}

WideString TGdDataGridDataColumn::GetTitle() const { return Column().GetTitle(); }

void TGdDataGridDataColumn::SetTitle(WideStringView Title) { Column().SetTitle(Title); }

bool TGdDataGridDataColumn::GetUseColumnFont() const { return Column().GetUseColumnFont(); }

void TGdDataGridDataColumn::SetUseColumnFont(bool Value)
{
    Column().SetUseColumnFont(Value);
    Changed();
}

const WideString& TGdDataGridDataColumn::GetName() const { return Column().GetName(); }

void TGdDataGridDataColumn::SetName(WideString Name) { Column().SetName(std::move(Name)); }

const WideString& TGdDataGridDataColumn::GetTag() const { return Column().GetTag(); }

void TGdDataGridDataColumn::SetTag(WideString Tag) { Column().SetTag(std::move(Tag)); }

WideString TGdDataGridDataColumn::GetFormula() const { return Column().GetFormula(); }

void TGdDataGridDataColumn::SetFormula(WideString Formula) { Column().SetFormula(std::move(Formula)); }

void TGdDataGridDataColumn::Assign(const TGdDataGridDataColumn& Source)
{
    // Assigning an item to itself is skipped.
    if (&Source == this) return;
    // The width a hidden source shows with, not its 0; visibility follows.
    SetVisible(true);
    SetWidth(Source.FOwner.Grid().GetShownColWidth(Source.GridColumn()));
    SetCellType(Source.GetCellType());
    SetStyle(Source.GetStyle());
    SetVisible(Source.GetVisible());
    SetFont(Source.GetFont());
    SetCellItems(Source.GetCellItems());
    SetTitle(Source.GetTitle());
    SetUseColumnFont(Source.GetUseColumnFont());
    // Tag and formula are not copied.
    SetName(Source.GetName());
}

TGdDataGridDataColumn& TGdDataGridDataColumns::Items(int Index) const
{
    CheckIndex(Index);
    return *FItems[static_cast<std::size_t>(Index)];
}

int TGdDataGridDataColumns::IndexOf(const TGdDataGridDataColumn& Item) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(), [&Item](const auto& item) { return item.get() == &Item; });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TGdDataGridDataColumns::CheckIndex(int Index) const
{
    // The range error message includes the index that was rejected.
    if (Index < 0 || Index >= Count())
        throw EGdRangeError(u"数据列序号超出范围: " + Utf8ToWide(std::to_string(Index)));
}

TGdDataGridDataColumn& TGdDataGridDataColumns::Insert(int Index)
{
    // With 3 items, Insert(7) becomes Insert(3) and Insert(-2) becomes Insert(0).
    Index = std::clamp(Index, 0, Count());
    const int col = Index + FGrid.GetFixedColCount();
    // Inserting before an existing item shifts the grid columns right. Appending takes the next
    // grid column when it already exists, along with its contents, and raises ColCount only when
    // it does not. For example, with 1 fixed column, 2 items and ColCount 5, Add takes grid column
    // 3 without adding a column.
    if (Index < Count())
        FGrid.InsertColumns(col, 1);
    else if (col >= FGrid.GetColCount())
        FGrid.SetColCount(col + 1);
    // The item is stored only after the grid columns have changed, so its computed GridColumn
    // points at the right column from the start.
    FItems.insert(FItems.begin() + Index, std::make_unique<TGdDataGridDataColumn>(*this));
    return *FItems[static_cast<std::size_t>(Index)];
}

void TGdDataGridDataColumns::Delete(int Index)
{
    CheckIndex(Index);
    // The grid column is deleted while the item is still in the list. If the grid throws, list and
    // grid still match.
    FGrid.DeleteColumns(Index + FGrid.GetFixedColCount(), 1);
    FItems.erase(FItems.begin() + Index);
}

void TGdDataGridDataColumns::Move(int From, int To)
{
    CheckIndex(From);
    CheckIndex(To);
    if (From == To) return;
    const int fixed = FGrid.GetFixedColCount();
    FGrid.MoveColumn(From + fixed, To + fixed);
    // The grid column moves first and the item follows it, so each item keeps standing for the
    // same column's data. For example, with From 0 and To 2, item 0 ends up at index 2.
    std::unique_ptr<TGdDataGridDataColumn> item = std::move(FItems[static_cast<std::size_t>(From)]);
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + To, std::move(item));
}

void TGdDataGridDataColumns::Clear()
{
    while (!FItems.empty()) Delete(Count() - 1);
}

void TGdDataGridDataColumns::Assign(const TGdDataGridDataColumns& Source)
{
    if (&Source == this) return;
    // Updates are batched. EndUpdate runs on both the normal path and the exception path, so a
    // failing assignment does not leave the grid in an updating state.
    FGrid.BeginUpdate();
    try {
        Clear();
        // New items are appended. If the grid already has columns past the fixed ones, these are
        // taken over rather than inserted.
        for (const auto& item : Source.FItems) Add().Assign(*item);
    } catch (...) {
        FGrid.EndUpdate();
        throw;
    }
    FGrid.EndUpdate();
}
