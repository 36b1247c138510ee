#pragma once

// Finding records in the bytes of a native workbook file, for tests that damage or inspect them.
#include "platform/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte offsets at which the records of a file start.
inline std::vector<std::size_t> RecordStarts(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        starts.push_back(at);
        std::size_t length = GetU16LE(bytes.data() + at + 2);
        std::size_t header = 4;
        if (length == 0xFFFF) {
            length = GetU32LE(bytes.data() + at + 4);
            header = 8;
        }
        at += header + length;
    }
    return starts;
}

// The offset of the first record of a kind; bytes.size() when there is none.
inline std::size_t FirstRecordOf(const std::vector<std::uint8_t>& bytes, std::uint16_t kind)
{
    for (const std::size_t start : RecordStarts(bytes))
        if (GetU16LE(bytes.data() + start) == kind) return start;
    return bytes.size();
}
