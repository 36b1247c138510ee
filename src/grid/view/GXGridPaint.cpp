// The grid's paint pipeline: for each update rectangle, the data area in up to four blocks
// (frozen and scrolled rows by frozen and scrolled columns), the freeze lines, the column and
// row headers, the corner and the area beyond the last cell. Only positions in view are visited,
// and painting reads cells without creating any.
#include "grid/GXGrid.h"
#include "grid/view/GXGridViewParts.h"

#include "grid/view/GdCellBorders.h"
#include "grid/view/GdCellPaint.h"
#include "grid/view/GdCellStages.h"
#include "grid/model/GdUnion.h"

#include <algorithm>
#include <vector>

namespace {

// The lines of one part of an axis in view and the pixels the part owns. Grid lines lie on the
// leading edge of the line after them, so each part owns one pixel past its last line's edge
// for its own trailing grid line, and the scrolled part starts one pixel late.
struct TAxisPart {
    int First = 0;
    int Last = -1; // inclusive; Last < First: nothing
    int PixelStart = 0;
    int PixelEnd = 0;
    bool IsEmpty() const { return Last < First || PixelEnd <= PixelStart; }
};

struct TAxisParts {
    TAxisPart Fixed;
    TAxisPart Frozen;
    TAxisPart Scrolled;
};

TAxisParts SplitAxis(const TGdAxisLayout& Layout, int FixedCount, int Extent)
{
    TAxisParts parts;
    const int fixedEnd = Layout.HeaderEnd(FixedCount);
    const int scrollStart = Layout.ScrollStart();
    parts.Fixed = {0, FixedCount - 1, 0, std::min(fixedEnd + 1, Extent)};
    parts.Frozen = {FixedCount, Layout.Lock - 1, fixedEnd + 1, std::min(scrollStart + 1, Extent)};
    if (Layout.Lock == FixedCount) parts.Frozen.PixelStart = parts.Frozen.PixelEnd;
    const int last = Layout.LastVisible(Extent, false);
    parts.Scrolled = {Layout.First, last, std::max(scrollStart + 1, parts.Frozen.PixelEnd), Extent};
    return parts;
}

enum class TBlockKind { bkData, bkColumnHeader, bkRowHeader, bkCorner };

class TGridPainter {
public:
    TGridPainter(TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update)
        : FGrid(Grid), FCanvas(Canvas), FUpdate(Update), FColumns(Grid.ColumnLayout()), FRows(Grid.RowLayout())
    {
        const TSize size = Grid.ViewSize();
        FExtent = {std::max(size.cx, Update.Right), std::max(size.cy, Update.Bottom)};
        FColumnParts = SplitAxis(FColumns, Grid.GetFixedColCount(), FExtent.cx);
        FRowParts = SplitAxis(FRows, Grid.GetFixedRowCount(), FExtent.cy);
    }

    void Run()
    {
        const TAxisParts& c = FColumnParts;
        const TAxisParts& r = FRowParts;
        PaintBackgroundImage();
        PaintBlock(c.Frozen, r.Frozen, TBlockKind::bkData);
        PaintBlock(c.Frozen, r.Scrolled, TBlockKind::bkData);
        PaintBlock(c.Scrolled, r.Frozen, TBlockKind::bkData);
        PaintBlock(c.Scrolled, r.Scrolled, TBlockKind::bkData);
        PaintFreezeLines();
        PaintBlock(c.Frozen, r.Fixed, TBlockKind::bkColumnHeader);
        PaintBlock(c.Scrolled, r.Fixed, TBlockKind::bkColumnHeader);
        PaintBlock(c.Fixed, r.Frozen, TBlockKind::bkRowHeader);
        PaintBlock(c.Fixed, r.Scrolled, TBlockKind::bkRowHeader);
        PaintBlock(c.Fixed, r.Fixed, TBlockKind::bkCorner);
        if (!FGrid.GetOptionsEx().Contains(goTransparent)) PaintBeyondCells();
        FCanvas.SaveState();
        FCanvas.IntersectClipRect(FUpdate);
        PaintSelection(FGrid, FCanvas, FUpdate);
        PaintOverlays(FGrid, FCanvas, FUpdate);
        FCanvas.RestoreState();
    }

private:
    // The pixel rectangle of a cell from its left and top grid lines to its right and bottom ones.
    TRect CellFrame(int Col, int Row) const
    {
        return {FColumns.Edge(Col), FRows.Edge(Row), FColumns.EndOf(Col), FRows.EndOf(Row)};
    }
    // The inside of a cell: the frame without the left and top grid lines (none at index 0).
    static TRect Inside(const TRect& Frame, int Col, int Row)
    {
        return {Frame.Left + (Col > 0 ? 1 : 0), Frame.Top + (Row > 0 ? 1 : 0), Frame.Right, Frame.Bottom};
    }

