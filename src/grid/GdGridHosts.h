#pragma once

#include "core/GdCellFormula.h"
#include "core/GdRecalcGraph.h"
#include "grid/model/GdGridClasses.h"
#include "platform/GdScrollInfo.h"
#include "platform/Geometry.h"
#include "platform/WideString.h"
#include "style/GdStyleRecord.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TGdCustomGrid;

// What a grid asks of its formula engine. The grid owns its host and frees it after its cells;
// without one, a text typed with "=" stays text.
class IGdGridFormulaHost {
public:
    virtual ~IGdGridFormulaHost() = default;

    // Compiles Text (without "=") as the formula of Cell, reusing OldFormula when given. Nil when
    // the host has no engine; compile errors are raised.
    virtual IGdCellFormula* CompileFormula(WideStringView Text, IGdCellFormula* OldFormula, TGdCell& Cell) = 0;
    // Frees a formula a cell no longer holds.
    virtual void ReleaseFormula(IGdCellFormula* Formula) = 0;
    // Calculates every formula of the grid afresh.
    virtual void RecalcAll() = 0;
    // The recalculation graph of the workbook the grid belongs to: the grid's values tell it of
    // their changes, and structure changes hold it back.
    virtual IGdRecalcGraph& RecalcGraph() = 0;
    // Calls Visit for every formula value that reads a range holding Cell.
    virtual void ForEachAreaDependent(const TGdCell& Cell, const std::function<void(TGdValue&)>& Visit) const = 0;
    // The ranges (inclusive grid positions) that formula Text (without "=") typed into Cell refers
    // to on the grid itself, in the order written; what cannot be read yet (a formula still being
    // typed) ends the list. An engine that shows no references gives none.
    virtual std::vector<TRect> FormulaReferences(WideStringView, const TGdCell&) const { return {}; }
    // Calls Visit once for every formula cell of another grid (a workbook's other sheet) that
    // reads a cell or range of this grid. A grid computing alone has none.
    virtual void ForEachReaderElsewhere(const std::function<void(TGdCell&)>&) const {}
};

enum class TGdGridAxis : std::uint8_t { gaColumns, gaRows };

// What an edit of the grid's properties may change, captured before and after it so that it can
// be undone: the cells of inclusive rectangles (values, styles, fonts and type settings; with
// CellClasses also the cell class of every position), the cell class of one column and of one
// row (-1: none), and the sizes and hiding of a band of columns and of rows.
struct TGdEditScope {
    std::vector<TRect> CellRects;
    bool CellClasses = false;
    int ClassCol = -1;
    int ClassRow = -1;
    int FirstCol = 0;
    int ColCount = 0;
    int FirstRow = 0;
    int RowCount = 0;
    // Also the merges within CellRects (an edit that may merge or split).
    bool Merges = false;
    // Whole columns and rows (first and last, inclusive) whose line formats the edit may change.
    std::vector<std::pair<int, int>> FormatColBands;
    std::vector<std::pair<int, int>> FormatRowBands;
};

// An undoable change handed to a grid as a whole: its edit history runs and records it, a grid
// without one runs it.
class IGdGridCommand {
public:
    virtual ~IGdGridCommand() = default;
    virtual void Execute() = 0;
};

// What a grid tells the window that shows it among others (a workbook's sheet control).
class IVelaGridEventSink {
public:
    virtual ~IVelaGridEventSink() = default;
    // The horizontal scroll information changed; while the grid's own bar is hidden, the page is
    // the number of columns in view.
    virtual void HorzScrollInfoChanged(TGdCustomGrid& Grid, const TGdScrollInfo& Info) = 0;
    // The selection rectangle (inclusive) changed, as OnSelectionChange tells.
    virtual void SelectionChanged(TGdCustomGrid& Grid, const TRect& Range) = 0;
};

