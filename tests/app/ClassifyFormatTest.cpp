/*
 * Checks ClassifyFormat, which maps a number-format string to the category the format page shows
 * and to that category's settings: decimals, currency symbol, negative style, thousands separator
 * and list entry. The table pins texts just outside each category, all of which fall to Custom.
 * The list tests require each listed date, time, fraction and special format to come back as its
 * own category and index. Each custom-list format must reload through TGdNumberFormatPage as the
 * very same text.
 */
#include "app/GdClassifyFormat.h"
#include "app/GdNumberFormatLists.h"
#include "app/GdNumberFormatPage.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Category = TGdFormatCategory;
using Symbol = TGdCurrencySymbol;

// The fields after Expected have defaults, so most rows give only a format and a category. The
// settings are compared only for categories that carry them.
struct TClassifyCase {
    WideStringView Format;
    Category Expected;
    int Decimals = 0;
    std::optional<Symbol> ExpectedSymbol = std::nullopt;
    int NegativeStyle = 0;
    bool Separator = false;
};

TEST(ClassifyFormat, FindsTheCategoryAndSettings)
{
    // Empty text is General. A lower-case general text, a doubled "%", a repeated exponent, one
    // blank too many after an accounting format, and 31 decimals each miss their category and fall
    // to Custom.
    const TClassifyCase cases[] = {
        {u"", Category::General},
        {u"G/通用格式", Category::General},
        {u"g/通用格式", Category::Custom}, // only the exact text is general
        {u"@", Category::Text},
        {u"0%", Category::Percent, 0},
        {u"0.00%", Category::Percent, 2},
        {u"50%%", Category::Custom}, // the first "%" must end the format
        {u"0.00E+00", Category::Scientific, 2},
        {u"0E+00E+00", Category::Custom},
        {u"0.00", Category::Custom},
        {u"#,##0.00_);[红色](#,##0.00)", Category::Number, 2, std::nullopt, 0, true},
        {u"0.000_ ", Category::Number, 3, std::nullopt, 3, false},
        {u"0;[红色]-0", Category::Number, 0, std::nullopt, 4, false},
        {u"￥#,##0.00;￥-#,##0.00", Category::Currency, 2, Symbol::Yuan, 3},
        {u"$#,##0_);($#,##0)", Category::Currency, 0, Symbol::Dollar, 1},
        {u"$#,##0.0;[红色]$#,##0.0", Category::Currency, 1, Symbol::Dollar, 2},
        {u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ ", Category::Accounting, 2, Symbol::Yuan},
        {u"_ $* #,##0.0_ ;_ $* -#,##0.0_ ;_ $* \"-\"?_ ;_ @_", Category::Accounting, 1, Symbol::Dollar},
        {u"_ * #,##0_ ;_ * -#,##0_ ;_ * \"-\"_ ;_ @_ ", Category::Accounting, 0, Symbol::None},
        {u"_ * #,##0_ ;_ * -#,##0_ ;_ * \"-\"_ ;_ @_  ", Category::Custom}, // two blanks after the end
        {u"# ?\?/?\?", Category::Fraction},
        {u"000000", Category::Special},
        {u"YYYY-M-D", Category::Custom}, // dates compare exactly
        {u"[h]:mm:ss", Category::Custom},
        {u"0.0000000000000000000000000000000", Category::Custom}, // 31 decimals: more than offered
    };
    for (const TClassifyCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Format));
        const TGdFormatClassification found = ClassifyFormat(c.Format);
        EXPECT_EQ(found.Category, c.Expected);
        // Custom and General carry no settings, so only their category is checked.
        if (c.Expected == Category::Custom || c.Expected == Category::General) continue;
        EXPECT_EQ(found.Decimals, c.Decimals);
        EXPECT_EQ(found.Symbol, c.ExpectedSymbol);
        // The negative style is compared only for Number and Currency, so the Accounting rows
        // leave it at its default.
        if (c.Expected == Category::Number || c.Expected == Category::Currency) {
            EXPECT_EQ(found.NegativeStyle, c.NegativeStyle);
        }
        if (c.Expected == Category::Number) {
            EXPECT_EQ(found.ThousandsSeparator, c.Separator);
        }
    }
}

TEST(ClassifyFormat, EveryListEntryReopensOnItsEntry)
{
    const struct {
        Category Listed;
        std::span<const TGdListedFormat> List;
    } lists[] = {{Category::Date, DateFormatList},
                 {Category::Time, TimeFormatList},
                 {Category::Fraction, FractionFormatList},
                 {Category::Special, SpecialFormatList}};
    // ListEntry must equal the format's own index in the list it was taken from.
    for (const auto& [category, list] : lists)
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TGdFormatClassification found = ClassifyFormat(list[i].Format);
            EXPECT_EQ(found.Category, category) << WideToUtf8(list[i].Format);
            EXPECT_EQ(found.ListEntry, static_cast<int>(i)) << WideToUtf8(list[i].Format);
        }
}

// Loading a custom-list format shows that very format again, under whichever category it falls;
// a custom one selects its own entry.
TEST(ClassifyFormat, EveryCustomEntryLoadsAsItself)
{
    for (std::size_t i = 0; i < CustomFormatList.size(); ++i) {
        const WideStringView format = CustomFormatList[i].Format;
        SCOPED_TRACE(WideToUtf8(format));
        TGdNumberFormatPage page;
        page.Load(format);
        // Compared as UTF-8, so a failure prints readable text.
        EXPECT_EQ(WideToUtf8(page.FormatText()), WideToUtf8(format));
        // A custom-list format that classifies into another category carries that category's
        // entry, so only the Custom ones are checked against index i.
        if (page.Category() == Category::Custom) {
            EXPECT_EQ(page.ListEntry(), static_cast<int>(i));
        }
    }
    // Pins that the custom list holds formats from several categories: entry 8 is Accounting, 26
    // is Currency, and 11 stays Custom.
    EXPECT_EQ(ClassifyFormat(CustomFormatList[8].Format).Category, Category::Accounting);
    EXPECT_EQ(ClassifyFormat(CustomFormatList[26].Format).Category, Category::Currency);
    EXPECT_EQ(ClassifyFormat(CustomFormatList[11].Format).Category, Category::Custom);
}

} // namespace
