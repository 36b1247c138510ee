/*
 * Stores each record's payload either inside the object (up to InlineSize bytes) or in a heap part
 * that also holds the CONTINUE payloads, and implements the kinds' AfterRead parsers and computed
 * getters. AfterRead runs RequireSize before any fixed-offset read and fills cached fields such as
 * names and ranges; later getters read the copied bytes, several of them clamping values to the
 * sheet's row and column limits.
 */
#include "io/VlXlsRecords.h"

#include <algorithm>
#include <cstring>

// The payload is copied, so the record does not point into the stream; lengths above 0xFFFF are
// cut to it. A 14-byte payload stays inline, a 20-byte one goes to a heap part.
TXlsRecord::TXlsRecord(std::uint16_t kind, std::span<const std::uint8_t> payload)
    : FKind(kind), FSize(static_cast<std::uint16_t>(std::min<std::size_t>(payload.size(), 0xFFFF))),
      FOutOfLine(FSize > InlineSize)
{
    if (!FOutOfLine) {
        std::copy_n(payload.begin(), FSize, FBytes);
        return;
    }
    auto* part = new TOutOfLine{{payload.begin(), payload.begin() + FSize}, {}};
    // FBytes now holds the pointer's bytes; memcpy stores and reads it without FBytes having to be
    // aligned for a pointer, and FOutOfLine says which meaning the bytes have.
    std::memcpy(FBytes, &part, sizeof part);
}

TXlsRecord::~TXlsRecord() { delete OutOfLine(); }

TXlsRecord::TOutOfLine* TXlsRecord::OutOfLine() const
{
    if (!FOutOfLine) return nullptr;
    TOutOfLine* part;
    std::memcpy(&part, FBytes, sizeof part);
    return part;
}

std::span<const std::vector<std::uint8_t>> TXlsRecord::Continues() const
{
    const TOutOfLine* part = OutOfLine();
    return part != nullptr ? std::span<const std::vector<std::uint8_t>>(part->Continues)
                           : std::span<const std::vector<std::uint8_t>>();
}

// A record with CONTINUE records keeps its payload out of line, next to them.
void TXlsRecord::AddContinue(std::span<const std::uint8_t> payload)
{
    if (!FOutOfLine) {
        // The heap part is built from the inline bytes before the memcpy below overwrites them
        // with its pointer.
        auto* part = new TOutOfLine{{FBytes, FBytes + FSize}, {}};
        std::memcpy(FBytes, &part, sizeof part);
        FOutOfLine = true;
    }
    OutOfLine()->Continues.emplace_back(payload.begin(), payload.end());
}

bool TXlsRecord::SameData(const TXlsRecord& other) const
{
    return FKind == other.FKind && std::ranges::equal(Payload(), other.Payload());
}

TXlsCursor TXlsRecord::Cursor(std::size_t offset) const
{
    std::vector<std::span<const std::uint8_t>> segments;
    segments.reserve(1 + Continues().size());
    segments.push_back(Payload());
    for (const auto& payload : Continues()) segments.emplace_back(payload);
    return TXlsCursor(std::move(segments), offset);
}

void TXlsRecord::RequireSize(std::size_t minimum) const
{
    // Checks only the first payload's length; bytes in CONTINUE records are reached through
    // Cursor.
    if (FSize < minimum) RaiseInvalidRecord(FKind);
}

std::unique_ptr<TXlsRecord> CreateXlsRecord(std::uint16_t kind, std::span<const std::uint8_t> payload)
{
    return WithXlsRecordClass(kind, [&]<typename T>() -> std::unique_ptr<TXlsRecord> { return std::make_unique<T>(kind, payload); });
}

// ---- Workbook records ----

void TFontRecord::AfterRead()
{
    RequireSize(15);
    TXlsCursor cursor = Cursor(14);
    FName = ReadUnicodeString(cursor, xcw8);
}

void TFormatRecord::AfterRead()
{
    RequireSize(4);
    TXlsCursor cursor = Cursor(2);
    FFormat = ReadUnicodeString(cursor, xcw16);
}

std::uint8_t TXFRecord::BorderStyle(int side) const
{
    switch (side) {
    case 0: return U8(10) & 0x0F;
    case 1: return (U8(11) >> 0) & 0x0F;
    case 2: return (U8(10) >> 4) & 0x0F;
    case 3: return (U8(11) >> 4) & 0x0F;
    // Side 4 and any value outside 0-3 read the diagonal.
    default: return static_cast<std::uint8_t>((U32(14) >> 21) & 0x0F);
    }
}

std::uint8_t TXFRecord::BorderColor(int side) const
{
    switch (side) {
    case 0: return static_cast<std::uint8_t>((U32(10) >> 16) & 0x7F);
    case 1: return static_cast<std::uint8_t>(U32(14) & 0x7F);
    case 2: return static_cast<std::uint8_t>((U32(10) >> 23) & 0x7F);
    case 3: return static_cast<std::uint8_t>((U32(14) >> 7) & 0x7F);
    default: return static_cast<std::uint8_t>((U32(14) >> 14) & 0x7F);
    }
}

