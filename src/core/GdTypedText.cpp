/*
 * Decides whether typed cell text is a number, percentage, scientific value, date, time, boolean
 * or plain text, and suggests a number format for it. The suggested format is empty when the
 * cell's current format already suits. TRecogniser reads the text once through a TCursor. The
 * first non-space character selects the path: signs, digits and the decimal separator go to
 * NumberForms, which may pass an unsigned, ungrouped integer on to the date and time readers. Any
 * form that is not matched through to the end of the text falls back to AsText, which keeps the
 * whole original text.
 */
#include "core/GdTypedText.h"

#include "core/GdNumberText.h"
#include "platform/GdDateTime.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// A position in the typed text. Only code-32 spaces count as spaces.
class TCursor {
public:
    explicit TCursor(WideStringView Text) : FText(Text) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : FText[FPos]; }
    // Consumes the character only when it matches, so callers can chain alternatives.
    bool Accept(char16_t C)
    {
        if (AtEnd() || FText[FPos] != C) return false;
        ++FPos;
        return true;
    }
    // Skips spaces; true when there were any.
    bool SkipSpaces()
    {
        const std::size_t start = FPos;
        while (!AtEnd() && FText[FPos] == u' ') ++FPos;
        return FPos > start;
    }
    // The run of ASCII digits at the position (possibly empty).
    std::string ReadDigits()
    {
        std::string digits;
        while (!AtEnd() && IsDigit(FText[FPos])) digits.push_back(static_cast<char>(FText[FPos++]));
        return digits;
    }

private:
    WideStringView FText;
    std::size_t FPos = 0;
};

// A number as written: sign, integer digits, fraction digits and a power of ten.
struct TDecimalText {
    bool Negative = false;
    std::string IntegerDigits;
    std::string FractionDigits;
    long long Exponent = 0;

    bool HasDigit() const { return !IntegerDigits.empty() || !FractionDigits.empty(); }

    std::optional<double> ToDouble() const
    {
        return DecimalToDouble(Negative, IntegerDigits, FractionDigits, Exponent);
    }

    // The integer value when it fits in 32 bits.
    std::optional<int> ToInteger() const
    {
        // Reads only the integer digits. Callers use it where no fraction or exponent was read.
        long long value = 0;
        for (const char digit : IntegerDigits) {
            value = value * 10 + (digit - '0');
            // 2147483648 is still allowed so that -2147483648 fits. The positive case is rejected
            // after the sign is applied.
            if (value > 2147483648LL) return std::nullopt;
        }
        if (Negative) value = -value;
        if (value > 2147483647LL) return std::nullopt;
        return static_cast<int>(value);
    }
};

struct TTimeOfDay {
    TDateTime Value = 0;
    bool HasSeconds = false;
};

class TRecogniser {
public:
    TRecogniser(WideStringView Text, const TGdTypedTextContext& Context)
        : FText(Text), FContext(Context), FCursor(Text)
    {
    }