    void PaintBlock(const TAxisPart& Cols, const TAxisPart& Rows, TBlockKind Kind)
    {
        if (Cols.IsEmpty() || Rows.IsEmpty()) return;
        const TRect block = IntersectRect({Cols.PixelStart, Rows.PixelStart, Cols.PixelEnd, Rows.PixelEnd}, FUpdate);
        if (block.IsEmpty()) return;
        // Only the lines that meet the block's pixels.
        const int firstCol = std::max(Cols.First, FColumns.IndexAt(block.Left - 1));
        const int lastCol = std::min(Cols.Last, FColumns.IndexAt(block.Right - 1));
        const int firstRow = std::max(Rows.First, FRows.IndexAt(block.Top - 1));
        const int lastRow = std::min(Rows.Last, FRows.IndexAt(block.Bottom - 1));
        if (lastCol < firstCol || lastRow < firstRow) return;

        FCanvas.SaveState();
        FCanvas.IntersectClipRect(block);
        const bool data = Kind == TBlockKind::bkData;
        if (data) FillBlock(block);
        const std::vector<TUnion*> merges = FGrid.GetUnions().UnionsInRect({firstCol, firstRow, lastCol, lastRow}, false);
        PaintGridLines(firstCol, lastCol, firstRow, lastRow, block, data, merges);
        if (Kind == TBlockKind::bkColumnHeader || Kind == TBlockKind::bkRowHeader) PaintHeaderEdge(Kind == TBlockKind::bkColumnHeader);
        for (const TUnion* merge : merges) PaintMerge(*merge, data);
        for (int row = firstRow; row <= lastRow; ++row) {
            if (FRows.Sizes.Size(row) == 0) continue;
            for (int col = firstCol; col <= lastCol; ++col) {
                if (FColumns.Sizes.Size(col) == 0) continue;
                PaintCell(col, row, data);
            }
        }
        FCanvas.RestoreState();
    }

    // The pixel frame of a merge, from its left and top grid lines to its right and bottom ones.
    TRect MergeFrame(const TUnion& Merge) const
    {
        const TRect& r = Merge.GetRect();
        return {FColumns.Edge(r.Left), FRows.Edge(r.Top), FColumns.EndOf(r.Right - 1), FRows.EndOf(r.Bottom - 1)};
    }

    // A merge shows its main cell over the whole rectangle.
    void PaintMerge(const TUnion& Merge, bool Data)
    {
        const TRect& r = Merge.GetRect();
        const TRect inside = Inside(MergeFrame(Merge), r.Left, r.Top);
        const TGdCell* main = Merge.GetMainCell();
        PaintContent({FGrid, FCanvas, inside, r.Left, r.Top, main}, Data);
    }

    void FillBlock(const TRect& Block)
    {
        if (FGrid.GetOptionsEx().Contains(goTransparent) || FGrid.GetBackgroundImage().IsDecoded()) return;
        FCanvas.SetBrush(TGdBrush::Solid(FGrid.GetColor()));
        FCanvas.FillRect(Block);
    }

    TColor LineColor(bool Data, bool Horizontal) const
    {
        if (!Data) return FGrid.GetFixedCellStyle().GetGridLineColor();
        const bool hidden = !FGrid.GetShowGridLine() ||
                            FGrid.GetOptionsEx().Contains(Horizontal ? goxHideHorzLine : goxHideVertLine);
        return hidden ? FGrid.GetColor() : FGrid.GetGridLineColor();
    }

