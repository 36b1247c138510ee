// Resizing rows and columns by their header edges (with the size hint), fitting them by a double
// click on the edge, and moving rows and columns by dragging their headers.
#include "grid/GdGridInput.h"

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
            FGrid.SetGridState(gsRowFitting);
            FGrid.Rows(hit->Index).SetCustomHeight(false);
            FGrid.AdjustRowHeight(hit->Index);
        }
        FSwallowUp = true;
        return true;
    }
    FSizing = *hit;
    FSizeGrab = hit->Edge - (columns ? X : Y);
    FSizeOldHeight = columns ? 0 : FGrid.GetRowHeights(hit->Index);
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
    const TSize client = FGrid.ViewSize();
    if (FSizing.Axis == TGdGridAxis::gaColumns) {
        const int left = FGrid.ColumnLeft(FSizing.Index);
        const int size = std::clamp(X - left + FSizeGrab, 0, std::max(0, client.cx - left));
        FGrid.SetColWidth(FSizing.Index, FGrid.UnzoomValue(size));
    } else {
        const int top = FGrid.RowTop(FSizing.Index);
        const int size = std::clamp(Y - top + FSizeGrab, 0, std::max(0, client.cy - top));
        FGrid.SetRowHeight(FSizing.Index, FGrid.UnzoomValue(size));
        FGrid.Rows(FSizing.Index).SetCustomHeight(true);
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

// Rows of equal height: a data row sized to nothing gets its height back, another new height
// becomes every row's. Otherwise a line sized among whole selected lines sizes them all.
void TGdGridInput::EndResize()
{
    TGdGridSelection& selection = FGrid.GetSelection();
    const int index = FSizing.Index;
    if (FSizing.Axis == TGdGridAxis::gaRows) {
        const int height = FGrid.GetRowHeights(index);
        if (!FGrid.GetOptions().Contains(goUnequalRowHeight)) {
            if (index >= FGrid.GetFixedRowCount()) {
                if (height == 0)
                    FGrid.SetRowHeight(index, FSizeOldHeight);
                else if (height != FSizeOldHeight)
                    FGrid.SetDefaultRowHeight(height);
            }
        } else if (selection.IsFullRow() && index >= selection.GetTop() && index <= selection.GetBottom()) {
            FGrid.SetRowHeights(selection.GetTop(), selection.GetBottom() - selection.GetTop() + 1, height, true);
        }
    } else if (selection.IsFullCol() && index >= selection.GetLeft() && index <= selection.GetRight()) {
        FGrid.SetColWidths(selection.GetLeft(), selection.GetRight() - selection.GetLeft() + 1, FGrid.GetColWidths(index));
    }
    FGrid.SetGridState(gsIdle);
    if (FGrid.Host()) FGrid.Host()->HideHint();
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
