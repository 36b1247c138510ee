/*
 * Detects fill series from one or two source cells and generates their items. Detect tries numbers
 * first, then the locale's weekday names (long list, then short), then texts with a trailing digit
 * run split by SplitDigits. TextAt builds item K for the chosen kind. For digit series, the 64-bit
 * overflow checks make it return none instead of wrapping.
 */
#include "grid/model/GdFillSeries.h"

#include "core/GdNumberText.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <string>

namespace {

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// General numbers show at most 15 significant digits.
constexpr int GeneralDigits = 15;

} // namespace

// Trailing non-digits form the suffix, the digit run before them the number, the rest the prefix.
std::optional<TGdFillSeries::TDigitText> TGdFillSeries::SplitDigits(WideStringView Text)
{
    // Example: "Item01a" gives prefix "Item", digits "01" and suffix "a"; a text without any digit
    // gives none.
    std::size_t end = Text.size();
    while (end > 0 && !IsDigit(Text[end - 1])) --end;
    if (end == 0) return std::nullopt;
    std::size_t start = end;
    while (start > 0 && IsDigit(Text[start - 1])) --start;
    std::string digits;
    for (std::size_t i = start; i < end; ++i) digits.push_back(static_cast<char>(Text[i]));
    TDigitText split;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), split.Number);
    if (error != std::errc() || last != digits.data() + digits.size()) return std::nullopt; // beyond 64 bits
    split.Prefix = WideString(Text.substr(0, start));
    split.Suffix = WideString(Text.substr(end));
    // A leading zero makes the width count: "007" keeps width 3, while "70" gets width 0 and its
    // items are not padded. A single "0" gets width 1.
    split.Width = digits.front() == '0' ? static_cast<int>(digits.size()) : 0;
    return split;
}

std::optional<TGdFillSeries> TGdFillSeries::DetectWeekdays(std::span<const TGdFillSource> Source, const TGdLocale& Locale)
{
    for (const auto* names : {&Locale.LongDayNames, &Locale.ShortDayNames}) {
        const auto indexOf = [names](const WideString& text) -> int {
            for (int i = 0; i < 7; ++i)
                if ((*names)[static_cast<std::size_t>(i)] == text) return i;
            return -1;
        };
        const int first = indexOf(Source[0].Text);
        // One cell steps forward by one day; two cells step by the difference of their indices,
        // which may be zero or negative.
        const int second = Source.size() > 1 ? indexOf(Source[1].Text) : first + 1;
        // Both cells must name days in the same list, so a long name and a short name together do
        // not match.
        if (first < 0 || second < 0) continue;
        TGdFillSeries series;
        series.FKind = TKind::skWeekday;
        series.FNames = names;
        series.FDigits.Number = first;
        series.FDigitStep = second - first;
        return series;
    }
    return std::nullopt;
}

std::optional<TGdFillSeries> TGdFillSeries::Detect(std::span<const TGdFillSource> Source, const TGdLocale& Locale)
{
    // More than two source cells are never read as a series.
    if (Source.empty() || Source.size() > 2) return std::nullopt;
    for (const TGdFillSource& cell : Source)
        if (cell.IsFormula) return std::nullopt;
    const TGdFillSource& first = Source[0];
    const bool two = Source.size() == 2;
    if (first.Number) {
        if (two && !Source[1].Number) return std::nullopt;
        TGdFillSeries series;
        series.FStart = *first.Number;
        // Example: 3 and 7 give start 3 and step 4, so item 2 is 11.
        series.FStep = two ? *Source[1].Number - *first.Number : 1;
        return series;
    }
    if (two && Source[1].Number) return std::nullopt;
    if (std::optional<TGdFillSeries> weekdays = DetectWeekdays(Source, Locale)) return weekdays;
    std::optional<TDigitText> start = SplitDigits(first.Text);
    if (!start) return std::nullopt;
    TGdFillSeries series;
    series.FKind = TKind::skDigits;
    series.FDigits = *start;
    if (two) {
        const std::optional<TDigitText> next = SplitDigits(Source[1].Text);
        if (!next || next->Prefix != start->Prefix || next->Suffix != start->Suffix) return std::nullopt;
        // Example: "Item01" and "Item04" give step 3; a step that overflows int64 yields no
        // series.
        if (__builtin_sub_overflow(next->Number, start->Number, &series.FDigitStep)) return std::nullopt;
        // Differing widths, as in "09" (width 2) and "10" (width 0), turn zero fill off.
        if (next->Width != start->Width) series.FDigits.Width = 0;
    }
    return series;
}

std::optional<WideString> TGdFillSeries::TextAt(long long K, char16_t DecimalSeparator) const
{
    switch (FKind) {
    case TKind::skNumber: return FloatToGeneralText(NumberAt(K), GeneralDigits, DecimalSeparator);
    case TKind::skWeekday: {
        // The double modulo keeps the index in 0..6 for negative steps: start 1, step -2 and K 1
        // give ((1 - 2) % 7 + 7) % 7 = 6.
        const long long index = ((FDigits.Number + K * FDigitStep) % 7 + 7) % 7;
        return (*FNames)[static_cast<std::size_t>(index)];
    }
    case TKind::skDigits: break;
    }
    std::int64_t offset = 0;
    std::int64_t value = 0;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(K), FDigitStep, &offset) ||
        __builtin_add_overflow(FDigits.Number, offset, &value))
        return std::nullopt;
    // The magnitude is formed without negating the value directly: for -5, -(-5 + 1) + 1 gives 5,
    // and the most negative int64 also fits this way.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    // Zero fill pads only the magnitude, and the sign is added afterwards: width 3 and value -7
    // give "-007".
    if (static_cast<int>(digits.size()) < FDigits.Width) digits.insert(0, static_cast<std::size_t>(FDigits.Width) - digits.size(), '0');
    if (value < 0) digits.insert(0, 1, '-');
    return FDigits.Prefix + Utf8ToWide(digits) + FDigits.Suffix;
}
