#pragma once

#include <string>

// Rounding to a number of decimals the way the user reads the number: on its decimal form with
// 15 significant digits, an exact half away from zero (1.005 to 2 decimals is 1.01, -2.5 to 0
// decimals is -3). Negative decimals round to tens, hundreds and so on.
struct TGdRoundedDecimal {
    bool Negative = false;
    std::string Digits; // significant digits without trailing zeros; empty for zero
    int Exponent = 0;   // the value is Digits[0] . Digits[1...] x 10^Exponent
};

// decimals is limited to [-400, 400], which covers every double.
TGdRoundedDecimal RoundDecimal(double number, int decimals);
// The nearest double; infinite when rounding went past the largest double.
double DecimalValue(const TGdRoundedDecimal& decimal);
// The fixed-point text with exactly `decimals` (>= 0) digits after ".", optionally with "," between
// groups of three integer digits.
std::string FixedText(const TGdRoundedDecimal& decimal, int decimals, bool thousands);
