// Resizing rows and columns by their header edges (with the size hint), fitting them by a double
// click on the edge, and moving rows and columns by dragging their headers.
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>

namespace {

// How close to an edge (in pixels) a press resizes.
constexpr int EdgeReach = 4;
// The size hint shows this far above the mouse.
constexpr int HintRise = 30;

// Sizes set while the mouse drags are a preview: the edit history records only the size the
// line has when the button goes up.
class TWithoutHistory {
public:
    explicit TWithoutHistory(TGdCustomGrid& Grid) : FGrid(Grid), FSink(Grid.GetCommandSink()) { Grid.SetCommandSink(nullptr); }
    ~TWithoutHistory() { FGrid.SetCommandSink(FSink); }
    TWithoutHistory(const TWithoutHistory&) = delete;
    TWithoutHistory& operator=(const TWithoutHistory&) = delete;

private:
    TGdCustomGrid& FGrid;
    IGdGridCommandSink* FSink;
};

} // namespace

// Column edges in the column headers win over row edges in the row headers. A press just inside
// a line's leading edge sizes the visible line before it.
std::optional<TGdGridInput::TSizingHit> TGdGridInput::SizingEdgeAt(int X, int Y) const
{
    IGdWindowHost* host = FGrid.Host();
    if (!host || !host->ClientRect().Contains({X, Y})) return std::nullopt;
    const TPoint cell = FGrid.CellAt(X, Y);
    if (cell.X < 0 || cell.Y < 0 || cell.X >= FGrid.GetColCount() || cell.Y >= FGrid.GetRowCount()) return std::nullopt;
    const TGridOptions options = FGrid.GetOptions();
    if (options.Contains(goColSizing) && cell.Y < FGrid.GetFixedRowCount()) {
        const int left = FGrid.ColumnLeft(cell.X);
        const int right = left + FGrid.ColumnLayout().Sizes.Size(cell.X);
        if (right - X <= EdgeReach) return TSizingHit{TGdGridAxis::gaColumns, cell.X, right};
        if (X - left < EdgeReach && left > 0) {
            const int previous = FGrid.CellAt(left - 1, Y).X;
            if (previous >= 0) return TSizingHit{TGdGridAxis::gaColumns, previous, left};
        }
    }
    if (options.Contains(goRowSizing) && cell.X < FGrid.GetFixedColCount()) {
        const int top = FGrid.RowTop(cell.Y);
        const int bottom = top + FGrid.RowLayout().Sizes.Size(cell.Y);
        if (bottom - Y <= EdgeReach) return TSizingHit{TGdGridAxis::gaRows, cell.Y, bottom};
        if (Y - top < EdgeReach && top > 0) {
            const int previous = FGrid.CellAt(X, top - 1).Y;
            if (previous >= 0) return TSizingHit{TGdGridAxis::gaRows, previous, top};
        }
    }
    return std::nullopt;
}

// A press on an edge starts resizing; a double click fits the line to its texts instead, and
// the button-up after it is swallowed.
bool TGdGridInput::StartSizing(int X, int Y, bool Double)
{
    const std::optional<TSizingHit> hit = SizingEdgeAt(X, Y);
    if (!hit) return false;
    const bool columns = hit->Axis == TGdGridAxis::gaColumns;
    if (Double) {
        if (columns) {
            FGrid.SetGridState(gsColFitting);
            FGrid.AutoFitColumn(hit->Index);
        } else {
            // The row follows its texts again: one step of the history with the new height.
            FGrid.SetGridState(gsRowFitting);
            TGdEditScope scope;
            scope.FirstRow = hit->Index;
            scope.RowCount = 1;
            FGrid.RecordEdit(scope, u"自动调整行高", [this, row = hit->Index] {
                FGrid.Rows(row).SetCustomHeight(false);
                FGrid.AdjustRowHeight(row);
            });
        }
        FSwallowUp = true;
        return true;
    }
    FSizing = *hit;
    FSizeGrab = hit->Edge - (columns ? X : Y);
    FSizeOld = columns ? FGrid.GetColWidths(hit->Index) : FGrid.GetRowHeights(hit->Index);
    FGrid.SetGridState(columns ? gsColSizing : gsRowSizing);
    IGdWindowHost* host = FGrid.Host();
    FHintPoint = host->ClientToScreen({X, Y - HintRise});
    ShowSizeHint();
    host->SetCapture();
    return true;
}

// The line's far edge follows the mouse, never before its near edge nor past the window.
void TGdGridInput::ResizeTo(int X, int Y)
{
    const TWithoutHistory preview(FGrid);
    const TSize client = FGrid.ViewSize();
    if (FSizing.Axis == TGdGridAxis::gaColumns) {
        const int left = FGrid.ColumnLeft(FSizing.Index);
        const int size = std::clamp(X - left + FSizeGrab, 0, std::max(0, client.cx - left));
        FGrid.SetColWidth(FSizing.Index, FGrid.UnzoomValue(size));
    } else {
        const int top = FGrid.RowTop(FSizing.Index);
        const int size = std::clamp(Y - top + FSizeGrab, 0, std::max(0, client.cy - top));
        FGrid.SetRowHeight(FSizing.Index, FGrid.UnzoomValue(size));
    }
    ShowSizeHint();
}

