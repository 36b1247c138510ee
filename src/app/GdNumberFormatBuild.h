#pragma once

// The format texts the number page builds from its settings: decimals, thousands separator,
// currency symbol and negative-number style.
#include "platform/WideString.h"

#include <array>

// The page's decimals are limited to this range, typed or spun.
constexpr int MaxFormatDecimals = 30;

// The currency combo's items: "无", "￥", "$".
enum class TGdCurrencySymbol { None, Yuan, Dollar };
constexpr int CurrencySymbolCount = 3;
WideStringView CurrencySymbolText(TGdCurrencySymbol symbol);

// "." and that many "0"s; empty for none.
WideString DecimalPart(int decimals);

// The five negative-number styles: entries 0, 2 and 4 are red.
constexpr int NegativeStyleCount = 5;
constexpr bool IsRedNegativeStyle(int entry) { return entry % 2 == 0; }
using TGdNegativeVariants = std::array<WideString, NegativeStyleCount>;

// Number mode (no symbol) for 数值, currency mode for 货币; Base is "0" or "#,##0".
TGdNegativeVariants NumberVariants(WideStringView base, int decimals);
TGdNegativeVariants CurrencyVariants(WideStringView symbol, int decimals);

// The texts the negative list shows for 1234, one per style.
std::array<WideString, NegativeStyleCount> NegativeSamples(WideStringView symbol, WideStringView base, int decimals);

WideString AccountingFormat(WideStringView symbol, int decimals);
WideString PercentFormat(int decimals);
WideString ScientificFormat(int decimals);
