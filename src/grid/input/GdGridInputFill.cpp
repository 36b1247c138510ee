// The fill handle: the range it reaches while dragged, and the fill when it is dropped.
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "platform/GdError.h"

#include <algorithm>

// The cell under the mouse, one back in each axis where the mouse is in its first half, extends
// the selection downward or rightward, whichever the mouse leans to more. Positions before the
// selection's top-left keep the range reached so far.
TRect TGdGridInput::FillTarget(int X, int Y) const
{
    const TRect source = FGrid.GetSelection().GetInclusiveRect();
    TPoint cell = FGrid.CellAt(X, Y);
    const TRect pixels = FGrid.CellRectToPixels({cell.X, cell.Y, cell.X, cell.Y});
    if (X < pixels.Left + pixels.Width() / 2) --cell.X;
    if (Y < pixels.Top + pixels.Height() / 2) --cell.Y;
    cell.X = std::min(cell.X, FGrid.GetColCount() - 1);
    cell.Y = std::min(cell.Y, FGrid.GetRowCount() - 1);
    if (cell.X < source.Left || cell.Y < source.Top) return FDragRect;
    const TRect sourcePixels = FGrid.CellRectToPixels(source);
    const bool down = cell.X <= source.Right || X - sourcePixels.Left < Y - sourcePixels.Top;
    if (down) return {source.Left, source.Top, source.Right, std::max(source.Bottom, cell.Y)};
    return {source.Left, source.Top, std::max(source.Right, cell.X), source.Bottom};
}

void TGdGridInput::EndFill(TShiftState Shift)
{
    TGdGridSelection& selection = FGrid.GetSelection();
    const TRect source = selection.GetInclusiveRect();
    const TRect dest = FDragRect;
    if (dest == source) return;
    bool autoFill = true;
    if (FGrid.OnDragFill) FGrid.OnDragFill(FGrid, source, dest, autoFill);
    if (!autoFill) return;
    try {
        FGrid.FillRange(source, dest, pmPasteNormal, Shift.Contains(ssCtrl));
    } catch (const EGdError& error) {
        Report(error);
    }
    selection.SelectRange(dest.Left, dest.Top, dest.Right, dest.Bottom);
}
