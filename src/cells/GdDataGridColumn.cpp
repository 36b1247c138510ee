#include "cells/GdDataGridColumn.h"

#include "cells/GdCellTypeManager.h"
#include "cells/GdDataGrid.h"
#include "cells/GdStdCells.h"
#include "grid/model/GdUnion.h"

TGdDataGridColumn::TGdDataGridColumn(TGdCustomDataGrid& Grid, int Col, std::function<void()> OnStyleChange)
    : TGdGridColumn(Grid, Col, std::move(OnStyleChange)), FDataGrid(Grid)
{
}

std::vector<WideString>& TGdDataGridColumn::CellItems()
{
    if (!FCellItems) FCellItems = std::make_unique<std::vector<WideString>>();
    return *FCellItems;
}

namespace {

// The class the grid's registry keeps for a column of the type: none for the default type and for
// the data grid's own data class.
const TGdCellClass* RegisteredClassOfType(TGdCellType Type)
{
    if (Type == cellDefault) return nullptr;
    const TGdCellClass* cls = &TGdCellTypeManager::ClassOfType(Type & 0x7F);
    return cls == &CellClassOf<TGdTextBoxCell>() ? nullptr : cls;
}

} // namespace

void TGdDataGridColumn::SetCellType(TGdCellType Type)
{
    FCellType = Type;
    const int col = GetColIndex();
    if (Type == cellDefault)
        FDataGrid.ClearColumnCellClass(col);
    else
        FDataGrid.SetColumnCellClass(col, &TGdCellTypeManager::ClassOfType(Type & 0x7F));
}

// The column's class can change under the stored type (undo or redo of a re-type): the class
// decides then. The stored type keeps what the class cannot tell: types sharing a class (the
// default and the text box; the calendar and currency types until their classes come).
TGdCellType TGdDataGridColumn::GetCellType() const
{
    const TGdCellClass* current = FDataGrid.GetColumnCellClass(GetColIndex());
    if (current == RegisteredClassOfType(FCellType)) return FCellType;
    for (int type = cellDefault; type <= cellDropDownList; ++type)
        if (RegisteredClassOfType(static_cast<TGdCellType>(type)) == current) return static_cast<TGdCellType>(type);
    return cellDefault;
}

std::string TGdDataGridColumn::GetCellTypeName() const { return TGdCellTypeManager::TypeToName(GetCellType()); }

void TGdDataGridColumn::SetCellTypeName(std::string_view Name) { SetCellType(TGdCellTypeManager::NameToType(Name)); }

WideString ColumnTitle(const TGdCustomGrid& Grid, int Col)
{
    TPoint position{Col, Grid.GetFixedRowCount() - 1};
    Grid.GetUnions().MainCellPosition(position);
    const TGdCell* cell = Grid.FindCell(position.X, position.Y);
    return cell ? cell->GetText() : WideString();
}

WideString TGdDataGridColumn::GetTitle() const { return ColumnTitle(FDataGrid, GetColIndex()); }

void TGdDataGridColumn::SetTitle(WideStringView Title)
{
    FDataGrid.Cells(GetColIndex(), FDataGrid.GetFixedRowCount() - 1).SetText(Title);
}

void TGdDataGridColumn::SetFormula(WideString Formula)
{
    if (Formula == FFormula) return;
    FFormula = std::move(Formula);
    FDataGrid.SetColumnFormulasChanged(true);
}

void TGdDataGridColumn::SetSortType(TGdColumnSortType Type)
{
    if (Type == FSortType) return;
    FSortType = Type;
    const TGdGridColumnList& columns = FDataGrid.GetColumnList();
    for (int col = 0; col < columns.GetCount(); ++col) {
        auto* other = dynamic_cast<TGdDataGridColumn*>(columns.Get(col));
        if (!other || other == this || other->FSortType == cstNone) continue;
        other->FSortType = cstNone;
        other->InvalidateHeader();
    }
    InvalidateHeader();
}

void TGdDataGridColumn::InvalidateHeader() const
{
    if (FDataGrid.IsUpdating() || FDataGrid.GetFixedRowCount() == 0) return;
    const int col = GetColIndex();
    FDataGrid.InvalidateCells({col, 0, col, FDataGrid.GetFixedRowCount() - 1});
}