void TPaletteRecord::AfterRead()
{
    RequireSize(2);
    // The first check makes the count readable; the second needs 4 bytes per colour, e.g. 56
    // colours need 226 bytes.
    RequireSize(2 + 4 * static_cast<std::size_t>(ColorCount()));
}

void TBoundSheetRecord::AfterRead()
{
    RequireSize(7);
    TXlsCursor cursor = Cursor(6);
    FName = ReadUnicodeString(cursor, xcw8);
}

void TSSTRecord::ReadStrings(TShareStrList& strings) const
{
    TXlsCursor cursor = Cursor(8);
    // Every string takes at least 3 bytes, which bounds what the declared count may reserve.
    strings.Reserve(std::min<std::size_t>(UniqueCount(), cursor.Remaining() / 3));
    // Also stops at the end of the data, so a declared count above what is stored yields fewer
    // strings instead of an error.
    for (std::uint32_t i = 0; i < UniqueCount() && !cursor.AtEnd(); ++i) ReadRichString(cursor, strings);
}

void TSupBookRecord::AfterRead()
{
    RequireSize(4);
    const std::uint16_t sheetCount = U16(0);
    const std::uint16_t marker = U16(2);
    if (marker == 0x0401 || marker == 0x3A01) { // this workbook, or add-in functions
        FSelf = marker == 0x0401;
        return;
    }
    TXlsCursor cursor = Cursor(2);
    FPath = ReadUnicodeString(cursor, xcw16);
    // As with the SST, each name takes at least 3 bytes, so a count that the remaining bytes could
    // not hold is rejected before the loop.
    if (sheetCount > cursor.Remaining() / 3) RaiseInvalidRecord(Kind());
    for (std::uint16_t i = 0; i < sheetCount; ++i) FSheetNames.push_back(ReadUnicodeString(cursor, xcw16));
}

void TExternSheetRecord::AfterRead()
{
    RequireSize(2);
    TXlsCursor cursor = Cursor();
    const std::uint16_t count = cursor.U16();
    // Each entry is three 16-bit words; 3 entries need 18 bytes after the count.
    if (static_cast<std::size_t>(count) * 6 > cursor.Remaining()) RaiseInvalidRecord(Kind());
    FEntries.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        TExternSheet entry;
        entry.SupBook = cursor.U16();
        entry.FirstSheet = cursor.U16();
        entry.LastSheet = cursor.U16();
        FEntries.push_back(entry);
    }
}

// ---- Sheet records ----

std::uint32_t TDimensionsRecord::FirstRow() const { return std::min<std::uint32_t>(U32(0), XlsMaxRows - 1); }
// The low bound FirstRow keeps the range from running backwards: a first row of 10 with a stored
// last of 5 gives 10, an empty range. FirstRow is at most XlsMaxRows - 1, so std::clamp's low
// bound is not above its high one.
std::uint32_t TDimensionsRecord::LastRowPlus1() const { return std::clamp<std::uint32_t>(U32(4), FirstRow(), XlsMaxRows); }
std::uint16_t TDimensionsRecord::FirstCol() const { return std::min<std::uint16_t>(U16(8), XlsMaxCols - 1); }
std::uint16_t TDimensionsRecord::LastColPlus1() const
{
    return std::clamp<std::uint16_t>(U16(10), FirstCol(), XlsMaxCols);
}

std::uint16_t TColInfoRecord::FirstCol() const { return std::min<std::uint16_t>(U16(0), XlsMaxCols - 1); }
std::uint16_t TColInfoRecord::LastCol() const { return std::min<std::uint16_t>(U16(2), XlsMaxCols - 1); }

std::uint16_t TPaneRecord::X() const { return std::min<std::uint16_t>(U16(0), XlsMaxCols - 1); }
std::uint16_t TPaneRecord::LeftCol() const { return std::min<std::uint16_t>(U16(6), XlsMaxCols - 1); }

void TMergedCellsRecord::AfterRead()
{
    RequireSize(2);
    const std::uint16_t count = U16(0);
    // Each range takes 8 bytes after the count, e.g. 2 ranges need 18 bytes.
    RequireSize(2 + 8 * static_cast<std::size_t>(count));
    FRanges.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + 8 * i;
        const TXlsArea area{U16(at), U16(at + 2), U16(at + 4), U16(at + 6)};
        // Ranges upside down or beyond the sheet's columns cannot be merged: they are left out.
        if (area.FirstRow <= area.LastRow && area.FirstCol <= area.LastCol && area.LastCol < XlsMaxCols)
            FRanges.push_back(area);
    }
}

void TRangeFormulaRecord::AfterRead()
{
    RequireSize(TokenOffset());
    FRange = {U16(0), U16(2), U8(4), U8(5)};
}

std::span<const std::uint8_t> TRangeFormulaRecord::Tokens() const
{
    // The 16-bit token length sits just before the tokens; a length past the payload is cut to the
    // bytes present, so a record with missing tokens gives a shorter span.
    const std::size_t length = U16(TokenOffset() - 2);
    return Payload().subspan(TokenOffset(), std::min(length, Size() - TokenOffset()));
}

std::span<const std::uint8_t> TRangeFormulaRecord::ExtraData() const
{
    // Starts where the possibly cut tokens end; when they were cut this is Size(), giving an empty
    // span.
    return Payload().subspan(TokenOffset() + Tokens().size());
}