    // One poly-polyline per direction: a line at the trailing edge of every line with a size.
    // The interiors of merges have none.
    void PaintGridLines(int FirstCol, int LastCol, int FirstRow, int LastRow, const TRect& Block, bool Data,
                        const std::vector<TUnion*>& Merges)
    {
        std::vector<std::vector<TPoint>> vertical;
        for (int col = FirstCol; col <= LastCol; ++col) {
            if (FColumns.Sizes.Size(col) == 0) continue;
            const int x = FColumns.EndOf(col);
            vertical.push_back({{x, Block.Top}, {x, Block.Bottom}});
        }
        std::vector<std::vector<TPoint>> horizontal;
        for (int row = FirstRow; row <= LastRow; ++row) {
            if (FRows.Sizes.Size(row) == 0) continue;
            const int y = FRows.EndOf(row);
            horizontal.push_back({{Block.Left, y}, {Block.Right, y}});
        }
        FCanvas.SaveState();
        for (const TUnion* merge : Merges) {
            const TRect frame = MergeFrame(*merge);
            FCanvas.ExcludeClipRect({frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom});
        }
        FCanvas.SetPen({LineColor(Data, true), 1, TPenStyle::psSolid});
        if (!horizontal.empty()) FCanvas.PolyPolyline(horizontal);
        FCanvas.SetPen({LineColor(Data, false), 1, TPenStyle::psSolid});
        if (!vertical.empty()) FCanvas.PolyPolyline(vertical);
        FCanvas.RestoreState();
    }

    // The header edge next to the selection: the bottom line of the column header under the
    // selected columns, the right line of the row header beside the selected rows.
    void PaintHeaderEdge(bool ColumnHeader)
    {
        const TRect cells = FGrid.GetSelection().GetInclusiveRect();
        const TRect lines = FGrid.CellRectToPixelsWithLines(cells);
        const TRect shown = ShownAreaOf(FGrid, cells);
        FCanvas.SetPen({FGrid.GetFixedCellStyle().GetGridLineHightlightColor(), 1, TPenStyle::psSolid});
        if (ColumnHeader) {
            const int y = FRows.HeaderEnd(FGrid.GetFixedRowCount());
            FCanvas.Polyline({{std::max(lines.Left, shown.Left), y}, {lines.Right, y}});
        } else {
            const int x = FColumns.HeaderEnd(FGrid.GetFixedColCount());
            FCanvas.Polyline({{x, std::max(lines.Top, shown.Top)}, {x, lines.Bottom}});
        }
    }

    // A position outside merges: background, content and borders; a position inside a merge
    // only its borders (the merge painted its content).
    void PaintCell(int Col, int Row, bool Data)
    {
        const TGdCell* cell = FGrid.FindCell(Col, Row);
        const TRect frame = CellFrame(Col, Row);
        const TGdCellPaint paint{FGrid, FCanvas, Inside(frame, Col, Row), Col, Row, cell};
        if (!cell || !cell->IsUnited()) PaintContent(paint, Data);
        if (Data) {
            const TGdGridStyle& borders = paint.EffectiveStyle(TGdStyleGroup::sgBorders);
            if (HasCellBorders(borders)) DrawCellBorders(FCanvas, frame, borders, FGrid.GetGridLineColor());
        }
    }

    void PaintContent(const TGdCellPaint& Paint, bool Data)
    {
        if (Data) {
            if (CustomDrawCell(Paint, cdPreErase)) PaintBackground(Paint);
            CustomDrawCell(Paint, cdPostErase);
        }
        // Text keeps inside the cell by itself (it is drawn clipped to its rectangle).
        PaintCellStages(Paint);
        if (Paint.Cell && Paint.Cell->HasPostil()) PaintCommentMark(Paint.Rect);
    }

    // A red triangle in the top-right corner of a cell with a comment.
    void PaintCommentMark(const TRect& Rect)
    {
        FCanvas.SetPen({clRed, 1, TPenStyle::psSolid});
        FCanvas.SetBrush(TGdBrush::Solid(clRed));
        FCanvas.Polygon({{Rect.Right - 1, Rect.Top}, {Rect.Right - 1, Rect.Top + 4}, {Rect.Right - 5, Rect.Top}});
    }

