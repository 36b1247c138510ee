#pragma once

#include "platform/WideString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The largest payload a BIFF8 record may carry; longer data goes on in CONTINUE records.
constexpr std::size_t XlsMaxRecordPayload = 8224;

// Payload bytes of one record, built from little-endian pieces.
class TXlsPayload {
public:
    TXlsPayload() = default;
    // Room for size bytes from the start, so a payload of known size is allocated once.
    explicit TXlsPayload(std::size_t size) { FBytes.reserve(size); }
    TXlsPayload& U8(std::uint8_t value);
    TXlsPayload& U16(std::uint16_t value);
    TXlsPayload& U32(std::uint32_t value);
    TXlsPayload& Double(double value);
    TXlsPayload& Bytes(std::span<const std::uint8_t> bytes);
    // XLUnicodeString: the character count (8 or 16 bits), then for a text that is not empty the
    // option byte 0x01 and the UTF-16LE characters.
    TXlsPayload& String8(WideStringView text);
    TXlsPayload& String16(WideStringView text);
    // The characters alone, UTF-16LE.
    TXlsPayload& Chars(WideStringView text);

    std::span<const std::uint8_t> Data() const { return FBytes; }
    std::size_t Size() const { return FBytes.size(); }
    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    std::vector<std::uint8_t> FBytes;
};

// Writes BIFF8 records into a growing byte stream: whole records, bare headers followed by raw
// values, and u32 fields patched at earlier positions (stream positions known only later). The
// bytes are kept in blocks of 64 KB, so a large stream is never moved to grow.
class TXlsWriter {
public:
    void Record(std::uint16_t kind, std::span<const std::uint8_t> payload);
    void Record(std::uint16_t kind, const TXlsPayload& payload) { Record(kind, payload.Data()); }
    void Header(std::uint16_t kind, std::uint16_t length);
    void U8(std::uint8_t value) { Bytes(std::span(&value, 1)); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void Bytes(std::span<const std::uint8_t> bytes);
    std::size_t Position() const { return FSize; }
    void PatchU32(std::size_t position, std::uint32_t value);

    // The stream's bytes, block after block.
    std::vector<std::span<const std::uint8_t>> Pieces() const;
    // The stream's bytes as one block.
    std::vector<std::uint8_t> Take();

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    std::vector<std::unique_ptr<std::uint8_t[]>> FBlocks;
    std::size_t FSize = 0;
};

// One record whose data may pass the record limit: the data goes on in CONTINUE records, never
// splitting a piece the caller marks whole, and a string's characters split only between
// characters, the continuation starting with a fresh option byte as the format requires.
class TXlsSplitRecord {
public:
    TXlsSplitRecord(TXlsWriter& out, std::uint16_t kind) : FOut(out), FKind(kind) {}

    // Bytes that stay in one record.
    void Whole(std::span<const std::uint8_t> bytes);
    // Where the next whole piece of the given size will start: its stream position and its offset
    // from the start of its record's header.
    struct TPlace {
        std::size_t StreamPosition;
        std::uint16_t RecordOffset;
    };
    TPlace PlaceOf(std::size_t size);
    // A string's characters, UTF-16, after its count and option byte.
    void Chars(WideStringView text);
    // Writes what is left.
    void Finish();

private:
    void Flush();

    TXlsWriter& FOut;
    std::uint16_t FKind;
    std::vector<std::uint8_t> FCurrent;
};

class TXlsWorkbook;

// The BIFF8 "Workbook" stream of a model filled and finished by TXlsWorkbookBuilder: the globals
// substream, then one worksheet substream per sheet, with the stream positions that BOUNDSHEET,
// INDEX and DBCELL records hold patched in. The sheets' cell records are let go as they are
// written, so the model shrinks while the stream grows.
void WriteXlsStream(TXlsWriter& out, TXlsWorkbook& workbook);
std::vector<std::uint8_t> WriteXlsStream(TXlsWorkbook& workbook);
