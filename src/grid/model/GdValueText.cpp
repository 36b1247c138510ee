/*
 * Turns cell values into the text a cell shows and the text an editor starts with.
 * ValueDisplayText picks by value type and sends numbers, and numeric formula results, through
 * NumberDisplayText. There zero may be hidden, an OnFormatNumber hook may supply the text,
 * integers in general format skip formatting, and the rest go to FormatNumberValue. ValueEditText
 * gives date-time formats as year-month-day and time through DateTimeEditText, other numbers as
 * general text, and formulas with a leading "=".
 */
#include "grid/model/GdValueText.h"

#include "core/GdNumberText.h"
#include "platform/GdDateTime.h"
#include "platform/TextCodec.h"

#include <string>

namespace {

TGdFormattedValue NumberDisplayText(double Number, bool IsInteger, const TGdDisplayOptions& Options)
{
    // A hidden zero gives the empty result, before the hook is asked.
    if (Options.DontShowZero && Number == 0) return {};
    TGdFormattedValue shown;
    // The hook gets only the text to fill; returning true takes it as shown.
    if (Options.OnFormatNumber && Options.OnFormatNumber(shown.Text)) return shown;
    if (IsInteger && IsGeneralFormat(Options.NumberFormat))
        return {Utf8ToWide(std::to_string(static_cast<int>(Number))), std::nullopt};
    return FormatNumberValue(Number, Options.NumberFormat, *Options.Locale);
}

} // namespace

TGdFormattedValue ValueDisplayText(const TGdValue& Value, const TGdDisplayOptions& Options)
{
    switch (Value.GetValueType()) {
    case zvtNumber: return NumberDisplayText(Value.GetAsFloat(), false, Options);
    case zvtInteger: return NumberDisplayText(Value.GetAsInteger(), true, Options);
    case zvtString: return {Value.GetAsWideString(), std::nullopt};
    case zvtFormula: {
        // Without automatic calculation a formula shows nothing.
        if (!Options.AutoCalculate) return {};
        IGdCellFormula* formula = Value.GetFormulaObject();
        // A numeric result formats like a float, never by the integer shortcut.
        if (formula->IsNumericResult()) return NumberDisplayText(formula->GetAsFloat(), false, Options);
        return {formula->GetDisplayText(), std::nullopt};
    }
    default: return {};
    }
}

WideString ValueEditText(const TGdValue& Value, WideStringView NumberFormat, const TGdLocale& Locale)
{
    switch (Value.GetValueType()) {
    case zvtNumber:
    case zvtInteger:
        // A date-time format wins for both number kinds.
        if (FormatTraits(NumberFormat).DateTime) return DateTimeEditText(Value.GetAsFloat(), Locale);
        return Value.GetValueType() == zvtInteger ? Value.GetAsWideString()
                                                  : FloatToGeneralText(Value.GetAsFloat(), 15, Locale.DecimalSeparator);
    case zvtString: return Value.GetAsWideString();
    case zvtFormula: return u"=" + Value.GetFormula();
    default: return {};
    }
}

WideString DateTimeEditText(TDateTime Value, const TGdLocale& Locale)
{
    const std::optional<TGdDateParts> parts = DecodeDateTime(Value);
    // A value that does not decode falls back to its number text.
    if (!parts) return FloatToGeneralText(Value, 15, Locale.DecimalSeparator);
    std::string text;
    // Day zero (1899-12-30) with a non-negative value shows only a time; e.g. 0 gives "0:00:00".
    const bool timeOnly = Value >= 0 && parts->Year == 1899 && parts->Month == 12 && parts->Day == 30;
    if (!timeOnly)
        text = std::to_string(parts->Year) + "-" + std::to_string(parts->Month) + "-" + std::to_string(parts->Day);
    // A date at midnight shows the date alone; month, day and hour are not zero-padded.
    const bool hasTime = parts->Hour != 0 || parts->Minute != 0 || parts->Second != 0 || parts->MilliSecond != 0;
    if (timeOnly || hasTime) {
        if (!text.empty()) text += ' ';
        text += std::to_string(parts->Hour) + ":" + (parts->Minute < 10 ? "0" : "") + std::to_string(parts->Minute) +
                ":" + (parts->Second < 10 ? "0" : "") + std::to_string(parts->Second);
        // Milliseconds follow another colon, unpadded.
        if (parts->MilliSecond != 0) text += ":" + std::to_string(parts->MilliSecond);
    }
    return Utf8ToWide(text);
}
