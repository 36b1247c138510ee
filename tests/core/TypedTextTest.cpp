/*
 * Tests RecogniseTypedText, which turns typed input into an integer, number, string or null, along
 * with a proposed number format and a date/time flag. Each case gives the input, locale, expected
 * type, value and format; Check compares these and, unless the current style is already date/time,
 * expects the flag exactly when the format contains d, h or y. A fixed "today" supplies the year
 * for dates typed without one. Other tests show that a format is proposed only when the current
 * style lacks that kind, and that FormatTraits classifies every proposed format as its own kind.
 */
#include "core/GdTypedText.h"

#include "platform/GdDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Dereferences the optional result, so only valid dates may be passed; the same holds for Time.
double Date(int year, int month, int day) { return *TryEncodeDate(year, month, day); }
double Time(int hour, int minute, int second = 0, int milliSecond = 0)
{
    return *TryEncodeTime(hour, minute, second, milliSecond);
}

const TGdLocale& zh = TGdLocale::ChineseSimplified();
const TGdLocale& en = TGdLocale::EnglishUS();
// The reference moment given to the recogniser; dates written without a year take their year from
// it.
const double Today = Date(2025, 6, 15) + Time(10, 0);

struct TCase {
    std::u16string Input;
    const TGdLocale* Locale;
    TGdCellValueType Type;
    double Value; // the integer for zvtInteger, the number for zvtNumber
    std::u16string Format;
};

// Not a real UTF-8 encoder: keeps ASCII units and turns every other unit into '?', which is enough
// for readable trace messages.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

void Check(const TCase& c, const TGdFormatTraits& current = {})
{
    // The context is the locale, the reference moment and the traits of the cell's current format.
    const TGdTypedValue value = RecogniseTypedText(c.Input, {*c.Locale, Today, current});
    SCOPED_TRACE("input \"" + Utf8(c.Input) + "\"");
    ASSERT_EQ(value.ValueType, c.Type);
    switch (c.Type) {
    case zvtInteger: EXPECT_EQ(value.Integer, c.Value); break;
    case zvtNumber: EXPECT_EQ(value.Number, c.Value); break;
    // A string result keeps the whole input unchanged, spaces included.
    case zvtString: EXPECT_EQ(value.Text, c.Input); break;
    default: break;
    }
    EXPECT_EQ(value.NumberFormat, c.Format);
    // The formats proposed here contain d, h or y only for dates and times, such as "hh:mm" or
    // "yyyy-m-d", so these letters predict the DateTime flag.
    const bool dateOrTime = c.Format.find_first_of(u"dhy") != std::u16string::npos;
    // Under a date/time style the flag is left unchecked.
    if (!current.DateTime) {
        EXPECT_EQ(value.DateTime, dateOrTime);
    }
}

