/*
 * Records any edit as snapshots of its scope, taken before and after the first run; later runs
 * only restore one of the two snapshots.
 */
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"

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
    FBefore = std::make_unique<TGdGridSnapshot>(FGrid, FScope, FScope.Merges);
    try {
        FChange();
    } catch (...) {
        FBefore->Restore(FGrid);
        throw;
    }
    // Redo restores FAfter, so the change is released once it has run.
    FChange = nullptr;
    FAfter = std::make_unique<TGdGridSnapshot>(FGrid, FScope, FScope.Merges);
}

void TGdGridChangeCommand::DoUndo() { FBefore->Restore(FGrid); }
