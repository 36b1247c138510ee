#include "app/CellTextsCommand.h"

#include "grid/GXGrid.h"

TGdCellTextsCommand::TGdCellTextsCommand(TGdCustomGrid& Grid, std::vector<TChange> Changes)
    : TGdGridBaseCommand(Grid), FChanges(std::move(Changes))
{
}

void TGdCellTextsCommand::Store(WideString TChange::*Text)
{
    for (const TChange& change : FChanges) FGrid.Cells(change.Col, change.Row).SetAsWideString(change.*Text);
    FGrid.InvalidateGrid();
}

void TGdCellTextsCommand::DoExecute() { Store(&TChange::NewText); }

void TGdCellTextsCommand::DoUndo() { Store(&TChange::OldText); }

void StoreCellTexts(TGdCustomGrid& Grid, std::vector<TGdCellTextsCommand::TChange> Changes)
{
    if (Changes.empty()) return;
    IGdGridCommandSink* history = Grid.GetCommandSink();
    auto command = std::make_unique<TGdCellTextsCommand>(Grid, std::move(Changes));
    if (history && !TGdGridCommand::IsRunning())
        history->ExecuteGridCommand(std::move(command));
    else
        command->Execute();
}
