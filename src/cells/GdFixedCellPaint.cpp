/*
 * Paints header cells. PaintProFixedCell chooses, per position, the printed form, the
 * spreadsheet-look corner, or a background in the state from FixedCellState followed by the
 * caption and a decoration. The decoration is a function pointer passed in by the caller, so cell
 * classes change only what is drawn on the last header row while sharing the background, caption
 * and highlight painting. A caption falls back from the cell's own text to an automatic column
 * name or row number. Gradient bitmaps come from the grid's header gradient store, requested at
 * the rectangle's size.
 */
#include "cells/GdStdCells.h"

#include "cells/GdFixedCellParts.h"

#include "grid/GXGrid.h"
#include "core/GdCellNames.h"
#include "grid/view/GdCellPaint.h"
#include "grid/view/GdDrawCellText.h"
#include "platform/TextCodec.h"

#include <string>

namespace {

// Colours of the corner cell in the spreadsheet look: its fill, and its frame's light (left,
// top) and dark (right, bottom) lines.
constexpr TColor CornerFillColor = 0x00E9C4A9;
constexpr TColor CornerLightColor = 0x00F7E7D6;
constexpr TColor CornerDarkColor = 0x00F7CFB5;

// A position in both a fixed row and a fixed column is a corner, whatever the fixed counts are.
bool IsCorner(const TGdCellPaint& Paint) { return Paint.InFixedRow() && Paint.InFixedCol(); }

void PaintCorner(const TGdCellPaint& Paint)
{
    TGdCanvas& canvas = Paint.Canvas;
    const TRect& r = Paint.Rect;
    canvas.SetBrush(TGdBrush::Solid(CornerFillColor));
    canvas.FillRect(r);
    canvas.SetPen({CornerLightColor, 1, TPenStyle::psSolid});
    canvas.Polyline({{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right, r.Top}});
    canvas.SetPen({CornerDarkColor, 1, TPenStyle::psSolid});
    canvas.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}});
}

void PaintHeaderBackground(const TGdCellPaint& Paint, TGdFixedCellState State)
{
    const TGdFixedCellStyle& style = Paint.Grid.GetFixedCellStyle();
    TGdCanvas& canvas = Paint.Canvas;
    const bool rowHeader = Paint.InFixedCol() && !Paint.InFixedRow();
    // A flat fill is used when gradients are off, or for a row header (fixed column, not fixed
    // row) when the style asks for flat columns; the corner and column headers keep their gradient
    // in that case.
    if (!style.GetShowGradient() || (style.GetShowFlatCol() && rowHeader)) {
        canvas.SetBrush(TGdBrush::Solid(style.GetBgColor(State)));
        canvas.FillRect(Paint.Rect);
        return;
    }
    TColor from = clNone;
    TColor to = clNone;
    style.GradientColors(State, from, to);
    const TRect& r = Paint.Rect;
    // Both ends are mapped to the canvas's nearest colours before the gradient is requested.
    const TGdBitmap& gradient = Paint.Grid.GetHeaderGradients().Vertical(canvas, canvas.NearestColor(from), canvas.NearestColor(to),
                                                                         {r.Width(), r.Height()});
    canvas.DrawBitmap(r, gradient, gradient.Bounds());
}

// Whether the cell's rows reach the last header row.
bool ReachesLastFixedRow(const TGdCellPaint& Paint)
{
    const int last = Paint.Grid.GetFixedRowCount() - 1;
    const int span = Paint.Cell ? Paint.Cell->GetRowSpan() : 1;
    // Example: with 2 fixed rows the last is 1; a row-0 cell spanning 2 rows covers rows 0 to 1
    // and qualifies, a row-0 cell without a span does not, and row 3 fails Row <= last.
    return Paint.Row <= last && Paint.Row + span - 1 >= last;
}

