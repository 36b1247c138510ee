#pragma once

#include "io/GdGridRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The payload layouts of the native file's record kinds. Each layout reads itself from a payload
// (Read: the minimum size of its kind and every count are checked, "0x%x 记录无效" otherwise)
// and writes itself as a record (Write). Values are taken as stored; what they mean for a grid,
// and which values a grid cannot take, the filer decides.

struct TGdBofRecord {
    static constexpr std::size_t Size = 16;
    std::uint16_t Version = GdCellVersionTyped;
    std::uint16_t Type = GdBofTypeSheet;

    static TGdBofRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// A font without its colour, which the cell format holds. The face name is zero-padded to 32
// units; a longer one is kept whole by a FONTNAME record of the same font index.
struct TGdFontRecord {
    static constexpr std::size_t Size = 72;
    static constexpr std::size_t NameUnits = 32;
    std::int32_t Height = 0;
    std::uint8_t Pitch = 0;
    std::uint8_t Style = 0; // bold 1, italic 2, underline 4, strike-out 8
    std::uint8_t Charset = 0;
    WideString Name;

    static TGdFontRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdFontNameRecord {
    std::uint16_t FontIndex = 0;
    WideString Name;

    static TGdFontNameRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// One cell format: a style and the font's index and colour.
struct TGdXFRecord {
    static constexpr std::size_t Size = 76;
    std::uint16_t FontIndex = 0;
    std::uint16_t FormatIndex = 0;
    std::array<std::uint32_t, 10> BorderColor{};
    std::array<std::uint8_t, 10> BorderStyle{};
    std::uint8_t HorzAlign = 0;
    std::uint8_t VertAlign = 0;
    std::uint32_t Options = 0;
    std::uint32_t ExtraValue = 0;
    std::uint32_t BgColor = 0;
    std::uint32_t FontColor = 0;
    std::uint8_t Indent = 0; // the first of the three reserved bytes
    std::uint8_t AttrMask = 0;

    static TGdXFRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdFormatRecord {
    std::uint16_t Index = 0;
    WideString Format;

    static TGdFormatRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdBoundSheetRecord {
    static constexpr std::size_t MaxNameUnits = 255;
    bool Hidden = false;
    WideString Name;

    static TGdBoundSheetRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// A picture: its kind (1 bitmap, 2 JPEG, 3 metafile, 4 icon) and file bytes. An empty payload, a
// kind outside 1-4 or no bytes after the name stands for no picture.
struct TGdImageRecord {
    std::uint16_t GraphicKind = 0;
    std::vector<std::uint8_t> Bytes;

    bool HasPicture() const { return GraphicKind >= 1 && GraphicKind <= 4 && !Bytes.empty(); }
    static TGdImageRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// The sheet's default row height: option flags (written as 0) and the height in twips (the low
// 15 bits).
struct TGdDefaultRowHeightRecord {
    std::uint16_t Options = 0;
    std::uint16_t HeightTwips = 0;

    static TGdDefaultRowHeightRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdDimensionsRecord {
    std::int32_t FirstRow = 0; // the fixed row count
    std::int32_t LastRow = 0;  // RowCount - 1
    std::uint16_t FirstCol = 0;
    std::uint16_t LastCol = 0;

    static TGdDimensionsRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// A row's height and settings. Rows past 65,535 go into the ROWEX kind, which holds the row in
// 32 bits and the same fields after it.
struct TGdRowRecord {
    std::int32_t Row = 0;
    std::uint16_t FirstCol = 0;
    std::uint16_t ColCount = 0;
    std::uint16_t HeightTwips = 0;
    bool HasXF = false;
    std::uint16_t XF = 0;
    std::int16_t Level = -1;
    std::uint16_t Flags = 0;

    static TGdRowRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdColInfoRecord {
    static constexpr std::size_t Size = 12;
    std::uint16_t FirstCol = 0;
    std::uint16_t LastCol = 0;
    std::uint16_t WidthTwips = 0;
    std::uint16_t XF = 0;
    std::uint16_t Reserved = 0;
    std::uint16_t CellType = 0;

    static TGdColInfoRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdMergeRange {
    std::int32_t FirstRow = 0;
    std::int32_t LastRow = 0;
    std::int32_t FirstCol = 0;
    std::int32_t LastCol = 0;
    friend bool operator==(const TGdMergeRange&, const TGdMergeRange&) = default;
};

// The merges of a sheet. MERGEDCELLS holds 16-bit rows and columns; the MERGEDCELLSEX kind holds
// the ranges that need more, in 32 bits.
struct TGdMergedCellsRecord {
    bool Extended = false;
    std::vector<TGdMergeRange> Ranges;

    // Whether a range fits the 16-bit kind.
    static bool FitsShort(const TGdMergeRange& Range);
    static TGdMergedCellsRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

enum class TGdCellValueKind : std::uint8_t { cvkBlank, cvkNumber, cvkText, cvkFormula, cvkInteger };

// A cell's value record (INTEGER, FORMULA, BLANK, NUMBER, LABEL) in the layout of its sheet's
// version: the position in 16 bits below 0x0700, in 32 bits from there, and the cell type from
// 0x0800 on.
struct TGdCellRecord {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::uint16_t XF = 0;
    std::uint16_t CellType = 0;
    TGdCellValueKind Kind = TGdCellValueKind::cvkBlank;
    double Number = 0;
    std::int32_t Integer = 0;
    WideString Text; // a label's text or a formula's text

    static bool IsCellKind(std::uint16_t Kind);
    // Reuses Cell's text buffer.
    static void Read(const TGdDataRecord& Record, std::uint16_t Version, TGdCellRecord& Cell);
    TGdDataRecord Write() const;
    // Writes into Record, reusing its buffer.
    void Write(TGdDataRecord& Record) const;
};

// TAG, HINT, POSTIL and CELLNAME: a position and a text.
struct TGdCellTextRecord {
    std::uint16_t Kind = grkTag;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    WideString Text;

    static TGdCellTextRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// COLNAME, COLTAG and COLFORMULA: a column and a text.
struct TGdColTextRecord {
    std::uint16_t Kind = grkColName;
    std::int32_t Col = 0;
    WideString Text;

    static TGdColTextRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// Margins in millimetres: top, bottom, left, right, header, footer.
struct TGdPageMarginRecord {
    std::array<double, 6> MM{};

    static TGdPageMarginRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdPageSetupRecord {
    std::uint16_t PaperSize = 0;
    std::uint16_t Zoom = 0;
    std::int32_t StartPageNumber = 0;
    std::uint16_t Options = 0;
    std::uint16_t Flags = 0;
    double PaperWidthMM = 0;
    double PaperHeightMM = 0;
    std::int32_t PageRowCount = 0;
    std::int32_t PageColCount = 0;
    std::uint16_t GridLineTwips = 0;

    // A record shorter than 42 bytes has zeros from offset 14 on.
    static TGdPageSetupRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// The print range: print-all flag, then top row, row count, left column, column count and the
// four title bands as (first, count).
struct TGdPrintRangeRecord {
    bool PrintAll = true;
    std::array<std::int32_t, 12> Values{};

    static TGdPrintRangeRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdReportTitleRecord {
    std::uint16_t XF = 0;
    std::int32_t Height = 0;
    bool PrintOnAllPages = false;
    WideString Caption;

    static TGdReportTitleRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// PAGEHEADER and PAGEFOOTER: one line of the page header or footer.
struct TGdPageLineRecord {
    std::uint16_t Kind = grkPageHeader;
    std::uint16_t XF = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::int32_t Height = 0;
    bool PrintOnAllPages = false;
    WideString Caption;

    static TGdPageLineRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

// Texts of the data records are indexes into the file's shared strings.
struct TGdCheckBoxDataRecord {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::uint32_t Caption = 0;
    std::uint32_t Group = 0;

    static TGdCheckBoxDataRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdComboBoxDataRecord {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool AllowInput = true;
    std::int32_t ItemIndex = -1; // an index outside the items reads as -1
    std::uint16_t DropDownCount = 8;
    std::vector<std::uint32_t> Items;

    static TGdComboBoxDataRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};

struct TGdRadioBoxDataRecord {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::uint16_t Value = 0;
    std::uint16_t Columns = 1; // 0 reads as 1
    std::vector<std::uint32_t> Items;

    static TGdRadioBoxDataRecord Read(const TGdDataRecord& Record);
    TGdDataRecord Write() const;
};
