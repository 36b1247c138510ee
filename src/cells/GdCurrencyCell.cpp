/*
 * Paints an amount cell in ledger slots and supplies its editor. PaintPosition takes the ledger
 * style from the cell's number format index and lays out the slots over the paint rectangle. A
 * value that is not a number is drawn as ordinary cell content over the slot lines; otherwise it
 * paints the negative background, the slot lines and then the amount's text. GetEditorControl
 * prefers a control from the grid's OnGetCellEditor handler, and EditorAcceptKey filters
 * characters before the base class checks them.
 */
#include "cells/GdCurrencyCell.h"

#include "cells/GdCurrencyEdit.h"
#include "cells/GdCurrencyLayout.h"
#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"
#include "grid/view/GdCellPaint.h"

void TGdCurrencyCell::PaintPosition(const TGdCellPaint& Paint)
{
    const std::uint16_t format = Paint.EffectiveStyle(TGdStyleGroup::sgNumberFormat).GetFormatIndex();
    const TGdCurrencyCellStyle& style = CurrencyStyleForFormat(format);
    TGdCanvas& canvas = Paint.Canvas;
    const TGdCurrencyLayout layout = LayoutCurrencySlots(style, Paint.Rect);
    // For a missing or empty cell the value stays 0, so it paints as a zero amount (hidden when
    // HideZero holds).
    double value = 0;
    if (Paint.Cell && !Paint.Cell->IsEmpty() && !Paint.Cell->TryGetNumber(value)) {
        // A text (or a formula error) shows as a text cell would, over the slot lines.
        PaintLedgerLines(canvas, style, layout);
        PaintCellContent(Paint);
        return;
    }
    const bool negative = value < 0;
    if (negative && style.GetShowNegativeColor()) {
        canvas.SetBrush(TGdBrush::Solid(style.GetNegativeColor()));
        canvas.FillRect(Paint.Rect);
    }
    PaintLedgerLines(canvas, style, layout);
    // The zero test comes after the lines, so a hidden zero still shows its empty slots.
    if (style.GetHideZero() && value == 0) return;
    TGdFont font = negative && style.GetShowNegativeFont() ? style.GetNegativeFont() : Paint.Font();
    canvas.SetFont(font);
    const std::string text = FitLedgerText(style, LedgerAmountText(value, style.GetDecimalNumber(), style.GetShowNegativeSign()));
    PaintLedgerText(canvas, style, layout, text, Paint.EffectiveStyle(TGdStyleGroup::sgAlignment).GetVertAlign());
}

const TGdCurrencyCellStyle& TGdCurrencyCell::CurrencyStyle() const
{
    return CurrencyStyleForFormat(EffectiveStyle(TGdStyleGroup::sgNumberFormat).GetFormatIndex());
}

TGdEditorControl* TGdCurrencyCell::GetEditorControl()
{
    TGdCustomGrid& grid = GetGrid();
    if (grid.OnGetCellEditor)
        if (TGdEditorControl* control = grid.OnGetCellEditor(grid, {GetCol(), GetRow()})) return control;
    return &TGdCurrencyEdit::SharedBy(grid);
}

bool TGdCurrencyCell::EditorAcceptKey(char16_t& Key) const
{
    // Characters below space (control keys such as Backspace) pass this filter, and the base class
    // must also accept the key.
    const bool ledgerKey = (Key >= u'0' && Key <= u'9') || Key == u'+' || Key == u'-' || Key == u'.' || Key < u' ';
    return ledgerKey && TGdBaseEditCell::EditorAcceptKey(Key);
}
