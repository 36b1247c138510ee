#pragma once

#include "cells/GdCurrencyCellStyle.h"
#include "platform/GdCanvas.h"
#include "style/GdStyleRecord.h"

#include <optional>
#include <string>
#include <string_view>

// The digit slots of a ledger over a rectangle, shared by the cell and its editor. Each slot is
// SlotWidth wide; the remainder of the width goes to slot 0; a line LineWidth wide stands between
// two slots.
struct TGdCurrencyLayout {
    int Left = 0;
    int Top = 0;
    int Bottom = 0;
    int SlotWidth = 0; // r
    int Remainder = 0; // s, added to slot 0
    int LineWidth = 0;
    int Count = 0;     // N

    // Slot K (0 to N - 1).
    TRect Slot(int K) const;
    // The left edge of line K (1 to N - 1), which fills the gap left of slot K.
    int LineX(int K) const { return K * (SlotWidth + LineWidth) + Left + Remainder - LineWidth; }
    // The slot under X: slot 0 left of slot 1, a line counting to the slot right of it, the last
    // slot beyond the right edge.
    int SlotAt(int X) const;
};

TGdCurrencyLayout LayoutCurrencySlots(const TGdCurrencyCellStyle& Style, const TRect& Rect);

// The colour of line K: the decimal separator left of the first decimal slot, the thousands
// separator at every third slot left of it, the ordinary line elsewhere.
TColor CurrencyLineColor(const TGdCurrencyCellStyle& Style, int K);

// The text a ledger shows for an amount: "0.00"-style with the style's decimals, rounded as every
// number format rounds, a leading minus for a negative amount when WithSign. Nothing for a value
// that is not finite.
std::optional<std::string> LedgerAmountText(double Value, int Decimals, bool WithSign);

// What the slots show for a text: the text itself, or stars in every digit slot when it does not
// fit (with a symbol one slot stays free for it).
std::string FitLedgerText(const TGdCurrencyCellStyle& Style, const std::optional<std::string>& Text);

// The slot where a text shown in the slots starts (N + P - L): the slot of its first character.
int LedgerFirstSlot(const TGdCurrencyCellStyle& Style, std::string_view Text);

// The lines between the slots, over the layout's full height.
void PaintLedgerLines(TGdCanvas& Canvas, const TGdCurrencyCellStyle& Style, const TGdCurrencyLayout& Layout);

// The vertical offset of digits TextHeight high (that of "0") in a ledger of the given height.
int LedgerTextOffset(int TextHeight, int Height, TGdGridVertAlign Align);

// The symbol and the characters of a fitted text in their slots, in the canvas's font and colour:
// the integer part (with a minus sign) ending at the units slot, the decimals in the decimal
// slots; the point itself is not drawn.
void PaintLedgerText(TGdCanvas& Canvas, const TGdCurrencyCellStyle& Style, const TGdCurrencyLayout& Layout,
                     std::string_view Text, TGdGridVertAlign Align);
