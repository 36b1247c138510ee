// The selection as the view shows it: its pixels, the frame with the fill handle, what to
// repaint when it changes, the header cell under the mouse, and the frame's look following the
// focus.
#include "grid/GXGrid.h"
#include "grid/view/GXGridViewParts.h"
#include "grid/model/GdUnion.h"

namespace {

// Far enough right and down to stand for "to the edge".
constexpr int OpenEdge = 1 << 29;

// The 5 x 5 fill handle centred on the bottom-right grid corner of a rectangle with its lines.
TRect HandleAt(const TRect& Lines)
{
    const int x = Lines.Right - 1;
    const int y = Lines.Bottom - 1;
    return {x - 2, y - 2, x + 3, y + 3};
}

// The frame around a rectangle with its grid lines: one pixel outside to two inside, a one-pixel
// gap around the handle, and the handle.
TGdRegion FrameBand(const TRect& Lines)
{
    const TGdRegion band = TGdRegion(Lines.Inflate(1, 1)) - TGdRegion(Lines.Inflate(-2, -2));
    const TRect handle = HandleAt(Lines);
    return (band - TGdRegion(handle.Inflate(1, 1))) | TGdRegion(handle);
}

int ShownStart(const TGdAxisLayout& Axis, int FixedCount, int FirstIndex)
{
    if (FirstIndex >= Axis.Lock && Axis.Lock > FixedCount) return Axis.ScrollStart() + 1;
    return Axis.HeaderEnd(FixedCount);
}

} // namespace

TRect ShownAreaOf(const TGdCustomGrid& Grid, const TRect& Cells)
{
    return {ShownStart(Grid.ColumnLayout(), Grid.GetFixedColCount(), Cells.Left),
            ShownStart(Grid.RowLayout(), Grid.GetFixedRowCount(), Cells.Top), OpenEdge, OpenEdge};
}

TRect TGdCustomGrid::CellRectToPixelsWithLines(const TRect& Cells) const
{
    TRect pixels = CellRectToPixels(Cells);
    ++pixels.Right;
    ++pixels.Bottom;
    return pixels;
}

TRect TGdCustomGrid::FillHandleRect() const
{
    return HandleAt(CellRectToPixelsWithLines(FSelection->GetInclusiveRect()));
}

bool TGdCustomGrid::IsSelectionFrameShown() const
{
    const TGdGridSelection& selection = *FSelection;
    if (!selection.GetShowSelection() || selection.GetHideBorder() || FReferencePicking) return false;
    if (FOptions.Contains(goRowSelect) || FOptions.Contains(goColSelect)) return false;
    return selection.GetActive() || FOptions.Contains(goAlwaysShowSelection);
}

TGdRegion TGdCustomGrid::SelectionFrameRegion() const
{
    const TRect cells = FSelection->GetInclusiveRect();
    return FrameBand(CellRectToPixelsWithLines(cells)) & TGdRegion(ShownAreaOf(*this, cells));
}

void TGdCustomGrid::InvalidateSelectionChange(const TRect& Old, const TRect& New)
{
    if (IsUpdating() || !Host()) return;
    TGdRegion dirty = FrameBand(CellRectToPixelsWithLines(Old)) | FrameBand(CellRectToPixelsWithLines(New));
    if (FSelection->GetAlphaBlend()) {
        // The blend changes where a position entered or left the selection, and at the current
        // cell (left unblended) and the one before it.
        const auto highlight = [this](TRect Cells) {
            if (FOptions.Contains(goRowSelect)) Cells = {FFixedColCount, Cells.Top, FColCount - 1, Cells.Bottom};
            if (FOptions.Contains(goColSelect)) Cells = {Cells.Left, FFixedRowCount, Cells.Right, FRowCount - 1};
            return TGdRegion(CellRectToPixelsWithLines(Cells));
        };
        const auto cellPixels = [this](TPoint Cell) {
            TRect cells{Cell.X, Cell.Y, Cell.X + 1, Cell.Y + 1};
            FUnions.ExpandToMerges(cells);
            return TGdRegion(CellRectToPixelsWithLines({cells.Left, cells.Top, cells.Right - 1, cells.Bottom - 1}));
        };
        dirty = dirty | (highlight(Old) ^ highlight(New)) | cellPixels(FSelection->GetCurrent()) |
                cellPixels({FSelection->GetOldCurCol(), FSelection->GetOldCurRow()});
    }
    // The header cells over the columns and beside the rows of both rectangles.
    for (const TRect& cells : {Old, New}) {
        dirty = dirty | TGdRegion(CellRectToPixelsWithLines({cells.Left, 0, cells.Right, FFixedRowCount - 1}).Inflate(1, 1)) |
                TGdRegion(CellRectToPixelsWithLines({0, cells.Top, FFixedColCount - 1, cells.Bottom}).Inflate(1, 1));
    }
    Host()->InvalidateRegion(dirty & TGdRegion(Host()->ClientRect()));
}

void TGdCustomGrid::SetHotFixedCell(TPoint Cell)
{
    if (Cell == FHotFixedCell) return;
    const TPoint old = FHotFixedCell;
    FHotFixedCell = Cell;
    if (old.X >= 0) InvalidateCells({old.X, old.Y, old.X, old.Y});
    if (Cell.X >= 0) InvalidateCells({Cell.X, Cell.Y, Cell.X, Cell.Y});
}

// The mouse over the grid: the header cell under it turns hot, and a comment of the data cell
// under it shows after the delay.
void TGdCustomGrid::TrackHover(int X, int Y)
{
    TPoint cell = CellAt(X, Y);
    const bool inGrid = cell.X >= 0 && cell.Y >= 0 && cell.X < FColCount && cell.Y < FRowCount;
    const bool header = inGrid && (cell.X < FFixedColCount || cell.Y < FFixedRowCount);
    SetHotFixedCell(header ? cell : TPoint{-1, -1});
    const TGdCell* data = inGrid && !header ? FindCell(cell.X, cell.Y) : nullptr;
    if (data && data->GetUnion()) {
        const TRect& merge = data->GetUnion()->GetRect();
        cell = {merge.Left, merge.Top};
        data = data->GetUnion()->GetMainCell();
    }
    TrackPostil(data && data->HasPostil() ? cell : TPoint{-1, -1});
}

void TGdCustomGrid::MouseLeave()
{
    SetHotFixedCell({-1, -1});
    TrackPostil({-1, -1});
}

void TGdCustomGrid::FocusIn() { FSelection->SetActive(true); }
