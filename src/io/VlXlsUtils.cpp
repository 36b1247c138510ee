#include "io/VlXlsUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

void RaiseInvalidRecord(std::uint16_t kind)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", kind);
    WideString message(hex, hex + std::strlen(hex));
    throw EXlsError(message + u" 记录无效");
}

WideString BiffErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return u"#NULL!";
    case 0x07: return u"#DIV/0!";
    case 0x0F: return u"#VALUE!";
    case 0x17: return u"#REF!";
    case 0x1D: return u"#NAME?";
    case 0x24: return u"#NUM!";
    case 0x2A: return u"#N/A";
    default: return u"#???";
    }
}

double DecodeRK(std::uint32_t rk)
{
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

WideString GeneralFloatText(double value)
{
    char buffer[40];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string_view text(buffer, error == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
    if (text == "-0") text = "0";
    // The exponent is written "e+20" and "e-07": make it "E20" and "E-7".
    const std::size_t e = text.find('e');
    WideString result(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(e, text.size())));
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        const bool negative = exponent.front() == '-';
        exponent.remove_prefix(std::min(exponent.find_first_not_of("+-0"), exponent.size()));
        result += negative ? u"E-" : u"E";
        result.append(exponent.begin(), exponent.end());
        if (exponent.empty()) result += u'0';
    }
    return result;
}
