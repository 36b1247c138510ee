/*
 * Formats a formula result for TEXT: numbers go through the number formatter, other values as
 * text, and formatter errors become #VALUE!.
 */
#include "workbook/GdFormulaFormat.h"

#include "style/GdNumberFormat.h"

WideString FormatFormulaValue(const TGdFormulaValue& Value, WideStringView Format, const TGdLocale& Locale)
{
    try {
        if (Value.Is(TGdFormulaValueKind::fvkNumber)) return FormatNumberValue(Value.Number, Format, Locale).Text;
        return FormatTextValue(Value.Text, Format).Text;
    } catch (const EGdError&) {
        throw EGridFormula(TGdFormulaError::feValue);
    }
}
