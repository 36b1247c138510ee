#pragma once

#include <array>

// A non-negative finite double as a decimal: value = 0.Digits x 10^Exponent, at most 15
// significant digits (the precision a spreadsheet shows), no trailing zeros. Count 0 is zero.
// Every number format rounds from this form, so 1.005 shows as 1.01 with two decimals although the
// double itself lies just below 1.005.
struct TGdDecimal {
    std::array<char, 16> Digits{}; // ASCII digits
    int Count = 0;
    int Exponent = 0;

    bool IsZero() const { return Count == 0; }
    // Number of digits before the decimal point (0 for values below 1).
    int IntegerDigitCount() const { return Count == 0 || Exponent < 0 ? 0 : Exponent; }
    // The digit with weight 10^(Exponent - 1 - position); '0' outside the stored digits.
    char DigitAt(int position) const
    {
        return position >= 0 && position < Count ? Digits[static_cast<std::size_t>(position)] : '0';
    }
};

constexpr int SignificantDigits = 15;

// The 15-significant-digit decimal form of a magnitude (the sign is the caller's), correctly
// rounded half away from zero. The magnitude must be finite and non-negative.
TGdDecimal DecimalOf(double magnitude);

// Rounds half away from zero to the given number of digits after the decimal point (a negative
// count rounds to tens, hundreds, ...). The result may become zero.
void RoundToDecimals(TGdDecimal& decimal, int decimals);

// Rounds half away from zero to at most the given number of significant digits.
void RoundToSignificant(TGdDecimal& decimal, int digits);

// Multiplies by 10^power (exact on the decimal form).
inline void ScaleByPowerOfTen(TGdDecimal& decimal, int power)
{
    if (!decimal.IsZero()) decimal.Exponent += power;
}
