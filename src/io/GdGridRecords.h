#pragma once

#include "platform/GdError.h"
#include "platform/GdStream.h"
#include "platform/WideString.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The record stream of the native workbook file: every record is a 16-bit kind, a 16-bit length
// (0xFFFF: a 32-bit length follows) and the payload. Substreams are bracketed by BOF and EOF; a
// record of kind 0 ends the file.
enum TGdRecordKind : std::uint16_t {
    grkEnd = 0x0000,
    grkInteger = 0x0002,
    grkFormula = 0x0006,
    grkEOF = 0x000A,
    grkFont = 0x0031,
    grkColInfo = 0x007D,
    grkBoundSheet = 0x0085,
    grkXF = 0x00E0,
    grkMergedCells = 0x00E5,
    grkDimensions = 0x0200,
    grkBlank = 0x0201,
    grkNumber = 0x0203,
    grkLabel = 0x0204,
    grkRow = 0x0208,
    grkDefaultRowHeight = 0x0225,
    grkFormat = 0x041E,
    grkBOF = 0x0809,
    grkImage = 0x2000,
    grkCheckBoxCell = 0x2001,
    grkTag = 0x2002,
    grkHint = 0x2003,
    grkPostil = 0x2004,
    grkPageMargin = 0x2005,
    grkReportTitle = 0x2006,
    grkPageHeader = 0x2007,
    grkPageFooter = 0x2008,
    grkPageSetup = 0x2009,
    grkPrintRange = 0x200A,
    grkComboBoxData = 0x200B,
    grkCheckBoxData = 0x200C,
    grkRadioBoxData = 0x200D,
    grkShareString = 0x200F,
    grkCellName = 0x2010,
    grkColName = 0x2011,
    grkColTag = 0x2022,
    grkColFormula = 0x2023,
    // Kinds of this program's own that older readers skip: rows past 65,535 and face names longer
    // than a FONT holds.
    grkRowEx = 0x2040,
    grkMergedCellsEx = 0x2041,
    grkFontName = 0x2042,
};

// Layout versions of a sheet's cell records, from its BOF.
constexpr std::uint16_t GdCellVersion16 = 0x0600;   // below 0x0700: 16-bit positions
constexpr std::uint16_t GdCellVersion32 = 0x0700;   // 32-bit positions
constexpr std::uint16_t GdCellVersionTyped = 0x0800; // 32-bit positions and the cell type; the newest
constexpr std::uint16_t GdBofTypeGlobals = 0x0005;
constexpr std::uint16_t GdBofTypeSheet = 0x0010;
constexpr std::uint16_t GdBofTypeSkipped = 0x0020;

namespace GdFileMessages {
inline constexpr const char16_t* ReadFailed = u"读取记录失败. 文件无效";
} // namespace GdFileMessages

// "0x%x 记录无效" with the kind: a record too short for its kind, or with a count or value beyond
// what it may hold.
[[noreturn]] void RaiseInvalidGridRecord(std::uint16_t Kind);

// A record as read or to be written: its kind and payload bytes.
struct TGdDataRecord {
    std::uint16_t Kind = grkEnd;
    std::vector<std::uint8_t> Payload;
};

// Reads the fields of one payload in order. Every read is checked against the bytes left and a
// short payload raises the record's "0x%x 记录无效".
class TGdFieldReader {
public:
    TGdFieldReader(std::uint16_t Kind, std::span<const std::uint8_t> Payload) : FKind(Kind), FBytes(Payload) {}

    std::size_t Remaining() const { return FBytes.size() - FOffset; }
    std::size_t Offset() const { return FOffset; }
    // Refuses a payload shorter than Size.
    void RequireSize(std::size_t Size) const;
    [[noreturn]] void Invalid() const { RaiseInvalidGridRecord(FKind); }

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    double F64();
    // The 10-byte extended float; infinities, NaNs and values beyond the double range are refused.
    double Extended();
    // A counted text (16-bit count of UTF-16 units) or a short one (8-bit count).
    WideString Text();
    WideString ShortText();
    std::span<const std::uint8_t> Bytes(std::size_t Count);
    void Skip(std::size_t Count) { (void)Bytes(Count); }

private:
    std::uint16_t FKind;
    std::span<const std::uint8_t> FBytes;
    std::size_t FOffset = 0;
};

// Builds one payload field by field.
class TGdFieldWriter {
public:
    explicit TGdFieldWriter(std::uint16_t Kind) { FRecord.Kind = Kind; }

    TGdFieldWriter& U8(std::uint8_t Value);
    TGdFieldWriter& U16(std::uint16_t Value);
    TGdFieldWriter& U32(std::uint32_t Value);
    TGdFieldWriter& I32(std::int32_t Value) { return U32(static_cast<std::uint32_t>(Value)); }
    TGdFieldWriter& F64(double Value);
    TGdFieldWriter& Extended(double Value);
    // The caller has checked that the text fits its count (65,535 or 255 units).
    TGdFieldWriter& Text(WideStringView Value);
    TGdFieldWriter& ShortText(WideStringView Value);
    TGdFieldWriter& Bytes(std::span<const std::uint8_t> Value);
    TGdFieldWriter& Zeros(std::size_t Count);

    TGdDataRecord Take() { return std::move(FRecord); }

private:
    TGdDataRecord FRecord;
};

// Reads records from a stream. A header cut short or a payload longer than the bytes left raises
// "读取记录失败. 文件无效" before anything is allocated.
class TGdReader {
public:
    explicit TGdReader(TGdStream& Stream) : FStream(Stream) {}

    TGdDataRecord ReadRecord();
    // Reads the next record into Record, reusing its buffer.
    void ReadRecord(TGdDataRecord& Record);
    TGdStream& Stream() const { return FStream; }

private:
    TGdStream& FStream;
};

// Writes records to a stream; payloads of 65,535 bytes or more use the long-length escape.
class TGdWriter {
public:
    explicit TGdWriter(TGdStream& Stream) : FStream(Stream) {}

    void WriteRecord(const TGdDataRecord& Record) { WriteRecord(Record.Kind, Record.Payload); }
    void WriteRecord(std::uint16_t Kind, std::span<const std::uint8_t> Payload);

private:
    TGdStream& FStream;
};

// Records interned by their payload bytes: adding a record equal to one already held gives the
// index of that one. Fonts and cell formats of a file are numbered this way.
class TGdRecordList {
public:
    // The index of an equal record, or of Record appended. ExtraKey tells apart records whose
    // payloads are equal but which stand for different things (a font whose long name goes into
    // another record).
    int AddUnique(TGdDataRecord Record, std::string_view ExtraKey = {});
    int Count() const { return static_cast<int>(FRecords.size()); }
    const TGdDataRecord& operator[](int Index) const { return FRecords[static_cast<std::size_t>(Index)]; }
    void WriteTo(TGdWriter& Writer) const;

private:
    std::vector<TGdDataRecord> FRecords;
    std::unordered_map<std::string, int> FIndex; // payload bytes -> index
};
