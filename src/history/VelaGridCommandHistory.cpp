// The history as the grids' command sink: each user edit becomes a command executed through it.
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"
#include "platform/GdError.h"

// While a command runs, its own edits reach the grid through this sink again; making them directly
// keeps them out of the history, since the running command already stands for them. When no
// command is running, a cell that refuses editing gets no command and its text stays unchanged.
void TVelaGridCommandHistory::InputCellText(TGdCell& Cell, WideStringView Text)
{
    if (TGdGridCommand::IsRunning())
        Cell.SetEditText(Text);
    else if (Cell.CanEdit())
        ExecuteCommand(std::make_unique<TGdGridInputCellValueCommand>(Cell, Text));
}

void TVelaGridCommandHistory::ClearCell(TGdCell& Cell, bool ClearStyle)
{
    if (TGdGridCommand::IsRunning())
        Cell.Clear(false, ClearStyle);
    else
        ExecuteCommand(std::make_unique<TGdGridClearCellCommand>(Cell, ClearStyle));
}

void TVelaGridCommandHistory::CopyCell(TGdCell& Target, const TGdCell& Source, TGdGridPasteMode PasteMode)
{
    if (TGdGridCommand::IsRunning())
        Target.CopyFrom(Source, PasteMode, false);
    else
        ExecuteCommand(std::make_unique<TGdGridCopyCellCommand>(Target, PasteMode, Source));
}

void TVelaGridCommandHistory::ExecuteGridCommand(std::unique_ptr<IGdGridCommand> Command)
{
    // When the command is rejected, Command still owns the object and deletes it as the exception
    // unwinds the call.
    if (!dynamic_cast<TGdGridCommand*>(Command.get())) throw EGdError(u"编辑历史不能记录这种命令");
    // Releasing and rewrapping hands ownership to the manager; the dynamic_cast check above makes
    // the static_cast valid.
    ExecuteCommand(std::unique_ptr<TGdGridCommand>(static_cast<TGdGridCommand*>(Command.release())));
}

// Commands match a grid by its address as an untyped pointer, so the grid is passed in the same
// form.
void TVelaGridCommandHistory::RemoveCommandsOf(const TGdCustomGrid& Grid) { RemoveCommandsOf(static_cast<const void*>(&Grid)); }

void TVelaGridCommandHistory::InsertRows(TGdCustomGrid& Grid, int Index, int Count)
{
    if (TGdGridCommand::IsRunning()) {
        Grid.DoInsertRows(Index, Count);
        return;
    }
    // The command is built before anything is decided, and its own count settles whether it runs:
    // a count of zero executes nothing and puts no empty step in the undo list.
    auto command = std::make_unique<TGdGridInsertRowCommand>(Grid, Index, Count);
    if (command->GetCount() > 0) ExecuteCommand(std::move(command));
}

void TVelaGridCommandHistory::DeleteRows(TGdCustomGrid& Grid, int Index, int Count)
{
    if (TGdGridCommand::IsRunning()) {
        Grid.DoDeleteRows(Index, Count);
        return;
    }
    auto command = std::make_unique<TGdGridDeleteRowCommand>(Grid, Count, Index);
    if (command->GetCount() > 0) ExecuteCommand(std::move(command));
}

void TVelaGridCommandHistory::InsertColumns(TGdCustomGrid& Grid, int Index, int Count)
{
    if (TGdGridCommand::IsRunning()) {
        Grid.DoInsertColumns(Index, Count);
        return;
    }
    auto command = std::make_unique<TGdGridInsertColumnCommand>(Grid, Index, Count);
    if (command->GetCount() > 0) ExecuteCommand(std::move(command));
}

void TVelaGridCommandHistory::DeleteColumns(TGdCustomGrid& Grid, int Index, int Count)
{
    if (TGdGridCommand::IsRunning()) {
        Grid.DoDeleteColumns(Index, Count);
        return;
    }
    auto command = std::make_unique<TGdGridDeleteColumnCommand>(Grid, Count, Index);
    if (command->GetCount() > 0) ExecuteCommand(std::move(command));
}