// The edit history as a grid's cells use it: each call records an undoable command that performs
// the change. The grid holds a sink it does not own; without one, changes are made directly.
class IGdGridCommandSink {
public:
    // A user's commit of Text into the cell (the editor, a paste, typed input).
    virtual void InputCellText(TGdCell& Cell, WideStringView Text) = 0;
    virtual void ClearCell(TGdCell& Cell, bool ClearStyle) = 0;
    virtual void CopyCell(TGdCell& Target, const TGdCell& Source, TGdGridPasteMode PasteMode) = 0;
    // Runs the command and records it as one step (a command of another history's kind is
    // refused with EGdError, nothing run).
    virtual void ExecuteGridCommand(std::unique_ptr<IGdGridCommand> Command) = 0;
    // The grid is going away: every recorded command that refers to it goes too.
    virtual void RemoveCommandsOf(const TGdCustomGrid& Grid) = 0;
    // Inserting and deleting rows as the user asks for it; the command performs the grid's
    // DoInsertRows and DoDeleteRows.
    virtual void InsertRows(TGdCustomGrid& Grid, int Index, int Count) = 0;
    virtual void DeleteRows(TGdCustomGrid& Grid, int Index, int Count) = 0;
    // Likewise columns: the command performs DoInsertColumns and DoDeleteColumns.
    virtual void InsertColumns(TGdCustomGrid& Grid, int Index, int Count) = 0;
    virtual void DeleteColumns(TGdCustomGrid& Grid, int Index, int Count) = 0;
    // Moving a row or column from From to To; the command performs DoMoveRow or DoMoveColumn.
    virtual void MoveLine(TGdCustomGrid& Grid, TGdGridAxis Axis, int From, int To) = 0;
    // A sort's new order of the rows from Top on (the row at Top + i comes from Top + Order[i]);
    // the command performs DoReorderRows, and undo the inverse order.
    virtual void ReorderRows(TGdCustomGrid& Grid, int Top, std::vector<int> Order) = 0;
    // Merging and splitting an inclusive rectangle.
    virtual void MergeCells(TGdCustomGrid& Grid, const TRect& Rect) = 0;
    virtual void SplitCells(TGdCustomGrid& Grid, const TRect& Rect) = 0;
    // One cell's background, or border slots, as a range formats them.
    virtual void SetCellBackground(TGdCell& Cell, TColor Color) = 0;
    virtual void SetCellBorders(TGdCell& Cell, TGdBorderSlots Slots, std::uint8_t LineStyle, TColor Color) = 0;
    // Any other edit (fonts, alignment, formats, sizes, hiding, cell types): Change performs it,
    // and the history records what it did within Scope as one step with the description Text.
    // Calls made while the history performs a command are carried out directly.
    virtual void RecordChange(TGdCustomGrid& Grid, const TGdEditScope& Scope, const WideString& Text,
                              const std::function<void()>& Change) = 0;
    // The commands between these two form one undoable step with the description Text.
    virtual void BeginCompound(TGdCustomGrid& Grid, const WideString& Text) = 0;
    virtual void EndCompound() = 0;

protected:
    ~IGdGridCommandSink() = default;
};

// What follows a grid's rows and columns besides its cells (which move by themselves): shared
// formula areas, a data grid's column groups. The grid tells every listener after a structural
// change is complete: cells, sizes, merges and counts are already in their new places.
class IGdGridLineListener {
public:
    // Delta lines were inserted (Delta > 0) or -Delta lines deleted (Delta < 0) at Index.
    virtual void LinesShifted(TGdCustomGrid& Grid, TGdGridAxis Axis, int Index, int Delta) = 0;
    // The line at From now stands at To; the lines between moved by one towards From.
    virtual void LineMoved(TGdCustomGrid& Grid, TGdGridAxis Axis, int From, int To) = 0;
    // The rows Top..Bottom were reordered among themselves (a sort), each with its cells.
    virtual void RowsReordered(TGdCustomGrid& Grid, int Top, int Bottom) = 0;
    // The row or column count changed, by an assignment or by an insert or delete.
    virtual void LineCountChanged(TGdCustomGrid& Grid, TGdGridAxis Axis, int OldCount, int NewCount) = 0;

protected:
    ~IGdGridLineListener() = default;
};

// Told when a grid starts being destroyed, so that what refers to it without owning it forgets it.
class IGdGridFreeListener {
public:
    virtual void GridDestroying(TGdCustomGrid& Grid) = 0;

protected:
    ~IGdGridFreeListener() = default;
};
