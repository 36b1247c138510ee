#pragma once

#include "io/GdGridRecordLayouts.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What a native file holds apart from the cells' values, checked whole before any grid is touched.
// The cells' value records stay in the file: the check reads each one and counts it, and the
// build reads them again from the sheet's start offset, so a large file never sits in memory twice.

// The workbook's shared resources, referred to by index from the sheets.
struct TGdWorkbookGlobals {
    std::vector<TGdFontRecord> Fonts;
    std::vector<TGdXFRecord> XFs;
    std::map<std::uint16_t, WideString> Formats;
    std::vector<TGdImageRecord> Images;
    std::vector<TGdBoundSheetRecord> BoundSheets;
    std::vector<WideString> Strings; // the first one written is the empty string

    // The shared string of an index; the empty string outside the list.
    const WideString& String(std::uint32_t Index) const;
};

struct TGdSheetModel {
    std::uint16_t Version = GdCellVersionTyped;
    std::uint64_t FirstRecordOffset = 0; // of the record after the sheet's BOF
    std::uint64_t CellCount = 0;
    std::optional<TGdDimensionsRecord> Dimensions;
    std::vector<TGdColInfoRecord> ColInfos;
    std::vector<TGdRowRecord> Rows;
    std::vector<TGdMergeRange> Merges;
    std::vector<TGdCellTextRecord> Notes;     // TAG, HINT and POSTIL in file order
    std::vector<TGdCellTextRecord> CellNames;
    std::vector<TGdColTextRecord> ColTexts;   // COLNAME, COLTAG and COLFORMULA
    std::optional<TGdPageMarginRecord> PageMargin;
    std::optional<TGdPageSetupRecord> PageSetup;
    std::optional<TGdPrintRangeRecord> PrintRange;
    std::vector<TGdReportTitleRecord> ReportTitles;
    std::vector<TGdPageLineRecord> PageLines;  // PAGEHEADER and PAGEFOOTER
    std::vector<TGdCheckBoxDataRecord> CheckBoxes;
    std::vector<TGdComboBoxDataRecord> ComboBoxes;
    std::vector<TGdRadioBoxDataRecord> RadioBoxes;
    std::optional<TGdDefaultRowHeightRecord> DefaultRowHeight;
    WideString Name;
    bool Hidden = false;
};

struct TGdWorkbookModel {
    TGdWorkbookGlobals Globals;
    std::vector<TGdSheetModel> Sheets;
};

// Interned wide strings numbered in the order first added; index 0 is the empty string.
class TGdShareStrList {
public:
    TGdShareStrList() { Add(WideString()); }
    std::uint32_t Add(const WideString& Text);
    const std::vector<WideString>& Strings() const { return FStrings; }

private:
    std::vector<WideString> FStrings;
    std::unordered_map<WideString, std::uint32_t> FIndex;
};
