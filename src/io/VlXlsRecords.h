#pragma once

#include "io/VlXlsStrings.h"
#include "io/VlXlsUtils.h"
#include "platform/LittleEndian.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

// One BIFF8 record: its kind, its payload and the payloads of the CONTINUE records that followed
// it. Typed subclasses check their minimum length in AfterRead and read their fields at fixed
// offsets; everything past the minimum is read through a bounded TXlsCursor.
class TXlsRecord {
public:
    TXlsRecord(std::uint16_t kind, std::span<const std::uint8_t> payload);
    virtual ~TXlsRecord();
    TXlsRecord(const TXlsRecord&) = delete;
    TXlsRecord& operator=(const TXlsRecord&) = delete;

    // Called once the payload and its CONTINUE records are read: checks and parses what the kind needs.
    virtual void AfterRead() {}

    std::uint16_t Kind() const { return FKind; }
    std::span<const std::uint8_t> Payload() const { return {Data(), FSize}; }
    std::size_t Size() const { return FSize; }
    std::span<const std::vector<std::uint8_t>> Continues() const;
    void AddContinue(std::span<const std::uint8_t> payload);
    // True when both records have the same kind and payload bytes.
    bool SameData(const TXlsRecord& other) const;

    // A cursor over the payload and its continuation, starting at offset.
    TXlsCursor Cursor(std::size_t offset = 0) const;

protected:
    void RequireSize(std::size_t minimum) const;
    std::uint8_t U8(std::size_t offset) const { return Data()[offset]; }
    std::uint16_t U16(std::size_t offset) const { return GetU16LE(Data() + offset); }
    std::uint32_t U32(std::size_t offset) const { return GetU32LE(Data() + offset); }

private:
    // A payload too long to keep in the object, or one with CONTINUE records after it.
    struct TOutOfLine {
        std::vector<std::uint8_t> Payload;
        std::vector<std::vector<std::uint8_t>> Continues;
    };
    // Cell payloads are small: up to InlineSize bytes live in the object itself, which then takes
    // 32 bytes and no allocation. Otherwise FBytes holds the pointer to the TOutOfLine part.
    static constexpr std::size_t InlineSize = 19;
    TOutOfLine* OutOfLine() const;
    const std::uint8_t* Data() const { return FOutOfLine ? OutOfLine()->Payload.data() : FBytes; }

    std::uint16_t FKind;
    std::uint16_t FSize;
    bool FOutOfLine;
    std::uint8_t FBytes[InlineSize];
};

// Calls make.template operator()<T>() with T the class of the record kind (TXlsRecord for kinds
// without one of their own); every place that creates records goes through this one table.
template <typename TMake>
decltype(auto) WithXlsRecordClass(std::uint16_t kind, TMake&& make);

// Creates the object of the kind's class on the heap.
std::unique_ptr<TXlsRecord> CreateXlsRecord(std::uint16_t kind, std::span<const std::uint8_t> payload);

// ---- Substream and workbook records ----

class TBOFRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(4); }
    std::uint16_t Version() const { return U16(0); }
    std::uint16_t SubstreamType() const { return U16(2); }
};
constexpr std::uint16_t BiffVersion8 = 0x0600;
constexpr std::uint16_t bofGlobals = 0x0005, bofWorksheet = 0x0010, bofChart = 0x0020, bofMacroSheet = 0x0040;

class TEOFRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
};

class TFontRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    std::uint16_t HeightTwips() const { return U16(0); }
    bool Italic() const { return U16(2) & 0x02; }
    bool StrikeOut() const { return U16(2) & 0x08; }
    std::uint16_t ColorIndex() const { return U16(4); }
    std::uint16_t Weight() const { return U16(6); }
    std::uint16_t Escapement() const { return U16(8); }
    std::uint8_t Underline() const { return U8(10); }
    std::uint8_t Charset() const { return U8(12); }
    const WideString& Name() const { return FName; }

private:
    WideString FName;
};

class TFormatRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    std::uint16_t FormatIndex() const { return U16(0); }
    const WideString& FormatString() const { return FFormat; }

private:
    WideString FFormat;
};

