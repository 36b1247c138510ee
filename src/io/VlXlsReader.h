#pragma once

#include "io/VlXlsClasses.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// Reads the records of a BIFF8 stream one by one. A record brings the CONTINUE records after it;
// a FORMULA waiting for a text result brings its STRING record, and a FORMULA its TABLE record.
class TXlsReader {
public:
    explicit TXlsReader(std::span<const std::uint8_t> stream) : FStream(stream) {}

    // Kind of the next record; nullopt at the end of the stream (also when fewer than 4 zero bytes
    // remain). Raises EXlsError for a truncated header.
    std::optional<std::uint16_t> PeekKind() const;
    // The next record with its look-ahead; at the end of the stream a synthetic EOF record.
    std::unique_ptr<TXlsRecord> ReadRecord();
    // The next record, a cell record, created among the cells (which own it).
    TCellRecord& ReadCell(TXlsCells& cells);
    // Passes over the next record without interpreting it.
    void SkipRecord();

    bool AtEnd() const { return !PeekKind().has_value(); }
    // Stream offset of the next record's header.
    std::size_t Position() const { return FPosition; }

private:
    struct THeader {
        std::uint16_t Kind;
        std::uint16_t Length;
    };
    std::optional<THeader> PeekHeader() const;
    std::span<const std::uint8_t> TakePayload(const THeader& header);
    void AttachContinues(TXlsRecord& record);
    // Reads what belongs to a record just created: its CONTINUE records, then the STRING or TABLE
    // record of a formula.
    void Complete(TXlsRecord& record);

    std::span<const std::uint8_t> FStream;
    std::size_t FPosition = 0;
};