// A highlighted header cell: the highlight colour's line at the edge towards the next header
// cell, and the whole cell inverted when its whole rows (columns) are selected; a column header
// gets its decoration before the inversion.
void PaintHighlightDecoration(const TGdCellPaint& Paint, TGdFixedCellDecoration Decorate)
{
    const TGdCustomGrid& grid = Paint.Grid;
    TGdCanvas& canvas = Paint.Canvas;
    const TRect& r = Paint.Rect;
    const TGdGridSelection& selection = grid.GetSelection();
    canvas.SetPen({grid.GetFixedCellStyle().GetGridLineHightlightColor(), 1, TPenStyle::psSolid});
    // A column header of the last header row draws its line along the right edge, then its
    // decoration, then is inverted one pixel past its right edge, so the decoration is inverted
    // too.
    if (Paint.Row == grid.GetFixedRowCount() - 1 && !Paint.InFixedCol()) {
        canvas.Polyline({{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}});
        Decorate(Paint);
        if (selection.IsFullCol()) canvas.InvertRect({r.Left, r.Top, r.Right + 1, r.Bottom});
    } else if (Paint.Col == grid.GetFixedColCount() - 1 && !Paint.InFixedRow()) {
        canvas.Polyline({{r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}});
        if (selection.IsFullRow()) canvas.InvertRect({r.Left, r.Top, r.Right, r.Bottom + 1});
    }
}

// Printed: the rectangle but its first pixel row and column in the canvas brush, the caption
// over it.
void PrintFixedCell(const TGdCellPaint& Paint)
{
    const TRect& r = Paint.Rect;
    Paint.Canvas.FillRect({r.Left + 1, r.Top + 1, r.Right, r.Bottom});
    PaintFixedCellCaption(Paint);
}

} // namespace

// Highlighted: a row header of the last header column beside selected rows, or a cell of the
// last header row over selected columns (when there is more than one data column). Hot: under
// the mouse.
TGdFixedCellState FixedCellState(const TGdCellPaint& Paint)
{
    const TGdCustomGrid& grid = Paint.Grid;
    const TRect selected = grid.GetSelection().GetInclusiveRect();
    // Example: with 1 fixed column and rows 3 to 5 selected, the row headers in column 0 of rows
    // 3, 4 and 5 are highlighted.
    const bool besideRows = Paint.Col == grid.GetFixedColCount() - 1 && Paint.Row <= selected.Bottom && Paint.Row >= selected.Top;
    // Example: with 1 fixed column, ColCount 3 gives 2 data columns and headers can highlight;
    // with ColCount 2 the lone data column's header never does.
    const bool overColumns = Paint.Row == grid.GetFixedRowCount() - 1 && grid.GetColCount() - grid.GetFixedColCount() > 1 &&
                             Paint.Col >= selected.Left && Paint.Col <= selected.Right;
    const bool highlighted = besideRows || overColumns;
    // Hot compares the position as a point (Col, Row) with the grid's hot header cell.
    const bool hot = grid.GetHotFixedCell() == TPoint{Paint.Col, Paint.Row};
    if (highlighted) return hot ? fcsHighlightHot : fcsHighlight;
    return hot ? fcsHot : fcsNormal;
}

WideString FixedCellCaption(const TGdCellPaint& Paint)
{
    // DisplayText needs a colour out-parameter; a caption does not use it.
    TColor unused = clNone;
    return FixedCellCaptionAt(Paint.Grid, Paint.Col, Paint.Row, Paint.DisplayText(unused));
}

WideString FixedCellCaptionAt(const TGdCustomGrid& Grid, int Col, int Row, WideString OwnText)
{
    // A non-empty own text always wins, so it hides the automatic labels.
    if (!OwnText.empty()) return OwnText;
    const TGridOptions options = Grid.GetOptions();
    const bool inFixedRow = Row < Grid.GetFixedRowCount();
    const bool inFixedCol = Col < Grid.GetFixedColCount();
    // The column label's number is Col + FixedRowFirstNo - FixedColCount: with 1 fixed column and
    // FixedRowFirstNo 1, column 1 is named from number 1.
    if (Row == Grid.GetFixedRowCount() - 1 && !inFixedCol && options.Contains(goFixedRowShowNo))
        return Utf8ToWide(ColumnName(Col + Grid.GetFixedRowFirstNo() - Grid.GetFixedColCount()));
    // Example: with 1 fixed row and FixedColFirstNo 1, row 5 reads "5".
    if (Col == Grid.GetFixedColCount() - 1 && !inFixedRow && options.Contains(goFixedColShowNo))
        return Utf8ToWide(std::to_string(Row + Grid.GetFixedColFirstNo() - Grid.GetFixedRowCount()));
    return {};
}

