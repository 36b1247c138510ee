#pragma once

// Builds small BIFF8 streams record by record for tests of the reader.
#include "platform/LittleEndian.h"
#include "platform/WideString.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// Payload bytes from 8-, 16- and 32-bit little-endian pieces.
class TPayload {
public:
    TPayload& U8(std::uint8_t v) { FBytes.push_back(v); return *this; }
    TPayload& U16(std::uint16_t v) { U8(static_cast<std::uint8_t>(v)); return U8(static_cast<std::uint8_t>(v >> 8)); }
    TPayload& U32(std::uint32_t v) { U16(static_cast<std::uint16_t>(v)); return U16(static_cast<std::uint16_t>(v >> 16)); }
    TPayload& Double(double v)
    {
        std::uint8_t bytes[8];
        PutDoubleLE(bytes, v);
        FBytes.insert(FBytes.end(), bytes, bytes + 8);
        return *this;
    }
    TPayload& Bytes(const TBytes& bytes) { FBytes.insert(FBytes.end(), bytes.begin(), bytes.end()); return *this; }
    // Characters as 8-bit (every one below 256) or UTF-16.
    TPayload& Chars(WideStringView text, bool wide)
    {
        for (const char16_t c : text) wide ? U16(c) : U8(static_cast<std::uint8_t>(c));
        return *this;
    }
    TPayload& String8(WideStringView text) { return U8(static_cast<std::uint8_t>(text.size())).U8(1).Chars(text, true); }
    TPayload& String16(WideStringView text) { return U16(static_cast<std::uint16_t>(text.size())).U8(1).Chars(text, true); }
    operator TBytes() const { return FBytes; }
    std::size_t Size() const { return FBytes.size(); }

private:
    TBytes FBytes;
};

// A stream of records; Position() is where the next record starts (for BOUNDSHEET positions).
class TBiffBuilder {
public:
    TBiffBuilder& Record(std::uint16_t kind, const TBytes& payload)
    {
        TPayload header;
        header.U16(kind).U16(static_cast<std::uint16_t>(payload.size()));
        const TBytes bytes = header;
        FStream.insert(FStream.end(), bytes.begin(), bytes.end());
        FStream.insert(FStream.end(), payload.begin(), payload.end());
        return *this;
    }
    TBiffBuilder& Bof(std::uint16_t type, std::uint16_t version = 0x0600)
    {
        return Record(0x0809, TPayload().U16(version).U16(type).U32(0).U32(0).U32(0));
    }
    TBiffBuilder& Eof() { return Record(0x000A, {}); }
    TBiffBuilder& BoundSheet(std::uint32_t position, WideStringView name)
    {
        return Record(0x0085, TPayload().U32(position).U8(0).U8(0).String8(name));
    }
    TBiffBuilder& Number(int row, int col, double value)
    {
        return Record(0x0203, TPayload().U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col)).U16(15).Double(value));
    }
    // Overwrites the u32 at offset (a BOUNDSHEET position written before the sheet existed).
    void Patch32(std::size_t offset, std::uint32_t value) { PutU32LE(&FStream[offset], value); }
    std::size_t Position() const { return FStream.size(); }
    const TBytes& Bytes() const { return FStream; }

private:
    TBytes FStream;
};
