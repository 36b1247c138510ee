// Dragging the selection by its frame: the outline follows the mouse, and the drop moves the
// cells there (with Ctrl held, copies them) as one step named "拖放".
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "platform/GdError.h"

#include <algorithm>

namespace {

// How near the selection's frame the mouse grabs it, outside and inside the frame.
constexpr int GripOutside = 2;
constexpr int GripInside = 1;

} // namespace

bool TGdGridInput::OnSelectionBorder(int X, int Y) const
{
    const TGdGridSelection& selection = FGrid.GetSelection();
    if (!FGrid.IsSelectionFrameShown() || selection.GetDisableDrag() || selection.GetHideBorder()) return false;
    const TRect frame = FGrid.CellRectToPixels(selection.GetInclusiveRect());
    return frame.Inflate(GripOutside, GripOutside).Contains({X, Y}) && !frame.Inflate(-GripInside, -GripInside).Contains({X, Y});
}

// The selection moved by as many cells as the mouse moved from where the drag began, kept
// inside the data cells.
TRect TGdGridInput::MoveTarget(int X, int Y) const
{
    const TRect source = FGrid.GetSelection().GetInclusiveRect();
    const TPoint cell = ClampToData(FGrid.CellAt(X, Y));
    const int dx = std::clamp(cell.X - FDragStart.X, FGrid.GetFixedColCount() - source.Left, FGrid.GetColCount() - 1 - source.Right);
    const int dy = std::clamp(cell.Y - FDragStart.Y, FGrid.GetFixedRowCount() - source.Top, FGrid.GetRowCount() - 1 - source.Bottom);
    return source.Offset(dx, dy);
}

void TGdGridInput::EndMoveCells(TShiftState Shift)
{
    TGdGridSelection& selection = FGrid.GetSelection();
    const TRect source = selection.GetInclusiveRect();
    if (FDragRect == source) return;
    IGdGridCommandSink* sink = FGrid.GetCommandSink();
    TRect result = FDragRect;
    if (sink) sink->BeginCompound(FGrid, u"拖放");
    try {
        FGrid.CopyRange(FGrid, source, FDragRect, pmPasteNormal, !Shift.Contains(ssCtrl), result);
    } catch (const EGdError& error) {
        if (sink) sink->EndCompound();
        Report(error);
        return;
    }
    if (sink) sink->EndCompound();
    selection.SelectRange(result.Left, result.Top, result.Right, result.Bottom);
}
