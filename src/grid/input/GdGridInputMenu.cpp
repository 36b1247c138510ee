// The context menu: the right button and the menu keys show the grid's PopupMenu.
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "grid/model/GdUnion.h"

#include <algorithm>

// As in desktop spreadsheets, a right click outside the selection first makes the clicked cell
// current (ending the editor), so that the menu acts on it; inside the selection it stays.
void TGdGridInput::RightDown(int X, int Y)
{
    const TGdGridState state = FGrid.GetGridState();
    if (FDrag != TDrag::dkNone || (state != gsIdle && state != gsEditing)) return;
    FRightDown = true;
    IGdWindowHost* host = FGrid.Host();
    if (host && !FGrid.IsEditing() && !host->Focused()) host->SetFocus();
    TPoint cell = FGrid.CellAt(X, Y);
    if (!IsDataCell(cell)) return;
    FGrid.GetUnions().MainCellPosition(cell);
    const TGdGridSelection& selection = FGrid.GetSelection();
    for (int i = 0; i < selection.GetRangeCount(); ++i) {
        const TRect r = selection.GetRanges(i).GetInclusiveRect();
        if (TRect{r.Left, r.Top, r.Right + 1, r.Bottom + 1}.Contains(cell)) return;
    }
    if (!FGrid.HideEditor(true)) return;
    FGrid.GetSelection().ClearRanges();
    FGrid.GetSelection().SetCurrent(cell);
}

void TGdGridInput::RightUp(int X, int Y)
{
    if (!FRightDown) return;
    FRightDown = false;
    ShowPopupMenu({X, Y});
}

bool TGdGridInput::ShowPopupMenu(TPoint ClientPoint)
{
    TGdPopupMenu* menu = FGrid.GetPopupMenu();
    IGdWindowHost* host = FGrid.Host();
    if (!menu || !host) return false;
    host->ShowPopupMenu(*menu, host->ClientToScreen(ClientPoint));
    return true;
}

// The bottom-left corner of the current cell (its merge), kept inside the window when the cell
// is scrolled out of view.
TPoint TGdGridInput::MenuKeyPoint() const
{
    const TPoint current = FGrid.GetSelection().GetCurrent();
    const TRect cell = FGrid.CellInsideRect(current.X, current.Y);
    const TSize view = FGrid.ViewSize();
    return {std::clamp(cell.Left, 0, view.cx), std::clamp(cell.Bottom, 0, view.cy)};
}
