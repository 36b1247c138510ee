// Rendering of date and time sections.
#include "style/GdChineseNumerals.h"
#include "style/GdFormatRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using K = TGdFormatOpKind;

namespace {

// Day numbers of 0001-01-01 and of the day after 9999-12-31.
constexpr double FirstDay = -693593;
// Values in [FirstDay, EndDay) are rendered; RenderDateSection writes the error text for anything
// else.
constexpr double EndDay = 2958466;
constexpr std::int64_t MsPerDay = 86400000;

// Calendar fields of the day part and clock fields of the rounded time part. TotalMs is rounded
// separately from the signed value, so for a negative value it is negative while the clock fields
// are not.
struct TDateParts {
    int Year = 0, Month = 0, Day = 0, Weekday = 0; // Weekday: 0 = Sunday
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    std::int64_t TotalMs = 0; // the whole value in milliseconds, for elapsed time
};

// Proleptic Gregorian calendar date of a count of days since 1970-01-01.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // Moves the epoch to 0000-03-01 so that each year starts in March and the leap day falls last;
    // 719468 is the day count from there to 1970-01-01.
    days += 719468;
    // An era is 400 years of 146097 days; subtracting 146096 first makes the division floor rather
    // than truncate for negative days.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Year within the era, 0 to 399: the corrections take out the leap days so that dividing by
    // 365 never overshoots.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March, 0 to 11; each five months from March span 153 days.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Maps the March-based 0..11 back to 1..12: 0 becomes 3 and 10 becomes 1.
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February belong to the next civil year. Example: days 0 gives 719468, era 4,
    // dayOfEra 135080, yearOfEra 369, dayOfYear 306, shiftedMonth 10, so day 1, month 1, year 369
    // + 1600 + 1 = 1970.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Splits a day number. The time of day is rounded to whole milliseconds before it is split, so
// 13:29:59.9999 shows as 13:30:00 and a time never loses a unit to floating-point error; with
// fractions of a second shown it is rounded to the last fraction digit shown. Days before
// 1899-12-30 count as in the platform's date type: the whole part is the day, the fraction
// (without its sign) the time of that day.
TDateParts SplitDate(double value, std::int64_t unitMs)
{
    TDateParts parts;
    // The value lies within the years 1 to 9999, so these conversions cannot overflow.
    std::int64_t day = static_cast<std::int64_t>(value);
    // The cast truncates toward zero, so day is the whole part for either sign and the fraction's
    // magnitude is the time of day. Example: -1.25 gives day -1 and ms 21600000, 06:00.
    std::int64_t ms = static_cast<std::int64_t>(std::abs(value - static_cast<double>(day)) * MsPerDay + 0.5);
    // Rounds half up to the unit: with unitMs 100, 45250 ms becomes 45300.
    ms = (ms + unitMs / 2) / unitMs * unitMs;
    // Rounding can reach midnight; the time then wraps to 0 and the day moves one further in the
    // value's direction, so -1.9999999 becomes day -2 at 00:00.
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        day += value < 0 ? -1 : 1;
    }
    const double totalMs = value * MsPerDay;
    // TotalMs keeps the value's sign and is rounded half away from zero, first to a millisecond
    // and then to the unit.
    parts.TotalMs = static_cast<std::int64_t>(totalMs < 0 ? totalMs - 0.5 : totalMs + 0.5);
    // The half unit is added with the value's sign and the division truncates toward zero: -1250
    // with unit 100 gives (-1250 - 50) / 100 * 100 = -1300.
    parts.TotalMs = (parts.TotalMs + (parts.TotalMs < 0 ? -unitMs : unitMs) / 2) / unitMs * unitMs;
    // Day 0 is 1899-12-30, so subtracting 25569 gives the count from 1970-01-01 that CivilFromDays
    // expects.
    CivilFromDays(day - 25569, parts.Year, parts.Month, parts.Day);
    // Day 0 was a Saturday, giving (0 + 6) % 7 = 6; the second modulo keeps negative days within
    // 0..6.
    parts.Weekday = static_cast<int>(((day + 6) % 7 + 7) % 7);
    // ms is below MsPerDay here, so Hour stays within 0..23.
    parts.Hour = static_cast<int>(ms / 3600000);
    parts.Minute = static_cast<int>(ms / 60000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.Millisecond = static_cast<int>(ms % 1000);
    return parts;
}

// The rounding unit of a section: a millisecond, or the last fraction digit of a second shown.
std::int64_t RoundingUnitMs(const TGdFormatSection& section)
{
    std::int64_t unit = 1;
    for (const TGdFormatOp& op : section.Ops)
        if (op.Kind == K::opSecondFraction) unit = std::max<std::int64_t>(unit, op.Value == 1 ? 100 : op.Value == 2 ? 10 : 1);
    return unit;
}

const TGdLocale& LocaleFor(const TGdFormatSection& section, const TGdLocale& caller)
{
    switch (section.Locale) {
    case TGdSectionLocale::EnglishUS: return TGdLocale::EnglishUS();
    case TGdSectionLocale::ChineseSimplified: return TGdLocale::ChineseSimplified();
    default: return caller;
    }
}

// Appends a section's ops to Out in order; it holds references to the section, locale and output,
// so it must not outlive any of them.
class TDateWriter {
public:
    TDateWriter(const TGdFormatSection& section, const TGdLocale& locale, WideString& out)
        : S(section), L(locale), Out(out)
    {
    }

