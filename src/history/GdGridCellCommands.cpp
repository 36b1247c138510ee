/*
 * Implements the commands that change one cell: typed text, values written from holders by copy
 * and fill, clearing, and changes to the cell's own style. Each command captures the cell's old
 * state, as a holder or a saved style, before changing it, and undo writes that state back. The
 * cell is looked up by its position on each run, so every run reaches whichever cell stands there
 * at that moment.
 */
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"

namespace {

// The height of the cell's row when the grid fits rows to their texts.
std::unique_ptr<TGdGridSnapshot> RowSizeOf(const TGdCell& Cell)
{
    // Without AutoRowHeight, text never changes the row height, so there is nothing to keep and
    // nullptr is returned.
    if (!Cell.GetGrid().GetAutoRowHeight()) return nullptr;
    TGdEditScope scope;
    scope.FirstRow = Cell.GetRow();
    scope.RowCount = 1;
    return std::make_unique<TGdGridSnapshot>(Cell.GetGrid(), scope, false);
}

} // namespace

// The old text, value and row height are read here, so the command must be built before the cell
// is edited.
TGdGridInputCellValueCommand::TGdGridInputCellValueCommand(TGdCell& Cell, WideStringView Text)
    : TGdGridCellBaseCommand(Cell.GetGrid(), Cell.GetCol(), Cell.GetRow()),
      FOldText(Cell.GetEditText()),
      FNewText(Text),
      FOldValue(CaptureCellValue(Cell, pmPasteNormal, true)),
      FOldRow(RowSizeOf(Cell))
{
}

TGdGridInputCellValueCommand::TGdGridInputCellValueCommand(TGdCustomGrid& Grid, int Col, int Row, WideStringView Text)
    : TGdGridInputCellValueCommand(Grid.Cells(Col, Row), Text)
{
}

WideString TGdGridInputCellValueCommand::GetDescription() const
{
    return u"在 " + CellName() + u" 中键入 \"" + FNewText + u"\"";
}

void TGdGridInputCellValueCommand::DoExecute()
{
    TGdCell& cell = Cell();
    // A redo writes the value the first run produced instead of parsing the text again, so its
    // result matches the first run.
    if (!FirstExecute) {
        FNewValue->ApplyTo(cell);
        if (FNewRow) FNewRow->Restore(FGrid);
        return;
    }
    try {
        cell.SetEditText(FNewText);
    } catch (...) {
        // Puts back the old value and row height before passing the failure on.
        DoUndo();
        throw;
    }
    FNewValue = CaptureCellValue(Cell(), pmPasteNormal, true);
    // The new row height is kept only when the old one was, that is, when the grid fitted rows at
    // construction.
    if (FOldRow) FNewRow = RowSizeOf(Cell());
}

void TGdGridInputCellValueCommand::DoUndo()
{
    FOldValue->ApplyTo(Cell());
    if (FOldRow) FOldRow->Restore(FGrid);
}

TGdGridCellValueCommand::TGdGridCellValueCommand(TGdCell& Cell, std::unique_ptr<TGdCellValueHolder> OldValue,
                                                 std::unique_ptr<TGdCellValueHolder> NewValue)
    : TGdGridCellBaseCommand(Cell.GetGrid(), Cell.GetCol(), Cell.GetRow()),
      FOldValue(std::move(OldValue)),
      FNewValue(std::move(NewValue))
{
}

void TGdGridCellValueCommand::DoExecute()
{
    // A failed write restores the old value before the exception leaves.
    try {
        FNewValue->ApplyTo(Cell());
    } catch (...) {
        FOldValue->ApplyTo(Cell());
        throw;
    }
}

void TGdGridCellValueCommand::DoUndo() { FOldValue->ApplyTo(Cell()); }

// The target's own value comes back on undo as it was: a formula stays a formula even when the
// paste writes results.
TGdGridCopyCellCommand::TGdGridCopyCellCommand(TGdCell& Target, TGdGridPasteMode Mode, const TGdCell& Source)
    : TGdGridCellValueCommand(Target, CaptureCellValue(Target, Mode == pmPasteResult ? pmPasteValue : Mode, true),
                              CaptureCellValue(Source, Mode, true))
{
}