    TGdTypedValue Run()
    {
        // Empty text gives a default-constructed value rather than text.
        if (FText.empty()) return {};
        FCursor.SkipSpaces();
        if (FCursor.AtEnd()) return AsText();
        const char16_t first = FCursor.Peek();
        if (first == u'+' || first == u'-' || first == FContext.Locale.DecimalSeparator || IsDigit(first)) return NumberForms();
        // These compare the whole text, folding only ASCII A–Z, so "True" matches but " true"
        // becomes text.
        if (EqualsIgnoringCase(u"true")) return AsInteger(1);
        if (EqualsIgnoringCase(u"false")) return AsInteger(0);
        return AsText();
    }

private:
    TGdTypedValue NumberForms()
    {
        TDecimalText number;
        // At most one sign is taken. "+-5" then finds neither digits nor a decimal separator and
        // becomes text.
        if (!FCursor.Accept(u'+')) number.Negative = FCursor.Accept(u'-');
        number.IntegerDigits = FCursor.ReadDigits();
        // "123" is a whole number with no suggested format, while "-" on its own is text.
        if (FCursor.AtEnd()) return number.HasDigit() ? AsWholeNumber(number, u"") : AsText();
        // Allows a leading separator as in ".5" or "-.5". Anything else without integer digits is
        // text.
        if (number.IntegerDigits.empty() && FCursor.Peek() != FContext.Locale.DecimalSeparator) return AsText();
        // "50%" becomes 0.5, because Percent lowers the exponent by 2, with format "0%".
        if (FCursor.Accept(u'%')) return Percent(number, u"0%");

        bool grouped = false;
        // Only one thousands separator is accepted, followed by at least 3 digits. "1,2345" reads
        // as 12345, while "1,234,567" reaches the text case further down.
        if (!number.IntegerDigits.empty() && FCursor.Accept(FContext.Locale.ThousandSeparator)) {
            const std::string group = FCursor.ReadDigits();
            if (group.size() < 3) return AsText();
            number.IntegerDigits += group;
            grouped = true;
            if (FCursor.AtEnd()) return AsWholeNumber(number, FContext.CurrentFormat.Thousands ? u"" : u"#,###");
            if (FCursor.Accept(u'%')) return Percent(number, u"0%");
        }
        if (FCursor.Accept(FContext.Locale.DecimalSeparator)) {
            number.FractionDigits = FCursor.ReadDigits();
            if (!number.HasDigit()) return AsText();
            // "1,234.5" suggests "#,###.00" unless the current format already groups thousands.
            if (FCursor.AtEnd()) return AsFloat(number, grouped && !FContext.CurrentFormat.Thousands ? u"#,###.00" : u"");
            if (FCursor.Accept(u'%')) return Percent(number, u"0.00%");
            // After a fraction, only an exponent may follow, as in "1.5e3".
            return IsExponentMark(FCursor.Peek()) ? Exponent(number) : AsText();
        }
        if (IsExponentMark(FCursor.Peek())) return Exponent(number);
        // Only unsigned, ungrouped integers followed by something else go on to the date and time
        // forms.
        if (grouped || number.Negative) return AsText();
        return DateOrTime(number);
    }

    static bool IsExponentMark(char16_t C) { return C == u'E' || C == u'e'; }

    TGdTypedValue Percent(TDecimalText Number, const char16_t* Format)
    {
        if (!FCursor.AtEnd()) return AsText();
        Number.Exponent -= 2;
        return AsFloat(Number, FContext.CurrentFormat.Percent ? u"" : Format);
    }

    TGdTypedValue Exponent(TDecimalText Number)
    {
        // Consumes whichever exponent mark is present, then an optional sign.
        if (!FCursor.Accept(u'E')) FCursor.Accept(u'e');
        bool negative = false;
        if (!FCursor.Accept(u'+')) negative = FCursor.Accept(u'-');
        const std::string digits = FCursor.ReadDigits();
        if (digits.empty() || !FCursor.AtEnd()) return AsText();
        long long exponent = 0;
        // The cap keeps the accumulation from overflowing for long digit runs. DecimalToDouble
        // decides whether the result is usable.
        for (const char digit : digits) exponent = std::min(exponent * 10 + (digit - '0'), 100000000LL);
        Number.Exponent = negative ? -exponent : exponent;
        return AsFloat(Number, FContext.CurrentFormat.Scientific ? u"" : u"0.00E+00");
    }

    // Dates and times: the number read so far is the first of them.
    TGdTypedValue DateOrTime(const TDecimalText& First)
    {
        // The first number must fit in int for any date or time form.
        const std::optional<int> n = First.ToInteger();
        if (!n) return AsText();
        FCursor.SkipSpaces();
        if (FCursor.Peek() == u':') {
            const std::optional<TTimeOfDay> time = TimeAfterHour(*n);
            if (!time) return AsText();
            return AsDateTime(time->Value, TimeFormat(time->HasSeconds ? u"hh:mm:ss" : u"hh:mm"));
        }
        if (FCursor.Accept(u'-')) return DashedDate(*n);
        if (FCursor.Accept(u'年')) return YearMonthDay(*n);
        // A month mark after the first number gives a day in the current year, e.g. 3, the month
        // mark, 15 and the day mark.
        if (FCursor.Accept(u'月')) {
            const std::optional<int> day = DatePart();
            if (!day || !DayMarkAtEnd()) return AsText();
            return AsDate(TryEncodeDate(ThisYear(), *n, *day), u"m月d日");
        }
        return AsText();
    }

