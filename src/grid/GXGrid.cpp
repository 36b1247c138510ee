/*
 * Holds a grid's cells, merged areas, row and column sizes, selection and input, and sends value
 * changes to handlers and charts. Edits go through a command sink when one is set and are applied
 * directly otherwise. Row and column data objects are created on first access.
 * BeginUpdate/EndUpdate batching holds back repaints and row-height fits until the outermost
 * EndUpdate. The destructor tears things down in a fixed order: listeners, copy data, commands,
 * input, names, unions, cells.
 */
#include "grid/GXGrid.h"

#include "core/GdCellNames.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdGridInput.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <limits>
#include <utility>

TGdCustomGrid::TGdCustomGrid(const TGdDefaultCellClasses& Classes)
    : FClassManager(Classes.Fixed, Classes.Data),
      FCells(*this),
      FUnions(*this),
      FRowHeights(FCells),
      FColWidths(gqLarge),
      FOptions{goRangeSelect, goRowSizing, goColSizing, goUnequalRowHeight, goFixedRowShowNo, goFixedColShowNo,
               goAlwaysShowSelection},
      FOptionsEx{goxCanSelectLocked, goxCanSelectUnLocked}
{
    // Any change to the fixed-cell style repaints the whole grid.
    FFixedCellStyle.OnChange = [this](TGdGridResObject&) { InvalidateGrid(); };
    // Sizes are set once the members exist: columns default to 73 wide, and both counts follow
    // FColCount and FRowCount before the fixed sizes are applied. The selection and input, which
    // take the grid, come last.
    FColWidths.SetDefaultSize(73);
    FColWidths.SetCount(FColCount);
    FRowHeights.SetRowCount(FRowCount);
    ApplyFixedColWidths();
    ApplyFixedRowHeights();
    FSelection = std::make_unique<TGdGridSelection>(*this);
    FInput = std::make_unique<TGdGridInput>(*this);
}

// An editor still open on the old current cell commits (not while it picks references); should
// the commit be refused, it stays open on its own cell.
void TGdCustomGrid::CurrentChanging()
{
    // In point mode the editor stays open so that moving the current cell picks references into
    // the formula.
    if (IsEditing() && !FInput->Editor().IsPointMode()) HideEditor(true);
}

void TGdCustomGrid::CurrentChanged(TPoint Old)
{
    // The old cell gets DoExit before the new one gets DoEnter; either call is skipped when no
    // cell object exists at that position.
    if (TGdCell* old = FindCell(Old.X, Old.Y)) old->DoExit();
    const TPoint current = FSelection->GetCurrent();
    if (TGdCell* cell = FindCell(current.X, current.Y)) cell->DoEnter();
}

// The history forgets the grid first. Cells go while the grid is whole; their formulas are freed
// without withdrawing from precedents that are going too, and the name list is emptied first so
// no cell looks itself up in it.
TGdCustomGrid::~TGdCustomGrid()
{
    // std::exchange empties the list before any listener is told, so a listener removing itself
    // cannot disturb the loop.
    for (IGdGridFreeListener* listener : std::exchange(FFreeListeners, {})) listener->GridDestroying(*this);
    if (TGdGridCopyData* copy = std::exchange(FCopyData, nullptr)) {
        // Other programs keep the copy's forms; the copy itself ends with the grid.
        const std::shared_ptr<IGdClipboardData> keep = FClipboard->OwnData();
        FClipboard->Flush();
        copy->Detach();
    }
    if (FCommandSink) FCommandSink->RemoveCommandsOf(*this);
    // Set before input and cells are cleared, so code that runs while they go can see the grid is
    // being destroyed.
    FDestroying = true;
    FInput.reset();
    FNameCells.Clear();
    FUnions.Clear();
    FCells.Clear();
}

bool TGdCustomGrid::IsValidPosition(int Col, int Row) const
{
    // Fixed rows and columns do not count against the client limits: with one fixed column, Col
    // may reach GdMaxClientCols.
    return Col >= 0 && Row >= 0 && Col - FFixedColCount < GdMaxClientCols && Row - FFixedRowCount < GdMaxClientRows;
}

void TGdCustomGrid::CheckPosition(int Col, int Row) const
{
    if (IsValidPosition(Col, Row)) return;
    throw EGdRangeError(u"单元格位置超出表格范围: 列 " + Utf8ToWide(std::to_string(Col)) + u", 行 " +
                        Utf8ToWide(std::to_string(Row)));
}

void TGdCustomGrid::EnterCellText(int Col, int Row, WideStringView Text)
{
    TGdCell& cell = Cells(Col, Row);
    // With a sink, the sink takes the text instead of the cell being set directly.
    if (FCommandSink)
        FCommandSink->InputCellText(cell, Text);
    else
        cell.SetEditText(Text);
}

void TGdCustomGrid::RecordEdit(const TGdEditScope& Scope, const WideString& Text, const std::function<void()>& Change)
{
    // While loading, or with no sink, the change simply runs and nothing is recorded.
    if (FCommandSink && !IsLoading())
        FCommandSink->RecordChange(*this, Scope, Text, Change);
    else
        Change();
}

void TGdCustomGrid::EndUpdate(bool Repaint)
{
    // An EndUpdate without a matching begin does nothing, and only the outermost one fits rows and
    // repaints.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount > 0) return;
    if (FAutoRowHeight) {
        // Rows at or past FRowCount, which may have gone during the update, are skipped. The set
        // is cleared even when auto row height is off, so no pending fit outlasts the update.
        const std::set<int> rows = std::move(FPendingRowFits);
        FPendingRowFits.clear();
        for (const int row : rows)
            if (row < FRowCount) AdjustRowHeight(row);
    }
    FPendingRowFits.clear();
    if (Repaint) InvalidateGrid();
}