// The stored size in millimetres and pixels, where the resizing began.
void TGdGridInput::ShowSizeHint()
{
    IGdWindowHost* host = FGrid.Host();
    if (!host) return;
    const bool columns = FSizing.Axis == TGdGridAxis::gaColumns;
    const int pixels = columns ? FGrid.GetColWidths(FSizing.Index) : FGrid.GetRowHeights(FSizing.Index);
    const int dpi = std::max(1, host->SystemMetric(TGdSystemMetric::smScreenPixelsPerInch));
    char text[96];
    std::snprintf(text, sizeof text, columns ? " 宽度: %0.00f 毫米  (%d 像素)" : " 高度: %0.00f 毫米  (%d 像素)",
                  pixels * 25.4 / dpi, pixels);
    host->ShowHint(Utf8ToWide(text), FHintPoint);
}

int TGdGridInput::SizingLineSize() const
{
    return FSizing.Axis == TGdGridAxis::gaColumns ? FGrid.GetColWidths(FSizing.Index) : FGrid.GetRowHeights(FSizing.Index);
}

// The line gets its size from before the drag back, outside the history.
void TGdGridInput::RestoreSize()
{
    const TWithoutHistory restore(FGrid);
    if (FSizing.Axis == TGdGridAxis::gaColumns)
        FGrid.SetColWidth(FSizing.Index, FSizeOld);
    else
        FGrid.SetRowHeight(FSizing.Index, FSizeOld);
}

// The new size is applied once, as one step of the history. Rows of equal height: a data row
// sized to nothing keeps its height, another new height becomes every row's. Otherwise a line
// sized among whole selected lines sizes them all.
void TGdGridInput::EndResize()
{
    FGrid.SetGridState(gsIdle);
    if (FGrid.Host()) FGrid.Host()->HideHint();
    const int size = SizingLineSize();
    RestoreSize();
    if (size == FSizeOld) return;
    const TGdGridSelection& selection = FGrid.GetSelection();
    const int index = FSizing.Index;
    const bool columns = FSizing.Axis == TGdGridAxis::gaColumns;
    IGdGridCommandSink* sink = FGrid.GetCommandSink();
    if (sink) sink->BeginCompound(FGrid, columns ? u"设置列宽" : u"设置行高");
    try {
        if (columns) {
            if (selection.IsFullCol() && index >= selection.GetLeft() && index <= selection.GetRight())
                FGrid.SetColWidths(selection.GetLeft(), selection.GetRight() - selection.GetLeft() + 1, size);
            else
                FGrid.SetColWidth(index, size);
        } else if (!FGrid.GetOptions().Contains(goUnequalRowHeight)) {
            if (index < FGrid.GetFixedRowCount())
                FGrid.SetRowHeight(index, size);
            else if (size > 0)
                FGrid.SetDefaultRowHeight(size);
        } else if (selection.IsFullRow() && index >= selection.GetTop() && index <= selection.GetBottom()) {
            FGrid.SetRowHeights(selection.GetTop(), selection.GetBottom() - selection.GetTop() + 1, size, true);
        } else {
            FGrid.SetRowHeight(index, size);
            FGrid.Rows(index).SetCustomHeight(true);
        }
    } catch (...) {
        if (sink) sink->EndCompound();
        throw;
    }
    if (sink) sink->EndCompound();
}

// Dropping the current column (the current row) on another data column (row) moves it there;
// a merge in the way refuses the move with the grid's message.
void TGdGridInput::EndLineMove(TDrag Drag, int X, int Y)
{
    FGrid.SetGridState(gsIdle);
    TGdGridSelection& selection = FGrid.GetSelection();
    const TPoint drop = FGrid.CellAt(X, Y);
    const bool columns = Drag == TDrag::dkColMove;
    const int from = columns ? selection.GetCurCol() : selection.GetCurRow();
    const int to = columns ? drop.X : drop.Y;
    const int first = columns ? FGrid.GetFixedColCount() : FGrid.GetFixedRowCount();
    const int count = columns ? FGrid.GetColCount() : FGrid.GetRowCount();
    if (to < first || to >= count || to == from) return;
    try {
        if (columns)
            FGrid.MoveColumn(from, to);
        else
            FGrid.MoveRow(from, to);
    } catch (const EGdError& error) {
        Report(error);
        return;
    }
    FGrid.InvalidateGrid();
    if (columns)
        selection.SelectColumns(to, to);
    else
        selection.SelectRows(to, to);
}
