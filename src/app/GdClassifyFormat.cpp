/*
 * Reads a number format text back into the number page's category and settings, so the page
 * reopens on what it would build. ClassifyFormat tries the categories in a fixed order, and the
 * first test that matches decides. Decimal counts come from runs of "0" or "?". Listed entries are
 * matched against the page's lists and variant builders. Any format that fits nothing, or has more
 * decimals than the page offers, becomes Custom.
 */
#include "app/GdClassifyFormat.h"

#include "core/GdFormulaStrings.h"

#include <algorithm>
#include <span>

namespace {

// The "0"s right after the first "."; more than the page offers makes the format custom.
int ZerosAfterPoint(WideStringView format)
{
    const std::size_t point = format.find(u'.');
    if (point == WideStringView::npos) return 0;
    const std::size_t end = format.find_first_not_of(u'0', point + 1);
    // Example: "#,##0.000_ " has its point at 5 and the first non-zero after it at 9, so 9-5-1
    // gives 3 decimals.
    return static_cast<int>((end == WideStringView::npos ? format.size() : end) - point - 1);
}

int QuestionMarksFromFirst(WideStringView format)
{
    const std::size_t first = format.find(u'?');
    if (first == WideStringView::npos) return 0;
    const std::size_t end = format.find_first_not_of(u'?', first);
    // Only the run that starts at the first '?' is counted. This is how accounting formats carry
    // their decimals.
    return static_cast<int>((end == WideStringView::npos ? format.size() : end) - first);
}

// True when the first occurrence of Part ends the text.
bool FirstOccurrenceEnds(WideStringView text, WideStringView part)
{
    const std::size_t at = text.find(part);
    return at != WideStringView::npos && at + part.size() == text.size();
}

std::optional<int> VariantOf(const TGdNegativeVariants& variants, WideStringView format)
{
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (EqualsIgnoringAsciiCase(variants[i], format)) return static_cast<int>(i);
    return std::nullopt;
}

// An accounting format ends in "_ ;_ @_", which the page and the custom list follow with a blank.
bool IsAccounting(WideStringView format)
{
    constexpr WideStringView textSection = u"_ ;_ @_";
    const WideStringView body = format.ends_with(u' ') ? format.substr(0, format.size() - 1) : format;
    // A format matches only when it starts with '_', its text section ends it (with or without a
    // trailing blank), and it holds both the positive and the negative "* #,##0" parts.
    return format.starts_with(u'_') &&
           (FirstOccurrenceEnds(format, textSection) || FirstOccurrenceEnds(body, textSection)) &&
           format.find(u"* #,##0") != WideStringView::npos && format.find(u"* -#,##0") != WideStringView::npos;
}

TGdFormatClassification Listed(TGdFormatCategory category, int entry)
{
    TGdFormatClassification found;
    found.Category = category;
    found.ListEntry = entry;
    return found;
}

TGdFormatClassification WithDecimals(TGdFormatCategory category, int decimals)
{
    TGdFormatClassification found;
    // More decimals than the page offers turn the result into Custom, but the count is still
    // stored.
    found.Category = decimals <= MaxFormatDecimals ? category : TGdFormatCategory::Custom;
    found.Decimals = decimals;
    return found;
}

std::optional<TGdFormatClassification> NumberOrCurrency(WideStringView format)
{
    const int decimals = ZerosAfterPoint(format);
    // Too many decimals give nothing here, and ClassifyFormat then returns Custom.
    if (decimals > MaxFormatDecimals) return std::nullopt;
    TGdFormatClassification found = WithDecimals(TGdFormatCategory::Number, decimals);
    std::optional<int> entry;
    if (format.starts_with(u'0')) {
        entry = VariantOf(NumberVariants(u"0", decimals), format);
    } else if (format.starts_with(u"#,##0")) {
        found.ThousandsSeparator = true;
        entry = VariantOf(NumberVariants(u"#,##0", decimals), format);
    } else if (format.find(u"#,##0") != WideStringView::npos) {
        // The dollar sign is tried before the yuan sign. The first symbol found decides the
        // category, even when its variants do not match.
        for (const TGdCurrencySymbol symbol : {TGdCurrencySymbol::Dollar, TGdCurrencySymbol::Yuan}) {
            if (format.find(CurrencySymbolText(symbol)) == WideStringView::npos) continue;
            found.Category = TGdFormatCategory::Currency;
            found.Symbol = symbol;
            entry = VariantOf(CurrencyVariants(CurrencySymbolText(symbol), decimals), format);
            break;
        }
    }
    // A format that does not exactly match a built variant is not a number or currency format.
    if (!entry) return std::nullopt;
    found.NegativeStyle = *entry;
    return found;
}

} // namespace

std::optional<int> FindListedFormat(std::span<const TGdListedFormat> list, WideStringView format, bool ignoringCase)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (ignoringCase ? EqualsIgnoringAsciiCase(list[i].Format, format) : list[i].Format == format)
            return static_cast<int>(i);
    return std::nullopt;
}

TGdFormatClassification ClassifyFormat(WideStringView format)
{
    // Returns the default classification, category General with zero settings.
    if (format.empty() || format == u"G/通用格式") return {};
    if (format == u"@") return Listed(TGdFormatCategory::Text, 0);
    // Only a format whose first '%' is its last character is a percent format. Example: "0.00%"
    // gives Percent with 2 decimals; "0%0" fails.
    if (format.find(u'%') == format.size() - 1) return WithDecimals(TGdFormatCategory::Percent, ZerosAfterPoint(format));
    // Fractions are matched ignoring case, and dates, times and special formats exactly. The list
    // order matters when a text appears in more than one list.
    if (const auto entry = FindListedFormat(FractionFormatList, format, true)) return Listed(TGdFormatCategory::Fraction, *entry);
    if (const auto entry = FindListedFormat(DateFormatList, format, false)) return Listed(TGdFormatCategory::Date, *entry);
    if (const auto entry = FindListedFormat(TimeFormatList, format, false)) return Listed(TGdFormatCategory::Time, *entry);
    if (const auto entry = FindListedFormat(SpecialFormatList, format, false)) return Listed(TGdFormatCategory::Special, *entry);
    // Example: "0.00E+00" ends in its first "E+00" and gives Scientific with 2 decimals.
    if (FirstOccurrenceEnds(format, u"E+00")) return WithDecimals(TGdFormatCategory::Scientific, ZerosAfterPoint(format));
    if (IsAccounting(format)) {
        TGdFormatClassification found = WithDecimals(TGdFormatCategory::Accounting, QuestionMarksFromFirst(format));
        // A format with neither symbol was built with "无".
        found.Symbol = format.find(u'$') != WideStringView::npos   ? TGdCurrencySymbol::Dollar
                       : format.find(u'￥') != WideStringView::npos ? TGdCurrencySymbol::Yuan
                                                                   : TGdCurrencySymbol::None;
        return found;
    }
    if (const auto found = NumberOrCurrency(format)) return *found;
    return Listed(TGdFormatCategory::Custom, 0);
}
