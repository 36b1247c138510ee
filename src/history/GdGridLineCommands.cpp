/*
 * Inserts or deletes rows or columns as undoable steps, and moves single lines. The constructor
 * trims the requested count to what the grid really changes. Execute inserts or deletes. A
 * delete's first execute also snapshots the deleted band, and for columns the column follower's
 * band, and records the formulas elsewhere whose text the deletion changed. Undo of an insert
 * deletes the same lines. Undo of a delete inserts them again, restores the snapshots and writes
 * those formulas back.
 */
#include "history/GdGridCommands.h"

#include "grid/GXGrid.h"
#include "core/GdGridLimits.h"

#include <algorithm>

namespace {

int LineCount(const TGdCustomGrid& Grid, TGdGridAxis Axis)
{
    return Axis == TGdGridAxis::gaRows ? Grid.GetRowCount() : Grid.GetColCount();
}

// The lines an insertion or deletion really affects, as the grid cuts them: insertions only at
// an existing line (rows also at the end) and within the maximum, deletions within the count.
int EffectiveCount(const TGdCustomGrid& Grid, TGdGridAxis Axis, int First, int Count, bool Insert)
{
    const bool rows = Axis == TGdGridAxis::gaRows;
    const int lines = LineCount(Grid, Axis);
    if (Count <= 0 || First < 0) return 0;
    if (!Insert) return First < lines ? std::min(Count, lines - First) : 0;
    if (First > lines || (!rows && First == lines)) return 0;
    const int fixed = rows ? Grid.GetFixedRowCount() : Grid.GetFixedColCount();
    const int maximum = rows ? GdMaxClientRows : GdMaxClientCols;
    // Insertions at or after the fixed lines are capped by the room left: with 1 fixed row, a
    // maximum of 100 and 95 rows, inserting 10 gives min(10, 1 + 100 - 95) = 6, and a full grid
    // gives 0. Insertions among the fixed lines keep the full count.
    return First >= fixed ? std::max(0, std::min(Count, fixed + maximum - lines)) : Count;
}

} // namespace

TGdGridLinesCommand::TGdGridLinesCommand(TGdCustomGrid& Grid, TGdGridAxis Axis, int First, int Count, bool Insert)
    : TGdGridBaseCommand(Grid), FAxis(Axis), FFirst(First), FCount(EffectiveCount(Grid, Axis, First, Count, Insert)), FInsert(Insert)
{
}

void TGdGridLinesCommand::DoExecute()
{
    if (FInsert)
        Insert();
    else
        Delete();
}

void TGdGridLinesCommand::DoUndo()
{
    if (FInsert) {
        Delete();
        return;
    }
    // The lines must exist again before the snapshot writes their cells, classes, sizes and
    // formats back. The broken formulas are written last, once the grid has its lines and cells
    // back.
    Insert();
    FDeleted->Restore(FGrid);
    if (TGdCustomGrid* follower = FGrid.GetColumnFollower(); follower && FFollowerDeleted) FFollowerDeleted->Restore(*follower);
    RestoreFormulas();
}

void TGdGridLinesCommand::Insert()
{
    if (FAxis == TGdGridAxis::gaRows)
        FGrid.DoInsertRows(FFirst, FCount);
    else if (FFirst < FGrid.GetColCount())
        FGrid.DoInsertColumns(FFirst, FCount);
    else // columns deleted at the end come back by growing the count
        FGrid.SetColCount(FFirst + FCount);
}

void TGdGridLinesCommand::Delete()
{
    // Only a delete command's first execute captures. Redo reuses that snapshot, and an insert
    // command's undo deletes what it inserted without keeping anything.
    const bool capture = !FInsert && FirstExecute;
    std::vector<TFormulaEntry> formulas;
    if (capture) {
        FDeleted = std::make_unique<TGdGridSnapshot>(FGrid, BandScope(FGrid), true);
        if (const TGdCustomGrid* follower = FGrid.GetColumnFollower(); follower && FAxis == TGdGridAxis::gaColumns)
            FFollowerDeleted = std::make_unique<TGdGridSnapshot>(*follower, BandScope(*follower), true);
        // Formulas are recorded before the deletion so that their text can be compared with what
        // is left afterwards.
        formulas = FormulasOutsideBand();
    }
    if (FAxis == TGdGridAxis::gaRows)
        FGrid.DoDeleteRows(FFirst, FCount);
    else
        FGrid.DoDeleteColumns(FFirst, FCount);
    // Formulas the deletion left untouched are dropped here, so only changed ones are rewritten on
    // undo.
    if (capture) KeepChangedFormulas(std::move(formulas));
}

