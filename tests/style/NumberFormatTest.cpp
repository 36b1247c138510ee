/*
 * Checks how FormatNumberValue turns a double and a format string into shown text and an optional
 * colour, how FormatTextValue places text, and how CheckFormatLength and FormatTraits judge a
 * format. Most tests hand a list of format, value and expected text to ExpectFormats, which
 * compares the texts as UTF-8 so that a failure prints them readably along with the format and
 * value. The formats listed in NumberPageLists are run here too, so each entry added to those
 * lists must format the sample values without an error.
 */
#include "style/GdNumberFormat.h"

#include "app/GdNumberFormatLists.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One expectation: formatting Value with Format must give exactly Text.
struct TCase {
    WideStringView Format;
    double Value;
    WideStringView Text;
};

// Converts to UTF-8 so gtest can print both strings when an expectation fails.
std::string Utf8(WideStringView text) { return WideToUtf8(text); }

void ExpectFormats(const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        // Only the Text of the result is compared; colours are checked separately in
        // ColoursComeFromTheChosenSection.
        EXPECT_EQ(Utf8(FormatNumberValue(c.Value, c.Format).Text), Utf8(c.Text))
            << "format " << Utf8(c.Format) << " value " << c.Value;
    }
}

} // namespace

TEST(NumberFormat, WorkedExamples)
{
    // In 0.0% the value is multiplied by 100 before rounding, so 0.1234 becomes 12.34 and shows as
    // 12.3. In h:mm AM/PM, 0.75 of a day is 18:00, shown as 6:00 PM. With [h] the hours may pass
    // 24, so 1.25 days shows as 30:00:00.
    ExpectFormats({
        {u"#,##0.00", 1234567.891, u"1,234,567.89"},
        {u"0.0%", 0.1234, u"12.3%"},
        {u"#,##0;[红色]-#,##0", -1234.4, u"-1,234"},
        {u"0.00;-0.00;\"-\"", 0, u"-"},
        {u"￥#,##0.00", -5, u"￥-5.00"},
        {u"yyyy\"年\"m\"月\"d\"日\"", 45292, u"2024年1月1日"},
        {u"h:mm AM/PM", 0.75, u"6:00 PM"},
        {u"上午/下午h\"时\"mm\"分\"", 0.5625, u"下午1时30分"},
        {u"[h]:mm:ss", 1.25, u"30:00:00"},
        {u"# ?/?", 3.75, u"3 3/4"},
        {u"##,_b_y_t_e_s", 1536, u"1.50 kb"},
    });
}

TEST(NumberFormat, GeneralFormat)
{
    // An empty format, General in any letter case, and G/通用格式 all select the general form. It
    // keeps a ten-digit whole number such as 1234567890 but switches to scientific for
    // 123456789012. The sum 0.1 + 0.2 is stored as 0.30000000000000004 and shows as 0.3.
    ExpectFormats({
        {u"", 1234.5678, u"1234.5678"},
        {u"General", -0.5, u"-0.5"},
        {u"general", 1e20, u"1E+20"},
        {u"G/通用格式", 123456789012.0, u"1.23456789E+11"},
        {u"", 1234567890, u"1234567890"},
        {u"", 0.000001, u"1E-06"},
        {u"", 0.1 + 0.2, u"0.3"},
        {u"", 0, u"0"},
    });
}

TEST(NumberFormat, PlaceholdersSignsAndSections)
{
    // The sign goes after leading literals and before zero padding, so 0000 shows -5 as -0005. A
    // section of its own for negatives takes over the sign, so 0;(0) shows (5), and 0;0;0;@ shows
    // 3 for -3.
    ExpectFormats({
        {u"00", 12345, u"12345"},             // a number longer than its placeholders is shown whole
        {u"\"Total \"0", -5, u"Total -5"},    // the sign follows a prefix literal
        {u"0;(0)", -5, u"(5)"},
        {u"0000", -5, u"-0005"},
        {u"#.00", 0.5, u".50"},
        {u"0,", 1234567, u"1,235"},           // any comma groups thousands, a trailing one scales
        {u"0.00;-0.00;0.00", 0, u"0"},        // the zero section shows no decimals
        {u"\"abc\"", 42, u"abc"},
        {u"0;0;0;@;\"ignored\"", -3, u"3"},
        {u"0.00", -0.001, u"0.00"},           // no minus sign on a number that rounds to zero
        {u"?0.0", 5, u" 5.0"},
        {u"#,##0.00_);[红色](#,##0.00)", -1234, u"(1,234.00)"},
        {u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"?\?_ ;_ @_ ", 0, u" ￥ -   "},
    });
}