void PaintFixedCellCaption(const TGdCellPaint& Paint)
{
    TGdFont font = Paint.Font();
    font.SetColor(Paint.Grid.GetFixedCellStyle().GetFontColor());
    PaintFixedCellText(Paint, FixedCellCaption(Paint), font);
}

void PaintFixedCellText(const TGdCellPaint& Paint, const WideString& Caption, const TGdFont& Font)
{
    // An empty caption still goes on when the grid has a text-drawing event, so the event can
    // paint an empty header; the font is set first, so the event draws with it.
    if (Caption.empty() && !Paint.HasTextDrawEvent()) return;
    Paint.Canvas.SetFont(Font);
    // Default drawing happens only when DefaultTextDraw answers true and there is text.
    if (!Paint.DefaultTextDraw(Caption) || Caption.empty()) return;
    const TGdGridStyle& alignment = Paint.EffectiveStyle(TGdStyleGroup::sgAlignment);
    TGdCellTextLayout layout;
    layout.HorzAlign = alignment.GetHorzAlign();
    layout.VertAlign = alignment.GetVertAlign();
    layout.Wrap = alignment.WrapText();
    DrawCellText(Paint.Canvas, Paint.Rect, Caption, layout);
}

void PaintLightenedGradient(const TGdCellPaint& Paint, const TRect& Rect, TColor Color)
{
    const TGdFixedCellStyle& style = Paint.Grid.GetFixedCellStyle();
    TGdCanvas& canvas = Paint.Canvas;
    // Both ends derive from the same Color, by the style's start and stop amounts, each snapped to
    // the canvas's nearest colour.
    const TColor from = canvas.NearestColor(LightenColor(Color, style.GetGradientStart()));
    const TColor to = canvas.NearestColor(LightenColor(Color, style.GetGradientStop()));
    const TGdBitmap& gradient = Paint.Grid.GetHeaderGradients().Vertical(canvas, from, to, {Rect.Width(), Rect.Height()});
    canvas.DrawBitmap(Rect, gradient, gradient.Bounds());
}

void CallDecorationHook(const TGdCellPaint& Paint)
{
    // Only a cell object deriving from TGxProFixedCell has the hook; any other cell, or a position
    // without a cell object, gets nothing.
    if (const auto* fixed = dynamic_cast<const TGxProFixedCell*>(Paint.Cell)) fixed->PaintDecoration(Paint);
}

void TGxProFixedCell::PaintPosition(const TGdCellPaint& Paint) { PaintProFixedCell(Paint, &CallDecorationHook); }

void PaintProFixedCell(const TGdCellPaint& Paint, TGdFixedCellDecoration Decorate)
{
    // An empty rectangle paints nothing; printing skips the state, gradient, highlight and
    // decoration.
    if (Paint.Rect.IsEmpty()) return;
    if (Paint.Printing) {
        PrintFixedCell(Paint);
        return;
    }
    if (Paint.Grid.GetVisualStyle() == TGdGridVisualStyle::vsExcel2007 && IsCorner(Paint)) {
        PaintCorner(Paint);
        return;
    }
    // The caption goes over the background and the decoration over the caption. A highlighted cell
    // is decorated only through PaintHighlightDecoration, which does so for column headers of the
    // last header row.
    const TGdFixedCellState state = FixedCellState(Paint);
    PaintHeaderBackground(Paint, state);
    PaintFixedCellCaption(Paint);
    if (state == fcsHighlight || state == fcsHighlightHot)
        PaintHighlightDecoration(Paint, Decorate);
    else if (ReachesLastFixedRow(Paint))
        Decorate(Paint);
}