// A cell format (XF), 20 bytes.
class TXFRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(20); }
    std::uint16_t FontIndex() const { return U16(0); }
    std::uint16_t FormatIndex() const { return U16(2); }
    bool Locked() const { return U16(4) & 0x0001; }
    bool Hidden() const { return U16(4) & 0x0002; }
    bool IsStyle() const { return U16(4) & 0x0004; }
    std::uint8_t HorzAlign() const { return U8(6) & 0x07; }
    bool Wrap() const { return U8(6) & 0x08; }
    std::uint8_t VertAlign() const { return (U8(6) >> 4) & 0x07; }
    std::uint8_t Rotation() const { return U8(7); }
    std::uint8_t Indent() const { return U8(8) & 0x0F; }
    bool ShrinkToFit() const { return U8(8) & 0x10; }
    // Border line styles and colour indexes: 0 left, 1 top, 2 right, 3 bottom, 4 diagonal.
    std::uint8_t BorderStyle(int side) const;
    std::uint8_t BorderColor(int side) const;
    std::uint8_t FillPattern() const { return static_cast<std::uint8_t>(U32(14) >> 26); }
    std::uint8_t PatternColor() const { return U16(18) & 0x7F; }
    std::uint8_t PatternBackColor() const { return (U16(18) >> 7) & 0x7F; }
};

class TPaletteRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    std::uint16_t ColorCount() const { return U16(0); }
    // 0x00BBGGRR of entry i (0-based), i < ColorCount().
    std::uint32_t Color(int index) const { return U32(2 + 4 * static_cast<std::size_t>(index)) & 0x00FFFFFF; }
};

class TBoundSheetRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    std::uint32_t StreamPosition() const { return U32(0); }
    std::uint8_t Visibility() const { return U8(4) & 0x03; }
    std::uint8_t SheetType() const { return U8(5); }
    const WideString& Name() const { return FName; }

private:
    WideString FName;
};

// The shared strings; the loader parses them into the workbook's TShareStrList.
class TSSTRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(8); }
    std::uint32_t UniqueCount() const { return U32(4); }
    void ReadStrings(TShareStrList& strings) const;
};

// ---- Sheet records ----

class TDimensionsRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(12); }
    // The used range, clamped to the sheet's limits; last values are one past the last row/column.
    std::uint32_t FirstRow() const;
    std::uint32_t LastRowPlus1() const;
    std::uint16_t FirstCol() const;
    std::uint16_t LastColPlus1() const;
};

class TRowRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(16); }
    std::uint16_t Row() const { return U16(0); }
    std::uint16_t FirstCol() const { return U16(2); }
    std::uint16_t LastColPlus1() const { return U16(4); }
    std::uint16_t HeightTwips() const { return U16(6) & 0x7FFF; }
    std::uint32_t Options() const { return U32(12); }
    bool CustomHeight() const { return Options() & 0x40; }
    bool ZeroHeight() const { return Options() & 0x20; }
    // The row has a cell format of its own (XF).
    bool Formatted() const { return Options() & 0x80; }
    std::uint16_t XF() const { return static_cast<std::uint16_t>((Options() >> 16) & 0x0FFF); }
};

class TColInfoRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(10); }
    // Columns clamped to the sheet's 256 columns; LastCol() >= FirstCol() is not guaranteed.
    std::uint16_t FirstCol() const;
    std::uint16_t LastCol() const;
    std::uint16_t Width() const { return U16(4); } // 1/256 of the width of "0"
    std::uint16_t XF() const { return U16(6); }
    std::uint16_t Options() const { return U16(8); }
};

class TDefaultRowHeightRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(4); }
    std::uint16_t Options() const { return U16(0); }
    std::uint16_t HeightTwips() const { return U16(2); }
};

class TDefaultColWidthRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(2); }
    std::uint16_t WidthChars() const { return U16(0); }
};

class TStandardWidthRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(2); }
    std::uint16_t Width() const { return U16(0); }
};

class TWindow2Record : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(6); }
    std::uint16_t Options() const { return U16(0); }
    bool FrozenPanes() const { return Options() & 0x08; }
    std::uint16_t TopRow() const { return U16(2); }
    std::uint16_t LeftCol() const { return U16(4); }
};

// Split or freeze position; values are clamped to the sheet's limits.
class TPaneRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(8); }
    std::uint16_t X() const;
    std::uint16_t Y() const { return U16(2); }
    std::uint16_t TopRow() const { return U16(4); }
    std::uint16_t LeftCol() const;
};

class TProtectRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(2); }
    bool Protected() const { return U16(0) != 0; }
};

struct TXlsArea {
    std::uint16_t FirstRow = 0, LastRow = 0;
    std::uint16_t FirstCol = 0, LastCol = 0;
    bool Contains(int row, int col) const { return row >= FirstRow && row <= LastRow && col >= FirstCol && col <= LastCol; }
    friend bool operator==(const TXlsArea&, const TXlsArea&) = default;
};

class TMergedCellsRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    const std::vector<TXlsArea>& Ranges() const { return FRanges; }

private:
    std::vector<TXlsArea> FRanges;
};

// A shared formula (SHRFMLA) or an array formula (ARRAY): the range it covers and its tokens.
class TRangeFormulaRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    const TXlsArea& Range() const { return FRange; }
    std::span<const std::uint8_t> Tokens() const;
    std::span<const std::uint8_t> ExtraData() const;

private:
    std::size_t TokenOffset() const { return Kind() == xrShrFmla ? 10 : 14; }
    TXlsArea FRange;
};

// ---- Cells ----

class TBaseRowColRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override { RequireSize(4); }
    std::uint16_t Row() const { return U16(0); }
    std::uint16_t Col() const { return U16(2); }
};

enum TXlsValueKind { xvkEmpty = 0, xvkNumber = 1, xvkText = 2, xvkBoolean = 3 };
using TXlsValue = std::variant<std::monostate, double, WideString, bool>;

class TCellRecord : public TBaseRowColRecord {
public:
    using TBaseRowColRecord::TBaseRowColRecord;
    void AfterRead() override { RequireSize(6); }
    std::uint16_t XF() const { return U16(4); }

    virtual TXlsValue GetValue() const = 0;
    virtual bool IsFormula() const { return false; }
    TXlsValueKind ValueKind() const { return static_cast<TXlsValueKind>(GetValue().index()); }
    double AsFloat() const;
    WideString AsText() const;
};

class TBlankRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    TXlsValue GetValue() const override { return {}; }
};

class TIntegerRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override { RequireSize(9); }
    TXlsValue GetValue() const override { return static_cast<double>(U16(7)); }
};

class TNumberRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override { RequireSize(14); }
    TXlsValue GetValue() const override { return GetDoubleLE(&Payload()[6]); }
};

class TRKRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override { RequireSize(10); }
    std::uint32_t RK() const { return U32(6); }
    TXlsValue GetValue() const override { return DecodeRK(RK()); }
};

// LABEL, and RSTRING: the same text followed by its formatting runs (4 bytes each: the first
// character and the font index).
class TLabelRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override;
    TXlsValue GetValue() const override { return FText; }
    std::span<const std::uint8_t> Runs() const { return FRuns; }

private:
    WideString FText;
    std::vector<std::uint8_t> FRuns;
};

class TLabelSSTRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override { RequireSize(10); }
    std::uint32_t StringIndex() const { return U32(6); }
    void Link(const TShareStrList* strings) { FStrings = strings; }
    // The shared string; an index outside the list reads as the empty text.
    TXlsValue GetValue() const override;

private:
    const TShareStrList* FStrings = nullptr;
};

// A Boolean or error constant: TRUE and FALSE read as the numbers 1 and 0, errors as their text.
class TBoolErrRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override { RequireSize(8); }
    bool IsError() const { return U8(7) != 0; }
    TXlsValue GetValue() const override;
};

class TFormulaRecord : public TCellRecord {
public:
    using TCellRecord::TCellRecord;
    void AfterRead() override { RequireSize(22); }
    bool IsFormula() const override { return true; }
    // The cached result; a text result is filled by the STRING record after the formula.
    TXlsValue GetValue() const override;
    bool WaitsForString() const { return HasSpecialResult() && U8(6) == 0 && !FStringResult; }
    // The cached result is an error value (GetValue gives its text).
    bool HasErrorResult() const { return HasSpecialResult() && U8(6) == 2; }
    void SetStringResult(WideString text) { FStringResult = std::move(text); }
    std::uint16_t Options() const { return U16(14); }
    bool IsShared() const { return Options() & 0x08; }
    // The token bytes, cut to the bytes present; TokensComplete() tells whether any were missing.
    std::span<const std::uint8_t> Tokens() const;
    bool TokensComplete() const { return 22 + static_cast<std::size_t>(U16(20)) <= Size(); }
    std::span<const std::uint8_t> ExtraData() const;
    void AttachTable(std::unique_ptr<TXlsRecord> table) { FTable = std::move(table); }
    const TXlsRecord* Table() const { return FTable.get(); }

private:
    bool HasSpecialResult() const { return U16(12) == 0xFFFF; }
    std::optional<WideString> FStringResult;
    std::unique_ptr<TXlsRecord> FTable;
};

