#include "io/VlXlsUtils.h"

#include <cstdio>
#include <cstring>
#include <string>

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
