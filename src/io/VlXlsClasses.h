#pragma once

#include "io/VlXlsRecordBlocks.h"
#include "io/VlXlsRecords.h"
#include "platform/Color.h"
#include "platform/GdFont.h"
#include "platform/GdTextMetrics.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The font a FONT record describes, at screen resolution.
TGdFontData FontDataOfRecord(const TFontRecord& font);

// The format string of a built-in number format index (0-49 and the Chinese date and time
// formats 50-58); empty for other indexes.
WideString BuiltinFormatString(std::uint16_t index);

// The 56 colours of the default BIFF8 palette (0x00BBGGRR), entries 8 to 63 of the colour indexes.
std::span<const std::uint32_t, 56> DefaultXlsPalette();

// A SUPBOOK path decoded into a file path: 0x01 + drive letter gives "X:\", 0x02 and 0x03 give
// "\", 0x04 gives "..\", 0x05 to 0x08 are dropped.
WideString DecodeSupBookPath(WideStringView encoded);

// EXTERNSHEET and SUPBOOK entries, for references to other sheets and workbooks.
struct TSupBook {
    bool IsSelf = false;
    WideString EncodedPath;
    std::vector<WideString> SheetNames;
};

struct TNameDefs {
    std::vector<TSupBook> SupBooks;
    std::vector<TExternSheet> ExternSheets;
};

class TXlsWorkbookGlobals {
public:
    std::vector<std::unique_ptr<TFontRecord>> Fonts;
    std::vector<std::unique_ptr<TFormatRecord>> Formats;
    std::vector<std::unique_ptr<TXFRecord>> XFs;
    std::vector<std::unique_ptr<TBoundSheetRecord>> BoundSheets;
    std::unique_ptr<TPaletteRecord> Palette; // nullptr: the default palette
    TShareStrList SharedStrings;
    TNameDefs NameDefs;
    bool DateMode1904 = false;

    // FONT by the index an XF uses (BIFF8 has no font 4: index 5 is the fifth record); nullptr
    // when there is no such font.
    const TFontRecord* Font(std::uint16_t index) const;
    const TXFRecord* XF(std::uint16_t index) const;
    // The format string of a format index: a FORMAT record of the file, else the built-in one.
    WideString FormatString(std::uint16_t index) const;
    // Colour of a colour index: 0-7 fixed, 8-63 palette, 64 and 0x7FFF window text, 65 window.
    TColor PaletteColor(std::uint16_t index) const;
};

// One column's settings, expanded from COLINFO.
struct TColInfo {
    std::uint16_t Col = 0;
    int Width = 0;            // pixels
    std::uint16_t BiffWidth = 0; // 1/256 of the width of "0"
    std::uint16_t XF = 0;
    std::uint16_t Options = 0;
    bool Hidden() const { return Options & 0x0001; }
};

// The cell records of a sheet by row, then column. The records live side by side in the sheet's
// own memory blocks (no allocation per cell) and are collected in the file's order, then sorted
// once when the sheet is complete, so any order of arrival costs n log n. A row whose cells are
// used up can be released, giving their memory back as the rows go.
class TXlsCells {
public:
    struct TRow {
        std::uint16_t Row = 0;
        std::span<TCellRecord* const> Cells; // sorted by column; empty once released
    };

    TXlsCells() = default;
    ~TXlsCells();
    TXlsCells(const TXlsCells&) = delete;
    TXlsCells& operator=(const TXlsCells&) = delete;

    // Creates a cell record of the kind's class; a later cell at the same position replaces the
    // earlier one when Finish sorts. Raises EXlsError for kinds that are no cells.
    TCellRecord& Create(std::uint16_t kind, std::span<const std::uint8_t> payload);
    // Room for count more cells, when the count is known before they are created.
    void Reserve(std::size_t count) { FCells.reserve(FCells.size() + count); }
    // Sorts the cells created since the last call into their rows.
    void Finish();
    // Destroys the records of Rows()[index]; the row stays in Rows() without cells.
    void ReleaseRow(std::size_t index);
    // The cell at a position as the last Finish left the cells.
    const TCellRecord* Find(int row, int col) const;
    // Every row with cells, sorted; empty from the next Create until Finish.
    const std::vector<TRow>& Rows() const { return FRows; }
    std::size_t CellCount() const { return FSorted - FReleased; }
    // Memory blocks the records take (for tests).
    std::size_t BlockCount() const { return FBlocks.BlockCount(); }

private:
    void Destroy(TCellRecord* cell);
    // Drops the released cells' places from the sorted part.
    void RemoveReleased();

