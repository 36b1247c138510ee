/*
 * Reads and writes numbers as formula text with "." as the decimal separator. TextToNumber trims
 * blanks, has DecimalAscii check the shape and copy it to ASCII, then converts the copy with
 * std::from_chars. GeneralNumberText prints with %.15G and tidies the exponent.
 */
#include "formula/GdFormulaNumbers.h"

#include "formula/GdFormulaStrings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Checks the shape of a decimal number and copies it to ASCII without a leading "+".
std::optional<std::string> DecimalAscii(WideStringView text)
{
    std::string ascii;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        // from_chars rejects a leading "+", so only "-" is copied: "+1.5e3" becomes "1.5e3".
        if (text[i] == u'-') ascii += '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) ascii += static_cast<char>(text[i]);
    if (i < text.size() && text[i] == u'.') {
        ascii += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) ascii += static_cast<char>(text[i]);
    }
    // Whole and fractional digits count together, so "5." and ".5" pass while "." and "-" fail.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++]);
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) ascii += static_cast<char>(text[i]);
        // An exponent mark needs at least one digit, so "1e" and "1e+" fail.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Any other leftover character, an inner blank included, rejects the text.
    if (i != text.size()) return std::nullopt;
    return ascii;
}

} // namespace

std::optional<double> TextToNumber(WideStringView text)
{
    const auto ascii = DecimalAscii(TrimBlanks(text));
    if (!ascii) return std::nullopt;
    double number = 0;
    const char* end = ascii->data() + ascii->size();
    const auto [ptr, error] = std::from_chars(ascii->data(), end, number);
    // A value beyond a double's range comes back from from_chars as an error; it and any
    // non-finite result give nothing.
    if (error != std::errc() || ptr != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

WideString GeneralNumberText(double number)
{
    // This also catches -0, which %G would print as "-0".
    if (number == 0) return u"0";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", number);
    std::string text(buffer);
    // "1.5E-07" -> "1.5E-7", "1E+20" -> "1E20".
    if (const auto e = text.find('E'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const bool negative = exponent[0] == '-';
        // Strips the sign and leading zeros of the exponent; a negative exponent gets its "-"
        // back.
        exponent.erase(0, exponent.find_first_not_of("+-0"));
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    return WideString(text.begin(), text.end());
}