// The text result of the formula before it.
class TStringRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    const WideString& Text() const { return FText; }

private:
    WideString FText;
};

// MULRK and MULBLANK: several cells of one row, one entry per column from Col() on: the XF index,
// and for MULRK the RK value. Each entry stands for an RK or BLANK record of its own.
class TMulCellsRecord : public TBaseRowColRecord {
public:
    using TBaseRowColRecord::TBaseRowColRecord;
    void AfterRead() override;
    std::uint16_t Count() const { return FCount; }
    // RK for MULRK, BLANK for MULBLANK.
    std::uint16_t CellKind() const { return Kind() == xrMulRK ? xrRK : xrBlank; }
    // The payload the index-th cell's own record would have, written into buffer.
    std::span<const std::uint8_t> CellPayload(std::uint16_t index, std::span<std::uint8_t, 10> buffer) const;

private:
    std::size_t EntrySize() const { return Kind() == xrMulRK ? 6 : 2; }
    std::uint16_t FCount = 0;
};

// ---- References to other sheets and workbooks ----

class TSupBookRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    bool IsSelf() const { return FSelf; }
    const WideString& EncodedPath() const { return FPath; }
    const std::vector<WideString>& SheetNames() const { return FSheetNames; }

private:
    bool FSelf = false;
    WideString FPath;
    std::vector<WideString> FSheetNames;
};

struct TExternSheet {
    std::uint16_t SupBook = 0;
    std::uint16_t FirstSheet = 0;
    std::uint16_t LastSheet = 0;
};

class TExternSheetRecord : public TXlsRecord {
public:
    using TXlsRecord::TXlsRecord;
    void AfterRead() override;
    const std::vector<TExternSheet>& Entries() const { return FEntries; }

private:
    std::vector<TExternSheet> FEntries;
};

template <typename TMake>
decltype(auto) WithXlsRecordClass(std::uint16_t kind, TMake&& make)
{
    switch (kind) {
    case xrBOF: return make.template operator()<TBOFRecord>();
    case xrEOF: return make.template operator()<TEOFRecord>();
    case xrFont: return make.template operator()<TFontRecord>();
    case xrFormat: return make.template operator()<TFormatRecord>();
    case xrXF: return make.template operator()<TXFRecord>();
    case xrPalette: return make.template operator()<TPaletteRecord>();
    case xrBoundSheet: return make.template operator()<TBoundSheetRecord>();
    case xrSST: return make.template operator()<TSSTRecord>();
    case xrSupBook: return make.template operator()<TSupBookRecord>();
    case xrExternSheet: return make.template operator()<TExternSheetRecord>();
    case xrDimensions: return make.template operator()<TDimensionsRecord>();
    case xrRow: return make.template operator()<TRowRecord>();
    case xrColInfo: return make.template operator()<TColInfoRecord>();
    case xrDefaultRowHeight: return make.template operator()<TDefaultRowHeightRecord>();
    case xrDefColWidth: return make.template operator()<TDefaultColWidthRecord>();
    case xrStandardWidth: return make.template operator()<TStandardWidthRecord>();
    case xrWindow2: return make.template operator()<TWindow2Record>();
    case xrPane: return make.template operator()<TPaneRecord>();
    case xrProtect: return make.template operator()<TProtectRecord>();
    case xrMergedCells: return make.template operator()<TMergedCellsRecord>();
    case xrShrFmla:
    case xrArray: return make.template operator()<TRangeFormulaRecord>();
    case xrBlank: return make.template operator()<TBlankRecord>();
    case xrInteger: return make.template operator()<TIntegerRecord>();
    case xrNumber: return make.template operator()<TNumberRecord>();
    case xrRK: return make.template operator()<TRKRecord>();
    case xrLabel:
    case xrRString: return make.template operator()<TLabelRecord>();
    case xrLabelSST: return make.template operator()<TLabelSSTRecord>();
    case xrBoolErr: return make.template operator()<TBoolErrRecord>();
    case xrFormula: return make.template operator()<TFormulaRecord>();
    case xrString: return make.template operator()<TStringRecord>();
    case xrMulRK:
    case xrMulBlank: return make.template operator()<TMulCellsRecord>();
    default: return make.template operator()<TXlsRecord>();
    }
}

// True for the kinds whose records are cells (a TCellRecord).
inline bool IsCellRecordKind(std::uint16_t kind)
{
    return WithXlsRecordClass(kind, []<typename T>() { return std::is_base_of_v<TCellRecord, T>; });
}
