#include "io/GdExtendedFloat.h"

#include "platform/LittleEndian.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr int DoubleBias = 1023;
constexpr int ExtendedBias = 16383;
constexpr std::uint16_t ExtendedMaxExponent = 0x7FFF;

TGdExtendedBytes Pack(bool Negative, std::uint16_t Exponent, std::uint64_t Significand)
{
    TGdExtendedBytes bytes{};
    PutU64LE(bytes.data(), Significand);
    PutU16LE(bytes.data() + 8, static_cast<std::uint16_t>(Exponent | (Negative ? 0x8000 : 0)));
    return bytes;
}

} // namespace

TGdExtendedBytes DoubleToExtended(double Value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    const bool negative = bits >> 63;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) // infinity keeps a bare integer bit, a NaN its payload
        return Pack(negative, ExtendedMaxExponent, (std::uint64_t{1} << 63) | (fraction << 11));
    if (exponent == 0 && fraction == 0) return Pack(negative, 0, 0);
    if (exponent == 0) { // subnormal: normalise, the extended range holds it
        const int top = 63 - std::countl_zero(fraction);
        return Pack(negative, static_cast<std::uint16_t>(top - 1074 + ExtendedBias), fraction << (63 - top));
    }
    return Pack(negative, static_cast<std::uint16_t>(exponent - DoubleBias + ExtendedBias),
                (std::uint64_t{1} << 63) | (fraction << 11));
}

std::optional<double> ExtendedToDouble(const std::uint8_t* Bytes)
{
    const std::uint64_t significand = GetU64LE(Bytes);
    const std::uint16_t signExponent = GetU16LE(Bytes + 8);
    const bool negative = signExponent & 0x8000;
    const int exponent = signExponent & ExtendedMaxExponent;
    if (exponent == ExtendedMaxExponent) return std::nullopt;
    // Denormals (exponent 0) use the smallest exponent without the implicit bit, as the
    // significand carries it explicitly anyway.
    const int power = (exponent == 0 ? 1 : exponent) - ExtendedBias - 63;
    // Split the significand so that the conversion to double rounds only once.
    const double high = std::ldexp(static_cast<double>(significand >> 11 << 11), power);
    const double low = std::ldexp(static_cast<double>(significand & 0x7FF), power);
    const double value = high + low;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}
