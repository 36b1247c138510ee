#pragma once

#include "platform/GdLocale.h"
#include "platform/WideString.h"

#include <cstdint>
#include <optional>
#include <span>

// One source cell of a fill as a series reads it.
struct TGdFillSource {
    bool IsFormula = false;
    std::optional<double> Number; // the value, when the cell is numeric
    WideString Text;              // the display text
};

// The series a fill continues from its first one or two source cells: numbers (dates are
// numbers too), texts around a run of digits ("Item01"), or weekday names of the locale. Item 0
// is the first source cell; item K is start + K x step.
class TGdFillSeries {
public:
    // The series the cells start, or none when they are to be copied: a formula among them,
    // texts without digits, texts that differ around their digits, a mix of numbers and texts, or
    // a digit run too long for 64 bits. One cell steps by 1, two by their difference.
    static std::optional<TGdFillSeries> Detect(std::span<const TGdFillSource> Source, const TGdLocale& Locale);

    bool IsNumeric() const { return FKind == TKind::skNumber; }
    // Item K as a number (numeric series only).
    double NumberAt(long long K) const { return FStart + static_cast<double>(K) * FStep; }
    // Item K as text: numbers in general notation, digits zero-filled to the width between the
    // prefix and suffix, names around the week. None when the digits would pass 64 bits.
    std::optional<WideString> TextAt(long long K, char16_t DecimalSeparator) const;

private:
    enum class TKind : std::uint8_t { skNumber, skDigits, skWeekday };
    struct TDigitText {
        WideString Prefix;
        std::int64_t Number = 0;
        int Width = 0; // zero-fill width (digits with a leading 0), else 0
        WideString Suffix;
    };
    static std::optional<TDigitText> SplitDigits(WideStringView Text);
    static std::optional<TGdFillSeries> DetectWeekdays(std::span<const TGdFillSource> Source, const TGdLocale& Locale);

    TKind FKind = TKind::skNumber;
    double FStart = 0;
    double FStep = 1;
    TDigitText FDigits;
    std::int64_t FDigitStep = 1;
    const std::array<WideString, 7>* FNames = nullptr;
};
