#include "style/GdDecimal.h"

#include <charconv>
#include <cstdlib>

namespace {

// Reads the output of to_chars in scientific form ("d.ddde+XX") into digits and exponent.
// Returns the number of mantissa digits read into buffer.
int ParseScientific(const char* first, const char* last, char* digits, int capacity, int& exponent)
{
    int count = 0;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (count < capacity) digits[count++] = *p;
    }
    exponent = 0;
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
    return count;
}

// Drops trailing zeros; a decimal of zeros only becomes zero.
void Normalise(TGdDecimal& decimal)
{
    while (decimal.Count > 0 && decimal.Digits[static_cast<std::size_t>(decimal.Count - 1)] == '0') --decimal.Count;
    if (decimal.Count == 0) decimal.Exponent = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit after them.
void RoundAt(TGdDecimal& decimal, int keep)
{
    if (keep >= decimal.Count) return;
    if (keep < 0) {
        decimal = {};
        return;
    }
    const bool roundUp = decimal.Digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.Count = keep;
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && decimal.Digits[static_cast<std::size_t>(i)] == '9') --i;
        if (i < 0) {
            // All nines (or nothing kept): the value becomes a power of ten.
            decimal.Digits[0] = '1';
            decimal.Count = 1;
            ++decimal.Exponent;
            return;
        }
        ++decimal.Digits[static_cast<std::size_t>(i)];
        decimal.Count = i + 1;
    }
    Normalise(decimal);
}

} // namespace

TGdDecimal DecimalOf(double magnitude)
{
    TGdDecimal decimal;
    if (!(magnitude > 0)) return decimal;

    // The shortest text that reads back as the same double. With at most 15 digits it is exactly
    // the correctly rounded 15-digit form; with more, the decision at the 15th digit needs more
    // of the exact value than the shortest text keeps, so take 25 digits of it.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    char digits[32];
    int exponent = 0;
    int count = ParseScientific(text, result.ptr, digits, 32, exponent);
    if (count > SignificantDigits) {
        result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 24);
        count = ParseScientific(text, result.ptr, digits, 32, exponent);
    }
    const int stored = count < static_cast<int>(decimal.Digits.size()) ? count : static_cast<int>(decimal.Digits.size());
    for (int i = 0; i < stored; ++i) decimal.Digits[static_cast<std::size_t>(i)] = digits[i];
    decimal.Count = stored;
    decimal.Exponent = exponent + 1;
    if (count > SignificantDigits) {
        // Round on the 16th digit; the digits dropped beyond it only matter for exact ties, and a
        // tie rounds away from zero either way.
        RoundAt(decimal, SignificantDigits);
    }
    Normalise(decimal);
    return decimal;
}

void RoundToDecimals(TGdDecimal& decimal, int decimals)
{
    if (decimal.IsZero()) return;
    RoundAt(decimal, decimal.Exponent + decimals);
}

void RoundToSignificant(TGdDecimal& decimal, int digits)
{
    if (decimal.IsZero()) return;
    RoundAt(decimal, digits);
}
