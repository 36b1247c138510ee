/*
 * Changes the grid's default row height as an undoable step. The constructor keeps the old
 * default. The first execute lists the stored rows whose height already equals the new one, and
 * undo restores the old default, then sets those rows to the new height again.
 */
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"

TGdGridDefaultRowHeightCommand::TGdGridDefaultRowHeightCommand(TGdCustomGrid& Grid, int Height)
    : TGdGridBaseCommand(Grid), FOldHeight(Grid.GetDefaultRowHeight()), FNewHeight(Height)
{
}

void TGdGridDefaultRowHeightCommand::DoExecute()
{
    if (FirstExecute) {
        const TCells& store = FGrid.GetCellStore();
        for (int row = 0; row <= store.LastIndex(); ++row)
            if (const TGxGridRow* stored = store.Get(row); stored && stored->GetHeight() == FNewHeight) FRowsAtNewHeight.push_back(row);
    }
    FGrid.SetDefaultRowHeight(FNewHeight);
}

void TGdGridDefaultRowHeightCommand::DoUndo()
{
    FGrid.SetDefaultRowHeight(FOldHeight);
    for (const int row : FRowsAtNewHeight) FGrid.SetRowHeight(row, FNewHeight);
}