TEST(NumberFormat, DecimalRoundingFollowsTheFifteenDigitForm)
{
    // Each value is first brought to 15 significant digits and then rounded half away from zero.
    // 1.005 is stored as 1.00499999999999989…, which becomes 1.00500000000000 and then 1.01. 2.5
    // gives 3, not the even 2, and -2.675 gives -2.68.
    ExpectFormats({
        {u"0.00", 1.005, u"1.01"},
        {u"0.00", 2.675, u"2.68"},
        {u"0.00", -2.675, u"-2.68"},
        {u"0.0", 0.05, u"0.1"},
        {u"0", 0.5, u"1"},
        {u"0", 2.5, u"3"},
        {u"0.000", 1.0005, u"1.001"},
        {u"0.00%", 0.123456, u"12.35%"},
        {u"0", 99.5, u"100"},
    });
}

TEST(NumberFormat, HugeNumbersKeepEveryDigit)
{
    // In #,##0, 1e300 has 301 digits. Grouping from the right leaves one leading digit and 100
    // groups of three, hence 100 commas and a length of 401.
    const WideString text = FormatNumberValue(1e300, u"#,##0").Text;
    EXPECT_EQ(text.substr(0, 6), u"1,000,");
    EXPECT_EQ(text.size(), 301u + 100u);
    // The largest finite double has 309 integer digits; with the minus sign that makes 310
    // characters.
    EXPECT_EQ(FormatNumberValue(-1.7976931348623157e308, u"0").Text.size(), 310u);
}

TEST(NumberFormat, NotANumberAndInfinitiesShowAnError)
{
    // NaN and both infinities must give #NUM! whatever the format, with no colour even when the
    // chosen section names one.
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()}) {
        for (const WideStringView format : {u"", u"0.00", u"yyyy-m-d", u"[h]:mm", u"# ?/?", u"0.00E+00", u"0;[Red]-0"}) {
            const TGdFormattedValue shown = FormatNumberValue(value, format);
            EXPECT_EQ(shown.Text, u"#NUM!") << Utf8(format);
            EXPECT_FALSE(shown.Color.has_value());
        }
    }
    // Day numbers outside the years 1 to 9999 have no date.
    EXPECT_EQ(FormatNumberValue(1e300, u"yyyy-m-d").Text, u"#NUM!");
    // The same limit holds for a format that shows only the time.
    EXPECT_EQ(FormatNumberValue(-1e9, u"h:mm").Text, u"#NUM!");
}

TEST(NumberFormat, ScientificFormats)
{
    // E+ writes the exponent's sign both ways, while E- writes it only when negative (1.2E3). With
    // ##0 before the point the exponent is a multiple of three, so 12345 becomes 12.3E+3. Rounding
    // may carry into the next power: 9.999 becomes 1.00E+01 and 999999 becomes 1.0E+6.
    ExpectFormats({
        {u"0.00E+00", 1234.5, u"1.23E+03"},
        {u"0.00E+00", 0.00012345, u"1.23E-04"},
        {u"0.00E+00", -1234.5, u"-1.23E+03"},
        {u"0.00E+00", 0, u"0.00E+00"},
        {u"0.00E+00", 9.999, u"1.00E+01"},
        {u"0.00E+00", 1e300, u"1.00E+300"},
        {u"##0.0E+0", 12345, u"12.3E+3"},
        {u"##0.0E+0", 1234.5, u"1.2E+3"},
        {u"##0.0E+0", 0.0012, u"1.2E-3"},
        {u"##0.0E+0", 999999, u"1.0E+6"},
        {u"0.0E-0", 1234, u"1.2E3"},
        {u"00.0E+0", 12345, u"12.3E+3"},
    });
}

