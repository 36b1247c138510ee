/*
 * Paints a cell's content. TGdCellPaint answers the style, font and text for a position, taking
 * them from its cell object when one exists and otherwise from the grid's column, row and default
 * styles. PaintCellContent takes the font colour, lets the displayed text replace it, and resolves
 * the alignment and options styles into a layout. DrawCellText then draws the text into the paint
 * rectangle.
 */
#include "grid/GdCellPaint.h"

#include "grid/GXGrid.h"
#include "grid/GdDrawCellText.h"

const TGdGridStyle& TGdCellPaint::EffectiveStyle(TGdStyleGroup Group) const
{
    // A position without a cell object resolves its style from the column's style (the default
    // when there is none), the row's style (none when there is none) and the default style, taking
    // into account whether the row is fixed.
    if (Cell) return Cell->EffectiveStyle(Group);
    const TGdGridColumn* column = Grid.FindColumn(Col);
    const TGdGridStyle* columnStyle = column ? column->FindStyle() : nullptr;
    const TGdGridRow* rowData = Grid.FindRowData(Row);
    return ::EffectiveStyle(Group, DefaultStyle(), InFixedRow(), columnStyle ? *columnStyle : DefaultStyle(),
                            rowData ? rowData->FindStyle() : nullptr, DefaultStyle());
}

TGdFont TGdCellPaint::Font() const { return Cell ? Cell->GetFont() : Grid.GetFont(); }

WideString TGdCellPaint::DisplayText(TColor& Color) const
{
    WideString text;
    // A position without a cell object yields empty text, so nothing is painted there. GetTextEx
    // may replace Color, for example with a format's colour.
    if (Cell) Cell->GetTextEx(true, Color, text);
    return text;
}

bool TGdCellPaint::InFixedRow() const { return Row < Grid.GetFixedRowCount(); }

bool TGdCellPaint::InFixedCol() const { return Col < Grid.GetFixedColCount(); }

void PaintCellContent(const TGdCellPaint& Paint)
{
    TGdFont font = Paint.Font();
    TColor color = font.GetColor();
    const WideString text = Paint.DisplayText(color);
    // Empty text returns before the canvas font is set, which leaves the canvas untouched.
    if (text.empty()) return;
    font.SetColor(color);
    Paint.Canvas.SetFont(font);

    const TGdGridStyle& alignment = Paint.EffectiveStyle(TGdStyleGroup::sgAlignment);
    TGdCellTextLayout layout;
    layout.HorzAlign = alignment.GetHorzAlign();
    // With general alignment, numeric content aligns right and all other content aligns left.
    if (layout.HorzAlign == TGdGridHorzAlign::haGeneral)
        layout.HorzAlign = Paint.IsNumeric() ? TGdGridHorzAlign::haRight : TGdGridHorzAlign::haLeft;
    layout.VertAlign = alignment.GetVertAlign();
    // Wrapping is an alignment setting; shrinking one of the options.
    layout.Wrap = Paint.Grid.GetOptionsEx().Contains(goWrapText) || alignment.WrapText();
    layout.Shrink = Paint.EffectiveStyle(TGdStyleGroup::sgOptions).ShrinkToFit();
    DrawCellText(Paint.Canvas, Paint.Rect, text, layout);
}

void TGdCell::PaintPosition(const TGdCellPaint& Paint) { PaintCellContent(Paint); }