WideString TGdGridCopyCellCommand::GetDescription() const { return u"编辑 " + CellName(); }

namespace {

// The value a fill writes, with the style it brings (not the font).
std::unique_ptr<TGdCellValueHolder> WithStyle(std::unique_ptr<TGdCellValueHolder> Holder, const TGdGridStyle* Style)
{
    // KeepFont is false here: a fill brings a style but keeps the target's own font.
    if (Style) Holder->KeepFormat(*Style, false, std::nullopt);
    return Holder;
}

} // namespace

TGdGridFillCellCommand::TGdGridFillCellCommand(TGdCell& Cell, const TGdGridStyle* Style, TGdGridPasteMode Mode, double Number)
    : TGdGridFillCellCommand(Cell, Style, Mode, std::make_unique<TGdCellNumberValueHolder>(Mode, Number))
{
}

TGdGridFillCellCommand::TGdGridFillCellCommand(TGdCell& Cell, const TGdGridStyle* Style, TGdGridPasteMode Mode,
                                               WideStringView Text)
    : TGdGridFillCellCommand(Cell, Style, Mode, std::make_unique<TGdCellStringValueHolder>(Mode, WideString(Text)))
{
}

// The old value keeps its format only when the fill writes a style, because only then does the
// style change.
TGdGridFillCellCommand::TGdGridFillCellCommand(TGdCell& Cell, const TGdGridStyle* Style, TGdGridPasteMode Mode,
                                               std::unique_ptr<TGdCellValueHolder> NewValue)
    : TGdGridCellValueCommand(Cell, CaptureCellValue(Cell, Mode, Style != nullptr), WithStyle(std::move(NewValue), Style))
{
}

WideString TGdGridFillCellCommand::GetDescription() const { return u"填充 " + CellName(); }

// The old style is kept only when the clear resets it.
TGdGridClearCellCommand::TGdGridClearCellCommand(TGdCell& Cell, bool ClearStyle)
    : TGdGridCellBaseCommand(Cell.GetGrid(), Cell.GetCol(), Cell.GetRow()),
      FOldValue(CaptureCellValue(Cell, pmPasteNormal, ClearStyle)),
      FClearStyle(ClearStyle)
{
}

void TGdGridClearCellCommand::DoExecute() { Cell().Clear(false, FClearStyle); }

void TGdGridClearCellCommand::DoUndo() { FOldValue->ApplyTo(Cell()); }

TGdGridCellStyleBaseCommand::TGdGridCellStyleBaseCommand(TGdCell& Cell)
    : TGdGridCellBaseCommand(Cell.GetGrid(), Cell.GetCol(), Cell.GetRow())
{
}

void TGdGridCellStyleBaseCommand::DoExecute()
{
    TGdCell& cell = Cell();
    // The style is saved at every run, redo included, so undo restores it as it was just before
    // the latest execution.
    FSavedStyle = std::make_unique<TGdGridStyle>(cell.GetStyle());
    // The change is made on a copy, and the cell receives the whole style in one set.
    TGdGridStyle style(cell.GetStyle());
    ChangeStyle(style);
    cell.SetStyle(style);
}

void TGdGridCellStyleBaseCommand::DoUndo() { Cell().SetStyle(*FSavedStyle); }

TGdGridSetCellBorderCommand::TGdGridSetCellBorderCommand(TGdCell& Cell, TColor Color, std::uint8_t LineStyle,
                                                         TGdBorderSlots Slots)
    : TGdGridCellStyleBaseCommand(Cell), FSlots(Slots), FLineStyle(LineStyle), FColor(Color)
{
}

void TGdGridSetCellBorderCommand::ChangeStyle(TGdGridStyle& Style) const { Style.SetBorders(FSlots, FLineStyle, FColor); }

TGdGridSetCellBgColorCommand::TGdGridSetCellBgColorCommand(TGdCell& Cell, TColor Color)
    : TGdGridCellStyleBaseCommand(Cell), FColor(Color)
{
}

void TGdGridSetCellBgColorCommand::ChangeStyle(TGdGridStyle& Style) const { Style.SetBgColor(FColor); }
