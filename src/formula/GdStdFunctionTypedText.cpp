/*
 * Reads texts the way typing them into a cell would, and gives the number such a reading yields;
 * TypedTextNumber goes through ReadTypedText, so both keep its rules.
 */
#include "core/GdFormulaStrings.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdStdFunctionBodies.h"

#include <cmath>

TGdTypedValue ReadTypedText(const TGdGridCalcExpress& engine, WideStringView text)
{
    const WideStringView trimmed = TrimBlanks(text);
    // TRUE and FALSE stay text, holding the untrimmed original, so they never become logicals or
    // numbers here.
    if (EqualsIgnoringAsciiCase(trimmed, u"TRUE") || EqualsIgnoringAsciiCase(trimmed, u"FALSE")) {
        TGdTypedValue logical;
        logical.ValueType = zvtString;
        logical.Text = WideString(text);
        return logical;
    }
    // std::floor drops the time of day from Now, leaving today's day number to supply the year of
    // dates typed without one.
    return RecogniseTypedText(trimmed, {TGdLocale::ChineseSimplified(), std::floor(engine.Now()), {}});
}

std::optional<double> TypedTextNumber(const TGdGridCalcExpress& engine, WideStringView text)
{
    const TGdTypedValue typed = ReadTypedText(engine, text);
    if (typed.ValueType == zvtInteger) return typed.Integer;
    if (typed.ValueType == zvtNumber) return typed.Number;
    return std::nullopt;
}
