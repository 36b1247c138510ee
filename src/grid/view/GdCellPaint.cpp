/*
 * Resolves what a position shows for painting, falling back to the row and column formats when no
 * cell object exists, and draws the standard content. PaintCellContent reads the display text and
 * its format colour, sets the font, offers the text to the drawing events, then either uses a
 * supplied layout or builds one from the effective alignment and options styles before handing it
 * to DrawCellText.
 */
#include "grid/view/GdCellPaint.h"

#include "grid/GXGrid.h"
#include "platform/TextCodec.h"

const TGdGridStyle& TGdCellPaint::EffectiveStyle(TGdStyleGroup Group) const
{
    return Cell ? Cell->EffectiveStyle(Group) : TGdLineFormats(Grid).StyleAt(Col, Row, Group);
}

TGdFont TGdCellPaint::Font() const
{
    TGdFont font = Cell ? Cell->GetFont() : TGdLineFormats(Grid).LineFontAt(Col, Row);
    if (Grid.OnCellGetFont) Grid.OnCellGetFont(Grid, {Col, Row}, font);
    return font;
}

bool TGdCellPaint::HasTextDrawEvent() const { return Grid.OnDrawCellTextW || Grid.OnDrawCellText; }

bool TGdCellPaint::DefaultTextDraw(const WideString& Text) const
{
    bool defaultDraw = true;
    // The wide-text event takes precedence and the narrow one receives UTF-8; with neither set,
    // default drawing goes ahead.
    if (Grid.OnDrawCellTextW)
        Grid.OnDrawCellTextW(Grid, Canvas, Rect, {Col, Row}, Text, defaultDraw);
    else if (Grid.OnDrawCellText)
        Grid.OnDrawCellText(Grid, Canvas, Rect, {Col, Row}, WideToUtf8(Text), defaultDraw);
    return defaultDraw;
}

WideString TGdCellPaint::DisplayText(TColor& Color) const
{
    WideString text;
    if (Cell) Cell->GetTextEx(true, Color, text);
    return text;
}

// A Scale above 0 overrides the grid's zoom.
int TGdCellPaint::ScalePercent() const { return Scale > 0 ? Scale : Grid.GetZoom(); }

bool TGdCellPaint::InFixedRow() const { return Row < Grid.GetFixedRowCount(); }

bool TGdCellPaint::InFixedCol() const { return Col < Grid.GetFixedColCount(); }

void PaintCellContent(const TGdCellPaint& Paint, const TGdCellTextLayout* Layout)
{
    TColor formatColor = clNone;
    const WideString text = Paint.DisplayText(formatColor);
    // Empty text still goes on when a text-drawing event exists, so the event is called; after it,
    // empty text draws nothing.
    if (text.empty() && !Paint.HasTextDrawEvent()) return;
    TGdFont font = Paint.Font();
    // A number format's colour overrides the font's own.
    if (formatColor != clNone) font.SetColor(formatColor);
    Paint.Canvas.SetFont(font);
    if (!Paint.DefaultTextDraw(text) || text.empty()) return;
    if (Layout) {
        DrawCellText(Paint.Canvas, Paint.Rect, text, *Layout);
        return;
    }

    const TGdGridStyle& alignment = Paint.EffectiveStyle(TGdStyleGroup::sgAlignment);
    TGdCellTextLayout layout;
    layout.HorzAlign = alignment.GetHorzAlign();
    if (layout.HorzAlign == TGdGridHorzAlign::haGeneral)
        layout.HorzAlign = Paint.IsNumeric() ? TGdGridHorzAlign::haRight : TGdGridHorzAlign::haLeft;
    layout.VertAlign = alignment.GetVertAlign();
    // Wrapping is an alignment setting; shrinking one of the options.
    layout.Wrap = Paint.Grid.GetOptionsEx().Contains(goWrapText) || alignment.WrapText();
    layout.Shrink = Paint.EffectiveStyle(TGdStyleGroup::sgOptions).ShrinkToFit();
    layout.Number = Paint.IsNumeric();
    DrawCellText(Paint.Canvas, Paint.Rect, text, layout);
}

void TGdCell::PaintPosition(const TGdCellPaint& Paint) { PaintCellContent(Paint); }
