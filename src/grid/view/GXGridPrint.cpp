#include "grid/view/GXGridPrint.h"

#include "grid/GXGrid.h"
#include "grid/model/GdUnion.h"
#include "grid/view/GdCellBorders.h"
#include "grid/view/GdCellStages.h"

#include <algorithm>
#include <cstddef>

namespace {

// What one position of the block draws: its own slot, or a merge's part inside the block drawn
// from the part's top-left position, in the name of the merge's main cell.
struct TPrintArea {
    TRect Frame;          // from the left and top grid lines to the right and bottom ones
    int Col = 0;          // the position whose cell decides colour, style and content
    int Row = 0;
    const TGdCell* Cell = nullptr;
    bool ShowsContent = true; // a merge whose main cell lies on another page shows no content here
};

class TBlockPrinter {
public:
    TBlockPrinter(TGdCustomGrid& Grid, TGdCanvas& Canvas, const TGdGridPrintBlock& Block)
        : FGrid(Grid), FCanvas(Canvas), FBlock(Block)
    {
    }

    void Run()
    {
        std::vector<TPrintArea> areas;
        for (int r = 0; r < FBlock.RowCount; ++r)
            for (int c = 0; c < FBlock.ColCount; ++c) {
                TPrintArea area;
                if (AreaAt(c, r, area) && !area.Frame.IsEmpty()) areas.push_back(area);
            }
        // Each stage for the whole block before the next: grid lines lie over every background
        // and contents stay inside their cells as before, but a printer gets long runs of one
        // kind of drawing instead of a change of colour, pen and clip per cell.
        for (const TPrintArea& area : areas) PaintBackground(area);
        if (FBlock.GridLineWidth > 0) {
            FCanvas.SetPen({clBlack, FBlock.GridLineWidth, TPenStyle::psSolid});
            FCanvas.SetBrush(TGdBrush::Clear());
            for (const TPrintArea& area : areas)
                FCanvas.Rectangle({area.Frame.Left, area.Frame.Top, area.Frame.Right + 1, area.Frame.Bottom + 1});
        }
        for (const TPrintArea& area : areas) PaintContent(area);
        for (const TPrintArea& area : areas) PaintBorders(area);
    }

private:
    int Edge(std::span<const int> Edges, int Slot) const { return Edges[static_cast<std::size_t>(Slot)]; }

    bool AreaAt(int C, int R, TPrintArea& Area) const
    {
        const int col = FBlock.FirstCol + C;
        const int row = FBlock.FirstRow + R;
        const TGdCell* cell = FGrid.FindCell(col, row);
        const TUnion* merge = cell ? cell->GetUnion() : nullptr;
        if (!merge) {
            Area = {SlotFrame(C, R, C, R), col, row, cell, true};
            return true;
        }
        const TRect& cells = merge->GetRect();
        const int firstCol = std::max(cells.Left, FBlock.FirstCol);
        const int firstRow = std::max(cells.Top, FBlock.FirstRow);
        if (col != firstCol || row != firstRow) return false;
        const int lastCol = std::min(cells.Right, FBlock.FirstCol + FBlock.ColCount) - 1;
        const int lastRow = std::min(cells.Bottom, FBlock.FirstRow + FBlock.RowCount) - 1;
        const bool mainHere = firstCol == cells.Left && firstRow == cells.Top;
        Area = {SlotFrame(C, R, lastCol - FBlock.FirstCol, lastRow - FBlock.FirstRow), cells.Left, cells.Top,
                merge->GetMainCell(), mainHere};
        return true;
    }

    TRect SlotFrame(int C0, int R0, int C1, int R1) const
    {
        return {Edge(FBlock.ColEdges, C0), Edge(FBlock.RowEdges, R0), Edge(FBlock.ColEdges, C1 + 1),
                Edge(FBlock.RowEdges, R1 + 1)};
    }

    TGdCellPaint PaintOf(const TPrintArea& Area, const TRect& Rect) const
    {
        TGdCellPaint paint{FGrid, FCanvas, Rect, Area.Col, Area.Row, Area.Cell};
        paint.Scale = FBlock.Scale;
        paint.Printing = true;
        paint.PrintButtons = FBlock.PrintButtons;
        return paint;
    }

    void PaintBackground(const TPrintArea& Area)
    {
        const TRect& frame = Area.Frame;
        const TGdCellPaint whole = PaintOf(Area, frame);
        if (CustomDrawCell(whole, cdPreErase)) {
            const TColor color = CellBackgroundColor(whole);
            if (color != clNone && color != FGrid.GetColor()) {
                FCanvas.SetBrush(TGdBrush::Solid(color));
                FCanvas.FillRect(frame);
            }
        }
        CustomDrawCell(whole, cdPostErase);
    }

    void PaintContent(const TPrintArea& Area)
    {
        if (!Area.ShowsContent) return;
        const TRect& frame = Area.Frame;
        const TGdCellPaint whole = PaintOf(Area, frame);
        if (whole.EffectiveStyle(TGdStyleGroup::sgOptions).GetOptions().Contains(TGdCellOption::gcoNotPrint)) return;
        const TRect inside{frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom};
        if (inside.IsEmpty()) return;
        FCanvas.SaveState();
        FCanvas.IntersectClipRect(inside);
        PaintCellStages(PaintOf(Area, inside));
        FCanvas.RestoreState();
    }

    void PaintBorders(const TPrintArea& Area)
    {
        const TGdCellPaint paint = PaintOf(Area, Area.Frame);
        const TGdGridStyle& borders = paint.EffectiveStyle(TGdStyleGroup::sgBorders);
        if (HasCellBorders(borders)) DrawCellBorders(FCanvas, Area.Frame, borders, FGrid.GetGridLineColor(), FBlock.PixelsPerInch);
    }

    TGdCustomGrid& FGrid;
    TGdCanvas& FCanvas;
    const TGdGridPrintBlock& FBlock;
};

// The grid's state while it prints, given back afterwards.
class TPrintingState {
public:
    explicit TPrintingState(TGdCustomGrid& Grid) : FGrid(Grid), FSaved(Grid.GetGridState()) { Grid.SetGridState(gsPrinting); }
    ~TPrintingState() { FGrid.SetGridState(FSaved); }
    TPrintingState(const TPrintingState&) = delete;
    TPrintingState& operator=(const TPrintingState&) = delete;

private:
    TGdCustomGrid& FGrid;
    TGdGridState FSaved;
};

} // namespace

void PrintGridBlock(TGdCustomGrid& Grid, TGdCanvas& Canvas, const TGdGridPrintBlock& Block)
{
    if (Block.ColCount <= 0 || Block.RowCount <= 0) return;
    if (Block.ColEdges.size() < static_cast<std::size_t>(Block.ColCount) + 1 ||
        Block.RowEdges.size() < static_cast<std::size_t>(Block.RowCount) + 1)
        return;
    const TPrintingState printing(Grid);
    Canvas.SaveState();
    TBlockPrinter(Grid, Canvas, Block).Run();
    Canvas.RestoreState();
}
