#pragma once

#include "io/GdGridFileModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TGdCustomGrid;
class TGdFont;
class TGdFormulaFixup;
class TGdGridStyle;

// Reads a sheet's cell records and hands each one to the visitor.
using TGdCellRecordSource = std::function<void(const std::function<void(const TGdCellRecord& Cell)>& Visit)>;

// Builds grids from a checked model. Content never makes it fail: values a grid cannot take
// read as defaults, a formula that does not compile keeps its text, a name already used by
// another cell is left out.
class TGdSheetBuilder {
public:
    TGdSheetBuilder(const TGdWorkbookGlobals& Globals, int PixelsPerInch);
    ~TGdSheetBuilder();

    // Fills Grid, emptied by the caller, from Sheet; the grid shows the loading state meanwhile.
    // Formulas go to Fixup when given (a whole workbook), else they are set at once.
    void Fill(TGdCustomGrid& Grid, const TGdSheetModel& Sheet, const TGdCellRecordSource& Cells, TGdFormulaFixup* Fixup);

private:
    struct TFormat;
    // The style and font of an XF for the grid being filled; nil for XF 0 and indexes outside the list.
    const TFormat* Format(std::uint16_t XF);
    void FillColumns(const TGdSheetModel& Sheet);
    void FillRows(const TGdSheetModel& Sheet);
    void FillCell(const TGdCellRecord& Cell, TGdFormulaFixup* Fixup);
    void FillNotesAndNames(const TGdSheetModel& Sheet);
    void FillPageSetup(const TGdSheetModel& Sheet);
    void FillCellData(const TGdSheetModel& Sheet);
    std::optional<TGdFont> FontOf(const TGdXFRecord& XF) const;

    const TGdWorkbookGlobals& FGlobals;
    int FPixelsPerInch;
    TGdCustomGrid* FGrid = nullptr;
    std::vector<std::unique_ptr<TFormat>> FFormats; // by XF index, made on first use
};

// Empties a grid for a load: cells, merges, pictures, classes, sizes, row and column settings,
// names and (for data grids) the page setup; the grid's commands leave the edit history.
void ClearGridForLoad(TGdCustomGrid& Grid);
