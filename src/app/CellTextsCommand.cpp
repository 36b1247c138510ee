#include "app/CellTextsCommand.h"

#include "grid/GXGrid.h"

TGdCellTextsCommand::TGdCellTextsCommand(TGdCustomGrid& Grid, TGdCellTextBatch Texts)
    : TGdGridBaseCommand(Grid), FTexts(std::move(Texts))
{
}

void TGdCellTextsCommand::Store(bool New)
{
    FTexts.ForEach(New, [this](int col, int row, WideStringView text) { FGrid.Cells(col, row).SetAsWideString(text); });
    FGrid.InvalidateGrid();
}

void TGdCellTextsCommand::DoExecute() { Store(true); }

void TGdCellTextsCommand::DoUndo() { Store(false); }

void StoreCellTexts(TGdCustomGrid& Grid, TGdCellTextBatch Texts)
{
    if (Texts.IsEmpty()) return;
    IGdGridCommandSink* history = Grid.GetCommandSink();
    auto command = std::make_unique<TGdCellTextsCommand>(Grid, std::move(Texts));
    if (history && !TGdGridCommand::IsRunning())
        history->ExecuteGridCommand(std::move(command));
    else
        command->Execute();
}
