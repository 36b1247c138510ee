// The sort buttons of a data grid's column headers: the arrow cursor over them and their clicks.
#include "cells/GdDataGrid.h"

#include "cells/GdDataHeaderCell2.h"
#include "grid/model/GdUnion.h"
#include "platform/GdError.h"
#include "platform/GdProgress.h"
#include "platform/GdPrompts.h"
#include "platform/GdWindowHost.h"

std::optional<int> TGdCustomDataGrid::SortButtonColumnAt(int X, int Y) const
{
    TPoint cell = CellAt(X, Y);
    if (cell.X < GetFixedColCount() || cell.X >= GetColCount() || cell.Y < 0 || cell.Y >= GetFixedRowCount()) return std::nullopt;
    GetUnions().MainCellPosition(cell);
    const std::optional<TRect> button =
        TGdDataHeaderCell2::SortButtonRect(*this, cell.X, cell.Y, CellInsideRect(cell.X, cell.Y), GetZoom());
    if (!button || !button->Contains({X, Y})) return std::nullopt;
    return cell.X;
}

void TGdCustomDataGrid::SortButtonClicked(int Col)
{
    TGdDataGridColumn& column = DataColumn(Col);
    const bool ascending = column.GetSortType() == cstDescending;
    try {
        SortColumn(Col, ascending);
    } catch (const EGdCancelled&) {
        return; // stopped by the user, who needs no message
    } catch (const EGdError& error) {
        if (IGdPrompts* prompts = GetPrompts()) prompts->ShowError(error.Message());
        return;
    }
    column.SetSortType(ascending ? cstAscending : cstDescending);
}

void TGdCustomDataGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    TGdCustomGrid::MouseMove(Shift, X, Y);
    if (Host() && GetGridState() == gsIdle && !Shift.Contains(ssLeft) && SortButtonColumnAt(X, Y)) Host()->SetCursor(crDefault);
}

// Only a button-up that ends no sizing, fitting or line move clicks a sort button.
void TGdCustomDataGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::optional<int> sortColumn =
        Button == TMouseButton::mbLeft && GetGridState() == gsIdle ? SortButtonColumnAt(X, Y) : std::nullopt;
    TGdCustomGrid::MouseUp(Button, Shift, X, Y);
    if (sortColumn) SortButtonClicked(*sortColumn);
}
