/*
 * Rounds a double on its 15-digit decimal form rather than on its binary value, then turns the
 * resulting digit string back into a double or into fixed-point text. RoundDecimal produces the
 * sign, digits and exponent that DecimalValue and FixedText both read.
 */
#include "formula/GdFormulaRounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int SignificantDigits = 15;

// Adds one unit in the last place of a digit string; true when it carried out ("99" -> "00").
bool Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

} // namespace

TGdRoundedDecimal RoundDecimal(double number, int decimals)
{
    decimals = std::clamp(decimals, -400, 400);
    TGdRoundedDecimal result;
    if (number == 0 || !std::isfinite(number)) return result;

    char buffer[40];
    // The scientific form with 14 digits after the point gives exactly 15 significant digits,
    // already rounded by snprintf, followed by the exponent.
    std::snprintf(buffer, sizeof buffer, "%.*e", SignificantDigits - 1, number);
    const std::string scientific(buffer);
    const std::size_t e = scientific.find('e');
    result.Negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (scientific[i] >= '0' && scientific[i] <= '9') digits += scientific[i];
    // The exponent starts after "e" and its sign; from_chars accepts a leading "-" but not a "+".
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    result.Exponent);

    // How many of the significant digits stand before the rounding position.
    const int keep = result.Exponent + 1 + decimals;
    // Worked: 1.005 to 2 decimals has exponent 0, so keep is 3 and digits[3] is 5, rounding 100 up
    // to 101. A negative keep puts the rounding position above the first digit, so the result is
    // zero.
    if (keep < 0) return {};
    if (keep < SignificantDigits) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        // With keep 0 nothing remains before the position, so 0.006 to 2 decimals becomes the
        // single digit 1 one place higher, 0.01; a carry out of 999 does the same.
        if (roundUp && (digits.empty() || Increment(digits))) {
            digits.insert(digits.begin(), '1');
            ++result.Exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) return {};
    result.Digits = std::move(digits);
    return result;
}

double DecimalValue(const TGdRoundedDecimal& decimal)
{
    if (decimal.Digits.empty()) return 0;
    std::string text = decimal.Negative ? "-" : "";
    text += decimal.Digits.front();
    if (decimal.Digits.size() > 1) (text += '.') += decimal.Digits.substr(1);
    text += 'e' + std::to_string(decimal.Exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range && decimal.Exponent > 0)
        return decimal.Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return error == std::errc() ? value : 0;
}

std::string FixedText(const TGdRoundedDecimal& decimal, int decimals, bool thousands)
{
    const std::string& digits = decimal.Digits;
    std::string integer = "0";
    std::string fraction;
    if (!digits.empty()) {
        if (decimal.Exponent >= 0) {
            const auto integerCount = static_cast<std::size_t>(decimal.Exponent) + 1;
            integer = digits.substr(0, std::min(integerCount, digits.size()));
            // Digits that end before the units place are padded with zeros: digits 12 with
            // exponent 3 give the integer 1200.
            integer.append(integerCount - integer.size(), '0');
            if (digits.size() > integerCount) fraction = digits.substr(integerCount);
        } else {
            fraction = std::string(static_cast<std::size_t>(-decimal.Exponent - 1), '0') + digits;
        }
    }
    // Fraction digits past decimals are dropped without rounding, and missing ones become zeros.
    fraction.resize(static_cast<std::size_t>(std::max(decimals, 0)), '0');

    std::string text = decimal.Negative && !digits.empty() ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (thousands && i > 0 && (integer.size() - i) % 3 == 0) text += ',';
        text += integer[i];
    }
    if (!fraction.empty()) (text += '.') += fraction;
    return text;
}