TEST(NumberFormat, Fractions)
{
    // A ? pads with a space where # or 0 would not. The denominator is chosen among those with at
    // most as many digits as its ? marks, so 0.123 with two gives 8/65. A fixed denominator stays
    // unreduced (3 6/8). A whole value blanks the fraction with spaces of the same width, and 0.99
    // is nearer 1 than any ninth, so it too shows as a whole. Without # the whole part is folded
    // in, so 3.75 becomes 15/4.
    ExpectFormats({
        {u"# ?/?", 3.75, u"3 3/4"},
        {u"# ?/?", 0.3333, u" 1/3"},
        {u"# ?/?", -3.75, u"-3 3/4"},
        {u"# ?/?", 3, u"3    "},
        {u"# ?\?/?\?", 3.75, u"3  3/4 "},
        {u"# ?\?/?\?", 0.123, u"  8/65"},
        {u"# ?\?\?/?\?\?", 0.3141592653589793, u"  71/226"},
        {u"# ?/8", 3.75, u"3 6/8"},
        {u"# ?/2", 1.25, u"1 1/2"},
        {u"# ?\?/16", 0.5, u"  8/16"},
        {u"# ?\?/100", 0.3, u" 30/100"},
        {u"?/?", 3.75, u"15/4"},
        {u"# ?/?", 0.99, u"1    "},
    });
}

TEST(NumberFormat, DatesAndTimes)
{
    // Day 36964 is 2001-3-14 and day 1 is 1899-12-31. [h]:mm:ss splits 0.53 of a day, which is
    // 12.72 hours, into 12:43:12, while [h] alone rounds it to 13. Upper-case YYYY is not a date
    // code and stays literal text.
    ExpectFormats({
        {u"mm:ss", 0.0423611111, u"01:00"},
        {u"m/d/yy", 36964, u"2001/3/14"},   // the built-in short date is the locale's
        {u"m-d-yy", 36964, u"3-14-01"},
        {u"[h]:mm", 1.25, u"30:00"},        // minutes, not the month, after elapsed hours
        {u"[h]:mm:ss", 0.53, u"12:43:12"},  // elapsed hours are whole hours before minutes
        {u"[h]", 0.53, u"13"},
        {u"[mm]:ss", 0.0423611111, u"61:00"},
        {u"mm:ss.0", 0.0423611111, u"01:00.0"},
        {u"mm:ss.0", 0.5 + 1.25 / 86400, u"00:01.3"},        // rounded to the tenth shown
        {u"h:mm:ss.00", 0.5 + 1.25 / 86400, u"12:00:01.25"},
        {u"h:mm:ss.000", 0.5 + 59.9996 / 86400, u"12:01:00.000"}, // rounding carries into minutes
        {u"[ss].0", 61.5 / 86400, u"61.5"},
        {u"ss.0000", 1.5 / 86400, u"01.500"},                 // at most thousandths
        {u"h:mm", 13.0 / 1440, u"0:13"},     // the time of day is rounded before it is split
        {u"h:mm:ss", 0.99999999999, u"0:00:00"},
        {u"yyyy-m-d h:mm", 36964.9999999999, u"2001-3-15 0:00"},
        {u"yyyy-mm-dd", 1, u"1899-12-31"},
        {u"yyyy-m-d", -1.5, u"1899-12-29"},
        {u"YYYY", 36964, u"YYYY"},
        {u"dddd ddd", 36964, u"星期三 周三"},
        {u"[$-409]dddd mmmm", 36964, u"Wednesday March"},
        {u"a/p h am/pm", 0.25, u"a 6 am"},
        {u"[$-F800]", 36964, u"2001年3月14日 星期三"},
        {u"yyyy\"年\"m\"月\"d\"日\";@", -36964, u"1798年10月16日"},
    });
}

TEST(NumberFormat, DateAndTimeListsShowTheirSamples)
{
    // Each entry of the first two lists must show, for 36964.5631365741, exactly the text
    // ShownSample gives for it.
    for (const std::span<const TGdListedFormat> list : {NumberPageLists[0], NumberPageLists[1]})
        for (const TGdListedFormat& listed : list)
            EXPECT_EQ(Utf8(FormatNumberValue(36964.5631365741, listed.Format).Text), Utf8(ShownSample(listed)))
                << Utf8(listed.Format);
}

