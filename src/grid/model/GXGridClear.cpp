// Emptying the grid as a whole, keeping its counts.
#include "grid/GXGrid.h"

void TGdCustomGrid::ClearCellStore()
{
    // Neither an edit, a drag nor a waiting copy may outlive the cells it works on.
    CancelCopyMode();
    // Undoing an older command would write its cells into the new content.
    if (FCommandSink) FCommandSink->RemoveCommandsOf(*this);
    TGdRecalcHold recalcHold(GetRecalcGraph()); // readers elsewhere recalculate once every cell is gone
    FUnions.Clear();
    FImages.Clear(); // the grid's own: a list the grid shares with others stays
    FClassManager.Infos().Clear();
    FPendingRowFits.clear();
    FCells.Clear();
    FRowHeights.RowsMoved();
    recalcHold.Release();
    InvalidateGrid();
}

void TGdCustomGrid::ClearAll()
{
    BeginUpdate();
    try {
        ClearCellStore();
        // Sizes set directly: this is no edit to undo, and the history holds none of the grid's.
        FColWidths.Clear();
        FSavedWidths.reset();
        for (int col = 0; col < FFixedColCount; ++col) FColWidths.SetSize(col, FDefaultFixedColWidth);
        for (int row = 0; row < FFixedRowCount; ++row) FRowHeights.SetHeight(row, FDefaultFixedRowHeight);
        SizeChanged(TGdGridAxis::gaColumns, 0);
        SizeChanged(TGdGridAxis::gaRows, 0);
        FShownPostils.clear();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}