TEST(TypedText, RecognisesEveryForm)
{
    // Leading spaces and a sign are accepted, but trailing spaces make text; integers past the
    // int32 range become numbers; a thousands separator may appear once and needs at least three
    // digits after it; an exponent that overflows a double gives text, while one that underflows
    // gives 0; percentages with decimals get "0.00%"; times accept milliseconds but are formatted
    // to seconds; fullwidth digits stay text.
    const TCase cases[] = {
        // integers
        {u"12", &zh, zvtInteger, 12, u""},
        {u"-12", &zh, zvtInteger, -12, u""},
        {u"+12", &zh, zvtInteger, 12, u""},
        {u"  12", &zh, zvtInteger, 12, u""},
        {u"12 ", &zh, zvtString, 0, u""},
        {u"007", &en, zvtInteger, 7, u""},
        {u"2147483647", &zh, zvtInteger, 2147483647, u""},
        {u"-2147483648", &zh, zvtInteger, -2147483648.0, u""},
        {u"2147483648", &zh, zvtNumber, 2147483648.0, u""},
        {u"123456789012", &zh, zvtNumber, 123456789012.0, u""},
        // decimals
        {u".5", &zh, zvtNumber, 0.5, u""},
        {u"-.5", &zh, zvtNumber, -0.5, u""},
        {u"1.", &zh, zvtNumber, 1.0, u""},
        {u"1.9145", &zh, zvtNumber, 1.9145, u""},
        {u"0.1", &en, zvtNumber, 0.1, u""},
        {u".", &zh, zvtString, 0, u""},
        {u"-.", &zh, zvtString, 0, u""},
        {u"-", &zh, zvtString, 0, u""},
        {u"+", &zh, zvtString, 0, u""},
        {u"1.2.3", &zh, zvtString, 0, u""},
        {u"1.5x", &zh, zvtString, 0, u""},
        // percentages
        {u"50%", &zh, zvtNumber, 0.5, u"0%"},
        {u"12.5%", &zh, zvtNumber, 0.125, u"0.00%"},
        {u"7%", &zh, zvtNumber, 0.07, u"0%"},
        {u"50% ", &zh, zvtString, 0, u""},
        {u".%", &zh, zvtString, 0, u""},
        {u"%", &zh, zvtString, 0, u""},
        // thousands group
        {u"1,234", &zh, zvtInteger, 1234, u"#,###"},
        {u"-1,234", &zh, zvtInteger, -1234, u"#,###"},
        {u"1,234.5", &zh, zvtNumber, 1234.5, u"#,###.00"},
        {u"1,2345", &zh, zvtInteger, 12345, u"#,###"},
        {u"1,234%", &zh, zvtNumber, 12.34, u"0%"},
        {u"1,234e2", &zh, zvtNumber, 123400, u"0.00E+00"},
        {u"1,23", &zh, zvtString, 0, u""},
        {u"1,234,567", &zh, zvtString, 0, u""},
        {u"1,234x", &zh, zvtString, 0, u""},
        {u"9,999,999,999", &zh, zvtString, 0, u""},
        {u"9999,999999", &zh, zvtNumber, 9999999999.0, u"#,###"},
        // exponents
        {u"1.5e3", &zh, zvtNumber, 1500, u"0.00E+00"},
        {u"2E-2", &zh, zvtNumber, 0.02, u"0.00E+00"},
        {u"1.5E+3", &zh, zvtNumber, 1500, u"0.00E+00"},
        {u"1e", &zh, zvtString, 0, u""},
        {u"1e+", &zh, zvtString, 0, u""},
        {u"1e5x", &zh, zvtString, 0, u""},
        {u".e5", &zh, zvtString, 0, u""},
        {u"1e400", &zh, zvtString, 0, u""},
        {u"-1e400", &zh, zvtString, 0, u""},
        {u"1e-400", &zh, zvtNumber, 0, u"0.00E+00"},
        {u"1e308", &zh, zvtNumber, 1e308, u"0.00E+00"},
        {u"1.5e3%", &zh, zvtString, 0, u""},
        // dates with "-"
        {u"2024-2-29", &zh, zvtNumber, Date(2024, 2, 29), u"yyyy-m-d"},
        {u"2024 - 2 - 29", &zh, zvtNumber, Date(2024, 2, 29), u"yyyy-m-d"},
        {u"2023-2-29", &zh, zvtString, 0, u""},
        {u"3-15", &zh, zvtNumber, Date(2025, 3, 15), u"m月d日"},
        {u"2024-5", &zh, zvtNumber, Date(2024, 5, 1), u"yyyy年mm月"},
        {u"2024-13", &zh, zvtString, 0, u""},
        {u"-3-15", &zh, zvtString, 0, u""},
        {u"2024-1-2 9:30", &zh, zvtNumber, Date(2024, 1, 2) + Time(9, 30), u"yyyy-m-d hh:mm"},
        {u"2024-1-2  9 : 30 : 15", &zh, zvtNumber, Date(2024, 1, 2) + Time(9, 30, 15), u"yyyy-m-d hh:mm"},
        {u"2024-1-2 25:30", &zh, zvtString, 0, u""},
        {u"2024-1-29:30", &zh, zvtString, 0, u""},
        {u"3-15 9:30", &zh, zvtNumber, Date(2025, 3, 15) + Time(9, 30), u"yyyy-m-d hh:mm"},
        {u"3-15 x", &zh, zvtString, 0, u""},
        // times
        {u"9:30", &zh, zvtNumber, Time(9, 30), u"hh:mm"},
        {u"9:30:15", &zh, zvtNumber, Time(9, 30, 15), u"hh:mm:ss"},
        {u"9:30:15:250", &zh, zvtNumber, Time(9, 30, 15, 250), u"hh:mm:ss"},
        {u"0:0", &zh, zvtNumber, 0, u"hh:mm"},
        {u"24:00", &zh, zvtString, 0, u""},
        {u"9:60", &zh, zvtString, 0, u""},
        {u"9:30:15:1000", &zh, zvtString, 0, u""},
        {u"9:30:15:250:1", &zh, zvtString, 0, u""},
        {u"9:", &zh, zvtString, 0, u""},
        {u"9:30x", &zh, zvtString, 0, u""},
        // Chinese dates
        {u"2024年5月", &zh, zvtNumber, Date(2024, 5, 1), u"yyyy年m月"},
        {u"2024年5月3日", &zh, zvtNumber, Date(2024, 5, 3), u"yyyy年m月d日"},
        {u"2024年5月3号", &zh, zvtNumber, Date(2024, 5, 3), u"yyyy年m月d日"},
        {u"2024 年 5 月 3 日", &zh, zvtNumber, Date(2024, 5, 3), u"yyyy年m月d日"},
        {u"5月3号", &zh, zvtNumber, Date(2025, 5, 3), u"m月d日"},
        {u"5月3日", &en, zvtNumber, Date(2025, 5, 3), u"m月d日"},
        {u"2024年13月", &zh, zvtString, 0, u""},
        {u"2024年2月30日", &zh, zvtString, 0, u""},
        {u"2024年5月3", &zh, zvtString, 0, u""},
        {u"5月", &zh, zvtString, 0, u""},
        {u"2024年", &zh, zvtString, 0, u""},
        // words and texts
        {u"TRUE", &zh, zvtInteger, 1, u""},
        {u"true", &en, zvtInteger, 1, u""},
        {u"False", &zh, zvtInteger, 0, u""},
        {u" true", &zh, zvtString, 0, u""},
        {u"abc", &zh, zvtString, 0, u""},
        {u"   ", &zh, zvtString, 0, u""},
        {u"", &zh, zvtNull, 0, u""},
        {u"１２", &zh, zvtString, 0, u""},
    };
    for (const TCase& c : cases) Check(c);
}