TEST(NumberFormat, EveryListedFormatFormatsTheSampleValues)
{
    // Collects the formats of all lists, so an entry added to any list falls under these checks.
    std::vector<WideStringView> formats;
    for (const std::span<const TGdListedFormat> list : NumberPageLists)
        for (const TGdListedFormat& listed : list) formats.push_back(listed.Format);
    for (const WideStringView format : formats) {
        for (const double value : {0.0, 1234.5678, -1234.5678, 0.5, 36981.5625}) {
            TGdFormattedValue shown;
            // ASSERT stops at the first format that throws, since shown would hold nothing
            // meaningful after that.
            ASSERT_NO_THROW(shown = FormatNumberValue(value, format)) << Utf8(format);
            EXPECT_FALSE(shown.Text.empty()) << Utf8(format) << " " << value;
            EXPECT_EQ(shown.Text.find(u"#NUM!"), WideString::npos) << Utf8(format) << " " << value;
        }
    }
    ExpectFormats({
        {u"#,##0.00", -1234.5678, u"-1,234.57"},
        {u"￥#,##0.00;[红色]￥-#,##0.00", -1234.5678, u"￥-1,234.57"},
        {u"$#,##0_);($#,##0)", -1234.5678, u"($1,235)"},
        {u"0.00%", 0.5, u"50.00%"},
        {u"000000", 1234.5678, u"001235"},
        {u"yyyy-m-d h:mm", 36981.5625, u"2001-3-31 13:30"},
        {u"mm:ss", 36981.5625, u"30:00"},
        {u"[h]:mm:ss", 0.5, u"12:00:00"},
        {u"@", 1234.5678, u"1234.5678"},
    });
}

TEST(NumberFormat, ChineseNumerals)
{
    // [DBNum1] writes digits with lower-case numerals and [DBNum2] with financial ones. A run of
    // zero digits inside the number becomes one zero numeral: 1005 is 一千〇五 and 100010 is 十万〇一十.
    // DBNum1 drops the leading one of 10 to 19 while DBNum2 keeps it, and digits after the point
    // are written one by one.
    ExpectFormats({
        {u"[DBNum1][$-804]G/通用格式", 1234, u"一千二百三十四"},
        {u"[DBNum2][$-804]G/通用格式", 1234, u"壹仟贰佰叁拾肆"},
        {u"[DBNum1]G/通用格式", 1005, u"一千〇五"},
        {u"[DBNum2]G/通用格式", 1005, u"壹仟零伍"},
        {u"[DBNum1]G/通用格式", 12, u"十二"},
        {u"[DBNum2]G/通用格式", 12, u"壹拾贰"},
        {u"[DBNum1]G/通用格式", 0, u"〇"},
        {u"[DBNum1]G/通用格式", 100010, u"十万〇一十"},
        {u"[DBNum1]G/通用格式", 100001234, u"一亿〇一千二百三十四"},
        {u"[DBNum1]G/通用格式", 1234.5678, u"一千二百三十四.五六七八"},
        {u"[DBNum1]G/通用格式", -20, u"-二十"},
        {u"[DBNum1]0", 1234, u"一千二百三十四"},
        {u"[DBNum1]#,##0.00", 1234.5, u"一千二百三十四.五〇"},
        {u"[DBNum1]h:mm", 0.25 + 5.0 / 1440, u"六:〇五"},
    });
}

TEST(NumberFormat, ColoursComeFromTheChosenSection)
{
    struct TColourCase {
        WideStringView Format;
        double Value;
        std::optional<TColor> Color;
    };
    // TColor keeps red in the low byte, so [Red] is 0x0000FF and [Blue] is 0xFF0000. An unknown
    // name such as [Purple] gives no colour. Only the section that formats the value supplies a
    // colour, so 0;[红色]-0 is red for -1 but plain for 1.
    const TColourCase cases[] = {
        {u"[Red]0.00", 1, 0x0000FF},
        {u"[red]0.00", 1, 0x0000FF},
        {u"[红色]0", 1, 0x0000FF},
        {u"[Cyan]0", 1, 0xFF00FF},
        {u"[青色]0", 1, 0xFF00FF},
        {u"[Magenta]0", 1, 0x800080},
        {u"[紫红色]0", 1, 0x800080},
        {u"[Black]0", 1, 0x000000},
        {u"[白色]0", 1, 0xFFFFFF},
        {u"[Blue]0", 1, 0xFF0000},
        {u"[绿色]0", 1, 0x008000},
        {u"[Yellow]0", 1, 0x00FFFF},
        {u"0;[红色]-0", 1, std::nullopt},
        {u"0;[红色]-0", -1, 0x0000FF},
        {u"0;0;[Blue]0", 0, 0xFF0000},
        {u"[Purple]0", 1, std::nullopt},
        {u"0", 1, std::nullopt},
    };
    for (const TColourCase& c : cases)
        EXPECT_EQ(FormatNumberValue(c.Value, c.Format).Color, c.Color) << Utf8(c.Format);
}

