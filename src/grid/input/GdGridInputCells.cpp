// The mouse at the cells: which cell a button-down reaches, and the cell that captured the mouse.
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"
#include "grid/model/GdUnion.h"

// Only a class that acts on the mouse gets a cell made by a click. A click that moves the current
// cell first ends editing and selects the cell; the cell then gets the click unless it takes no
// activating click. Shift and Ctrl clicks extend or add to the selection and stay the grid's, as do
// clicks that pick references while a formula is typed.
bool TGdGridInput::CellMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double)
{
    const TGdGridState state = FGrid.GetGridState();
    if (state != gsIdle && state != gsEditing) return false;
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || OnFillHandle(X, Y)) return false;
    TPoint position = FGrid.CellAt(X, Y);
    if (!IsDataCell(position)) return false;
    FGrid.GetUnions().MainCellPosition(position);
    if (!FGrid.GetCellClass(position.X, position.Y).ActsOnMouse) return false;
    if (FGrid.IsEditing() && FGrid.GetOptionsEx().Contains(goxSupportFormula) && Editor().CanPickReference()) return false;
    TGdGridSelection& selection = FGrid.GetSelection();
    const bool activating = position != selection.GetCurrent();
    if (activating) {
        if (!FGrid.HideEditor(true)) return true;
        selection.ClearRanges();
        selection.SetCurrent(position);
        if (position != selection.GetCurrent()) return true;
    }
    TGdCell& cell = FGrid.Cells(position.X, position.Y);
    if (activating && !Double && !cell.TakesActivatingClick()) return false;
    return cell.MouseDown(Button, Shift, X, Y);
}

TGdCell* TGdGridInput::CellUnderMouse(int X, int Y) const
{
    TPoint position = FGrid.CellAt(X, Y);
    if (!IsDataCell(position)) return nullptr;
    FGrid.GetUnions().MainCellPosition(position);
    return FGrid.FindCell(position.X, position.Y);
}

void TGdGridInput::SetCaptureCell(TGdCell* Cell)
{
    FCaptureCell = Cell;
    IGdWindowHost* host = FGrid.Host();
    if (!host) return;
    if (Cell)
        host->SetCapture();
    else
        host->ReleaseCapture();
}