    TXlsRecordBlocks FBlocks;
    // The first FSorted sorted by position (nullptr for released ones), then those created since.
    std::vector<TCellRecord*> FCells;
    std::size_t FSorted = 0;
    std::size_t FReleased = 0;
    std::vector<TRow> FRows; // spans of FCells, rebuilt by Finish
};

class TXlsWorkSheet {
public:
    TXlsWorkSheet();

    WideString Name;
    TXlsCells Cells;
    std::map<std::uint16_t, std::unique_ptr<TRowRecord>> Rows;
    std::map<std::uint16_t, TColInfo> ColInfos;
    std::vector<TXlsArea> MergedRanges;
    std::unique_ptr<TDefaultRowHeightRecord> DefaultRowHeight; // option 0, 285 twips until the file says otherwise
    std::unique_ptr<TDefaultColWidthRecord> DefColWidth;
    std::unique_ptr<TStandardWidthRecord> StandardWidth;
    std::unique_ptr<TDimensionsRecord> Dimensions;
    std::unique_ptr<TWindow2Record> Window2;
    std::unique_ptr<TPaneRecord> Pane;
    std::unique_ptr<TProtectRecord> Protect;
    // Shared (SHRFMLA) and array (ARRAY) formulas by the row and column of their first cell, which
    // is where the formula cells of their range point.
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::unique_ptr<TRangeFormulaRecord>> SharedFormulas;
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::unique_ptr<TRangeFormulaRecord>> ArrayFormulas;

    // The range holding the DIMENSIONS range and every cell present; nullopt for an empty sheet.
    std::optional<TXlsArea> UsedRange() const;
    // The shared or array formula anchored at (anchorRow, anchorCol) whose range contains the cell
    // (row, col); nullptr when there is none.
    const TRangeFormulaRecord* SharedFormulaAt(int anchorRow, int anchorCol, int row, int col) const;
    const TRangeFormulaRecord* ArrayFormulaAt(int anchorRow, int anchorCol, int row, int col) const;
};

// A BIFF8 workbook read into records: the globals and one TXlsWorkSheet per worksheet.
class IGdProgress;

class TXlsWorkbook {
public:
    // The metrics measure the width of "0" in the first font, which converts column widths counted
    // in characters to pixels; they must outlive every load.
    explicit TXlsWorkbook(const IGdTextMetrics& metrics) : FMetrics(metrics) {}
    // Cells of the sheets point into the globals (shared strings): the model stays where it is.
    TXlsWorkbook(const TXlsWorkbook&) = delete;
    TXlsWorkbook& operator=(const TXlsWorkbook&) = delete;

    // Reads a BIFF8 "Workbook" stream, reporting the bytes read. Raises EXlsError for damaged,
    // encrypted or older files, EGdCancelled when asked to stop; the model is then left empty.
    void LoadFromStream(std::span<const std::uint8_t> stream, IGdProgress* progress = nullptr);

    TXlsWorkbookGlobals Globals;
    std::vector<std::unique_ptr<TXlsWorkSheet>> Sheets;
    // Cell records of kinds the reader does not understand (older BIFF versions' cells), passed over.
    std::size_t SkippedCellRecords = 0;
    // Pixel width of "0" in the first font (the default font when the file has none).
    int CharWidth() const { return FCharWidth; }
    // Measures CharWidth once the fonts are in place.
    void MeasureCharWidth();

private:
    friend class TXlsWorkbookLoader;
    const IGdTextMetrics& FMetrics;
    int FCharWidth = 0;
};