    // Writes n with at least minDigits digits, in the section's numerals.
    void Number(std::int64_t n, int minDigits)
    {
        if (S.Numerals == TGdNumerals::Arabic && n >= 0 && n < 100) {
            // Months, days, hours, minutes and seconds.
            const auto value = static_cast<char16_t>(n);
            const char16_t digits[2] = {static_cast<char16_t>(u'0' + value / 10), static_cast<char16_t>(u'0' + value % 10)};
            // Two digits when n has two or padding asks for two, otherwise just the units digit: 7
            // gives "7" with minDigits 1 and "07" with 2.
            if (n >= 10 || minDigits >= 2) Out.append(digits, 2);
            else Out += digits[1];
            return;
        }
        std::array<char, 24> buffer;
        std::size_t start = buffer.size();
        // Unsigned negation takes the most negative int64 without overflow.
        std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        do {
            buffer[--start] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        while (static_cast<int>(buffer.size() - start) < minDigits && start > 0) buffer[--start] = '0';
        const std::string_view text(buffer.data() + start, buffer.size() - start);
        if (n < 0) Out += u'-';
        if (S.Numerals == TGdNumerals::Arabic) {
            for (char c : text) Out += static_cast<char16_t>(c);
        } else {
            // Chinese numerals read the value; a padding zero stays a zero numeral.
            std::size_t zeros = 0;
            while (zeros + 1 < text.size() && text[zeros] == '0') ++zeros;
            // Leading zeros are written digit by digit and the rest is read as one number; the
            // last digit never counts as padding, so 0 itself goes to AppendChineseNumber.
            AppendChineseDigits(text.substr(0, zeros), S.Numerals, Out);
            AppendChineseNumber(text.substr(zeros), S.Numerals, Out);
        }
    }

    // Writes exactly four or two digits; two-digit years are the year modulo 100, so 2007 gives
    // "07".
    void Year(int year, bool fourDigits)
    {
        std::array<char, 4> digits;
        const int shown = fourDigits ? year : year % 100;
        const int width = fourDigits ? 4 : 2;
        // Digits are filled from the right, so a year below 1000 gets leading zeros: 987 becomes
        // "0987".
        for (int i = width - 1, n = shown; i >= 0; --i, n /= 10) digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
        if (S.Numerals == TGdNumerals::Arabic) {
            std::array<char16_t, 4> text;
            for (int i = 0; i < width; ++i) text[static_cast<std::size_t>(i)] = static_cast<char16_t>(digits[static_cast<std::size_t>(i)]);
            Out.append(text.data(), static_cast<std::size_t>(width));
        } else {
            // Chinese years are read digit by digit, not as a number.
            AppendChineseDigits(std::string_view(digits.data(), static_cast<std::size_t>(width)), S.Numerals, Out);
        }
    }

    void Literal(const TGdFormatOp& op)
    {
        const WideStringView text = S.TextOf(op);
        if (op.Kind == K::opLiteral && text.size() == 1) {
            const char16_t c = text[0];
            // Only a one-character literal "/" or ":" becomes the locale's date or time separator;
            // quoted text is copied as written even when it is a single slash.
            Out += c == u'/' ? L.DateSeparator : c == u':' ? L.TimeSeparator : c;
        } else {
            Out.append(text);
        }
    }

    // The first digits of the milliseconds after the locale's decimal separator.
    void SecondFraction(std::int64_t milliseconds, std::uint32_t digits)
    {
        Out += L.DecimalSeparator;
        const char16_t text[3] = {static_cast<char16_t>(u'0' + milliseconds / 100),
                                  static_cast<char16_t>(u'0' + milliseconds / 10 % 10),
                                  static_cast<char16_t>(u'0' + milliseconds % 10)};
        // Milliseconds were already rounded to this precision in SplitDate, so taking the first
        // digits loses nothing: 456 with two digits gives "45".
        Out.append(text, digits);
    }

    // Elapsed units are whole units; rounded when no smaller unit follows, otherwise truncated so
    // that the smaller units add up to the value shown.
    void Elapsed(std::int64_t totalMs, std::int64_t unitMs, bool smallerUnitFollows, int minDigits)
    {
        const std::int64_t magnitude = totalMs < 0 ? -totalMs : totalMs;
        // Example: 5400000 ms (1.5 h) shows as 2 with "[h]" alone but as 1 with "[h]:mm", where
        // the minutes show 30.
        std::int64_t units = smallerUnitFollows ? magnitude / unitMs : (magnitude + unitMs / 2) / unitMs;
        // The sign is kept only when the units are not zero, so no "-0" appears.
        Number(totalMs < 0 && units > 0 ? -units : units, minDigits);
    }

    void Render(const TDateParts& d)
    {
        const std::size_t count = S.Ops.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TGdFormatOp& op = S.Ops[i];
            const bool pm = d.Hour >= 12;
            switch (op.Kind) {
            case K::opLiteral:
            case K::opText: Literal(op); break;
            // A comma in a date section is written as is, not as the locale's thousand separator.
            case K::opThousands: Out += u','; break;
            case K::opYear2: Year(d.Year, false); break;
            case K::opYear4: Year(d.Year, true); break;
            case K::opMonth: Number(d.Month, 1); break;
            case K::opMonth2: Number(d.Month, 2); break;
            // Month is 1..12 from CivilFromDays, so the index is 0..11.
            case K::opMonthShort: Out += L.ShortMonthNames[static_cast<std::size_t>(d.Month - 1)]; break;
            case K::opMonthLong: Out += L.LongMonthNames[static_cast<std::size_t>(d.Month - 1)]; break;
            case K::opMonthInitial: {
                const WideString& name = L.ShortMonthNames[static_cast<std::size_t>(d.Month - 1)];
                // The initial is the first UTF-16 unit of the short name; an empty name writes
                // nothing.
                if (!name.empty()) Out += name.front();
                break;
            }
            case K::opDay: Number(d.Day, 1); break;
            case K::opDay2: Number(d.Day, 2); break;
            case K::opDayShort: Out += L.ShortDayNames[static_cast<std::size_t>(d.Weekday)]; break;
            case K::opDayLong: Out += L.LongDayNames[static_cast<std::size_t>(d.Weekday)]; break;
            // The Chinese weekday ops take Chinese names whatever the section's locale.
            case K::opWeekdayChinese: Out += TGdLocale::ChineseSimplified().LongDayNames[static_cast<std::size_t>(d.Weekday)]; break;
            // Indexes the seven-character string by Weekday, 0 being Sunday.
            case K::opWeekdayChineseShort: Out += u"日一二三四五六"[d.Weekday]; break;
            case K::opHour: Number(d.Hour, 1); break;
            case K::opHour2: Number(d.Hour, 2); break;
            // Hours 0 and 12 show as 12 and 13 as 1.
            case K::opHour12: Number(d.Hour % 12 == 0 ? 12 : d.Hour % 12, 1); break;
            case K::opHour12_2: Number(d.Hour % 12 == 0 ? 12 : d.Hour % 12, 2); break;
            case K::opMinute: Number(d.Minute, 1); break;
            case K::opMinute2: Number(d.Minute, 2); break;
            case K::opSecond: Number(d.Second, 1); break;
            case K::opSecond2: Number(d.Second, 2); break;
            // Elapsed fields take the whole signed duration, not the clock fields, so 1.5 days
            // shows as 36 hours.
            case K::opElapsedHours: Elapsed(d.TotalMs, 3600000, SmallerUnitFollows(i, 3600000), 1); break;
            case K::opElapsedMinutes: Elapsed(d.TotalMs, 60000, SmallerUnitFollows(i, 60000), 1); break;
            case K::opElapsedSeconds: Elapsed(d.TotalMs, 1000, SmallerUnitFollows(i, 1000), 1); break;
            case K::opSecondFraction: SecondFraction(d.Millisecond, op.Value); break;
            // The AM/PM markers are fixed texts, not taken from the locale.
            case K::opAmPm: Out += pm ? u"PM" : u"AM"; break;
            case K::opAmPmLower: Out += pm ? u"pm" : u"am"; break;
            case K::opAP: Out += pm ? u'p' : u'a'; break;
            case K::opAmPmChinese: Out += pm ? u"下午" : u"上午"; break;
            // Ops that only number sections use write nothing here.
            default: break;
            }
        }
    }

private:
    const TGdFormatSection& S;
    const TGdLocale& L;
    WideString& Out;

    // Scans every later op, not just the next one, for a unit smaller than unitMs; clock and
    // elapsed fields both count, and a fraction of a second is smaller than any elapsed unit.
    bool SmallerUnitFollows(std::size_t index, std::int64_t unitMs) const
    {
        for (std::size_t i = index + 1; i < S.Ops.size(); ++i) {
            switch (S.Ops[i].Kind) {
            case K::opMinute:
            case K::opMinute2:
            case K::opElapsedMinutes:
                if (unitMs > 60000) return true;
                break;
            case K::opSecond:
            case K::opSecond2:
            case K::opElapsedSeconds:
                if (unitMs > 1000) return true;
                break;
            case K::opSecondFraction: return true;
            default: break;
            }
        }
        return false;
    }
};

} // namespace

void RenderDateSection(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    // Written as a negated range test so that NaN also takes the error branch.
    if (!(value >= FirstDay && value < EndDay)) {
        out += NumErrorText;
        return;
    }
    // The rounding unit is found before splitting, since rounding to it can carry into seconds,
    // minutes, hours and the day.
    TDateWriter(section, LocaleFor(section, locale), out).Render(SplitDate(value, RoundingUnitMs(section)));
}