void TGdCustomGrid::CheckNoFormulas() const
{
    bool hasFormulas = false;
    // Visits every stored cell over the whole extent and does not stop at the first formula.
    FCells.ForEachIn(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                     [&hasFormulas](TGdCell& cell) { hasFormulas = hasFormulas || cell.IsFormula(); });
    if (hasFormulas) throw EGdError(u"单元格中有公式时不能更换公式引擎");
}

void TGdCustomGrid::SetFormulaHost(std::unique_ptr<IGdGridFormulaHost> Host)
{
    // A host may be swapped only while no cell holds a formula. This one is owned by the grid,
    // while SetSharedFormulaHost drops any owned host and keeps a pointer it does not own.
    CheckNoFormulas();
    FOwnFormulaHost = std::move(Host);
    FFormulaHost = FOwnFormulaHost.get();
}

void TGdCustomGrid::SetSharedFormulaHost(IGdGridFormulaHost* Host)
{
    CheckNoFormulas();
    FOwnFormulaHost.reset();
    FFormulaHost = Host;
}

TGdGridRow& TGdCustomGrid::Rows(int Row)
{
    CheckPosition(0, Row);
    TGxGridRow& row = *FCells.GetList(Row);
    if (!row.GetRowData()) row.SetRowData(CreateRowData(row));
    return *row.GetRowData();
}

TGdGridColumn& TGdCustomGrid::Columns(int Col)
{
    CheckPosition(Col, 0);
    if (TGdGridColumn* column = FColumns.Get(Col)) return *column;
    FColumns.Put(Col, CreateColumnData(Col));
    // A new column object takes its visibility from the grid's current state.
    TGdGridColumn& column = *FColumns.Get(Col);
    column.SetVisible(GetColVisible(Col));
    return column;
}

std::unique_ptr<TGdGridRow> TGdCustomGrid::CreateRowData(TGxGridRow& Row)
{
    // The row is captured by reference and its index read when invalidating, so the repaint covers
    // the row's current position, from column 0 to FColCount - 1.
    return std::make_unique<TGdGridRow>(Row, [this, &Row] { InvalidateCells({0, Row.GetIndex(), FColCount - 1, Row.GetIndex()}); });
}

std::unique_ptr<TGdGridColumn> TGdCustomGrid::CreateColumnData(int Col)
{
    return std::make_unique<TGdGridColumn>(*this, Col, [this] { InvalidateGrid(); });
}

const TGdGridRow* TGdCustomGrid::FindRowData(int Row) const
{
    const TGxGridRow* row = FCells.Get(Row);
    return row ? row->GetRowData() : nullptr;
}

void TGdCustomGrid::SetOptions(TGridOptions Options)
{
    FOptions = Options;
    InvalidateGrid();
}

void TGdCustomGrid::SetOptionsEx(TGridOptionsEx Options)
{
    FOptionsEx = Options;
    InvalidateGrid();
}

void TGdCustomGrid::SetDontShowZero(bool Value)
{
    FDontShowZero = Value;
    InvalidateGrid();
}

void TGdCustomGrid::SetFont(const TGdFont& Font)
{
    FFont = Font;
    InvalidateGrid();
}

void TGdCustomGrid::InvalidateCell(int Col, int Row) { InvalidateCells({Col, Row, Col, Row}); }


void TGdCustomGrid::InvalidateGrid()
{
    // No repaint happens while updating or without a host; EndUpdate repaints once at the end.
    if (IsUpdating() || !Host()) return;
    const TSize size = Host()->ClientSize();
    Host()->Invalidate({0, 0, size.cx, size.cy});
}

void TGdCustomGrid::WidenUsedExtent(const TGdCell& Cell)
{
    // Empty cells do not widen the used extent, and the extent here only grows, never shrinks.
    if (Cell.GetValueType() == zvtNull) return;
    FUsedColCount = std::max(FUsedColCount, Cell.GetCol() + 1);
    FUsedRowCount = std::max(FUsedRowCount, Cell.GetRow() + 1);
}

void TGdCustomGrid::CellValueChanged(TGdCell& Cell)
{
    // FInValueChanged keeps a handler that changes another cell from re-entering the handlers;
    // charts and the repaint still run. The flag is reset before an exception is rethrown.
    if (!Cell.IsFixed() && !FInValueChanged) {
        FInValueChanged = true;
        try {
            if (OnCellValueChanged) OnCellValueChanged(Cell);
            if (OnCellValueChanged2) OnCellValueChanged2(*this, Cell.GetCol(), Cell.GetRow());
        } catch (...) {
            FInValueChanged = false;
            throw;
        }
        FInValueChanged = false;
    }
    // A chart may unregister while it is told (its own cell re-typed by a handler).
    for (IGdGridChart* chart : std::vector<IGdGridChart*>(FCharts))
        if (std::find(FCharts.begin(), FCharts.end(), chart) != FCharts.end()) chart->CellChanged(Cell);
    Cell.Invalidate();
}

void TGdCustomGrid::CellDestroying(TGdCell& Cell)
{
    // FInput is null once the destructor has reset it, hence the check.
    if (FInput) FInput->CellDestroying(Cell);
    FCellGroups.Leave(Cell);
    if (Cell.HasName()) FNameCells.RemoveCell(Cell);
    if (Cell.HasData() && OnCellFreeData) OnCellFreeData(*this, Cell.GetCol(), Cell.GetRow());
}
