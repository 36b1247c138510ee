/*
 * Serialises BIFF8 records. TXlsPayload builds one record's payload as little-endian bytes in a
 * vector. TXlsWriter appends headers and payloads to a stream kept in 64 KB blocks, and can patch
 * u32 fields at positions already written. TXlsSplitRecord buffers one logical record and flushes
 * it to the writer when the next piece would pass XlsMaxRecordPayload, so the data goes out as a
 * first record followed by CONTINUE records. Callers note Position() before writing a field and
 * fill it later with PatchU32. Take hands over all bytes and empties the writer.
 */
#include "io/VlXlsWriter.h"

#include "io/VlXlsUtils.h"
#include "platform/LittleEndian.h"

#include <algorithm>

TXlsPayload& TXlsPayload::U8(std::uint8_t value)
{
    FBytes.push_back(value);
    return *this;
}

TXlsPayload& TXlsPayload::U16(std::uint16_t value)
{
    // Low byte first, so every value comes out little-endian.
    U8(static_cast<std::uint8_t>(value));
    return U8(static_cast<std::uint8_t>(value >> 8));
}

TXlsPayload& TXlsPayload::U32(std::uint32_t value)
{
    U16(static_cast<std::uint16_t>(value));
    return U16(static_cast<std::uint16_t>(value >> 16));
}

TXlsPayload& TXlsPayload::Double(double value)
{
    std::uint8_t bytes[8];
    PutDoubleLE(bytes, value);
    return Bytes(bytes);
}

TXlsPayload& TXlsPayload::Bytes(std::span<const std::uint8_t> bytes)
{
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

TXlsPayload& TXlsPayload::Chars(WideStringView text)
{
    for (const char16_t c : text) U16(c);
    return *this;
}

TXlsPayload& TXlsPayload::String8(WideStringView text)
{
    U8(static_cast<std::uint8_t>(text.size()));
    // An empty text writes only its count, with no option byte.
    return text.empty() ? *this : U8(0x01).Chars(text);
}

TXlsPayload& TXlsPayload::String16(WideStringView text)
{
    U16(static_cast<std::uint16_t>(text.size()));
    return text.empty() ? *this : U8(0x01).Chars(text);
}

// A record longer than the format allows is a fault of the code that built it, not of the data:
// every builder splits or refuses long content before it gets here.
void TXlsWriter::Record(std::uint16_t kind, std::span<const std::uint8_t> payload)
{
    // A payload above 8224 bytes goes to RaiseInvalidRecord. Below that, the length fits the
    // 16-bit header field.
    if (payload.size() > XlsMaxRecordPayload) RaiseInvalidRecord(kind);
    Header(kind, static_cast<std::uint16_t>(payload.size()));
    Bytes(payload);
}

void TXlsWriter::Header(std::uint16_t kind, std::uint16_t length)
{
    U16(kind);
    U16(length);
}

void TXlsWriter::U16(std::uint16_t value)
{
    std::uint8_t bytes[2];
    PutU16LE(bytes, value);
    Bytes(bytes);
}

void TXlsWriter::U32(std::uint32_t value)
{
    std::uint8_t bytes[4];
    PutU32LE(bytes, value);
    Bytes(bytes);
}

void TXlsWriter::Bytes(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        // A new 64 KB block is allocated only when the last one is full. Its bytes start
        // uninitialised, and only the first FSize count. Data crossing a boundary is copied in
        // parts: 10 bytes at FSize 65530 put 6 in one block and 4 in the next.
        const std::size_t used = FSize % BlockSize;
        if (used == 0 && FSize / BlockSize == FBlocks.size()) FBlocks.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(BlockSize));
        const std::size_t count = std::min(bytes.size(), BlockSize - used);
        std::copy_n(bytes.begin(), count, FBlocks.back().get() + used);
        FSize += count;
        bytes = bytes.subspan(count);
    }
}

void TXlsWriter::PatchU32(std::size_t position, std::uint32_t value)
{
    std::uint8_t bytes[4];
    PutU32LE(bytes, value);
    // Patches byte by byte, so a field straddling two blocks still works. position + 4 must not
    // exceed Position().
    for (const std::uint8_t byte : bytes) {
        FBlocks[position / BlockSize][position % BlockSize] = byte;
        ++position;
    }
}

std::vector<std::span<const std::uint8_t>> TXlsWriter::Pieces() const
{
    std::vector<std::span<const std::uint8_t>> pieces;
    for (std::size_t i = 0; i < FBlocks.size(); ++i)
        pieces.emplace_back(FBlocks[i].get(), std::min(BlockSize, FSize - i * BlockSize));
    return pieces;
}

std::vector<std::uint8_t> TXlsWriter::Take()
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(FSize);
    for (const std::span<const std::uint8_t> piece : Pieces()) bytes.insert(bytes.end(), piece.begin(), piece.end());
    // Take leaves the writer empty, back at position 0.
    FBlocks.clear();
    FSize = 0;
    return bytes;
}

void TXlsSplitRecord::Flush()
{
    FOut.Record(FKind, FCurrent);
    FCurrent.clear();
    // Every record after the first is a CONTINUE.
    FKind = xrContinue;
}

TXlsSplitRecord::TPlace TXlsSplitRecord::PlaceOf(std::size_t size)
{
    if (FCurrent.size() + size > XlsMaxRecordPayload) Flush();
    // Buffered bytes aren't on the stream yet, so the place adds them and the 4-byte header to
    // Position(). For example, 100 buffered bytes at position 5000 give 5104 and a record offset
    // of 104.
    return {FOut.Position() + 4 + FCurrent.size(), static_cast<std::uint16_t>(4 + FCurrent.size())};
}

void TXlsSplitRecord::Whole(std::span<const std::uint8_t> bytes)
{
    PlaceOf(bytes.size());
    FCurrent.insert(FCurrent.end(), bytes.begin(), bytes.end());
}

void TXlsSplitRecord::Chars(WideStringView text)
{
    for (const char16_t c : text) {
        // When two more bytes won't fit, the record is flushed and the continuation begins with
        // option byte 0x01.
        if (FCurrent.size() + 2 > XlsMaxRecordPayload) {
            Flush();
            FCurrent.push_back(0x01); // the characters go on as UTF-16
        }
        FCurrent.push_back(static_cast<std::uint8_t>(c));
        FCurrent.push_back(static_cast<std::uint8_t>(c >> 8));
    }
}

void TXlsSplitRecord::Finish()
{
    // The first record is written even when empty, so the record always appears, but an empty
    // CONTINUE is skipped.
    if (!FCurrent.empty() || FKind != xrContinue) Flush();
}