    // The background of a data cell where it differs from the block's fill.
    void PaintBackground(const TGdCellPaint& Paint)
    {
        const TColor color = CellBackgroundColor(Paint);
        if (color == clNone || color == FGrid.GetColor()) return;
        FCanvas.SetBrush(TGdBrush::Solid(color));
        FCanvas.FillRect(Paint.Rect);
    }

    // The background picture tiled over the data area, moved by the scrolled distance so that it
    // scrolls with the cells.
    void PaintBackgroundImage()
    {
        const TGdPicture& picture = FGrid.GetBackgroundImage();
        const int width = picture.Width();
        const int height = picture.Height();
        if (width <= 0 || height <= 0) return;
        const int left = FColumns.HeaderEnd(FGrid.GetFixedColCount()) + 1;
        const int top = FRows.HeaderEnd(FGrid.GetFixedRowCount()) + 1;
        const TRect area = IntersectRect({left, top, DataRight(), DataBottom()}, FUpdate);
        if (area.IsEmpty()) return;
        const auto firstTile = [](int Start, int Scrolled, int Size, int From) {
            const int origin = Start - Scrolled % Size;
            return origin + (From - origin) / Size * Size;
        };
        const int x0 = firstTile(left, FColumns.Sizes.SumSizes(FColumns.Lock, FColumns.First), width, area.Left);
        const int y0 = firstTile(top, FRows.Sizes.SumSizes(FRows.Lock, FRows.First), height, area.Top);
        FCanvas.SaveState();
        FCanvas.IntersectClipRect(area);
        for (int y = y0; y < area.Bottom; y += height)
            for (int x = x0; x < area.Right; x += width) FCanvas.DrawPictureAt(x, y, picture);
        FCanvas.RestoreState();
    }

    // 1-pixel black lines between the frozen and the scrolled parts, over the data area.
    void PaintFreezeLines()
    {
        FCanvas.SaveState();
        FCanvas.IntersectClipRect(FUpdate);
        FCanvas.SetPen({clBlack, 1, TPenStyle::psSolid});
        if (FColumns.Lock > FGrid.GetFixedColCount()) {
            const int x = FColumns.ScrollStart();
            FCanvas.Polyline({{x, FRows.HeaderEnd(FGrid.GetFixedRowCount())}, {x, DataBottom()}});
        }
        if (FRows.Lock > FGrid.GetFixedRowCount()) {
            const int y = FRows.ScrollStart();
            FCanvas.Polyline({{FColumns.HeaderEnd(FGrid.GetFixedColCount()), y}, {DataRight(), y}});
        }
        FCanvas.RestoreState();
    }

    int DataRight() const { return std::min(FExtent.cx, FColumns.EndOf(FGrid.GetColCount() - 1) + 1); }
    int DataBottom() const { return std::min(FExtent.cy, FRows.EndOf(FGrid.GetRowCount() - 1) + 1); }

    // The area right of the last column and below the last row.
    void PaintBeyondCells()
    {
        const int right = DataRight();
        const int bottom = DataBottom();
        FCanvas.SetBrush(TGdBrush::Solid(FGrid.GetBgColor()));
        const TRect beyondRight = IntersectRect({right, 0, FExtent.cx, FExtent.cy}, FUpdate);
        if (!beyondRight.IsEmpty()) FCanvas.FillRect(beyondRight);
        const TRect beyondBottom = IntersectRect({0, bottom, right, FExtent.cy}, FUpdate);
        if (!beyondBottom.IsEmpty()) FCanvas.FillRect(beyondBottom);
    }

    TGdCustomGrid& FGrid;
    TGdCanvas& FCanvas;
    TRect FUpdate;
    TGdAxisLayout FColumns;
    TGdAxisLayout FRows;
    TSize FExtent;
    TAxisParts FColumnParts;
    TAxisParts FRowParts;
};

} // namespace

void TGdCustomGrid::Paint(TGdCanvas& Canvas, const TRect& UpdateRect)
{
    Canvas.SaveState();
    Canvas.SetFontPixelsPerInch(MulDiv(ScreenPixelsPerInch, GetZoom(), 100));
    TGridPainter(*this, Canvas, UpdateRect).Run();
    Canvas.RestoreState();
}
