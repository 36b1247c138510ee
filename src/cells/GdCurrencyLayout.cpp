/*
 * Computes the geometry and the text of a ledger display. LayoutCurrencySlots splits a rectangle
 * into N equal slots with lines between them and gives the leftover width to slot 0.
 * LedgerAmountText turns an amount into digits with fixed decimals, and FitLedgerText swaps a text
 * that doesn't fit for stars. The text is right-aligned to the slots through LedgerFirstSlot: P
 * counts the point as a character, although the point takes no slot.
 */
#include "cells/GdCurrencyLayout.h"

#include "core/GdDecimal.h"

#include <algorithm>
#include <cmath>

TRect TGdCurrencyLayout::Slot(int K) const
{
    if (K == 0) return {Left, Top, Left + SlotWidth + Remainder, Bottom};
    const int left = K * (SlotWidth + LineWidth) + Left + Remainder;
    return {left, Top, left + SlotWidth, Bottom};
}

int TGdCurrencyLayout::SlotAt(int X) const
{
    const int pitch = SlotWidth + LineWidth;
    // Anything left of slot 0's right edge, or a non-positive pitch, maps to slot 0.
    if (X < Left + SlotWidth + Remainder || pitch <= 0) return 0;
    // Adding LineWidth makes a line count as the slot to its right. With the numbers above, X = 33
    // gives (33 - 13 + 1) / 21 = 1. The result is clamped to the last slot.
    return std::min(Count - 1, (X - Left - Remainder + LineWidth) / pitch);
}

TGdCurrencyLayout LayoutCurrencySlots(const TGdCurrencyCellStyle& Style, const TRect& Rect)
{
    TGdCurrencyLayout layout;
    layout.Left = Rect.Left;
    layout.Top = Rect.Top;
    layout.Bottom = Rect.Bottom;
    layout.Count = Style.GetDigitalNumber();
    layout.LineWidth = Style.GetLineWidth();
    // A rectangle too narrow for the lines leaves empty slots rather than negative ones.
    const int free = std::max(0, Rect.Width() - (layout.Count - 1) * layout.LineWidth);
    layout.SlotWidth = free / layout.Count;
    layout.Remainder = free - layout.Count * layout.SlotWidth;
    return layout;
}

TColor CurrencyLineColor(const TGdCurrencyCellStyle& Style, int K)
{
    const int decimalLine = Style.GetDigitalNumber() - Style.GetDecimalNumber();
    if (K == decimalLine) return Style.GetDecimalSeparatorColor();
    return (decimalLine - K) % 3 != 0 ? Style.GetLineColor() : Style.GetKilobitSeparatorColor();
}

std::optional<std::string> LedgerAmountText(double Value, int Decimals, bool WithSign)
{
    // A NaN or infinite amount yields nothing, which FitLedgerText turns into stars.
    if (!std::isfinite(Value)) return std::nullopt;
    TGdDecimal decimal = DecimalOf(std::fabs(Value));
    RoundToDecimals(decimal, Decimals);
    std::string text;
    // The minus sign is dropped when rounding leaves zero, so -0.001 with 2 decimals reads "0.00".
    if (WithSign && Value < 0 && !decimal.IsZero()) text += '-';
    const int integerDigits = decimal.IntegerDigitCount();
    // Amounts below one get a leading zero: 0.5 with 2 decimals reads "0.50".
    if (integerDigits == 0) text += '0';
    for (int i = 0; i < integerDigits; ++i) text += decimal.DigitAt(i);
    if (Decimals > 0) text += '.';
    for (int j = 0; j < Decimals; ++j) text += decimal.DigitAt(decimal.Exponent + j);
    return text;
}

std::string FitLedgerText(const TGdCurrencyCellStyle& Style, const std::optional<std::string>& Text)
{
    const int n = Style.GetDigitalNumber();
    const int d = Style.GetDecimalNumber();
    const int p = Style.PointCount();
    const bool symbol = !Style.GetCurrencySymbol().empty();
    if (Text) {
        // Free counts the slots left over, with P added because the point takes none. When there
        // is a symbol, at least one slot must stay free. With N = 10, P = 1 and "12345.67", free =
        // 3.
        const int free = n + p - static_cast<int>(Text->size());
        if (symbol ? free > 0 : free >= 0) return *Text;
    }
    // Stars in every digit slot, one slot left for the symbol when there is one.
    std::string stars(static_cast<std::size_t>(n - d - (symbol ? 1 : 0)), '*');
    // The point is kept only when the style has one; PaintLedgerText doesn't draw it either way.
    if (p == 1) stars += '.';
    stars.append(static_cast<std::size_t>(d), '*');
    return stars;
}

