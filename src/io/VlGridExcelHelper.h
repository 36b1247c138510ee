#pragma once

#include "io/VlWorkBooks.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class TGdCustomGrid;
class TGdFormulaFixup;
class TGdCell;
class TGdFont;
class TGdGridLineData;
class TGdGridStyle;
struct TGdFontData;
struct TGdStyleRecord;

// What the sheets of a workbook need of an XLS file: reading its sheets into grids and writing
// grids as its sheets.
class IVlGridExcelHelper {
public:
    virtual ~IVlGridExcelHelper() = default;

    virtual int GetSheetCount() const = 0;
    virtual WideString GetSheetName(int index) const = 0;
    // Writes the sheets added so far as an XLS file, through a temporary file: a failed save
    // leaves the previous file.
    virtual void SaveToFile(const std::string& path) = 0;
    // Reads an XLS file whole; a file that cannot be read raises and changes nothing.
    virtual void LoadFromFile(const std::string& path) = 0;
    virtual void LoadFromBytes(std::span<const std::uint8_t> bytes) = 0;
    virtual std::vector<std::uint8_t> SaveToBytes() = 0;
    // The sheet of that name (compared without case), -1 when there is none.
    virtual int IndexOfSheet(WideStringView name) const = 0;
    // Writes the cells of source (inclusive grid indexes) of a grid into the sheet of that name,
    // which is added when it is new, from (destRow, destCol) on. Cells of fixed rows and columns
    // take the given background colours unless they are clNone; gridLineBorders draws thin lines
    // where a cell has none.
    virtual void AddGridRange(WideStringView name, const TGdCustomGrid& grid, TColor fixedRowColor, TColor fixedColColor,
                              bool gridLineBorders, int destRow, int destCol, const TRect& source) = 0;
    // The grid's cells from its first non-fixed row and column (or from 0) on, as a sheet.
    virtual void AddGrid(WideStringView name, const TGdCustomGrid& grid, bool includeFixedCols, bool includeFixedRows) = 0;
    // Reads sheet index into the grid from (colOffset, rowOffset) on; negative offsets stand for the
    // grid's fixed column and row counts. Returns the grid indexes the sheet's cells took. The
    // sheet's cells are used up as they are built: a second read of it gives no cells.
    virtual TRect ReadSheet(TGdCustomGrid& grid, int index, int colOffset, int rowOffset) = 0;
    // Frozen rows and columns of a sheet (0 when none).
    virtual std::pair<int, int> GetFrozenPane(int index) const = 0;
    // Formulas read between BeginRead and EndRead are set at EndRead, once every sheet exists.
    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
};

// The XLS helper: reads through the workbook model, writes through its builder.
class TVelaGridExcelHelper final : public IVlGridExcelHelper {
public:
    // The metrics measure column widths; they and the progress (which learns how the reading of a
    // file's bytes goes, nil for none) must outlive the helper.
    explicit TVelaGridExcelHelper(const IGdTextMetrics& metrics, IGdProgress* progress = nullptr);
    ~TVelaGridExcelHelper() override;

    int GetSheetCount() const override;
    WideString GetSheetName(int index) const override;
    void SaveToFile(const std::string& path) override;
    void LoadFromFile(const std::string& path) override;
    void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> SaveToBytes() override;
    int IndexOfSheet(WideStringView name) const override;
    void AddGridRange(WideStringView name, const TGdCustomGrid& grid, TColor fixedRowColor, TColor fixedColColor,
                      bool gridLineBorders, int destRow, int destCol, const TRect& source) override;
    void AddGrid(WideStringView name, const TGdCustomGrid& grid, bool includeFixedCols, bool includeFixedRows) override;
    TRect ReadSheet(TGdCustomGrid& grid, int index, int colOffset, int rowOffset) override;
    std::pair<int, int> GetFrozenPane(int index) const override;
    void BeginRead() override;
    void EndRead() override;

private:
    // The style and font a cell format converts to, kept per XF index so each is converted once.
    struct TCellLook;
    const TCellLook& LookOfXF(std::uint16_t xf);
    TGdFont FontOfIndex(std::uint16_t index);
    void ReadCell(TGdCustomGrid& grid, const TXlsWorkSheet& sheet, const TCellRecord& record, int col, int row);
    void SetCellValue(TGdCell& cell, const TXlsValue& value, bool hasDatePart) const;

    // A formula cell written once every sheet is known, so its references to other sheets resolve.
    struct TWrittenFormula {
        TXlsWorkSheet* Sheet;
        const TGdCell* Cell;
        int Row;
        int Col;
        std::uint16_t XF;
    };
    void WriteFormula(const TWrittenFormula& formula);
    void WritePendingFormulas();
    std::uint16_t XFOfCell(const TGdCell& cell, TColor background, bool gridLineBorders);
    std::uint16_t XFOfStyle(const TGdGridStyle& style, const TGdFontData& font, TColor background, bool gridLineBorders);
    // The XF of a row's or column's format; the default cell XF for a line without one.
    std::uint16_t XFOfLine(const TGdCustomGrid& grid, const TGdGridLineData* line, bool gridLineBorders);
    std::uint16_t FontIndexOf(const TGdFontData& font);
    void ReadLineFormat(const TGdCustomGrid& grid, TGdGridLineData& line, std::uint16_t xf);
    void WriteValue(TXlsWorkSheet& sheet, const TGdCell& cell, int row, int col, std::uint16_t xf);

    const IGdTextMetrics& FMetrics;
    IGdProgress* FProgress;
    TVlWorkbook FWorkbook;
    // By XF index, with 0x10000 added for the looks of a protected sheet (which take locking).
    std::map<std::uint32_t, std::unique_ptr<TCellLook>> FLooks;
    bool FReadingProtected = false; // the sheet being read is protected
    std::map<std::uint16_t, TGdFontData> FFonts;
    // Read formulas waiting for EndRead, with the value each cell keeps when its formula does not
    // compile.
    struct TPendingFormula {
        TGdCustomGrid* Grid;
        int Col;
        int Row;
        TXlsValue Cached;
        bool HasDatePart;
    };
    std::unique_ptr<TGdFormulaFixup> FFixup;
    std::vector<TPendingFormula> FPending;
    // Written sheets by the name they were asked for, and cell formats already written.
    std::vector<std::pair<WideString, TXlsWorkSheet*>> FWrittenSheets;
    // By the cell's own style, its column's and row's styles, its font, background and grid lines.
    std::map<std::tuple<const void*, const void*, const void*, const void*, TColor, bool>, std::uint16_t> FWrittenXFs;
    std::vector<TWrittenFormula> FWrittenFormulas;
    std::map<int, int> FSheetOfGlobalIndex; // the written sheet of each grid's global sheet index
};
