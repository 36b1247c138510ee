/*
 * Builds the application data grid on the grid core. Construction passes the default cell classes,
 * an optional formula registry, the grid's own popup menu, a fixed-row height and both formula
 * options. Menu entries go to whichever popup menu is current at the time. Commands pass through
 * the command sink when there is one. Combo items come from the column first and then from the
 * event. The core's column objects are data grid columns that repaint the grid when their style
 * changes.
 */
#include "cells/GdDataGrid.h"

#include "cells/GdDataHeaderCell2.h"
#include "cells/GdFooterGrid.h"
#include "cells/GdStdCells.h"
#include "platform/GdError.h"

namespace {

// These are the default cell classes the public constructor passes; the protected constructor lets
// a subclass pass its own.
TGdDefaultCellClasses DataGridCellClasses() { return {CellClassOf<TGdDataHeaderCell2>(), CellClassOf<TGdTextBoxCell>()}; }

} // namespace

TGdCustomDataGrid::TGdCustomDataGrid(const TFormulaHostFactory& MakeFormulaHost)
    : TGdCustomDataGrid(DataGridCellClasses(), MakeFormulaHost)
{
}

TGdCustomDataGrid::TGdCustomDataGrid(const TGdDefaultCellClasses& Classes, const TFormulaHostFactory& MakeFormulaHost)
    : TGdCustomGrid(Classes)
{
    // A null factory leaves the grid without a formula registry. The factory is given the grid
    // while it is still being built, so the popup menu, row height and options set below are not
    // yet in place.
    if (MakeFormulaHost) SetFormulaHost(MakeFormulaHost(*this));
    FDefaultPopupMenu.Name = "DefaultPopupMenu";
    SetPopupMenu(&FDefaultPopupMenu);
    SetDefaultFixedRowHeight(19);
    // Both formula options are added to whatever options the core already set, so the others are
    // kept.
    SetOptionsEx(GetOptionsEx() | TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
}

// The data columns let go of the grid without deleting its columns; the grid core then frees the
// cells (leaving their groups) before the formula registry it holds.
TGdCustomDataGrid::~TGdCustomDataGrid() { SetPopupMenu(nullptr); }

void TGdCustomDataGrid::SetShowHeaderMenu(bool Value)
{
    // An unchanged value skips the repaint.
    if (Value == FShowHeaderMenu) return;
    FShowHeaderMenu = Value;
    InvalidateGrid();
}

void TGdCustomDataGrid::SetShowDefaultPopupMenu(bool Value)
{
    // Turning this off clears the popup menu only when it is the grid's own one, so a menu the
    // application set stays.
    FShowDefaultPopupMenu = Value;
    if (Value)
        SetPopupMenu(&FDefaultPopupMenu);
    else if (GetPopupMenu() == &FDefaultPopupMenu)
        SetPopupMenu(nullptr);
}

TGdMenuItem& TGdCustomDataGrid::AddMenuItem(WideStringView Path, int Tag, bool Checked, std::function<void(TGdMenuItem& Item)> OnClick)
{
    TGdPopupMenu* menu = GetPopupMenu();
    if (!menu) throw EGdError(u"PopupMenu is nil");
    TGdMenuItem& item = menu->Items().AddPath(Path);
    item.OnClick = std::move(OnClick);
    item.Tag = Tag;
    item.Checked = Checked;
    return item;
}

void TGdCustomDataGrid::ExecuteCommand(std::unique_ptr<IGdGridCommand> Command)
{
    // With a sink, the command is handed over to it. Otherwise it runs here and is destroyed when
    // this method returns.
    if (IGdGridCommandSink* history = GetCommandSink())
        history->ExecuteGridCommand(std::move(Command));
    else
        Command->Execute();
}

void TGdCustomDataGrid::RecalcAll()
{
    if (IGdGridFormulaHost* formulas = GetFormulaHost()) formulas->RecalcAll();
}

const std::vector<WideString>* TGdCustomDataGrid::GetColumnCellItems(int Col, int Row) const
{
    // A column without a data column object, or one whose item list is missing or empty, falls
    // through to the event.
    const auto* column = dynamic_cast<const TGdDataGridColumn*>(FindColumn(Col));
    if (column && column->HasCellItems()) return column->FindCellItems();
    if (!OnCellGetComboItems) return nullptr;
    // The event fills a buffer that belongs to the grid. The returned pointer stays valid only
    // until the next call, which overwrites it.
    FEventItems.clear();
    OnCellGetComboItems(*this, Col, Row, FEventItems);
    return &FEventItems;
}

std::unique_ptr<TGdGridColumn> TGdCustomDataGrid::CreateColumnData(int Col)
{
    // The repaint callback captures this, so the column relies on the grid outliving it.
    return std::make_unique<TGdDataGridColumn>(*this, Col, [this] { InvalidateGrid(); });
}
