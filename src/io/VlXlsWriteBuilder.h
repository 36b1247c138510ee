#pragma once

#include "io/VlXlsClasses.h"

#include <array>
#include <map>
#include <optional>
#include <variant>
#include <vector>

// A font as a FONT record stores it.
struct TXlsFontSpec {
    WideString Name;
    std::uint16_t HeightTwips = 240;
    std::uint16_t ColorIndex = 0x7FFF;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t Charset = 134;
};

// A cell format as an XF record stores it. Border sides: 0 left, 1 top, 2 right, 3 bottom,
// 4 diagonal.
struct TXlsCellFormat {
    std::uint16_t Font = 0; // the index XF records use (font 4 does not exist)
    std::uint16_t Format = 0;
    bool Locked = true;
    bool Hidden = false;
    std::uint8_t HorzAlign = 0;
    std::uint8_t VertAlign = 2;
    bool Wrap = false;
    std::uint8_t Rotation = 0;
    std::uint8_t Indent = 0;
    bool ShrinkToFit = false;
    std::array<std::uint8_t, 5> BorderStyle{};
    std::array<std::uint8_t, 5> BorderColor{64, 64, 64, 64, 64};
    bool DiagonalDown = false; // the diagonal line from the top-left corner
    bool DiagonalUp = false;   // the diagonal line from the bottom-left corner
    std::uint8_t FillPattern = 0; // 0 none, 1 solid
    std::uint8_t FillColor = 64;
};

// The colours of a workbook being written: the 8 fixed colours, then the 56 palette entries, which
// start as the default palette. A colour not there takes an entry nothing written uses, from the
// last entry down; entries already matched or taken are never given away again.
class TXlsPaletteAllocator {
public:
    TXlsPaletteAllocator();
    // The colour index (0-63) of an RGB colour (0x00BBGGRR). Raises EXlsError
    // "过多的条目 (%d 超过最大支持数%d)" when every entry is in use.
    std::uint16_t ColorIndex(std::uint32_t rgb);
    bool Modified() const { return FModified; }
    const std::array<std::uint32_t, 56>& Colors() const { return FColors; }

private:
    std::array<std::uint32_t, 56> FColors;
    std::array<bool, 56> FUsed{};
    int FNext = 55; // the highest entry that may still be free
    bool FModified = false;
};

// Fills a fresh workbook model for writing: the export defaults (fonts, cell formats, number
// formats a new workbook starts with), then sheets, fonts, cell formats, number formats, colours
// and cells, all interned so equal ones share one record. Everything the BIFF8 format cannot hold
// is refused here, before anything is written: cells beyond 65,536 rows or 256 columns and texts
// over 32,767 characters raise EXlsError naming the sheet and the cell.
class TXlsWorkbookBuilder {
public:
    explicit TXlsWorkbookBuilder(TXlsWorkbook& model);

    // A new sheet; its name is made valid (at most 31 characters, none of []:*?/\, not empty) and
    // unique among the sheets (a suffix " (2)", " (3)" ... on a clash, compared without case).
    TXlsWorkSheet& AddSheet(WideStringView name);

    std::uint16_t FontIndex(const TXlsFontSpec& font);
    // The index of a number format: a built-in one keeps its built-in index, another gets a FORMAT
    // record numbered from 164 up.
    std::uint16_t FormatIndex(WideStringView format);
    std::uint16_t XFIndex(const TXlsCellFormat& format);
    std::uint16_t ColorIndex(std::uint32_t rgb);

    // Room for at most count more cells of the sheet, so that its cell list never grows by copying.
    void ReserveCells(TXlsWorkSheet& sheet, std::size_t count) { sheet.Cells.Reserve(count); }
    void AddNumber(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf, double value);
    // A LABEL, or a LABELSST when the text is too long for one record; BLANK for an empty text.
    void AddText(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf, WideStringView text);
    void AddBlank(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf);
    // A FORMULA with its tokens and its cached result (a number, a text, a logical, or an error
    // code given as TXlsFormulaError).
    struct TFormulaError {
        std::uint8_t Code;
    };
    using TCachedResult = std::variant<double, WideString, bool, TFormulaError>;
    void AddFormula(TXlsWorkSheet& sheet, int row, int col, std::uint16_t xf, std::span<const std::uint8_t> tokens,
                    const TCachedResult& result);
    // The greatest number of token bytes a FORMULA record holds.
    static constexpr std::size_t MaxFormulaTokens = 8224 - 22;

    void SetDefaultRowHeight(TXlsWorkSheet& sheet, std::uint16_t twips);
    void SetRowHeight(TXlsWorkSheet& sheet, int row, std::uint16_t twips);
    // A row's cell format (0: none) and hiding.
    void SetRowFormat(TXlsWorkSheet& sheet, int row, std::uint16_t xf, bool hidden);
    void SetColumn(TXlsWorkSheet& sheet, int col, int widthPixels, bool hidden, std::uint16_t xf);
    void AddMergedRange(TXlsWorkSheet& sheet, int firstRow, int firstCol, int lastRow, int lastCol);
    // Frozen panes: cols columns and rows rows frozen; topRow and leftCol are the first row and
    // column shown in the scrolling pane.
    void SetPane(TXlsWorkSheet& sheet, int cols, int rows, int topRow, int leftCol);
    // The EXTERNSHEET index of a sheet of this workbook, for references from formulas.
    std::uint16_t ExternSheetIndex(int sheetIndex);

    // Completes the model for writing: sorts each sheet's cells and gives every row with cells or
    // a height of its own its ROW record.
    void Finish();

private:
    // What a ROW record will say: the columns of the row's cells and its height.
    struct TRowInfo {
        std::uint16_t FirstCol = 0xFFFF;
        std::uint16_t LastCol = 0;
        std::optional<std::uint16_t> HeightTwips;
        std::uint16_t XF = 0;
        bool Hidden = false;
    };

    void AddExportDefaults();
    void FinishPalette();
    void CheckCell(const TXlsWorkSheet& sheet, int row, int col) const;
    TCellRecord& AddCell(TXlsWorkSheet& sheet, std::uint16_t kind, std::span<const std::uint8_t> payload);
    TRowInfo& RowInfo(const TXlsWorkSheet& sheet, std::uint16_t row);

    TXlsWorkbook& FModel;
    TXlsPaletteAllocator FPalette;
    std::map<std::vector<std::uint8_t>, std::uint16_t> FFonts;
    std::map<std::vector<std::uint8_t>, std::uint16_t> FXFs;
    std::map<WideString, std::uint16_t> FFormats;
    std::uint16_t FNextFormat = 164;
    std::map<int, std::uint16_t> FExternSheets;
    std::map<const TXlsWorkSheet*, std::map<std::uint16_t, TRowInfo>> FRows;
    TRowInfo* FLastRow = nullptr; // the row RowInfo gave last, of FLastRowSheet and FLastRowNumber
    const TXlsWorkSheet* FLastRowSheet = nullptr;
    std::uint16_t FLastRowNumber = 0;
};
