#pragma once

// Classifying a format text into the number page's categories and settings, so that the page
// reopens on what built the format.
#include "app/GdNumberFormatBuild.h"
#include "app/GdNumberFormatLists.h"
#include "platform/WideString.h"

#include <optional>
#include <span>

// The categories in the order of the page's category list.
enum class TGdFormatCategory {
    General, Number, Currency, Accounting, Date, Time, Percent, Fraction, Scientific, Text, Special, Custom
};
constexpr int FormatCategoryCount = 12;

struct TGdFormatClassification {
    TGdFormatCategory Category = TGdFormatCategory::General;
    int Decimals = 0;
    bool ThousandsSeparator = false;         // 数值
    std::optional<TGdCurrencySymbol> Symbol; // 货币 and 会计专用; none keeps the combo's choice
    int NegativeStyle = 0;                   // 数值 and 货币
    int ListEntry = 0;                       // 日期, 时间, 分数 and 特殊
};

TGdFormatClassification ClassifyFormat(WideStringView format);

// The entry of List whose format equals Format (ignoring the case of Latin letters if asked).
std::optional<int> FindListedFormat(std::span<const TGdListedFormat> list, WideStringView format, bool ignoringCase);