TEST(NumberFormat, TextValues)
{
    // A format with no @ section leaves text unchanged.
    EXPECT_EQ(FormatTextValue(u"abc", u"0.00").Text, u"abc");
    EXPECT_EQ(FormatTextValue(u"abc", u"\"<\"@\">\"").Text, u"<abc>");
    // The fourth section formats text and supplies both its wording and its colour.
    EXPECT_EQ(FormatTextValue(u"abc", u"0;-0;0;[Blue]\"t:\"@").Text, u"t:abc");
    EXPECT_EQ(FormatTextValue(u"abc", u"0;-0;0;[Blue]\"t:\"@").Color, std::optional<TColor>(0xFF0000));
    EXPECT_EQ(FormatTextValue(u"abc", u"yyyy-m-d;@").Text, u"abc");
}

TEST(NumberFormat, SectionSplitting)
{
    // Only the first four sections count, so the fifth is ignored. Brackets with unknown content
    // are dropped, and a section left with no placeholders, such as [Red] alone, shows the value
    // in the general form.
    ExpectFormats({
        {u"0;\"neg\";\"zero\";@;\"fifth\"", -1, u"neg"},
        {u"\"a;b\"0", 1, u"a;b1"},             // a semicolon inside quotes does not split
        {u"\"open 0", 5.5, u"5.5"},             // an unterminated quote drops the rest: no ops left
        {u"0\"open", 5, u"5"},
        {u"0[Red", 5, u"5"},                   // so does an unterminated bracket
        {u"[Unknown]0", 5, u"5"},
        {u"[Red]", -2.25, u"-2.25"},
    });
}

TEST(NumberFormat, FormatTextLength)
{
    // 255 characters of 0 are 255 bytes, the longest format allowed; one more raises EGdError
    // carrying FormatTooLongMessage.
    const WideString longest(255, u'0');
    EXPECT_NO_THROW(FormatNumberValue(1, longest));
    const WideString tooLong(256, u'0');
    try {
        FormatNumberValue(1, tooLong);
        FAIL() << "a format over 255 bytes must be refused";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), FormatTooLongMessage);
    }
    // The limit counts bytes of the system code page: 128 Chinese characters are 256 bytes.
    EXPECT_THROW(CheckFormatLength(WideString(128, u'年')), EGdError);
    EXPECT_NO_THROW(CheckFormatLength(WideString(127, u'年')));
}

TEST(NumberFormat, Traits)
{
    // DateTime marks any date or time code, while HasDatePart marks only year, month or day codes.
    // A quoted d is literal text and counts as neither.
    EXPECT_TRUE(FormatTraits(u"yyyy-m-d").DateTime);
    EXPECT_TRUE(FormatTraits(u"yyyy-m-d").HasDatePart);
    EXPECT_TRUE(FormatTraits(u"h:mm:ss").DateTime);
    EXPECT_FALSE(FormatTraits(u"h:mm:ss").HasDatePart);
    EXPECT_TRUE(FormatTraits(u"m/d/yy").HasDatePart);
    EXPECT_TRUE(FormatTraits(u"mm:ss.0").DateTime);
    EXPECT_FALSE(FormatTraits(u"0.00 \"d\"").DateTime);
    EXPECT_TRUE(FormatTraits(u"[$-F800]dddd, mmmm dd, yyyy").HasDatePart);
    EXPECT_TRUE(FormatTraits(u"0.00%").Percent);
    EXPECT_TRUE(FormatTraits(u"0.00E+00").Scientific);
    EXPECT_TRUE(FormatTraits(u"#,##0").Thousands);
    EXPECT_TRUE(FormatTraits(u"@").Text);
    const TGdFormatTraits none = FormatTraits(u"General");
    EXPECT_FALSE(none.DateTime || none.Percent || none.Scientific || none.Thousands || none.Text);
    EXPECT_FALSE(FormatTraits(u";0%").Percent); // an empty first section answers false
}

TEST(NumberFormat, FractionsOfHugeValuesFallBackToTheGeneralText)
{
    ExpectFormats({
        {u"?/???", 123456789012345.0, u"1.23456789E+14"},
        {u"#########/#########", 1e12, u"1E+12"},
        {u"# ?/8", 2e15, u"2E+15"},
    });
}