    // N "-" M [ "-" D ] [ spaces time ].
    TGdTypedValue DashedDate(int N)
    {
        const std::optional<int> m = DatePart();
        if (!m) return AsText();
        bool spaced = FCursor.SkipSpaces();
        // "3-15" first tries month 3, day 15 of this year. If that is no valid date, as for
        // "2024-3", it tries the first of month 3 of year 2024. If both fail, AsDate gets nothing
        // and returns text.
        if (FCursor.AtEnd()) {
            if (const std::optional<TDateTime> date = TryEncodeDate(ThisYear(), N, *m)) return AsDate(date, u"m月d日");
            return AsDate(TryEncodeDate(N, *m, 1), u"yyyy年mm月");
        }
        std::optional<TDateTime> date;
        if (FCursor.Accept(u'-')) {
            const std::optional<int> d = DatePart();
            if (!d) return AsText();
            date = TryEncodeDate(N, *m, *d);
            spaced = FCursor.SkipSpaces();
            if (FCursor.AtEnd()) return AsDate(date, u"yyyy-m-d");
        } else {
            date = TryEncodeDate(ThisYear(), N, *m);
        }
        // A time requires at least one space after the date.
        if (!spaced || !date) return AsText();
        const std::optional<int> hour = DatePart();
        if (!hour) return AsText();
        // A trailing hour without minutes, such as "3-15 8", has no colon part, so TimeAfterHour
        // rejects it.
        const std::optional<TTimeOfDay> time = TimeAfterHour(*hour);
        if (!time) return AsText();
        return AsDate(*date + time->Value, u"yyyy-m-d hh:mm");
    }

    // N "年" M "月" [ D "日" | D "号" ].
    TGdTypedValue YearMonthDay(int Year)
    {
        const std::optional<int> month = DatePart();
        FCursor.SkipSpaces();
        if (!month || !FCursor.Accept(u'月')) return AsText();
        FCursor.SkipSpaces();
        // With no day, the first of the month is used: the year mark, 3 and the month mark give
        // March 1 of that year.
        if (FCursor.AtEnd()) return AsDate(TryEncodeDate(Year, *month, 1), u"yyyy年m月");
        const std::optional<int> day = DatePart();
        if (!day || !DayMarkAtEnd()) return AsText();
        return AsDate(TryEncodeDate(Year, *month, *day), u"yyyy年m月d日");
    }

    bool DayMarkAtEnd()
    {
        FCursor.SkipSpaces();
        if (!FCursor.Accept(u'日') && !FCursor.Accept(u'号')) return false;
        FCursor.SkipSpaces();
        return FCursor.AtEnd();
    }

    // ":" minutes [ ":" seconds [ ":" milliseconds ] ], then the end, after the hour.
    std::optional<TTimeOfDay> TimeAfterHour(int Hour)
    {
        int parts[3] = {0, 0, 0};
        int count = 0;
        for (;;) {
            FCursor.SkipSpaces();
            if (FCursor.AtEnd()) break;
            // At most three parts follow the hour. Each part must be introduced by a colon, and
            // spaces may stand around it.
            if (count == 3 || !FCursor.Accept(u':')) return std::nullopt;
            const std::optional<int> part = DatePart();
            if (!part) return std::nullopt;
            parts[count++] = *part;
        }
        // A bare hour is not a time.
        if (count == 0) return std::nullopt;
        const std::optional<TDateTime> time = TryEncodeTime(Hour, parts[0], parts[1], parts[2]);
        if (!time) return std::nullopt;
        // Seconds count as shown once a second part exists. The third part only adds milliseconds.
        return TTimeOfDay{*time, count >= 2};
    }

