/*
 * Grows a grid's row or column count as an undoable command. Undo sets the count taken at
 * construction. GrowLineCount sends the command through the grid's command sink when there is one
 * and no command is running; otherwise it executes a temporary command directly.
 */
#include "app/GridLineCountCommand.h"

#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"

namespace {

int CountOf(const TGdCustomGrid& Grid, TGdGridAxis Axis)
{
    return Axis == TGdGridAxis::gaRows ? Grid.GetRowCount() : Grid.GetColCount();
}

} // namespace

// The old count is taken here, before Execute, so undo returns to the count the grid had when the
// command was made.
TGdGrowLinesCommand::TGdGrowLinesCommand(TGdCustomGrid& Grid, TGdGridAxis Axis, int NewCount)
    : TGdGridBaseCommand(Grid), FAxis(Axis), FOldCount(CountOf(Grid, Axis)), FNewCount(NewCount)
{
}

void TGdGrowLinesCommand::SetCount(int Count)
{
    if (FAxis == TGdGridAxis::gaRows)
        FGrid.SetRowCount(Count);
    else
        FGrid.SetColCount(Count);
}

void TGdGrowLinesCommand::DoExecute() { SetCount(FNewCount); }

void TGdGrowLinesCommand::DoUndo() { SetCount(FOldCount); }

void GrowLineCount(TGdCustomGrid& Grid, TGdGridAxis Axis, int NewCount)
{
    // Equal or smaller counts return early, so this never shrinks a sheet.
    if (NewCount <= CountOf(Grid, Axis)) return;
    IGdGridCommandSink* history = Grid.GetCommandSink();
    // Without a sink, or while a command is running, the command is executed directly instead of
    // handed to the sink.
    if (history && !TGdGridCommand::IsRunning())
        history->ExecuteGridCommand(std::make_unique<TGdGrowLinesCommand>(Grid, Axis, NewCount));
    else
        TGdGrowLinesCommand(Grid, Axis, NewCount).Execute();
}
