/*
 * Converts between doubles and their general display text, and reads whole strings as floats or
 * 32-bit integers. Parsing trims spaces, splits the text into sign, integer digits, fraction
 * digits and exponent, and hands these to DecimalToDouble. DecimalToDouble rebuilds an ASCII
 * number and lets std::from_chars do the rounding. Formatting rounds a decimal form of the
 * magnitude to the wanted significant digits, then writes it in fixed or scientific notation.
 */
#include "core/GdNumberText.h"

#include "core/GdDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// Roughly the decimal exponent of the leading digit: above 0 for numbers of 1 or more.
long long MagnitudeExponent(std::string_view IntegerDigits, std::string_view FractionDigits, long long Exponent)
{
    // The integer digits "0123" with Exponent 2 give 3 + 2 = 5; with no non-zero integer digit,
    // the fraction digits "0012" with Exponent 0 give -2.
    const std::size_t leading = IntegerDigits.find_first_not_of('0');
    if (leading != std::string_view::npos) return static_cast<long long>(IntegerDigits.size() - leading) + Exponent;
    const std::size_t fraction = FractionDigits.find_first_not_of('0');
    return -static_cast<long long>(fraction == std::string_view::npos ? 0 : fraction) + Exponent;
}

// Strips code-32 spaces from both ends.
WideStringView Trimmed(WideStringView Text)
{
    const std::size_t first = Text.find_first_not_of(u' ');
    if (first == WideStringView::npos) return {};
    return Text.substr(first, Text.find_last_not_of(u' ') - first + 1);
}

} // namespace

std::optional<double> DecimalToDouble(bool Negative, std::string_view IntegerDigits, std::string_view FractionDigits,
                                      long long Exponent)
{
    constexpr long long ExponentCap = 1000000; // far beyond any double; keeps the text short
    std::string text = Negative ? "-" : "";
    text += IntegerDigits.empty() ? std::string_view("0") : IntegerDigits;
    if (!FractionDigits.empty()) (text += '.') += FractionDigits;
    text += 'e';
    // Clamping only keeps the text short; the overflow-or-underflow decision below uses the
    // unclamped Exponent.
    text += std::to_string(std::clamp(Exponent, -ExponentCap, ExponentCap));
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // A positive magnitude exponent means the number is too large for a double, so nothing is
        // returned; otherwise it was too small and reads as 0.
        if (MagnitudeExponent(IntegerDigits, FractionDigits, Exponent) > 0) return std::nullopt;
        return 0.0;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void AppendGeneralText(double value, int significantDigits, char16_t decimalSeparator, WideString& out)
{
    TGdDecimal decimal = DecimalOf(std::abs(value));
    RoundToSignificant(decimal, significantDigits);
    if (decimal.IsZero()) {
        out += u'0';
        return;
    }
    // At most: sign, 15 digits, "0." and 5 zeros, or "E-308": written into a small buffer.
    std::array<char16_t, 32> text;
    std::size_t length = 0;
    auto digit = [&](int position) { text[length++] = static_cast<char16_t>(decimal.DigitAt(position)); };
    if (value < 0) text[length++] = u'-';
    // The decimal holds digits 0 .. Count - 1 with the point after Exponent digits, so 1234.5 has
    // Count 5, Exponent 4 and exponent 3.
    const int exponent = decimal.Exponent - 1; // value = d.ddd x 10^exponent
    // Fixed notation needs exponent + 1 integer digits to fit within significantDigits; with 10
    // digits, 123456789000 has exponent 11 and goes scientific.
    if (exponent < significantDigits && exponent >= -5) {
        if (decimal.Exponent <= 0) text[length++] = u'0';
        for (int i = 0; i < decimal.Exponent; ++i) digit(i);
        if (decimal.Count > decimal.Exponent) {
            text[length++] = decimalSeparator;
            // Writes -Exponent zeros after the separator: 0.00123 has Exponent -2, giving "0."
            // then "00" then "123".
            for (int i = decimal.Exponent; i < 0; ++i) text[length++] = u'0';
            for (int i = decimal.Exponent > 0 ? decimal.Exponent : 0; i < decimal.Count; ++i) digit(i);
        }
    } else {
        // Gives "1.5E+20" for 1.5e20; the exponent always has at least two digits ("E-05"), and
        // three from 100 on.
        digit(0);
        if (decimal.Count > 1) {
            text[length++] = decimalSeparator;
            for (int i = 1; i < decimal.Count; ++i) digit(i);
        }
        text[length++] = u'E';
        text[length++] = exponent < 0 ? u'-' : u'+';
        const int magnitude = std::abs(exponent);
        if (magnitude >= 100) text[length++] = static_cast<char16_t>(u'0' + magnitude / 100);
        text[length++] = static_cast<char16_t>(u'0' + magnitude / 10 % 10);
        text[length++] = static_cast<char16_t>(u'0' + magnitude % 10);
    }
    out.append(text.data(), length);
}

WideString FloatToGeneralText(double Value, int Digits, char16_t DecimalSeparator)
{
    if (!std::isfinite(Value)) return u"#NUM!";
    WideString text;
    AppendGeneralText(Value, Digits, DecimalSeparator, text);
    return text;
}

std::optional<double> TextToFloat(WideStringView Text, char16_t DecimalSeparator)
{
    const WideStringView text = Trimmed(Text);
    std::size_t pos = 0;
    const auto readDigits = [&text, &pos] {
        std::string digits;
        while (pos < text.size() && IsDigit(text[pos])) digits += static_cast<char>(text[pos++]);
        return digits;
    };
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) negative = text[pos++] == u'-';
    const std::string integerDigits = readDigits();
    std::string fractionDigits;
    if (pos < text.size() && text[pos] == DecimalSeparator) {
        ++pos;
        fractionDigits = readDigits();
    }
    // At least one digit is needed on either side of the separator: ".5" and "5." are read, but
    // "." or a lone sign are not.
    if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == u'E' || text[pos] == u'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) negativeExponent = text[pos++] == u'-';
        const std::string exponentDigits = readDigits();
        if (exponentDigits.empty()) return std::nullopt;
        // The cap keeps the accumulated exponent from overflowing a long long; DecimalToDouble
        // clamps it further, so any larger exponent reads the same.
        for (const char digit : exponentDigits) exponent = std::min(exponent * 10 + (digit - '0'), 100000000LL);
        if (negativeExponent) exponent = -exponent;
    }
    // Text left over after the number, as in "12abc" or "1e5x", makes the whole text fail.
    if (pos != text.size()) return std::nullopt;
    return DecimalToDouble(negative, integerDigits, fractionDigits, exponent);
}

std::optional<int> TextToInteger(WideStringView Text)
{
    const WideStringView text = Trimmed(Text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) negative = text[pos++] == u'-';
    // An empty text or a lone sign has no digits and is refused.
    if (pos == text.size()) return std::nullopt;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos])) return std::nullopt;
        value = value * 10 + (text[pos] - u'0');
        // Stopping just above 2147483648 keeps the long long from overflowing, while still letting
        // 2147483648 through for negation to -2147483648.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    // "2147483648" is refused here, while "-2147483648" has already become negative and passes.
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}