    // A digit run after optional spaces; nothing when there are no digits. Runs too long for
    // any date part read as a number no date accepts.
    std::optional<int> DatePart()
    {
        FCursor.SkipSpaces();
        const std::string digits = FCursor.ReadDigits();
        if (digits.empty()) return std::nullopt;
        long long value = 0;
        // The 10^9 cap keeps long runs within int and out of range for every date part.
        for (const char digit : digits) value = std::min(value * 10 + (digit - '0'), 1000000000LL);
        return static_cast<int>(value);
    }

    int ThisYear() const
    {
        const std::optional<TGdDateParts> today = DecodeDateTime(FContext.Today);
        // When Today cannot be decoded, year 0 is used.
        return today ? today->Year : 0;
    }

    WideString DateFormat(const char16_t* Format) const
    {
        const TGdFormatTraits& current = FContext.CurrentFormat;
        // A current format that is already a date-time with a date part is kept, so an empty
        // format is returned.
        return current.DateTime && current.HasDatePart ? WideString() : WideString(Format);
    }

    WideString TimeFormat(const char16_t* Format) const
    {
        const TGdFormatTraits& current = FContext.CurrentFormat;
        // The same rule applies to times, for a current date-time format without a date part.
        return current.DateTime && !current.HasDatePart ? WideString() : WideString(Format);
    }

    bool EqualsIgnoringCase(WideStringView Word) const
    {
        if (FText.size() != Word.size()) return false;
        for (std::size_t i = 0; i < Word.size(); ++i) {
            const char16_t c = FText[i] >= u'A' && FText[i] <= u'Z' ? static_cast<char16_t>(FText[i] + 32) : FText[i];
            if (c != Word[i]) return false;
        }
        return true;
    }

    TGdTypedValue AsText() const
    {
        TGdTypedValue value;
        value.ValueType = zvtString;
        // The text kept includes any spaces around it.
        value.Text = WideString(FText);
        return value;
    }

    static TGdTypedValue AsInteger(int Integer, WideString Format = {})
    {
        TGdTypedValue value;
        value.ValueType = zvtInteger;
        value.Integer = Integer;
        value.NumberFormat = std::move(Format);
        return value;
    }

    static TGdTypedValue AsFloat(double Number, WideString Format)
    {
        TGdTypedValue value;
        value.ValueType = zvtNumber;
        value.Number = Number;
        value.NumberFormat = std::move(Format);
        return value;
    }

    TGdTypedValue AsFloat(const TDecimalText& Number, const char16_t* Format) const
    {
        const std::optional<double> value = Number.ToDouble();
        return value ? AsFloat(*value, Format) : AsText();
    }

    // An integer when it fits in 32 bits, else a float with its exact value.
    TGdTypedValue AsWholeNumber(const TDecimalText& Number, const char16_t* Format) const
    {
        if (const std::optional<int> integer = Number.ToInteger()) return AsInteger(*integer, Format);
        return AsFloat(Number, Format);
    }

    TGdTypedValue AsDate(std::optional<TDateTime> Date, const char16_t* Format) const
    {
        // A date that could not be encoded makes the whole input text.
        return Date ? AsDateTime(*Date, DateFormat(Format)) : AsText();
    }

    static TGdTypedValue AsDateTime(TDateTime Value, WideString Format)
    {
        TGdTypedValue value = AsFloat(Value, std::move(Format));
        // A float carrying the DateTime flag, so that callers can tell dates from plain numbers.
        value.DateTime = true;
        return value;
    }

    WideStringView FText;
    const TGdTypedTextContext& FContext;
    TCursor FCursor;
};

} // namespace

TGdTypedValue RecogniseTypedText(WideStringView Text, const TGdTypedTextContext& Context)
{
    // The recogniser holds a view of Text and a reference to Context, so both must outlive it.
    // Here it ends within this expression.
    return TRecogniser(Text, Context).Run();
}
