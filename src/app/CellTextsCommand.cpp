/*
 * Undoable command that writes a batch of texts into grid cells: the new texts on execute and the
 * old ones on undo, then it repaints the whole grid.
 */
#include "app/CellTextsCommand.h"

#include "grid/GXGrid.h"

void TGdCellTextBatch::Store(TGdCustomGrid& Grid, bool New) const
{
    const WideStringView texts(FTexts);
    for (const TChange& change : FChanges)
        Grid.Cells(change.Col, change.Row).SetAsWideString(New ? NewText(change) : texts.substr(change.At, change.OldLength));
}

TGdCellTextsCommand::TGdCellTextsCommand(TGdCustomGrid& Grid, TGdCellTextBatch Texts)
    : TGdGridBaseCommand(Grid), FTexts(std::move(Texts))
{
}

void TGdCellTextsCommand::Store(bool New)
{
    FTexts.Store(FGrid, New);
    FGrid.InvalidateGrid();
}

void TGdCellTextsCommand::DoExecute() { Store(true); }

void TGdCellTextsCommand::DoUndo() { Store(false); }
