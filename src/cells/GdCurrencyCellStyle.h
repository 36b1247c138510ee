#pragma once

#include "platform/Color.h"
#include "platform/GdFont.h"
#include "platform/WideString.h"

#include <cstdint>

// How a ledger cell divides its width into digit slots and colours their lines. N (DigitalNumber)
// slots, the last D (DecimalNumber) of them for decimals; LW (LineWidth) is the width of each line
// and the gap it fills between two slots.
class TGdCurrencyCellStyle {
public:
    int GetColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(int Value) { FColumnWidth = Value; }
    const WideString& GetCurrencySymbol() const { return FCurrencySymbol; }
    void SetCurrencySymbol(WideStringView Value) { FCurrencySymbol = WideString(Value); }
    // True: the symbol always stands in the leftmost slot; false: right before the number.
    bool GetCurrencySymbolAligned() const { return FCurrencySymbolAligned; }
    void SetCurrencySymbolAligned(bool Value) { FCurrencySymbolAligned = Value; }
    int GetDecimalNumber() const { return FDecimalNumber; }
    // Raises EGdError unless 0 <= Value < DigitalNumber; the old value stays.
    void SetDecimalNumber(int Value);
    TColor GetDecimalSeparatorColor() const { return FDecimalSeparatorColor; }
    void SetDecimalSeparatorColor(TColor Value) { FDecimalSeparatorColor = Value; }
    int GetDigitalNumber() const { return FDigitalNumber; }
    // Raises EGdError unless Value >= 1 and above DecimalNumber; the old value stays.
    void SetDigitalNumber(int Value);
    TColor GetLineColor() const { return FLineColor; }
    void SetLineColor(TColor Value) { FLineColor = Value; }
    bool GetHideZero() const { return FHideZero; }
    void SetHideZero(bool Value) { FHideZero = Value; }
    TColor GetKilobitSeparatorColor() const { return FKilobitSeparatorColor; }
    void SetKilobitSeparatorColor(TColor Value) { FKilobitSeparatorColor = Value; }
    int GetLineWidth() const { return FLineWidth; }
    // Raises EGdError for a negative width; the old value stays.
    void SetLineWidth(int Value);
    TColor GetNegativeColor() const { return FNegativeColor; }
    void SetNegativeColor(TColor Value) { FNegativeColor = Value; }
    const TGdFont& GetNegativeFont() const { return FNegativeFont; }
    void SetNegativeFont(const TGdFont& Value) { FNegativeFont = Value; }
    bool GetShowNegativeColor() const { return FShowNegativeColor; }
    void SetShowNegativeColor(bool Value) { FShowNegativeColor = Value; }
    bool GetShowNegativeFont() const { return FShowNegativeFont; }
    void SetShowNegativeFont(bool Value) { FShowNegativeFont = Value; }
    bool GetShowNegativeSign() const { return FShowNegativeSign; }
    void SetShowNegativeSign(bool Value) { FShowNegativeSign = Value; }

    // P: 1 when there are decimal slots (the number's text has a point), else 0.
    int PointCount() const { return FDecimalNumber > 0 ? 1 : 0; }
    // The slot of the last integer digit, N - D - 1.
    int UnitsSlot() const { return FDigitalNumber - FDecimalNumber - 1; }

private:
    int FColumnWidth = 0;
    WideString FCurrencySymbol = u"￥";
    bool FCurrencySymbolAligned = false;
    int FDecimalNumber = 2;
    TColor FDecimalSeparatorColor = clRed;
    int FDigitalNumber = 10;
    TColor FLineColor = clSilver;
    bool FHideZero = true;
    TColor FKilobitSeparatorColor = clBlue;
    int FLineWidth = 1;
    TColor FNegativeColor = 0;
    TGdFont FNegativeFont;
    bool FShowNegativeColor = false;
    bool FShowNegativeFont = false;
    bool FShowNegativeSign = true;
};

// The number format index whose cells show three decimal slots.
constexpr std::uint16_t ThreeDecimalCurrencyFormat = 1002;

// The shared ledger styles: the default one, and one with three decimals for cells whose number
// format index is ThreeDecimalCurrencyFormat. Both are constant.
const TGdCurrencyCellStyle& CurrencyStyleForFormat(std::uint16_t FormatIndex);
