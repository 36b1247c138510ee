#include "cells/GdDataHeaderCell2.h"

#include "cells/GdDataGrid.h"
#include "cells/GdFixedCellParts.h"
#include "grid/view/GdCellPaint.h"
#include "platform/Color.h"
#include "platform/GdWindowHost.h"

#include <algorithm>
#include <cstdint>

namespace {

// Adds signed offsets to the channels of an RGB colour as bytes (wrapping past 0 and 255).
TColor ShiftChannels(TColor Color, int Red, int Green, int Blue)
{
    return RGB(static_cast<std::uint8_t>(GetRValue(Color) + Red), static_cast<std::uint8_t>(GetGValue(Color) + Green),
               static_cast<std::uint8_t>(GetBValue(Color) + Blue));
}

const IGdPalette& PaletteOf(const TGdCustomGrid& Grid) { return Grid.Host() ? Grid.Host()->Palette() : ClassicPalette(); }

// The hot button's own background: the header background with red and green lowered by 100,
// as a gradient framed by gradient lines (from the header grid line colour, red and green lowered
// and blue raised by 100) and a bottom line, or flat with a left edge line.
void PaintHotButton(const TGdCellPaint& Paint, const TRect& Button)
{
    const TGdFixedCellStyle& style = Paint.Grid.GetFixedCellStyle();
    const IGdPalette& palette = PaletteOf(Paint.Grid);
    TGdCanvas& canvas = Paint.Canvas;
    const TColor fill = ShiftChannels(ColorToRGB(style.GetBgColor(fcsNormal), palette), -100, -100, 0);
    if (!style.GetShowGradient()) {
        canvas.SetBrush(TGdBrush::Solid(LightenColor(fill, 55)));
        canvas.FillRect(Button);
        canvas.SetPen({style.GetGridLineColor(), 1, TPenStyle::psSolid});
        canvas.Polyline({{Button.Left, Button.Top}, {Button.Left, Button.Bottom}});
        return;
    }
    PaintLightenedGradient(Paint, Button, fill);
    const TColor edge = ShiftChannels(ColorToRGB(style.GetGridLineColor(), palette), -100, -100, 100);
    PaintLightenedGradient(Paint, {Button.Left, Button.Top, Button.Left + 1, Button.Bottom}, edge);
    PaintLightenedGradient(Paint, {Button.Right - 1, Button.Top, Button.Right, Button.Bottom}, edge);
    canvas.SetPen({edge, 1, TPenStyle::psSolid});
    canvas.Polyline({{Button.Left, Button.Bottom - 1}, {Button.Right, Button.Bottom - 1}});
}

void Line(TGdCanvas& Canvas, TColor Color, TPoint From, TPoint To)
{
    Canvas.SetPen({Color, 1, TPenStyle::psSolid});
    Canvas.Polyline({From, To});
}

// The sort mark centred in the button: an upward triangle for ascending, a downward one for
// descending.
void PaintSortMark(TGdCanvas& Canvas, const TRect& Button, bool Ascending)
{
    const int a = (Button.Left + Button.Right - 8) / 2;
    const int b = (Button.Top + Button.Bottom - 7) / 2;
    if (Ascending) {
        Line(Canvas, clBtnShadow, {a + 4, b + 1}, {a, b + 8});
        Line(Canvas, clBtnHighlight, {a + 8, b + 7}, {a + 5, b});
        Line(Canvas, clBtnHighlight, {a + 1, b + 7}, {a + 8, b + 7});
    } else {
        Line(Canvas, clBtnShadow, {a + 8, b}, {a, b});
        Line(Canvas, clBtnShadow, {a + 4, b + 6}, {a, b - 1});
        Line(Canvas, clBtnHighlight, {a + 8, b}, {a + 5, b + 7});
    }
}

TGdColumnSortType SortTypeOf(const TGdCustomGrid& Grid, int Col)
{
    const auto* column = dynamic_cast<const TGdDataGridColumn*>(Grid.FindColumn(Col));
    return column ? column->GetSortType() : cstNone;
}

// The decoration of a data grid's column header: the sort button (on screen only), then the
// hook of the header cell object.
void PaintSortButton(const TGdCellPaint& Paint)
{
    const std::optional<TRect> button =
        Paint.Printing ? std::nullopt
                       : TGdDataHeaderCell2::SortButtonRect(Paint.Grid, Paint.Col, Paint.Row, Paint.Rect, Paint.ScalePercent());
    if (button) {
        const TGdFixedCellState state = FixedCellState(Paint);
        const bool hot = state == fcsHot || state == fcsHighlightHot;
        if (hot) PaintHotButton(Paint, *button);
        const TGdColumnSortType sort = SortTypeOf(Paint.Grid, Paint.Col);
        if (sort != cstNone || hot) PaintSortMark(Paint.Canvas, *button, sort != cstDescending);
    }
    CallDecorationHook(Paint);
}

} // namespace

void TGdDataHeaderCell2::PaintPosition(const TGdCellPaint& Paint) { PaintProFixedCell(Paint, &PaintSortButton); }

std::optional<TRect> TGdDataHeaderCell2::SortButtonRect(const TGdCustomGrid& Grid, int Col, int Row, const TRect& Rect, int Scale)
{
    const auto* dataGrid = dynamic_cast<const TGdCustomDataGrid*>(&Grid);
    if (!dataGrid || !dataGrid->GetShowHeaderMenu() || Col < Grid.GetFixedColCount()) return std::nullopt;
    const TGdCell* cell = Grid.FindCell(Col, Row);
    const int lastRow = Grid.GetFixedRowCount() - 1;
    const int span = cell ? cell->GetRowSpan() : 1;
    if (Row > lastRow || Row + span - 1 < lastRow) return std::nullopt;
    const WideString caption = FixedCellCaptionAt(Grid, Col, Row, cell ? cell->GetText() : WideString());
    const int captionWidth = MulDiv(Grid.GetTextMetrics().TextWidth(cell ? cell->GetFont() : Grid.GetFont(), caption), Scale, 100);
    const int width = MulDiv(SortButtonWidth, Scale, 100);
    if (Rect.Right < Rect.Left + captionWidth + width) return std::nullopt;
    const int top = span > 1 ? std::max(Rect.Top, Rect.Bottom - MulDiv(Grid.GetRowHeights(lastRow), Scale, 100)) : Rect.Top;
    return TRect{Rect.Right - width, top, Rect.Right, Rect.Bottom};
}
