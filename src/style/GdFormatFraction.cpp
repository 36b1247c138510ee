// Rendering of fraction sections ("# ?/?", "# ??/??", "# ?/8", "?/?").
#include "style/GdFormatRender.h"

#include <array>
#include <cmath>
#include <cstdint>

using K = TGdFormatOpKind;

namespace {

// Larger values have no fractional digits left to show.
constexpr double MaxFractionValue = 1e15;
// Numerators stay below this, so that no integer arithmetic on them can overflow.
constexpr double MaxNumerator = 1e17;

bool IsDigitPlaceholder(K kind) { return kind == K::opDigit || kind == K::opDigitZero || kind == K::opDigitSpace; }

struct TFraction {
    std::int64_t Numerator = 0;
    std::int64_t Denominator = 1;
};

// The fraction closest to x (0 <= x) whose denominator is at most maxDenominator: the last
// convergent of the continued fraction within the limit, or the semiconvergent after it when
// that is closer.
TFraction BestFraction(double x, std::int64_t maxDenominator)
{
    std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = x;
    for (int step = 0; step < 64; ++step) {
        const double whole = std::floor(rest);
        if (whole > 1e15) break;
        const auto a = static_cast<std::int64_t>(whole);
        const std::int64_t q2 = q0 + a * q1;
        if (q2 > maxDenominator) break;
        const std::int64_t p2 = p0 + a * p1;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        const double remainder = rest - whole;
        if (remainder < 1e-12) break;
        rest = 1 / remainder;
    }
    if (q1 == 0) return {static_cast<std::int64_t>(std::llround(x)), 1};
    const std::int64_t k = (maxDenominator - q0) / q1;
    const TFraction semi{p0 + k * p1, q0 + k * q1};
    const TFraction convergent{p1, q1};
    const double semiError = std::abs(x - static_cast<double>(semi.Numerator) / static_cast<double>(semi.Denominator));
    const double convergentError = std::abs(x - static_cast<double>(p1) / static_cast<double>(q1));
    return semiError < convergentError ? semi : convergent;
}

// The digits of a non-negative integer into a buffer; returns the view on them.
WideStringView DigitsOf(std::int64_t n, std::array<char16_t, 24>& buffer)
{
    std::size_t start = buffer.size();
    do {
        buffer[--start] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n > 0 && start > 0);
    return WideStringView(buffer.data() + start, buffer.size() - start);
}

} // namespace

// The placeholders right before the bar take the numerator; any placeholders before them take
// the whole part, otherwise the fraction is improper (15/4). The denominator is either fixed in
// the format or the best one with as many digits as its placeholders.
void RenderFraction(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    const int bar = section.FractionBarPos;
    const int opCount = static_cast<int>(section.Ops.size());
    int numeratorStart = bar;
    while (numeratorStart > 0 && IsDigitPlaceholder(section.Ops[static_cast<std::size_t>(numeratorStart - 1)].Kind))
        --numeratorStart;
    bool hasWholePart = false;
    for (int i = 0; i < numeratorStart; ++i)
        hasWholePart = hasWholePart || IsDigitPlaceholder(section.Ops[static_cast<std::size_t>(i)].Kind);

    int denominatorEnd = bar + 1;
    std::int64_t fixedDenominator = 0;
    int denominatorPlaceholders = 0;
    if (denominatorEnd < opCount && section.Ops[static_cast<std::size_t>(denominatorEnd)].Kind == K::opDenominator) {
        fixedDenominator = section.Ops[static_cast<std::size_t>(denominatorEnd)].Value;
        ++denominatorEnd;
    } else {
        while (denominatorEnd < opCount && IsDigitPlaceholder(section.Ops[static_cast<std::size_t>(denominatorEnd)].Kind)) {
            ++denominatorEnd;
            ++denominatorPlaceholders;
        }
    }

    std::int64_t maxDenominator = fixedDenominator;
    if (fixedDenominator == 0) {
        maxDenominator = 1;
        for (int i = 0; i < denominatorPlaceholders && i < 9; ++i) maxDenominator *= 10;
        maxDenominator = maxDenominator > 1 ? maxDenominator - 1 : 1;
    }
    const double magnitude = std::abs(value);
    double whole = hasWholePart ? std::floor(magnitude) : 0;
    const double part = magnitude - whole;
    if (magnitude >= MaxFractionValue || (part + 1) * static_cast<double>(maxDenominator) >= MaxNumerator) {
        AppendGeneralText(value, 10, locale.DecimalSeparator, out);
        return;
    }
    TFraction fraction;
    if (fixedDenominator > 0)
        fraction = {static_cast<std::int64_t>(std::llround(part * static_cast<double>(fixedDenominator))), fixedDenominator};
    else
        fraction = BestFraction(part, maxDenominator);
    if (hasWholePart && fraction.Numerator == fraction.Denominator) {
        whole += 1;
        fraction.Numerator = 0;
    }
    const bool negative = value < 0 && (whole > 0 || fraction.Numerator > 0);
    // Only the fraction is shown when the whole part is zero, and only the whole part when the
    // fraction is zero (its place is kept blank).
    const bool showWhole = hasWholePart && (whole > 0 || fraction.Numerator == 0);

    std::array<char16_t, 24> wholeBuffer, numeratorBuffer, denominatorBuffer;
    WideStringView wholeChars;
    if (showWhole && hasWholePart) wholeChars = DigitsOf(static_cast<std::int64_t>(whole), wholeBuffer);
    PlaceIntegerPart(section, 0, numeratorStart, section.NumberStart, wholeChars, negative && showWhole, out);

    if (hasWholePart && fraction.Numerator == 0) {
        const int width = bar - numeratorStart + 1 +
                          (fixedDenominator > 0 ? static_cast<int>(DigitsOf(fixedDenominator, denominatorBuffer).size())
                                                : denominatorPlaceholders);
        out.append(static_cast<std::size_t>(width), u' ');
    } else {
        PlaceIntegerPart(section, numeratorStart, bar, numeratorStart, DigitsOf(fraction.Numerator, numeratorBuffer),
                         negative && !showWhole, out);
        out += u'/';
        const WideStringView denominator = DigitsOf(fraction.Denominator, denominatorBuffer);
        out.append(denominator);
        for (int i = bar + 1 + static_cast<int>(denominator.size()); i < denominatorEnd; ++i) {
            const K kind = section.Ops[static_cast<std::size_t>(i)].Kind;
            if (kind == K::opDigitSpace) out += u' ';
            else if (kind == K::opDigitZero) out += u'0';
        }
    }
    PlaceFractionPart(section, denominatorEnd, opCount, {}, locale, out);
}
