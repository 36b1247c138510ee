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

TGdGridChangeCommand::TGdGridChangeCommand(TGdCustomGrid& Grid, const TGdEditScope& Scope, WideString Text,
                                           std::function<void()> Change)
    : TGdGridBaseCommand(Grid), FScope(Scope), FText(std::move(Text)), FChange(std::move(Change))
{
}

void TGdGridChangeCommand::DoExecute()
{
    if (!FirstExecute) {
        FAfter->Restore(FGrid);
        return;
    }
    FBefore = std::make_unique<TGdGridSnapshot>(FGrid, FScope, false);
    try {
        FChange();
    } catch (...) {
        FBefore->Restore(FGrid);
        throw;
    }
    FChange = nullptr;
    FAfter = std::make_unique<TGdGridSnapshot>(FGrid, FScope, false);
}

void TGdGridChangeCommand::DoUndo() { FBefore->Restore(FGrid); }
