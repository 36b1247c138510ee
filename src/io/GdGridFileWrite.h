#pragma once

#include "io/GdGridFileModel.h"
#include "platform/Color.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TGdCell;
class TGdCustomGrid;
class TGdFont;
class TGdGridStyle;
class TGdPicture;
class TGdProgressScope;

// Writes grids as a native file in two passes over each grid. AddSheet visits the stored cells,
// rows with settings and the columns once, interning fonts, cell formats and strings and
// collecting every record except the cells' values; anything the file cannot hold is refused
// there, naming sheet and cell, before a byte is written. WriteTo then writes the globals and
// each sheet, visiting the stored cells a second time for their value records.
class TGdWorkbookWriter {
public:
    explicit TGdWorkbookWriter(int PixelsPerInch);
    ~TGdWorkbookWriter();

    // In the order of the file's picture list; nil writes an empty entry.
    void AddPicture(const TGdPicture* Picture);
    // IncludeFixed: the header rows and columns are written too.
    void AddSheet(TGdCustomGrid& Grid, const WideString& Name, bool Hidden, bool IncludeFixed);
    void WriteTo(TGdStream& Stream) const;
    // AddSheet and WriteTo step it by each cell they visit; nil for none.
    void SetProgress(TGdProgressScope* Progress) { FProgress = Progress; }

private:
    struct TSheetPlan;
    using TFormatKey = std::pair<const void*, const void*>;
    struct TFormatKeyHash {
        std::size_t operator()(const TFormatKey& Key) const;
    };

    std::uint16_t InternFont(const TGdFont& Font);
    std::uint16_t InternXF(const TGdGridStyle& Style, std::uint16_t FontIndex, TColor FontColor);
    // The XF of a cell's own style and font, the same for every cell that shares them.
    std::uint16_t CellXF(TSheetPlan& Plan, const TGdCell& Cell);
    void CollectColumns(TSheetPlan& Plan);
    void CollectRows(TSheetPlan& Plan);
    void CollectCells(TSheetPlan& Plan);
    void CollectPageSetup(TSheetPlan& Plan);
    void WriteCells(const TSheetPlan& Plan, class TGdWriter& Writer) const;

    int FPixelsPerInch;
    TGdRecordList FFonts;
    std::vector<TGdFontNameRecord> FFontNames;
    TGdRecordList FXFs;
    std::map<std::uint16_t, WideString> FFormats;
    std::vector<TGdImageRecord> FImages;
    std::vector<TGdBoundSheetRecord> FBoundSheets;
    TGdShareStrList FStrings;
    std::vector<std::unique_ptr<TSheetPlan>> FSheets;
    TGdProgressScope* FProgress = nullptr;
};
