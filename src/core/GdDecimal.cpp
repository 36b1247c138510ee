#include "core/GdDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

constexpr std::array<std::uint64_t, 16> IntegerPowersOfTen = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL, 1000000000ULL,
    10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL,
};

// The pairs "00" to "99", so that digits are split off two at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Whole numbers below 10^15 (the common case in a sheet) need no float formatting.
TGdDecimal DecimalOfInteger(std::uint64_t n)
{
    TGdDecimal decimal;
    if (n == 0) return decimal;
    int count = 1;
    while (count < 16 && n >= IntegerPowersOfTen[static_cast<std::size_t>(count)]) ++count;
    int i = count;
    for (; i >= 2; i -= 2, n /= 100) {
        const std::size_t pair = static_cast<std::size_t>(n % 100) * 2;
        decimal.Digits[static_cast<std::size_t>(i - 2)] = DigitPairs[pair];
        decimal.Digits[static_cast<std::size_t>(i - 1)] = DigitPairs[pair + 1];
    }
    if (i == 1) decimal.Digits[0] = static_cast<char>('0' + n);
    decimal.Count = count;
    decimal.Exponent = count;
    Normalise(decimal);
    return decimal;
}

constexpr std::array<double, 23> PowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// Most numbers in a sheet were typed or computed with few decimals: when some m x 10^-k with m
// below 10^15 reads back as exactly this double, m is its 15-digit form (two different decimals
// of at most 15 digits never read as the same double). Both m and 10^k are exact doubles, so the
// division that checks it is correctly rounded.
bool ShortDecimalOf(double magnitude, TGdDecimal& decimal)
{
    if (magnitude >= 1e15 || magnitude < 1e-7) return false;
    for (std::size_t k = 0; k < PowersOfTen.size(); ++k) {
        const double scaled = magnitude * PowersOfTen[k];
        if (scaled >= 1e15) return false;
        // Below 10^15 the conversion to an integer is exact for whole numbers (and cheaper than floor).
        const auto whole = static_cast<std::uint64_t>(scaled);
        if (static_cast<double>(whole) != scaled || scaled / PowersOfTen[k] != magnitude) continue;
        decimal = DecimalOfInteger(whole);
        decimal.Exponent -= static_cast<int>(k);
        return true;
    }
    return false;
}

} // namespace

TGdDecimal DecimalOf(double magnitude)
{
    TGdDecimal decimal;
    if (!(magnitude > 0)) return decimal;
    if (TGdDecimal quick; ShortDecimalOf(magnitude, quick)) return quick;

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