// A style that already has one kind suppresses a format for input of that kind and still proposes
// one for another kind, so "1,234" under a percent style gets "#,###".
TEST(TypedText, SetsAFormatOnlyOfAKindTheStyleLacks)
{
    TGdFormatTraits percent;
    percent.Percent = true;
    Check({u"50%", &zh, zvtNumber, 0.5, u""}, percent);
    Check({u"1,234", &zh, zvtInteger, 1234, u"#,###"}, percent);

    TGdFormatTraits thousands;
    thousands.Thousands = true;
    Check({u"1,234", &zh, zvtInteger, 1234, u""}, thousands);
    Check({u"1,234.5", &zh, zvtNumber, 1234.5, u""}, thousands);

    TGdFormatTraits scientific;
    scientific.Scientific = true;
    Check({u"1e3", &zh, zvtNumber, 1000, u""}, scientific);

    TGdFormatTraits date;
    // A date style with a date part suppresses formats for dates and date-times but not for a bare
    // time, which still gets "hh:mm".
    date.DateTime = date.HasDatePart = true;
    Check({u"2024-2-29", &zh, zvtNumber, Date(2024, 2, 29), u""}, date);
    Check({u"2024-1-2 9:30", &zh, zvtNumber, Date(2024, 1, 2) + Time(9, 30), u""}, date);
    Check({u"9:30", &zh, zvtNumber, Time(9, 30), u"hh:mm"}, date);

    TGdFormatTraits time;
    // A time-only style (DateTime without HasDatePart) suppresses the time format but not a date
    // one.
    time.DateTime = true;
    Check({u"9:30:15", &zh, zvtNumber, Time(9, 30, 15), u""}, time);
    Check({u"5月3号", &zh, zvtNumber, Date(2025, 5, 3), u"m月d日"}, time);
}

// Each format the recogniser proposes must be recognised by FormatTraits as the kind it
// suppresses, which ties this test to the previous one.
TEST(TypedText, TheFormatsItSetsAreOfTheirKind)
{
    for (const char16_t* format : {u"0%", u"0.00%"}) EXPECT_TRUE(FormatTraits(format).Percent) << Utf8(format);
    for (const char16_t* format : {u"#,###", u"#,###.00"}) EXPECT_TRUE(FormatTraits(format).Thousands) << Utf8(format);
    EXPECT_TRUE(FormatTraits(u"0.00E+00").Scientific);
    // Formats with a year, month or day report HasDatePart; the pure time formats below do not.
    for (const char16_t* format : {u"m月d日", u"yyyy年mm月", u"yyyy-m-d", u"yyyy年m月", u"yyyy年m月d日", u"yyyy-m-d hh:mm"}) {
        EXPECT_TRUE(FormatTraits(format).DateTime) << Utf8(format);
        EXPECT_TRUE(FormatTraits(format).HasDatePart) << Utf8(format);
    }
    for (const char16_t* format : {u"hh:mm", u"hh:mm:ss"}) {
        EXPECT_TRUE(FormatTraits(format).DateTime) << Utf8(format);
        EXPECT_FALSE(FormatTraits(format).HasDatePart) << Utf8(format);
    }
}

} // namespace