// On the direct path Axis picks the row or column method; a recorded move leaves that choice to
// the command.
void TVelaGridCommandHistory::MoveLine(TGdCustomGrid& Grid, TGdGridAxis Axis, int From, int To)
{
    if (!TGdGridCommand::IsRunning())
        ExecuteCommand(std::make_unique<TGdGridMoveLineCommand>(Grid, Axis, From, To));
    else if (Axis == TGdGridAxis::gaRows)
        Grid.DoMoveRow(From, To);
    else
        Grid.DoMoveColumn(From, To);
}

// Order is moved into the command, so the caller's vector is not copied a second time.
void TVelaGridCommandHistory::ReorderRows(TGdCustomGrid& Grid, int Top, std::vector<int> Order)
{
    if (TGdGridCommand::IsRunning())
        Grid.DoReorderRows(Top, Order);
    else
        ExecuteCommand(std::make_unique<TGdGridReorderRowsCommand>(Grid, Top, std::move(Order)));
}

void TVelaGridCommandHistory::MergeCells(TGdCustomGrid& Grid, const TRect& Rect)
{
    if (TGdGridCommand::IsRunning())
        Grid.MergeCells(Rect);
    else
        ExecuteCommand(std::make_unique<TGdGridMergeCommand>(Grid, Rect));
}

void TVelaGridCommandHistory::SplitCells(TGdCustomGrid& Grid, const TRect& Rect)
{
    if (TGdGridCommand::IsRunning())
        Grid.SplitCells(Rect);
    else
        ExecuteCommand(std::make_unique<TGdGridSplitCommand>(Grid, Rect));
}

void TVelaGridCommandHistory::SetCellBackground(TGdCell& Cell, TColor Color)
{
    if (TGdGridCommand::IsRunning())
        Cell.SetColor(Color);
    else
        ExecuteCommand(std::make_unique<TGdGridSetCellBgColorCommand>(Cell, Color));
}

void TVelaGridCommandHistory::SetCellBorders(TGdCell& Cell, TGdBorderSlots Slots, std::uint8_t LineStyle, TColor Color)
{
    if (TGdGridCommand::IsRunning())
        Cell.ChangeStyle([&](TGdGridStyle& style) { style.SetBorders(Slots, LineStyle, Color); });
    else
        ExecuteCommand(std::make_unique<TGdGridSetCellBorderCommand>(Cell, Color, LineStyle, Slots));
}

// Edits that have no command of their own come through here: Change runs directly while a command
// runs, and otherwise it is wrapped in a command with the grid, scope and description text.
void TVelaGridCommandHistory::RecordChange(TGdCustomGrid& Grid, const TGdEditScope& Scope, const WideString& Text,
                                           const std::function<void()>& Change)
{
    if (TGdGridCommand::IsRunning())
        Change();
    else
        ExecuteCommand(std::make_unique<TGdGridChangeCommand>(Grid, Scope, Text, Change));
}

// Begin, End and Abandon all do nothing while a command runs, so a command whose own code opens
// and closes a compound leaves the manager's compound stack as it was. Skipping only some of the
// three would unbalance that stack.
void TVelaGridCommandHistory::BeginCompound(TGdCustomGrid& Grid, const WideString& Text)
{
    if (!TGdGridCommand::IsRunning()) BeginCompound(std::make_unique<TGdBaseGridCompoundCommand>(Grid, Text));
}

void TVelaGridCommandHistory::EndCompound()
{
    if (!TGdGridCommand::IsRunning()) EndCompoundCommand();
}

void TVelaGridCommandHistory::AbandonCompound()
{
    if (!TGdGridCommand::IsRunning()) AbandonCompoundCommand();
}
