/*
 * Supplies the shared plumbing of grid commands. A selection memo records the selection on the
 * first run and restores it on redo and undo. Cells are looked up by their stored column and row.
 * Grid commands and compound commands use the memo only outside a compound; a compound handles it
 * for its nested children.
 */
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"

TGdSelectionMemo::TState TGdSelectionMemo::Read(const TGdCustomGrid& Grid)
{
    const TGdGridSelection& selection = Grid.GetSelection();
    return {selection.GetCurrent(), selection.GetExtendEnd()};
}

void TGdSelectionMemo::Select(TGdCustomGrid& Grid, const TState& State)
{
    Grid.GetSelection().SelectRange(State.Anchor.X, State.Anchor.Y, State.Cursor.X, State.Cursor.Y);
}

void TGdSelectionMemo::BeforeExecute(TGdCustomGrid& Grid, bool FirstExecute)
{
    // The first run records the selection; a redo puts it back before running again.
    if (FirstExecute)
        FBefore = Read(Grid);
    else
        Select(Grid, FBefore);
}

void TGdSelectionMemo::AfterExecute(TGdCustomGrid& Grid, bool FirstExecute)
{
    if (FirstExecute)
        FAfter = Read(Grid);
    else
        Select(Grid, FAfter);
}

void TGdSelectionMemo::AfterUndo(TGdCustomGrid& Grid) const { Select(Grid, FBefore); }

bool TGdGridBaseCommand::CanRecord() const { return FGrid.GetCommandSink() != nullptr; }

void TGdGridBaseCommand::BeforeExecute()
{
    // Children of a compound leave the selection to the compound.
    if (!InCompound) FSelection.BeforeExecute(FGrid, FirstExecute);
}

void TGdGridBaseCommand::AfterExecute()
{
    if (!InCompound) FSelection.AfterExecute(FGrid, FirstExecute);
}

void TGdGridBaseCommand::AfterUndo()
{
    if (!InCompound) FSelection.AfterUndo(FGrid);
}

TGdCell& TGdGridCellBaseCommand::Cell() const { return GetGrid().Cells(FCol, FRow); }

// Cell names come back as UTF-8 and are converted to the grid's wide strings.
WideString TGdGridCellBaseCommand::CellName() const { return Utf8ToWide(::CellName(FCol, FRow)); }

TGdBaseGridCompoundCommand::TGdBaseGridCompoundCommand(TGdCustomGrid& Grid, WideString Text)
    : TGdCompoundCommand(std::move(Text)), FGrid(Grid)
{
}

void TGdBaseGridCompoundCommand::BeforeExecute()
{
    if (!InCompound) FSelection.BeforeExecute(FGrid, FirstExecute);
}

void TGdBaseGridCompoundCommand::AfterExecute()
{
    if (!InCompound) FSelection.AfterExecute(FGrid, FirstExecute);
}

void TGdBaseGridCompoundCommand::AfterUndo()
{
    if (!InCompound) FSelection.AfterUndo(FGrid);
}
