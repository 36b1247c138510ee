/*
 * Tests writing numbers in general format, with a digit limit and a chosen decimal separator, and
 * reading floats and integers only when the whole text is a number.
 */
#include "core/GdNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberText, GeneralTextKeepsSignificantDigitsOnly)
{
    // Values are rounded to Digits significant digits, then printed plain or in E notation with a
    // two-digit exponent. For example, 1234567890123456 has 16 digits, so it becomes
    // 1.23456789012346E+15. 0.00001 stays plain, but 0.000001 becomes 1E-06. Non-finite values
    // print #NUM!.
    const struct {
        double Value;
        int Digits;
        const char16_t* Text;
    } cases[] = {
        {0, 15, u"0"},
        {12, 15, u"12"},
        {-1234.5, 15, u"-1234.5"},
        {0.1 + 0.2, 15, u"0.3"},
        {1.9145, 15, u"1.9145"},
        {1.0 / 3, 15, u"0.333333333333333"},
        {1.0 / 3, 10, u"0.3333333333"},
        {123456789012345.0, 15, u"123456789012345"},
        {1234567890123456.0, 15, u"1.23456789012346E+15"},
        {12345678901.0, 10, u"1.23456789E+10"},
        {0.00001, 15, u"0.00001"},
        {0.000001, 15, u"1E-06"},
        {-1.5e-7, 15, u"-1.5E-07"},
        {1e20, 15, u"1E+20"},
        {9.9999999999999999, 15, u"10"},
        {std::numeric_limits<double>::infinity(), 15, u"#NUM!"},
        {-std::numeric_limits<double>::infinity(), 15, u"#NUM!"},
        {std::nan(""), 15, u"#NUM!"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToGeneralText(c.Value, c.Digits, u'.'), c.Text) << c.Value;
    // The separator passed in replaces '.' in the output.
    EXPECT_EQ(FloatToGeneralText(2.5, 15, u','), u"2,5");
}

TEST(NumberText, ReadsWholeTextsOnly)
{
    // Surrounding spaces are allowed, and digits before the separator are optional.
    EXPECT_EQ(TextToFloat(u" 1.5 ", u'.'), 1.5);
    EXPECT_EQ(TextToFloat(u"-.5e1", u'.'), -5.0);
    EXPECT_EQ(TextToFloat(u"1,5", u','), 1.5);
    EXPECT_EQ(TextToFloat(u"1.9145", u'.'), 1.9145);
    // With '.' as the separator, 1,5 fails. A trailing x, an overflowing exponent, inf, nan and
    // hex forms are refused as well.
    for (const char16_t* text : {u"", u" ", u".", u"-", u"1e", u"1.5x", u"1,5", u"abc", u"1e400", u"inf", u"nan", u"0x10"})
        EXPECT_FALSE(TextToFloat(text, u'.'));

    // Integers must fit in 32 bits: -2147483648 is accepted, but 2147483648 and longer digit runs
    // are not.
    EXPECT_EQ(TextToInteger(u" -42 "), -42);
    EXPECT_EQ(TextToInteger(u"+2147483647"), 2147483647);
    EXPECT_EQ(TextToInteger(u"-2147483648"), -2147483647 - 1);
    for (const char16_t* text : {u"", u"-", u"2147483648", u"1.0", u"1e3", u"12a", u"99999999999999999999"})
        EXPECT_FALSE(TextToInteger(text));
}

} // namespace
