#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The 10-byte x87 extended float the native file stores numbers in (little-endian: 64-bit
// significand with its explicit integer bit, then sign and 15-bit exponent), converted by hand so
// that hosts without that type read and write the same bytes.
using TGdExtendedBytes = std::array<std::uint8_t, 10>;

// Exact for every finite double; infinities and NaNs keep their class.
TGdExtendedBytes DoubleToExtended(double Value);
// Rounded to the nearest double; none for infinities, NaNs and values beyond the double range.
std::optional<double> ExtendedToDouble(const std::uint8_t* Bytes);
