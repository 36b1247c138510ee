#include "grid/view/GdCellPaint.h"

#include "grid/GXGrid.h"
#include "platform/TextCodec.h"

const TGdGridStyle& TGdCellPaint::EffectiveStyle(TGdStyleGroup Group) const
{
    if (Cell) return Cell->EffectiveStyle(Group);
    const TGdGridColumn* column = Grid.FindColumn(Col);
    const TGdGridStyle* columnStyle = column ? column->FindStyle() : nullptr;
    const TGdGridRow* rowData = Grid.FindRowData(Row);
    return ::EffectiveStyle(Group, DefaultStyle(), InFixedRow(), columnStyle ? *columnStyle : DefaultStyle(),
                            rowData ? rowData->FindStyle() : nullptr, DefaultStyle());
}

TGdFont TGdCellPaint::Font() const
{
    const TGdGridColumn* column = InFixedRow() ? nullptr : Grid.FindColumn(Col);
    TGdFont font = column && column->GetUseColumnFont() ? column->GetFont() : Cell ? Cell->GetFont() : Grid.GetFont();
    if (Grid.OnCellGetFont) Grid.OnCellGetFont(Grid, {Col, Row}, font);
    return font;
}

bool TGdCellPaint::HasTextDrawEvent() const { return Grid.OnDrawCellTextW || Grid.OnDrawCellText; }

bool TGdCellPaint::DefaultTextDraw(const WideString& Text) const
{
    bool defaultDraw = true;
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

int TGdCellPaint::ScalePercent() const { return Scale > 0 ? Scale : Grid.GetZoom(); }

bool TGdCellPaint::InFixedRow() const { return Row < Grid.GetFixedRowCount(); }

bool TGdCellPaint::InFixedCol() const { return Col < Grid.GetFixedColCount(); }

void PaintCellContent(const TGdCellPaint& Paint, const TGdCellTextLayout* Layout)
{
    TColor formatColor = clNone;
    const WideString text = Paint.DisplayText(formatColor);
    if (text.empty() && !Paint.HasTextDrawEvent()) return;
    TGdFont font = Paint.Font();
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
    DrawCellText(Paint.Canvas, Paint.Rect, text, layout);
}

void TGdCell::PaintPosition(const TGdCellPaint& Paint) { PaintCellContent(Paint); }
