/*
 * Builds number-format texts from the number page's settings. NumberVariants and CurrencyVariants
 * both go through Variants. Variants makes the five negative-style entries from a base, a
 * minus-sign base and the decimal part. DecimalPart supplies the decimals to every builder.
 * NegativeSamples formats 1234 with one-section formats to label each style in the list.
 */
#include "app/GdNumberFormatBuild.h"

#include "style/GdNumberFormat.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr WideStringView Red = u"[红色]";

WideString Concat(std::initializer_list<WideStringView> parts)
{
    WideString text;
    for (const WideStringView part : parts) text += part;
    return text;
}

// Both modes share the bracketed and the red styles; they differ in how a minus sign is written
// and in entry 3, the plain style.
TGdNegativeVariants Variants(WideStringView symbolBase, WideStringView minusBase, WideStringView decimals,
                             WideString plain)
{
    // Example, symbolBase "#,##0" and decimals ".00": entry 0 is "#,##0.00_);[红色](#,##0.00)",
    // entry 1 the same without the colour, entry 2 "#,##0.00;[红色]#,##0.00", and entry 4 shows the
    // red negative with a minus base.
    return {
        Concat({symbolBase, decimals, u"_);", Red, u"(", symbolBase, decimals, u")"}),
        Concat({symbolBase, decimals, u"_);(", symbolBase, decimals, u")"}),
        Concat({symbolBase, decimals, u";", Red, symbolBase, decimals}),
        std::move(plain),
        Concat({symbolBase, decimals, u";", Red, minusBase, decimals}),
    };
}

} // namespace

WideStringView CurrencySymbolText(TGdCurrencySymbol symbol)
{
    switch (symbol) {
    case TGdCurrencySymbol::None: return {};
    case TGdCurrencySymbol::Yuan: return u"￥";
    case TGdCurrencySymbol::Dollar: return u"$";
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

WideString DecimalPart(int decimals)
{
    // Zero or a negative count gives an empty string; 2 gives ".00".
    return decimals <= 0 ? WideString() : u"." + WideString(static_cast<std::size_t>(decimals), u'0');
}

TGdNegativeVariants NumberVariants(WideStringView base, int decimals)
{
    // For base "0" and 2 decimals, d is ".00", the minus base is "-0" and the plain entry 3 is
    // "0.00_ ".
    const WideString d = DecimalPart(decimals);
    // The minus sign before a number-mode base comes from the section itself.
    return Variants(base, Concat({u"-", base}), d, Concat({base, d, u"_ "}));
}

TGdNegativeVariants CurrencyVariants(WideStringView symbol, int decimals)
{
    const WideString d = DecimalPart(decimals);
    const WideString symbolBase = Concat({symbol, u"#,##0"});
    const WideString minusBase = Concat({symbol, u"-#,##0"});
    // With no symbol the plain style is one section, e.g. "#,##0.00". With ￥ it gets its own
    // negative section, "￥#,##0.00;￥-#,##0.00".
    WideString plain = symbol.empty() ? Concat({symbolBase, d}) : Concat({symbolBase, d, u";", minusBase, d});
    return Variants(symbolBase, minusBase, d, std::move(plain));
}

std::array<WideString, NegativeStyleCount> NegativeSamples(WideStringView symbol, WideStringView base, int decimals)
{
    const WideString d = DecimalPart(decimals);
    const WideString bracketed = Concat({u"(", symbol, base, d, u")"});
    const WideString plain = Concat({symbol, base, d});
    const WideString minus = Concat({symbol, u"-", base, d});
    const auto shown = [](WideStringView format) { return FormatNumberValue(1234, format).Text; };
    // Each sample formats positive 1234 with a format whose literal parentheses or minus sign show
    // how a negative looks. Entries 0 and 1, and entries 3 and 4, get the same text because they
    // differ only in the red that IsRedNegativeStyle reports.
    return {shown(bracketed), shown(bracketed), shown(plain), shown(minus), shown(minus)};
}

WideString AccountingFormat(WideStringView symbol, int decimals)
{
    const WideString d = DecimalPart(decimals);
    const WideString q(static_cast<std::size_t>(std::max(decimals, 0)), u'?');
    return Concat({u"_ ", symbol, u"* #,##0", d, u"_ ;_ ", symbol, u"* -#,##0", d, u"_ ;_ ", symbol, u"* \"-\"", q,
                   u"_ ;_ @_ "});
}

WideString PercentFormat(int decimals) { return Concat({u"0", DecimalPart(decimals), u"%"}); }

WideString ScientificFormat(int decimals) { return Concat({u"0", DecimalPart(decimals), u"E+00"}); }
