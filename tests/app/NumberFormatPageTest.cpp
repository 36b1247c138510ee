/*
 * Tests the number-format builders and the TGdNumberFormatPage model without any window. Load
 * parses a format into a category and its settings, and each setter rebuilds FormatText from them.
 * Changed tells whether the settings moved off what Load read. FormatToApply returns nullopt when
 * nothing changed, otherwise the text to store, and it throws for an over-long format. Sample
 * formats a value, or shows the given text when there is no value, and carries an optional colour.
 */
#include "app/GdNumberFormatBuild.h"
#include "app/GdNumberFormatLists.h"
#include "app/GdNumberFormatPage.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

using Category = TGdFormatCategory;
using Symbol = TGdCurrencySymbol;

// Narrow strings give readable failure output and compare with plain literals.
std::string Utf8(WideStringView text) { return WideToUtf8(text); }

TEST(NumberFormatBuild, VariantsAccountingAndNegativeSamples)
{
    // The index selects the negative style: 0 pads the positive section and puts red parentheses
    // round negatives, 3 puts a minus after the symbol, and 4 adds red to that. With an empty
    // symbol and no decimals, style 3 is the bare separator pattern.
    const TGdNegativeVariants yuan = CurrencyVariants(u"￥", 2);
    EXPECT_EQ(Utf8(yuan[0]), "￥#,##0.00_);[红色](￥#,##0.00)");
    EXPECT_EQ(Utf8(yuan[3]), "￥#,##0.00;￥-#,##0.00");
    EXPECT_EQ(Utf8(yuan[4]), "￥#,##0.00;[红色]￥-#,##0.00");
    const TGdNegativeVariants number = NumberVariants(u"0", 1);
    EXPECT_EQ(Utf8(number[1]), "0.0_);(0.0)");
    EXPECT_EQ(Utf8(number[2]), "0.0;[红色]0.0");
    EXPECT_EQ(Utf8(number[3]), "0.0_ ");
    EXPECT_EQ(Utf8(number[4]), "0.0;[红色]-0.0");
    EXPECT_EQ(Utf8(CurrencyVariants({}, 0)[3]), "#,##0");
    // Accounting output is checked against the custom list rather than a literal: entry 8 for the
    // symbol with two decimals, and entry 5 for no symbol and no decimals.
    EXPECT_EQ(AccountingFormat(u"￥", 2), CustomFormatList[8].Format);
    EXPECT_EQ(AccountingFormat({}, 0), CustomFormatList[5].Format);
    const auto samples = NegativeSamples(u"￥", u"#,##0", 2);
    EXPECT_EQ(Utf8(samples[0]), "(￥1,234.00)");
    EXPECT_EQ(Utf8(samples[2]), "￥1,234.00");
    EXPECT_EQ(Utf8(samples[4]), "￥-1,234.00");
    // Styles 0 and 4 colour negatives red and style 1 does not, matching the variants above.
    EXPECT_TRUE(IsRedNegativeStyle(0) && !IsRedNegativeStyle(1) && IsRedNegativeStyle(4));
}

TEST(NumberFormatPage, LoadingIsNoChangeAndOkWritesOnlyAChange)
{
    TGdNumberFormatPage page;
    page.Load(u"#,##0.00_);[红色](#,##0.00)");
    EXPECT_EQ(page.Category(), Category::Number);
    EXPECT_TRUE(page.ThousandsSeparator());
    EXPECT_EQ(Utf8(page.DecimalsText()), "2");
    EXPECT_EQ(page.NegativeStyle(), 0);
    // Loading sets the controls but counts as no change, so FormatToApply has nothing to write.
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(page.FormatToApply(), std::nullopt);

    page.SelectCategory(Category::General);
    EXPECT_EQ(page.FormatToApply(), WideString()); // stored as the general format, not its name
    page.SelectCategory(Category::Text);
    EXPECT_EQ(page.FormatToApply(), WideString(u"@"));
}

// Decimal text is clamped to 0..30. Larger numbers, even past an int, show 30, and negatives,
// fractions, letters or empty text show 0. StepDecimals keeps to the same range.
TEST(NumberFormatPage, DecimalsStayWithinZeroToThirty)
{
    const struct {
        WideStringView Typed;
        const char* Shown;
        const char* Format;
    } cases[] = {
        {u"3", "3", "0.000%"},
        {u"999999999", "30", "0.000000000000000000000000000000%"},
        {u"99999999999999", "30", "0.000000000000000000000000000000%"}, // beyond an int
        {u"-4", "0", "0%"},
        {u"1.5", "0", "0%"},
        {u"abc", "0", "0%"},
        {u"", "0", "0%"},
    };
    for (const auto& c : cases) {
        TGdNumberFormatPage page;
        page.SelectCategory(Category::Percent);
        page.SetDecimalsText(c.Typed);
        EXPECT_EQ(Utf8(page.DecimalsText()), c.Shown) << Utf8(c.Typed);
        EXPECT_EQ(Utf8(page.FormatText()), c.Format) << Utf8(c.Typed);
    }
    TGdNumberFormatPage page;
    page.SelectCategory(Category::Scientific);
    page.SetDecimalsText(u"30");
    page.StepDecimals(+1);
    EXPECT_EQ(Utf8(page.DecimalsText()), "30");
    page.SetDecimalsText(u"0");
    // Stepping down from 0 stays at 0, so the next step up gives exactly one decimal.
    page.StepDecimals(-1);
    EXPECT_EQ(Utf8(page.FormatText()), "0E+00");
    page.StepDecimals(+1);
    EXPECT_EQ(Utf8(page.FormatText()), "0.0E+00");
}

