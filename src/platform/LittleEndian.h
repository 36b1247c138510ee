/*
 * Reads and writes fixed-width little-endian values at a raw byte pointer, whatever the host's
 * byte order. Wider values are built from narrower ones, low half first. Doubles travel as their
 * 64-bit pattern. No bounds are checked.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Little-endian integers and doubles in byte buffers, as every binary format of the system stores
// them. Callers check that the bytes are present before reading.

inline std::uint16_t GetU16LE(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t GetU32LE(const std::uint8_t* p)
{
    // Each byte is widened to 32 bits before shifting, so p[3] << 24 cannot overflow a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t GetU64LE(const std::uint8_t* p)
{
    // The low four bytes form the low half.
    return static_cast<std::uint64_t>(GetU32LE(p)) | (static_cast<std::uint64_t>(GetU32LE(p + 4)) << 32);
}

inline double GetDoubleLE(const std::uint8_t* p)
{
    const std::uint64_t bits = GetU64LE(p);
    double value;
    // memcpy moves the bit pattern unchanged; a cast would convert the numeric value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void PutU16LE(std::uint8_t* p, std::uint16_t v)
{
    // For example, PutU16LE(p, 0x1234) stores 0x34, then 0x12.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void PutU32LE(std::uint8_t* p, std::uint32_t v)
{
    PutU16LE(p, static_cast<std::uint16_t>(v));
    PutU16LE(p + 2, static_cast<std::uint16_t>(v >> 16));
}

inline void PutU64LE(std::uint8_t* p, std::uint64_t v)
{
    PutU32LE(p, static_cast<std::uint32_t>(v));
    PutU32LE(p + 4, static_cast<std::uint32_t>(v >> 32));
}

inline void PutDoubleLE(std::uint8_t* p, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutU64LE(p, bits);
}
