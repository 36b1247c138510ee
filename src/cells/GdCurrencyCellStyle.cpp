/*
 * Checks the ledger style's slot setters and builds the two shared styles. DecimalNumber must stay
 * in [0, DigitalNumber), DigitalNumber at least 1 and above DecimalNumber, and LineWidth not
 * negative. A failing value throws EGdError before the field is written.
 */
#include "cells/GdCurrencyCellStyle.h"

#include "platform/GdError.h"

void TGdCurrencyCellStyle::SetDecimalNumber(int Value)
{
    // Each check reads the other field's current value; for example, with 10 digits and 2
    // decimals, SetDecimalNumber(10) throws.
    if (Value < 0 || Value >= FDigitalNumber) throw EGdError(u"小数位数必须不小于 0 且小于数字位数");
    FDecimalNumber = Value;
}

void TGdCurrencyCellStyle::SetDigitalNumber(int Value)
{
    if (Value < 1 || Value <= FDecimalNumber) throw EGdError(u"数字位数必须至少为 1 且大于小数位数");
    FDigitalNumber = Value;
}

void TGdCurrencyCellStyle::SetLineWidth(int Value)
{
    if (Value < 0) throw EGdError(u"线宽不能为负数");
    FLineWidth = Value;
}

const TGdCurrencyCellStyle& CurrencyStyleForFormat(std::uint16_t FormatIndex)
{
    static const TGdCurrencyCellStyle standard;
    // Built once from the defaults (10 digits), so 3 decimals passes the check.
    static const TGdCurrencyCellStyle threeDecimals = [] {
        TGdCurrencyCellStyle style;
        style.SetDecimalNumber(3);
        return style;
    }();
    return FormatIndex == ThreeDecimalCurrencyFormat ? threeDecimals : standard;
}
