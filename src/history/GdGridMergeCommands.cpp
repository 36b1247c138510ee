/*
 * Merge and split share one undo. The first execute widens the area to cover every merge it meets,
 * snapshots that area with its merges, then Perform merges or splits. Undo writes the snapshot
 * back.
 */
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"

void TGdGridMergeBaseCommand::DoExecute()
{
    if (FirstExecute) {
        TRect covered{FArea.Left, FArea.Top, FArea.Right + 1, FArea.Bottom + 1};
        FGrid.GetUnions().ExpandToMerges(covered);
        TGdEditScope scope;
        scope.CellRects.push_back({covered.Left, covered.Top, covered.Right - 1, covered.Bottom - 1});
        FSaved = std::make_unique<TGdGridSnapshot>(FGrid, scope, true);
    }
    Perform();
}

void TGdGridMergeBaseCommand::DoUndo() { FSaved->Restore(FGrid); }

void TGdGridMergeCommand::Perform() { FGrid.MergeCells(FArea); }

void TGdGridSplitCommand::Perform() { FGrid.SplitCells(FArea); }