int LedgerFirstSlot(const TGdCurrencyCellStyle& Style, std::string_view Text)
{
    // With N = 10, P = 1 and "123.45", the first slot is 5: digits 1, 2 and 3 go in slots 5 to 7
    // and the decimals in slots 8 and 9.
    return Style.GetDigitalNumber() + Style.PointCount() - static_cast<int>(Text.size());
}

void PaintLedgerLines(TGdCanvas& Canvas, const TGdCurrencyCellStyle& Style, const TGdCurrencyLayout& Layout)
{
    // Lines of zero width draw nothing.
    if (Layout.LineWidth <= 0) return;
    for (int k = 1; k < Layout.Count; ++k) {
        const int x = Layout.LineX(k);
        Canvas.SetBrush(TGdBrush::Solid(CurrencyLineColor(Style, k)));
        Canvas.FillRect({x, Layout.Top, x + Layout.LineWidth, Layout.Bottom});
    }
}

int LedgerTextOffset(int TextHeight, int Height, TGdGridVertAlign Align)
{
    switch (Align) {
    case TGdGridVertAlign::vaTop: return 0;
    case TGdGridVertAlign::vaBottom: return Height - TextHeight;
    default: return (Height - TextHeight) / 2 + 1;
    }
}

namespace {

// One character centred in a slot by the width of "0" and clipped to the slot; a digit narrower
// than the slot needs no clip.
void DrawSlotCharacter(TGdCanvas& Canvas, const TRect& Slot, int Top, int Centre, char16_t Character)
{
    // A non-negative centre means a "0" fits inside the slot.
    if (Centre >= 0) {
        Canvas.TextOut(Slot.Left + Centre, Top, WideStringView(&Character, 1));
        return;
    }
    // The clip is saved and restored so it doesn't affect later drawing.
    Canvas.SaveState();
    Canvas.IntersectClipRect(Slot);
    Canvas.TextOut(Slot.Left + Centre, Top, WideStringView(&Character, 1));
    Canvas.RestoreState();
}

} // namespace

void PaintLedgerText(TGdCanvas& Canvas, const TGdCurrencyCellStyle& Style, const TGdCurrencyLayout& Layout,
                     std::string_view Text, TGdGridVertAlign Align)
{
    const int n = Style.GetDigitalNumber();
    const int d = Style.GetDecimalNumber();
    const int p = Style.PointCount();
    const int length = static_cast<int>(Text.size());
    const int first = LedgerFirstSlot(Style, Text);
    const int top = Layout.Top + LedgerTextOffset(Canvas.TextHeight(u"0"), Layout.Bottom - Layout.Top, Align);
    const int r = Layout.SlotWidth;
    Canvas.SetBrush(TGdBrush::Clear());
    const WideString& symbol = Style.GetCurrencySymbol();
    if (!symbol.empty()) {
        const int centre = (r - Canvas.TextWidth(symbol)) / 2;
        // An aligned symbol, or text that starts at slot 1, puts the symbol in slot 0, shifted by
        // half the remainder. Otherwise it goes in the slot just left of the text, and it is
        // skipped when the text starts at slot 0.
        if (Style.GetCurrencySymbolAligned() || first == 1)
            Canvas.TextOut(Layout.Left + centre + Layout.Remainder / 2, top, symbol);
        else if (first - 1 >= 0)
            Canvas.TextOut(Layout.Slot(first - 1).Left + centre, top, symbol);
    }
    const int centre = (r - Canvas.TextWidth(u"0")) / 2;
    const int integerLength = length - d - p;
    // The integer characters, including any minus sign, run up to the units slot. Characters whose
    // slot would be negative are skipped.
    for (int i = 0; i < integerLength; ++i)
        if (first + i >= 0) DrawSlotCharacter(Canvas, Layout.Slot(first + i), top, centre, static_cast<char16_t>(Text[static_cast<std::size_t>(i)]));
    // Decimals fill the last D slots, taken from the end of the text. Starting at max(0, d -
    // length) skips any slots the text is too short to fill.
    for (int j = std::max(0, d - length); j < d; ++j)
        DrawSlotCharacter(Canvas, Layout.Slot(n - d + j), top, centre, static_cast<char16_t>(Text[static_cast<std::size_t>(length - d + j)]));
}
