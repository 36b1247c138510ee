// What the grid paints over its cells once the blocks of an update rectangle are done: the
// blended selection with its frame and fill handle, the copy outline, the outlines of a formula's
// references and the comment boxes.
#include "grid/GXGrid.h"
#include "grid/view/GXGridViewParts.h"

#include <algorithm>
#include <vector>

namespace {

// The inclusive cells a selection range highlights: whole rows or columns when the grid selects
// those.
TRect HighlightCells(const TGdCustomGrid& Grid, TRect Cells)
{
    if (Grid.GetOptions().Contains(goRowSelect)) Cells = {Grid.GetFixedColCount(), Cells.Top, Grid.GetColCount() - 1, Cells.Bottom};
    if (Grid.GetOptions().Contains(goColSelect)) Cells = {Cells.Left, Grid.GetFixedRowCount(), Cells.Right, Grid.GetRowCount() - 1};
    return Cells;
}

// The inside of an inclusive cell rectangle: between its outer grid lines.
TRect Inside(const TGdCustomGrid& Grid, const TRect& Cells)
{
    const TRect pixels = Grid.CellRectToPixels(Cells);
    return {pixels.Left + 1, pixels.Top + 1, pixels.Right, pixels.Bottom};
}

void BlendSelection(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update)
{
    const TGdGridSelection& selection = Grid.GetSelection();
    TGdRegion highlight;
    for (int i = 0; i < selection.GetRangeCount(); ++i) {
        const TRect cells = HighlightCells(Grid, selection.GetRanges(i).GetInclusiveRect());
        highlight = highlight | TGdRegion(IntersectRect(Inside(Grid, cells), ShownAreaOf(Grid, cells)));
    }
    TRect current{selection.GetCurCol(), selection.GetCurRow(), selection.GetCurCol() + 1, selection.GetCurRow() + 1};
    Grid.GetUnions().ExpandToMerges(current);
    highlight = (highlight & TGdRegion(Update)) -
                TGdRegion(Inside(Grid, {current.Left, current.Top, current.Right - 1, current.Bottom - 1}));
    for (const TRect& rect : highlight.Rects()) Canvas.BlendRect(rect, Grid.GetSelectColor(), selection.GetAlphaBlendValue());
}

// A dashed outline (the copied range's, a fill drag's, the range being picked): dark and light
// dashes over a 2-pixel band across its grid lines, measured from the range's own corner so that
// scrolled pixels stay in step.
void PaintDashedOutline(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update, const TGdCopyOutline& Outline)
{
    if (!Outline.Shown) return;
    TGdRegion dark;
    TGdRegion light;
    CopyOutlineRegions(Grid.CellRectToPixelsWithLines(Outline.Cells), Outline, dark, light);
    const TGdRegion area(IntersectRect(ShownAreaOf(Grid, Outline.Cells), Update));
    Canvas.SetBrush(TGdBrush::Solid(clBlack));
    Canvas.PaintRegion(dark & area);
    Canvas.SetBrush(TGdBrush::Solid(clWhite));
    Canvas.PaintRegion(light & area);
}


// Each reference: a 1-pixel frame on its grid lines and a filled 5 x 5 square on each corner.
void PaintReferenceOutlines(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update)
{
    for (const TGdReferenceOutline& outline : Grid.GetReferenceOutlines()) {
        const TRect lines = Grid.CellRectToPixelsWithLines(outline.Cells);
        Canvas.SaveState();
        Canvas.IntersectClipRect(IntersectRect(ShownAreaOf(Grid, outline.Cells), Update));
        Canvas.SetBrush(TGdBrush::Solid(outline.Color));
        Canvas.FrameRect(lines);
        for (const TPoint corner : {TPoint{lines.Left, lines.Top}, TPoint{lines.Right - 1, lines.Top},
                                    TPoint{lines.Left, lines.Bottom - 1}, TPoint{lines.Right - 1, lines.Bottom - 1}})
            Canvas.FillRect({corner.X - 2, corner.Y - 2, corner.X + 3, corner.Y + 3});
        Canvas.RestoreState();
    }
}

// A comment box: a shadow, a framed box in the tip colour, a line from the cell's top-right
// corner to the box's nearer top corner, and the comment wrapped inside.
void PaintPostil(const TGdCustomGrid& Grid, TGdCanvas& Canvas, TPoint Cell)
{
    const TGdCell* cell = Grid.FindCell(Cell.X, Cell.Y);
    if (!cell) return;
    const TRect box = Grid.PostilBoxRect(Cell.X, Cell.Y);
    const TRect cellPixels = Grid.CellRectToPixels({Cell.X, Cell.Y, Cell.X, Cell.Y});
    const TPoint anchor{cellPixels.Right, cellPixels.Top};
    const TPoint corner = box.Left >= anchor.X ? TPoint{box.Left, box.Top} : TPoint{box.Right - 1, box.Top};
    Canvas.SetPen({clBlack, 1, TPenStyle::psSolid});
    Canvas.Polyline({anchor, corner, {corner.X + 1, corner.Y}});
    Canvas.SetBrush(TGdBrush::Solid(clBlack));
    Canvas.FillRect(box.Offset(TGdPostilBoxLayout::Shadow, TGdPostilBoxLayout::Shadow));
    Canvas.SetBrush(TGdBrush::Solid(clInfoBk));
    Canvas.Rectangle(box);
    Canvas.SetBrush(TGdBrush::Clear());
    Canvas.SetFont(Grid.GetFont());
    TRect text = box.Inflate(-TGdPostilBoxLayout::TextInset, -TGdPostilBoxLayout::TextInset);
    Canvas.DrawText(cell->GetPostil(), text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

} // namespace

void CopyOutlineRegions(const TRect& Pixels, const TGdCopyOutline& Outline, TGdRegion& Dark, TGdRegion& Light)
{
    const TRect outer = Pixels.Inflate(1, 1);
    std::vector<TRect> dark;
    std::vector<TRect> light;
    const int dash = TGdCopyOutline::Dash;
    // Dashes start on the multiples of the dash length from the corner, shifted by the phase.
    const auto split = [&](int From, int To, const auto& MakeRect) {
        for (int start = From - (2 * dash - Outline.Phase) % dash; start < To; start += dash) {
            const int a = std::max(start, From);
            const int b = std::min(start + dash, To);
            if (a >= b) continue;
            (Outline.IsDark(a - From) ? dark : light).push_back(MakeRect(a, b));
        }
    };
    split(outer.Left, outer.Right, [&](int a, int b) { return TRect{a, outer.Top, b, outer.Top + 2}; });
    split(outer.Left, outer.Right, [&](int a, int b) { return TRect{a, outer.Bottom - 2, b, outer.Bottom}; });
    split(outer.Top + 2, outer.Bottom - 2, [&](int a, int b) { return TRect{outer.Left, a, outer.Left + 2, b}; });
    split(outer.Top + 2, outer.Bottom - 2, [&](int a, int b) { return TRect{outer.Right - 2, a, outer.Right, b}; });
    Dark = TGdRegion::FromRects(dark);
    Light = TGdRegion::FromRects(light);
}

void PaintSelection(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update)
{
    const TGdGridSelection& selection = Grid.GetSelection();
    if (!selection.GetShowSelection()) return;
    if (selection.GetAlphaBlend()) BlendSelection(Grid, Canvas, Update);
    if (!Grid.IsSelectionFrameShown()) return;
    const TGdRegion frame = Grid.SelectionFrameRegion() & TGdRegion(Update);
    if (frame.IsEmpty()) return;
    if (selection.GetActive()) {
        Canvas.InvertRegion(frame);
    } else {
        Canvas.SetBrush(TGdBrush::Solid(clMedGray));
        Canvas.PaintRegion(frame);
    }
}

void PaintOverlays(const TGdCustomGrid& Grid, TGdCanvas& Canvas, const TRect& Update)
{
    PaintDashedOutline(Grid, Canvas, Update, Grid.GetCopyOutline());
    if (const std::optional<TGdCopyOutline> drag = Grid.GetDragOutline()) PaintDashedOutline(Grid, Canvas, Update, *drag);
    PaintReferenceOutlines(Grid, Canvas, Update);
    if (Grid.GetShownPostils().empty()) return;
    Canvas.SaveState();
    Canvas.IntersectClipRect(Update);
    for (const TPoint cell : Grid.GetShownPostils()) PaintPostil(Grid, Canvas, cell);
    Canvas.RestoreState();
}
