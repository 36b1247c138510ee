/*
 * Tests how a value becomes display text and edit text. Display text follows the number format,
 * including the sections, the colour tag, percent, the zero rule and the OnFormatNumber hook. Edit
 * text is what typing reads back: numbers plain, date serials as y-m-d with a time part, and
 * formulas with a leading "=". A round trip of 2010 date serials through DateTimeEditText and
 * RecogniseTypedText checks that each one reads back as a date with the same edit text.
 */
#include "grid/model/GdValueText.h"

#include "platform/GdDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const TGdLocale& zh = TGdLocale::ChineseSimplified();

TEST(ValueText, DisplayTextFollowsTheNumberFormat)
{
    TGdValue value;
    TGdDisplayOptions options;
    // A value that was never set shows as empty text, whatever the options.
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"");

    value.SetAsFloat(1234567.891);
    options.NumberFormat = u"#,##0.00";
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"1,234,567.89");
    options.NumberFormat = u"";
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"1234567.891");
    value.SetAsFloat(1.0 / 3);
    // With no format, floats use general formatting: 1/3 becomes 0.3333333333.
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"0.3333333333") << "general: 10 significant digits";

    value.SetAsFloat(-1234.4);
    options.NumberFormat = u"#,##0;[红色]-#,##0";
    const TGdFormattedValue red = ValueDisplayText(value, options);
    EXPECT_EQ(red.Text, u"-1,234");
    // The negative section applies, its colour tag sets Color, and red comes out as 0x0000FF, with
    // red in the low byte.
    EXPECT_EQ(red.Color, TColor{0x0000FF});

    value.SetAsInteger(2147483647);
    options.NumberFormat = u"";
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"2147483647") << "integers show all their digits";
    options.NumberFormat = u"0.0%";
    // Percent multiplies by 100 before formatting: 2147483647 becomes 214748364700.0%.
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"214748364700.0%");

    value.SetAsInteger(0);
    options.DontShowZero = true;
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"");
    options.DontShowZero = false;
    options.OnFormatNumber = [](WideString& text) {
        text = u"零";
        return true;
    };
    // When the hook returns true its text replaces the formatted number; here even zero shows as
    // the hook's text.
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"零");

    value.SetText(u"文本");
    // Text values bypass the number format and the hook.
    EXPECT_EQ(ValueDisplayText(value, options).Text, u"文本");
}

TEST(ValueText, EditTextIsWhatTypingReadsBack)
{
    TGdValue value;
    value.SetAsFloat(1234.5);
    // Edit text ignores the display format's grouping and fixed decimals, so typing it back gives
    // the same number.
    EXPECT_EQ(ValueEditText(value, u"#,##0.00", zh), u"1234.5");
    value.SetAsInteger(45292);
    EXPECT_EQ(ValueEditText(value, u"", zh), u"45292");
    // A date format makes the integer serial read as a date, and the format's quoted literals are
    // left out of the edit text.
    EXPECT_EQ(ValueEditText(value, u"yyyy\"年\"m\"月\"d\"日\"", zh), u"2024-1-1");
    value.SetAsFloat(45292.75);
    // The .75 fraction of a day becomes 18:00:00; seconds are written even though the format has
    // none.
    EXPECT_EQ(ValueEditText(value, u"yyyy-m-d h:mm", zh), u"2024-1-1 18:00:00");
    value.SetAsFloat(0.3958333333333333);
    EXPECT_EQ(ValueEditText(value, u"hh:mm", zh), u"9:30:00");
    value.SetAsFloat(1e7);
    // A serial past the calendar's range falls back to the plain number.
    EXPECT_EQ(ValueEditText(value, u"yyyy-m-d", zh), u"10000000") << "beyond the calendar";
    value.SetFormula(u"A1+1");
    EXPECT_EQ(ValueEditText(value, u"", zh), u"=A1+1") << "kept as text without a formula engine";
}

TEST(ValueText, DateEditTextsReadBackAsTheSameDate)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> days(MinDateTime, MaxDateTime - 1);
    std::vector<double> values = {0, 0.5, 0.999999999, 1, 45292, 45292.5631365741, -1.25, -0.25, MinDateTime,
                                  MaxDateTime - 0.001};
    // Odd iterations add fractional serials and even ones whole days, so pure dates and date-times
    // are both covered.
    for (int i = 0; i < 2000; ++i) values.push_back(i % 2 ? days(random) : std::floor(days(random)));
    for (const double value : values) {
        const WideString text = DateTimeEditText(value, zh);
        const TGdTypedValue typed = RecogniseTypedText(text, {zh, 45000, {}});
        ASSERT_TRUE(typed.DateTime) << value;
        EXPECT_EQ(DateTimeEditText(typed.Number, zh), text) << value;
        // The tolerance is half a millisecond of a day plus 1e-9 relative, so a value rounded to
        // the nearest millisecond still passes for large serials.
        EXPECT_NEAR(typed.Number, value, 0.5 / 86400000 + 1e-9 * std::abs(value)) << value;
    }
}

} // namespace
