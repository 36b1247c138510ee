/*
 * Splits a written XLS stream into records and finds, counts and prints them for the writer tests.
 * SplitRecords walks the stream as 4-byte headers, a little-endian kind and payload length, each
 * followed by its payload. It keeps each record's header position so tests can check the offsets
 * stored in INDEX, DBCELL and BOUNDSHEET. FindRecord and CountRecords pick records by kind, and
 * HexOf renders a payload as lowercase hex.
 */
#pragma once

// Helpers of the XLS writer tests: a written workbook's stream split into its records.
#include "io/VlWorkBooks.h"
#include "io/VlXlsWriter.h"
#include "platform/LittleEndian.h"
#include "platform/headless/FixedTextMetrics.h"

#include <cstdio>
#include <string>
#include <vector>

struct TWrittenRecord {
    std::uint16_t Kind = 0;
    std::size_t Position = 0; // of the header
    std::vector<std::uint8_t> Payload;
};

inline std::vector<TWrittenRecord> SplitRecords(const std::vector<std::uint8_t>& stream)
{
    std::vector<TWrittenRecord> records;
    // Stops once fewer than 4 bytes remain, so a tail too short for a header is ignored.
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::uint16_t kind = GetU16LE(&stream[at]);
        const std::uint16_t length = GetU16LE(&stream[at + 2]);
        records.push_back({kind, at, {stream.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                      stream.begin() + static_cast<std::ptrdiff_t>(at + 4 + length)}});
        at += 4 + length;
    }
    return records;
}

inline std::string HexOf(const std::vector<std::uint8_t>& bytes)
{
    std::string hex;
    // Room for two hex digits plus the terminator snprintf writes.
    char digits[3];
    for (const std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        hex += digits;
    }
    return hex;
}

// The n-th record of a kind (counting from 0), or nullptr.
inline const TWrittenRecord* FindRecord(const std::vector<TWrittenRecord>& records, std::uint16_t kind, int n = 0)
{
    // n counts down only on records of the wanted kind, so n = 1 returns the second record of that
    // kind.
    for (const TWrittenRecord& record : records)
        if (record.Kind == kind && n-- == 0) return &record;
    return nullptr;
}

inline std::size_t CountRecords(const std::vector<TWrittenRecord>& records, std::uint16_t kind)
{
    std::size_t count = 0;
    for (const TWrittenRecord& record : records) count += record.Kind == kind;
    return count;
}