TEST(NumberFormatPage, AccountingSymbols)
{
    TGdNumberFormatPage page;
    page.SelectCategory(Category::Accounting);
    page.SetCurrencySymbol(Symbol::Dollar);
    const WideString shown = page.Sample(1234, u"1234").Text;
    // 1234 is positive, so no minus may appear before the dollar sign.
    EXPECT_EQ(shown.find(u"-$"), WideString::npos) << Utf8(shown);
    EXPECT_NE(shown.find(u"$"), WideString::npos) << Utf8(shown);

    // An accounting format without a symbol keeps none when the decimals change.
    page.Load(CustomFormatList[5].Format);
    // Entry 5 has no symbol, so Load selects None, and two decimals then lead to entry 6 rather
    // than to a symbol's format.
    EXPECT_EQ(page.CurrencySymbol(), Symbol::None);
    page.SetDecimalsText(u"2");
    EXPECT_EQ(page.FormatText(), CustomFormatList[6].Format);
}

TEST(NumberFormatPage, NegativeListFollowsTheSettings)
{
    TGdNumberFormatPage page;
    page.SelectCategory(Category::Number);
    // A fresh Number category starts on style 3, whose format has no negative section.
    EXPECT_EQ(page.NegativeStyle(), 3); // the default entry
    EXPECT_EQ(Utf8(page.FormatText()), "0.00_ ");
    page.SelectNegativeStyle(0);
    page.SetThousandsSeparator(true);
    EXPECT_EQ(Utf8(page.FormatText()), "#,##0.00_);[红色](#,##0.00)");
    EXPECT_EQ(Utf8(page.NegativeSampleTexts()[0]), "(1,234.00)");
    page.SelectNegativeStyle(5); // no such entry: ignored
    EXPECT_EQ(page.NegativeStyle(), 0);
    // Currency keeps style 0 and the two decimals; with no symbol chosen it uses the yuan sign.
    page.SelectCategory(Category::Currency);
    EXPECT_EQ(Utf8(page.FormatText()), "￥#,##0.00_);[红色](￥#,##0.00)");
    EXPECT_EQ(Utf8(page.NegativeSampleTexts()[3]), "￥-1,234.00");
}

// Each list category keeps its own entry: Date's 5 survives a visit to Time, where 99 is ignored
// and entry 0 remains.
TEST(NumberFormatPage, ListsRememberTheirEntry)
{
    TGdNumberFormatPage page;
    page.SelectCategory(Category::Date);
    EXPECT_EQ(page.ListEntry(), 0);
    EXPECT_EQ(page.FormatText(), DateFormatList[0].Format);
    page.SelectListEntry(5);
    page.SelectCategory(Category::Time);
    page.SelectListEntry(99); // out of range: ignored
    EXPECT_EQ(page.FormatText(), TimeFormatList[0].Format);
    page.SelectCategory(Category::Date);
    EXPECT_EQ(page.ListEntry(), 5);
    EXPECT_EQ(page.FormatText(), DateFormatList[5].Format);
}

TEST(NumberFormatPage, CustomText)
{
    TGdNumberFormatPage page;
    page.Load(u"0.00");
    EXPECT_EQ(page.Category(), Category::Custom);
    // 0.00 matches custom entry 2, so Load lands on Custom with that entry rather than on Number.
    EXPECT_EQ(page.ListEntry(), 2);
    EXPECT_EQ(Utf8(page.CustomText()), "0.00");
    EXPECT_FALSE(page.Changed());

    // Custom text is trimmed and matched against the list ignoring case, so YYYY-M-D keeps its
    // capitals but selects entry 29. Text matching no entry leaves ListEntry empty, and choosing
    // an entry copies its format back into the text.
    page.SetCustomText(u"  YYYY-M-D ");
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(Utf8(page.FormatText()), "YYYY-M-D");
    EXPECT_EQ(page.ListEntry(), 29); // "yyyy-m-d", ignoring case
    page.SetCustomText(u"0.0x");
    EXPECT_EQ(page.ListEntry(), std::nullopt);
    page.SelectListEntry(3);
    EXPECT_EQ(Utf8(page.CustomText()), "#,##0");
    EXPECT_EQ(Utf8(page.FormatToApply().value()), "#,##0");

    // 256 zeros exceed the length limit, so FormatToApply throws with FormatTooLongMessage instead
    // of returning.
    page.SetCustomText(WideString(256, u'0'));
    try {
        (void)page.FormatToApply();
        ADD_FAILURE() << "an over-long format was accepted";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), FormatTooLongMessage);
    }
    // The sample says why the format cannot be used.
    EXPECT_EQ(page.Sample(1, u"1").Text, FormatTooLongMessage);
}

TEST(NumberFormatPage, SampleOfTextAndColour)
{
    TGdNumberFormatPage page;
    page.Load(u"0.00;[红色]-0.00");
    // With no value the sample is the given text with no colour; -2 takes the second section and
    // its red colour.
    EXPECT_EQ(Utf8(page.Sample(std::nullopt, u"abc").Text), "abc");
    EXPECT_EQ(page.Sample(std::nullopt, u"abc").Color, std::nullopt);
    const TGdFormattedValue negative = page.Sample(-2, u"-2");
    EXPECT_EQ(Utf8(negative.Text), "-2.00");
    EXPECT_TRUE(negative.Color.has_value());
}

} // namespace
