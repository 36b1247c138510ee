/*
 * TFooterGridFixedCell::PaintPosition paints a footer's row headers. It draws a lightened header
 * background, a silver edge line in the first row, and the caption, falling back to FooterCaption.
 * The header state, highlight and decoration of the other header cells are not used.
 */
#include "cells/GdFooterGridFixedCell.h"

#include "cells/GdFixedCellParts.h"
#include "grid/GXGrid.h"
#include "grid/view/GdCellPaint.h"

namespace {

// The caption of a footer's header cell without a text of its own.
constexpr char16_t FooterCaption[] = u"合计";

void PaintFooterBackground(const TGdCellPaint& Paint)
{
    const TGdFixedCellStyle& style = Paint.Grid.GetFixedCellStyle();
    const TColor background = style.GetBgColor(fcsNormal);
    if (style.GetShowGradient()) {
        PaintLightenedGradient(Paint, Paint.Rect, background);
        return;
    }
    Paint.Canvas.SetBrush(TGdBrush::Solid(LightenColor(background, 55)));
    Paint.Canvas.FillRect(Paint.Rect);
}

} // namespace

void TFooterGridFixedCell::PaintPosition(const TGdCellPaint& Paint)
{
    // An empty rectangle paints nothing; there is no printing branch, so a printed cell is painted
    // the same way.
    if (Paint.Rect.IsEmpty()) return;
    PaintFooterBackground(Paint);
    if (Paint.Row == 0) {
        const TRect& r = Paint.Rect;
        Paint.Canvas.SetPen({clSilver, 1, TPenStyle::psSolid});
        Paint.Canvas.Polyline({{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}});
    }
    TColor color = clNone;
    // The text's colour is unused; the caption is drawn in the cell's font, not in the header font
    // colour.
    const WideString text = Paint.DisplayText(color);
    PaintFixedCellText(Paint, text.empty() ? WideString(FooterCaption) : text, Paint.Font());
}
