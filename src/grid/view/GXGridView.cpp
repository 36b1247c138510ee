// The grid's view as pixels: cell rectangles, the cell under a point, repainting cells.
#include "grid/GXGrid.h"

#include "grid/model/GdUnion.h"

#include <algorithm>

// Maps cell rectangles to pixels and points back to cells through the column and row layouts, and
// turns changes into repaint requests on the host window. CellRectToPixels is the base that
// CellInsideRect, InvalidateCells and HintAt build on. Every invalidation here returns early while
// the grid is updating or has no host. The style setters read the old window frame before changing
// state, so FrameMayHaveChanged tells the host only when width or colour really differ. HintAt
// chooses between an event-supplied hint, the cell's own hint and its text when cut.
TRect TGdCustomGrid::CellRectToPixels(const TRect& Cells) const
{
    const TGdAxisLayout columns = ColumnLayout();
    const TGdAxisLayout rows = RowLayout();
    return {columns.Edge(Cells.Left), rows.Edge(Cells.Top), columns.EndOf(Cells.Right), rows.EndOf(Cells.Bottom)};
}

TRect TGdCustomGrid::CellInsideRect(int Col, int Row) const
{
    // Widens the single position to a merge that covers it; a merge rectangle is exclusive on
    // Right and Bottom, hence the minus one, and the last merge returned wins.
    TRect cells{Col, Row, Col, Row};
    for (const TUnion* merge : FUnions.UnionsInRect(cells, false)) {
        const TRect& r = merge->GetRect();
        cells = {r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    }
    const TRect pixels = CellRectToPixels(cells);
    // Left and Top move one pixel in past the grid line before the cell, except at index 0; e.g.
    // merge {2,3,5,6} gives inclusive cells 2..4 by 3..5, both starting one pixel inside.
    return {pixels.Left + (cells.Left > 0 ? 1 : 0), pixels.Top + (cells.Top > 0 ? 1 : 0), pixels.Right, pixels.Bottom};
}

// The indexes are not range-checked here; TrackHover and HintAt compare them with the fixed and
// total counts before use.
TPoint TGdCustomGrid::CellAt(int X, int Y) const { return {ColumnLayout().IndexAt(X), RowLayout().IndexAt(Y)}; }

TPoint TGdCustomGrid::LastVisibleCell(bool FullyOnly) const
{
    const TSize size = ViewSize();
    return {ColumnLayout().LastVisible(size.cx, FullyOnly), RowLayout().LastVisible(size.cy, FullyOnly)};
}

void TGdCustomGrid::InvalidateCells(const TRect& Cells)
{
    if (IsUpdating() || !Host()) return;
    const TRect pixels = CellRectToPixels(Cells);
    // The cell's left and top neighbours' grid lines belong to it as well.
    Host()->Invalidate(IntersectRect(pixels.Inflate(1, 1), Host()->ClientRect()));
}

void TGdCustomGrid::InvalidateColumns(int Col)
{
    if (IsUpdating() || !Host()) return;
    const TSize size = ViewSize();
    // A scrolled column left of the first shown one (FLeftCol) is off screen, so the repaint
    // starts at the scroll start; frozen and shown columns start at their own left edge, minus one
    // pixel for the line before it, clamped at 0, and run to the view's right edge at full height.
    const int left = Col < FViewLockCol || Col >= FLeftCol ? ColumnLeft(Col) : ColumnLayout().ScrollStart();
    Host()->Invalidate({std::max(0, left - 1), 0, size.cx, size.cy});
}

void TGdCustomGrid::InvalidateRows(int Row)
{
    if (IsUpdating() || !Host()) return;
    const TSize size = ViewSize();
    // Same rule as InvalidateColumns, with FViewLockRow and FTopRow deciding where the repaint
    // starts.
    const int top = Row < FViewLockRow || Row >= FTopRow ? RowTop(Row) : RowLayout().ScrollStart();
    Host()->Invalidate({0, std::max(0, top - 1), size.cx, size.cy});
}

void TGdCustomGrid::SetVisualStyle(TGdGridVisualStyle Style)
{
    if (FVisualStyle == Style) return;
    // Read before the change, because Frame depends on FVisualStyle.
    const TGdWindowFrame oldFrame = Frame();
    FVisualStyle = Style;
    // Inside the update bracket the invalidation methods here return early through IsUpdating.
    BeginUpdate();
    FFixedCellStyle.ApplyVisualStyle(Style);
    // A preset of clNone (vsCustom) keeps the current grid line colour.
    if (const TColor lines = PresetGridLineColor(Style); lines != clNone) FGridLineColor = lines;
    EndUpdate();
    FrameMayHaveChanged(oldFrame);
}

void TGdCustomGrid::SetBorderStyle(TGdBorderStyle Style)
{
    if (FBorderStyle == Style) return;
    const TGdWindowFrame oldFrame = Frame();
    FBorderStyle = Style;
    FrameMayHaveChanged(oldFrame);
}

// The flat frame of the vsExcel2007 look.
TGdWindowFrame TGdCustomGrid::Frame() const
{
    // Any other look or border gives the empty frame.
    if (FVisualStyle != TGdGridVisualStyle::vsExcel2007 || FBorderStyle != TGdBorderStyle::bsSingle) return {};
    return {1, 0x00AF8C68};
}

void TGdCustomGrid::FrameMayHaveChanged(const TGdWindowFrame& OldFrame)
{
    const TGdWindowFrame frame = Frame();
    // Only a change of width or colour notifies the host; e.g. switching from vsDefault to
    // vsClassic leaves both frames empty and sends nothing.
    if (frame.Width == OldFrame.Width && frame.Color == OldFrame.Color) return;
    if (IGdWindowHost* host = Host()) host->FrameChanged();
}

void TGdCustomGrid::SetBackgroundImage(TGdPicture Picture)
{
    FBackgroundImage = std::move(Picture);
    InvalidateGrid();
}

std::optional<TGdHint> TGdCustomGrid::HintAt(TPoint Point)
{
    const TPoint at = CellAt(Point.X, Point.Y);
    // Header positions and points outside the grid get no hint.
    if (at.X < FFixedColCount || at.Y < FFixedRowCount || at.X >= FColCount || at.Y >= FRowCount) return std::nullopt;
    // A point on the shown selection frame or fill handle gets no hint.
    if (IsSelectionFrameShown() && SelectionFrameRegion().Contains(Point)) return std::nullopt;
    const TGdCell* cell = FindCell(at.X, at.Y);
    TRect cells{at.X, at.Y, at.X, at.Y};
    // In a merge the whole merged area is the hint area and the main cell supplies the hint.
    if (const TUnion* merge = cell ? cell->GetUnion() : nullptr) {
        const TRect& r = merge->GetRect();
        cells = {r.Left, r.Top, r.Right - 1, r.Bottom - 1};
        cell = merge->GetMainCell();
    }
    const TRect area = CellRectToPixels(cells);
    // OnShowHint sees the position under the point, not the merge's main cell, and decides first;
    // with canShow left false the default rules below apply.
    if (OnShowHint) {
        WideString text;
        bool canShow = false;
        TGdHint info{{}, area};
        OnShowHint(*this, text, canShow, info, {at.X, at.Y});
        if (canShow) {
            info.Text = std::move(text);
            return info;
        }
    }
    if (!cell) return std::nullopt;
    if (WideString hint = cell->GetHint(); !hint.empty()) return TGdHint{std::move(hint), area};
    // Check boxes never show their text as a hint.
    if (cell->GetCellType() == cellCheckBox) return std::nullopt;
    WideString text = cell->GetText();
    if (text.empty()) return std::nullopt;
    const int width = GetTextMetrics().TextWidth(cell->GetFont(), text);
    // Cut means wider than the area less 5 pixels, or an area running past the view's right edge;
    // e.g. a 60-pixel area needs text over 55 pixels.
    const bool cut = width > area.Width() - 5 || area.Right > ViewSize().cx;
    if (!cut) return std::nullopt;
    return TGdHint{std::move(text), area};
}
