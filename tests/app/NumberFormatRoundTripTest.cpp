// Every format the number page builds reopens on the settings that built it, and its sample
// agrees with what velacli prints for the same format.
#include "app/GdNumberFormatLists.h"
#include "app/GdNumberFormatPage.h"

#include "platform/TextCodec.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <set>
#include <sstream>
#include <vector>

namespace {

using Category = TGdFormatCategory;
using Symbol = TGdCurrencySymbol;

// A page set up as the user would, one control after the other.
TGdNumberFormatPage BuiltPage(Category category, int decimals, bool separator, Symbol symbol, int negative)
{
    // Every setter is called even where the category ignores it; BuiltPages passes only false or 0
    // in those places.
    TGdNumberFormatPage page;
    page.SelectCategory(category);
    page.SetThousandsSeparator(separator);
    page.SetCurrencySymbol(symbol);
    page.SelectNegativeStyle(negative);
    // Decimals go through the text setter, so a value of 30 also exercises its upper clamp.
    page.SetDecimalsText(Utf8ToWide(std::to_string(decimals)));
    return page;
}

// Every page built from the categories with settings, each setting only where it counts.
std::vector<TGdNumberFormatPage> BuiltPages(std::initializer_list<int> decimalsList)
{
    std::vector<TGdNumberFormatPage> pages;
    for (const Category category :
         {Category::Number, Category::Currency, Category::Accounting, Category::Percent, Category::Scientific}) {
        // Only Number takes the separator, only Currency and Accounting the symbol, and only
        // Number and Currency the negative style; elsewhere each loop runs once with false or 0.
        const bool hasSeparator = category == Category::Number;
        const bool hasSymbol = category == Category::Currency || category == Category::Accounting;
        const bool hasNegative = category == Category::Number || category == Category::Currency;
        for (const int decimals : decimalsList)
            for (const bool separator : {false, true}) {
                if (separator && !hasSeparator) continue;
                // For one decimals value, Currency yields CurrencySymbolCount × NegativeStyleCount
                // pages and Number yields 2 × NegativeStyleCount.
                for (int symbol = 0; symbol < (hasSymbol ? CurrencySymbolCount : 1); ++symbol)
                    for (int negative = 0; negative < (hasNegative ? NegativeStyleCount : 1); ++negative)
                        pages.push_back(BuiltPage(category, decimals, separator, static_cast<Symbol>(symbol), negative));
            }
    }
    return pages;
}

// Each built format, loaded into a fresh page, must give back the same text, category and
// decimals, the settings that count for its category, and no change.
TEST(NumberFormatRoundTrip, BuiltFormatsReopenOnTheirSettings)
{
    for (const TGdNumberFormatPage& built : BuiltPages({0, 1, 2, 3, 4, 30})) {
        SCOPED_TRACE(WideToUtf8(built.FormatText()));
        TGdNumberFormatPage reopened;
        reopened.Load(built.FormatText());
        EXPECT_EQ(reopened.FormatText(), built.FormatText());
        if (built.Category() == Category::Currency && built.CurrencySymbol() == Symbol::None) {
            // Without a symbol 货币 builds the texts of 数值 or texts no category builds.
            EXPECT_TRUE(reopened.Category() == Category::Number || reopened.Category() == Category::Custom);
            continue;
        }
        // ASSERT inside the loop ends the whole test at the first category mismatch, because
        // comparing settings of another category would mean nothing.
        ASSERT_EQ(reopened.Category(), built.Category());
        EXPECT_EQ(reopened.DecimalsText(), built.DecimalsText());
        switch (built.Category()) {
        case Category::Number:
            EXPECT_EQ(reopened.ThousandsSeparator(), built.ThousandsSeparator());
            EXPECT_EQ(reopened.NegativeStyle(), built.NegativeStyle());
            break;
        case Category::Currency:
            EXPECT_EQ(reopened.NegativeStyle(), built.NegativeStyle());
            EXPECT_EQ(reopened.CurrencySymbol(), built.CurrencySymbol());
            break;
        case Category::Accounting: EXPECT_EQ(reopened.CurrencySymbol(), built.CurrencySymbol()); break;
        default: break;
        }
        EXPECT_FALSE(reopened.Changed());
    }
}

// A list category must reopen on the same index, which holds only while no two formats in that
// list are equal.
TEST(NumberFormatRoundTrip, ListedFormatsReopenOnTheirEntry)
{
    for (const Category category : {Category::Date, Category::Time, Category::Fraction, Category::Special}) {
        const auto list = FormatCategoryList(category);
        for (std::size_t i = 0; i < list.size(); ++i) {
            TGdNumberFormatPage built;
            built.SelectCategory(category);
            built.SelectListEntry(static_cast<int>(i));
            TGdNumberFormatPage reopened;
            reopened.Load(built.FormatText());
            EXPECT_EQ(reopened.Category(), category) << WideToUtf8(built.FormatText());
            EXPECT_EQ(reopened.ListEntry(), static_cast<int>(i)) << WideToUtf8(built.FormatText());
        }
    }
}

// Renders a colour as $ and eight uppercase hex digits, or as - when absent. Ten characters with
// the terminator fit the 12-byte buffer.
std::string ColorText(const std::optional<TColor>& color)
{
    if (!color) return "-";
    char text[12];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(*color));
    return text;
}

// Wraps text in single quotes for a POSIX shell and turns each quote into '\'' so that formats
// containing quotes survive the command line.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

TEST(NumberFormatRoundTrip, SampleAgreesWithVelacli)
{
    // The set drops formats that appear both in the lists and among the built pages, so each one
    // costs a single velacli run.
    std::set<WideString> formats;
    for (const auto list : NumberPageLists)
        for (const TGdListedFormat& entry : list) formats.emplace(entry.Format);
    // Each velacli run costs a process start: fewer decimals than above, still both extremes.
    for (const TGdNumberFormatPage& built : BuiltPages({0, 2, 30})) formats.insert(built.FormatText());

    // The same three numbers go to the page and, as arguments, to velacli.
    const double values[] = {1234.5678, -1234.5678, 36964.5631365741};
    for (const WideString& format : formats) {
        const std::string utf8 = WideToUtf8(format);
        SCOPED_TRACE(utf8);
        TGdNumberFormatPage page;
        page.Load(format);
        // Loading must keep the text exactly; otherwise the sample would come from a different
        // format than the one velacli gets.
        ASSERT_EQ(page.FormatText(), format);
        std::ostringstream expected;
        for (const double value : values) {
            // With empty cell text, every sample comes from formatting the value.
            const TGdFormattedValue sample = page.Sample(value, {});
            expected << WideToUtf8(sample.Text) << '\t' << ColorText(sample.Color) << '\n';
        }
        // velacli must print one line per value, with the text and colour separated by a tab,
        // matching the stream built above.
        const TCliResult printed = RunCli("format " + ShellQuoted(utf8) + " 1234.5678 -1234.5678 36964.5631365741");
        EXPECT_EQ(printed.Status, 0);
        EXPECT_EQ(printed.Output, expected.str());
    }
}

} // namespace