int TGdGridLinesCommand::LastPossibleCol(const TGdCustomGrid& Grid) { return Grid.GetFixedColCount() + GdMaxClientCols - 1; }

int TGdGridLinesCommand::LastPossibleRow(const TGdCustomGrid& Grid) { return Grid.GetFixedRowCount() + GdMaxClientRows - 1; }

// Covers every cell of the band across the whole other axis, plus its classes, sizes and line
// formats. For example, rows with FFirst 3 and FCount 2 give columns 0 to LastPossibleCol and rows
// 3 to 4.
TGdEditScope TGdGridLinesCommand::BandScope(const TGdCustomGrid& Grid) const
{
    TGdEditScope scope;
    scope.CellClasses = true;
    const int last = FFirst + FCount - 1;
    if (FAxis == TGdGridAxis::gaRows) {
        scope.CellRects.push_back({0, FFirst, LastPossibleCol(Grid), last});
        scope.FirstRow = FFirst;
        scope.RowCount = FCount;
        scope.FormatRowBands.emplace_back(FFirst, last);
    } else {
        scope.CellRects.push_back({FFirst, 0, last, LastPossibleRow(Grid)});
        scope.FirstCol = FFirst;
        scope.ColCount = FCount;
        scope.FormatColBands.emplace_back(FFirst, last);
    }
    return scope;
}

// Records this grid's formulas outside the band at their positions before the deletion. It also
// records each cell the formula host visits through ForEachReaderElsewhere, with that cell's own
// grid.
std::vector<TGdGridLinesCommand::TFormulaEntry> TGdGridLinesCommand::FormulasOutsideBand() const
{
    std::vector<TFormulaEntry> formulas;
    const bool rows = FAxis == TGdGridAxis::gaRows;
    FGrid.GetCellStore().ForEachIn(0, 0, LastPossibleCol(FGrid), LastPossibleRow(FGrid), [&](TGdCell& cell) {
        const int line = rows ? cell.GetRow() : cell.GetCol();
        if (cell.IsFormula() && (line < FFirst || line >= FFirst + FCount))
            formulas.push_back({&FGrid, cell.GetCol(), cell.GetRow(), cell.GetFormula()});
    });
    if (const IGdGridFormulaHost* host = FGrid.GetFormulaHost())
        host->ForEachReaderElsewhere([&formulas](TGdCell& cell) {
            formulas.push_back({&cell.GetGrid(), cell.GetCol(), cell.GetRow(), cell.GetFormula()});
        });
    return formulas;
}

// A formula whose text the deletion left alone reads nothing in or across the deleted lines;
// re-inserting them leaves it alone too.
void TGdGridLinesCommand::KeepChangedFormulas(std::vector<TFormulaEntry> Before)
{
    const bool rows = FAxis == TGdGridAxis::gaRows;
    std::erase_if(Before, [&](const TFormulaEntry& entry) {
        int col = entry.Col;
        int row = entry.Row;
        int& line = rows ? row : col;
        // Cells of this grid past the band moved up or left by FCount. A formula at row 10 with
        // FFirst 3 and FCount 2 is looked for at row 8. Cells of other grids did not move.
        if (entry.Grid == &FGrid && line >= FFirst + FCount) line -= FCount;
        const TGdCell* cell = entry.Grid->FindCell(col, row);
        // An entry is dropped when its cell still holds the same formula text. What remains was
        // changed or removed by the deletion.
        return cell && cell->IsFormula() && cell->GetFormula() == entry.Text;
    });
    FBrokenFormulas = std::move(Before);
}

void TGdGridLinesCommand::RestoreFormulas() const
{
    for (const TFormulaEntry& entry : FBrokenFormulas) {
        TGdCell& cell = entry.Grid->Cells(entry.Col, entry.Row);
        // A formula is written only where the cell's current formula differs from the recorded
        // text.
        if (!cell.IsFormula() || cell.GetFormula() != entry.Text)
            cell.SetFormulaEx(entry.Text, -1, !entry.Grid->IsUpdating(), -1);
    }
}

bool TGdGridLinesCommand::IsRelatedTo(const void* Object) const
{
    // A command is also related to every grid whose formulas it restores, so RemoveCommandsOf for
    // such a grid removes it as well.
    return TGdGridBaseCommand::IsRelatedTo(Object) ||
           std::any_of(FBrokenFormulas.begin(), FBrokenFormulas.end(), [Object](const TFormulaEntry& entry) { return entry.Grid == Object; });
}

void TGdGridMoveLineCommand::Move(int From, int To) const
{
    if (FAxis == TGdGridAxis::gaRows)
        FGrid.DoMoveRow(From, To);
    else
        FGrid.DoMoveColumn(From, To);
}
