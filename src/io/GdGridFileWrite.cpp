/*
 * Builds a native file in memory from one or more grids and then writes it. AddSheet plans a
 * sheet: it interns the default XF and the grid's font, then collects page setup, column, row and
 * cell records, putting every font, XF, format and shared string into lists shared by all sheets
 * and caching each cell's XF. Overlong text or names and too many fonts or XFs throw during
 * AddSheet, before any byte is written. WriteTo emits the globals, then for each sheet its
 * collected records around the value records rebuilt by a second visit of the cells.
 */
#include "io/GdGridFileWrite.h"

#include "cells/GdComboBoxCell.h"
#include "cells/GdDataGrid.h"
#include "cells/GdPageSetupFlags.h"
#include "core/GdCellNames.h"
#include "io/GdGridFilePictures.h"
#include "io/GdGridFileStyles.h"
#include "platform/GdError.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

// The records one sheet contributes. Before goes between the sheet's BOF and its value records and
// After follows them. CellXFs maps the addresses of a cell's style data and of its own font data
// (null for the parent font) to its XF index, filled by CollectCells and read back by WriteCells.
struct TGdWorkbookWriter::TSheetPlan {
    TGdCustomGrid* Grid = nullptr;
    WideString Name;
    int FirstRow = 0;
    int FirstCol = 0;
    std::vector<TGdDataRecord> Before; // DIMENSIONS to ROW
    std::vector<TGdDataRecord> After;  // MERGEDCELLS to COLFORMULA
    std::unordered_map<TFormatKey, std::uint16_t, TFormatKeyHash> CellXFs;
};

namespace {

constexpr int TwipsPerInch = 1440;
// Longest text, in UTF-16 units, one record field can hold.
constexpr std::size_t MaxTextUnits = 0xFFFF;

[[noreturn]] void RefuseCellText(const WideString& Sheet, int Col, int Row)
{
    throw EGdError(u"无法保存: 工作表 \"" + Sheet + u"\" 中单元格 " + Utf8ToWide(CellName(Col, Row)) +
                   u" 的文本超过 65535 个字符");
}

[[noreturn]] void RefuseSheetText(const WideString& Sheet)
{
    throw EGdError(u"无法保存: 工作表 \"" + Sheet + u"\" 的列名、公式或打印标题超过 65535 个字符");
}

void CheckSheetText(const WideString& Sheet, WideStringView Text)
{
    if (Text.size() > MaxTextUnits) RefuseSheetText(Sheet);
}

// Pixels become twips by Pixels*1440/PixelsPerInch, clamped to 0..Limit; at 96 pixels per inch a
// 20-pixel row gives 300 twips.
std::uint16_t Twips(int Pixels, int PixelsPerInch, int Limit)
{
    return static_cast<std::uint16_t>(std::clamp(MulDiv(Pixels, TwipsPerInch, PixelsPerInch), 0, Limit));
}

// The type a cell is stored with: its own, or the one it was loaded with when this program has
// no class for that.
std::uint16_t StoredCellType(const TGdCell& Cell)
{
    // The note counts only when it parses completely as a number above the known types; an empty
    // note, one such as "12x" or a known type number falls back to the cell's own type.
    const std::string stored = WideToUtf8(Cell.GetNote(GdStoredCellTypeNote));
    std::uint16_t type = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), type);
    const bool kept = error == std::errc() && end == stored.data() + stored.size() && IsCellTypeWithoutClass(type);
    return kept ? type : static_cast<std::uint16_t>(Cell.GetCellType());
}

// Whether a cell needs a value record: it holds a value, its own style or font, or a class its
// position would not get from its column.
bool HasValueRecord(const TGdCustomGrid& Grid, const TGdCell& Cell)
{
    // A cell whose font is its own rather than its parent's needs a record to carry that font's
    // XF.
    if (Cell.GetValueType() != zvtNull || !Cell.GetStyle().IsDefault() || !Cell.GetParentFont()) return true;
    // The stored-type note alone forces a record, so an unknown type is written back even for an
    // empty cell.
    if (!Cell.GetNote(GdStoredCellTypeNote).empty()) return true;
    const TGdCellClass* own = Grid.GetOwnCellClass(Cell.GetCol(), Cell.GetRow());
    // A class set on the cell itself needs a record only when it differs from the class its column
    // gives.
    return own && own != Grid.GetColumnCellClass(Cell.GetCol());
}

// Every stored cell from the first row and column written on, those past the grid's counts too
// (formulas and pastes may make them): a save loses none.
void ForEachStoredCell(const TGdCustomGrid& Grid, int FirstCol, int FirstRow, const std::function<void(TGdCell&)>& Visit)
{
    constexpr int beyondEverything = std::numeric_limits<int>::max();
    // The int maximum as the far bounds takes every cell right of and below the first written
    // column and row.
    Grid.GetCellStore().ForEachIn(FirstCol, FirstRow, beyondEverything, beyondEverything, Visit);
}

// The value record of a cell; its text was checked when the sheet was collected.
void MakeValueRecord(const TGdCell& Cell, std::uint16_t XF, TGdCellRecord& Record)
{
    Record.Row = Cell.GetRow();
    Record.Col = Cell.GetCol();
    Record.XF = XF;
    Record.CellType = StoredCellType(Cell);
    // The record is reused across cells by WriteCells, so clearing the text keeps a number cell
    // from carrying the previous cell's text.
    Record.Text.clear();
    switch (Cell.GetValueType()) {
    case zvtNumber:
        Record.Kind = TGdCellValueKind::cvkNumber;
        Record.Number = Cell.GetAsFloat();
        break;
    case zvtInteger:
        Record.Kind = TGdCellValueKind::cvkInteger;
        Record.Integer = Cell.GetAsInteger();
        break;
    case zvtString:
        Record.Text = Cell.GetAsWideString();
        // An empty string is written as a blank cell, not as empty text.
        Record.Kind = Record.Text.empty() ? TGdCellValueKind::cvkBlank : TGdCellValueKind::cvkText;
        break;
    case zvtFormula:
        Record.Kind = TGdCellValueKind::cvkFormula;
        Record.Text = Cell.GetFormula();
        break;
    default: Record.Kind = TGdCellValueKind::cvkBlank; break;
    }
}

} // namespace

std::size_t TGdWorkbookWriter::TFormatKeyHash::operator()(const TFormatKey& Key) const
{
    const std::hash<const void*> hash;
    // Combines the two address hashes so that swapping style and font addresses gives a different
    // value.
    return hash(Key.first) * 31 + hash(Key.second);
}

TGdWorkbookWriter::TGdWorkbookWriter(int PixelsPerInch) : FPixelsPerInch(PixelsPerInch) {}

TGdWorkbookWriter::~TGdWorkbookWriter() = default;

void TGdWorkbookWriter::AddPicture(const TGdPicture* Picture) { FImages.push_back(ImageRecordOf(Picture)); }

std::uint16_t TGdWorkbookWriter::InternFont(const TGdFont& Font)
{
    // AddUnique returns the existing index for an equal record, so comparing with the count taken
    // before it tells whether this call added a new font.
    const TGdFontRecord record = FontRecordOf(Font);
    const bool longName = record.Name.size() > TGdFontRecord::NameUnits;
    const std::string extra = longName ? WideToUtf8(record.Name) : std::string();
    const int count = FFonts.Count();
    const int index = FFonts.AddUnique(record.Write(), extra);
    // Indexes are stored in 16 bits; the font after index 65535 aborts the save.
    if (index > 0xFFFF) throw EGdError(u"无法保存: 字体过多");
    // A name longer than the FONT record holds gets one FONTNAME record with the full name, only
    // when the font is first added.
    if (longName && index == count) FFontNames.push_back({static_cast<std::uint16_t>(index), record.Name});
    return static_cast<std::uint16_t>(index);
}

std::uint16_t TGdWorkbookWriter::InternXF(const TGdGridStyle& Style, std::uint16_t FontIndex, TColor FontColor)
{
    // The first style seen with a nonzero format index supplies its string; later styles with the
    // same index do not replace it.
    if (const std::uint16_t format = Style.GetFormatIndex(); format != 0 && !FFormats.contains(format))
        FFormats[format] = Style.GetFormatString();
    // Styles and fonts that produce the same XF bytes share one index.
    const int index = FXFs.AddUnique(XFOfStyle(Style, FontIndex, FontColor).Write());
    if (index > 0xFFFF) throw EGdError(u"无法保存: 单元格格式过多");
    return static_cast<std::uint16_t>(index);
}

std::uint16_t TGdWorkbookWriter::CellXF(TSheetPlan& Plan, const TGdCell& Cell)
{
    const bool parentFont = Cell.GetParentFont();
    // The key is made of addresses, so cells sharing the same style and font objects hit the
    // cache; equal but separate objects still reach the same index through AddUnique, only after
    // building the records again.
    const TFormatKey key{&Cell.GetStyle().Data(), parentFont ? nullptr : &Cell.GetFont().Data()};
    const auto found = Plan.CellXFs.find(key);
    if (found != Plan.CellXFs.end()) return found->second;
    const TGdFont& font = Cell.GetFont();
    // A cell on its parent's font uses font index 0.
    const std::uint16_t fontIndex = parentFont ? 0 : InternFont(font);
    const std::uint16_t xf = InternXF(Cell.GetStyle(), fontIndex, font.GetColor());
    Plan.CellXFs.emplace(key, xf);
    return xf;
}

void TGdWorkbookWriter::AddSheet(TGdCustomGrid& Grid, const WideString& Name, bool Hidden, bool IncludeFixed)
{
    // Checked before anything is interned, so a refused name adds nothing to the shared lists.
    if (Name.size() > TGdBoundSheetRecord::MaxNameUnits)
        throw EGdError(u"无法保存: 工作表名称 \"" + Name + u"\" 超过 255 个字符");
    auto plan = std::make_unique<TSheetPlan>();
    plan->Grid = &Grid;
    plan->Name = Name;
    // Without IncludeFixed the row and cell collection starts after the fixed rows and columns.
    plan->FirstRow = IncludeFixed ? 0 : Grid.GetFixedRowCount();
    plan->FirstCol = IncludeFixed ? 0 : Grid.GetFixedColCount();
    // The default format is XF 0 and the first sheet's font FONT 0, which a reader gives its grids.
    InternXF(DefaultStyle(), 0, clWindowText);
    InternFont(Grid.GetFont());
    TGdDimensionsRecord dimensions;
    // DIMENSIONS always spans the non-fixed area, even when IncludeFixed writes the fixed cells
    // too.
    dimensions.FirstRow = Grid.GetFixedRowCount();
    dimensions.LastRow = Grid.GetRowCount() - 1;
    dimensions.FirstCol = static_cast<std::uint16_t>(Grid.GetFixedColCount());
    dimensions.LastCol = static_cast<std::uint16_t>(Grid.GetColCount() - 1);
    plan->Before.push_back(dimensions.Write());
    plan->Before.push_back(TGdDefaultRowHeightRecord{0, Twips(Grid.GetDefaultRowHeight(), FPixelsPerInch, 0x7FFF)}.Write());
    // The order of these calls gives Before its order: page setup, then COLINFO, then ROW.
    // CollectColumns must run before CollectCells, which puts its records in front of the column
    // texts already in After.
    CollectPageSetup(*plan);
    CollectColumns(*plan);
    CollectRows(*plan);
    CollectCells(*plan);
    // FBoundSheets and FSheets grow together, so the BOUNDSHEET list follows the order in which
    // sheets are added.
    FBoundSheets.push_back({Hidden, Name});
    FSheets.push_back(std::move(plan));
}

void TGdWorkbookWriter::CollectPageSetup(TSheetPlan& Plan)
{
    // Only data grids have a page setup; other grids write no page records.
    const auto* dataGrid = dynamic_cast<const TGdCustomDataGrid*>(Plan.Grid);
    if (!dataGrid) return;
    const TGdCustomPageSetup& setup = dataGrid->GetPageSetup();
    const TGdPageMargins& margins = setup.GetMargins();
    Plan.Before.push_back(TGdPageMarginRecord{{margins.GetTopMarginMM(), margins.GetBottomMarginMM(), margins.GetLeftMarginMM(),
                                               margins.GetRightMarginMM(), margins.GetHeaderMarginMM(), margins.GetFooterMarginMM()}}
                              .Write());
    for (int i = 0; i < setup.GetReportTitles().GetCount(); ++i) {
        const TGdReportTitle& title = setup.GetReportTitles().GetItem(i);
        CheckSheetText(Plan.Name, title.GetCaption());
        // A fresh style carries only the title's alignment, so its XF differs from the default
        // only there and in the title's font.
        TGdGridStyle style;
        style.SetHorzAlign(title.GetAlign());
        const std::uint16_t xf = InternXF(style, InternFont(title.GetFont()), title.GetFont().GetColor());
        Plan.Before.push_back(TGdReportTitleRecord{xf, title.GetHeight(), title.GetPrintOnAllPages(), title.GetCaption()}.Write());
    }
    // Page header and footer lines share one record layout and differ only by kind.
    for (const auto& [kind, lines] : {std::pair{grkPageHeader, &setup.GetPageHeader()}, std::pair{grkPageFooter, &setup.GetPageFooter()}}) {
        for (int i = 0; i < lines->GetCount(); ++i) {
            const TGdPageColontitle& line = lines->GetItem(i);
            CheckSheetText(Plan.Name, line.GetCaption());
            const std::uint16_t xf = InternXF(line.GetStyle(), InternFont(line.GetFont()), line.GetFont().GetColor());
            Plan.Before.push_back(TGdPageLineRecord{kind, xf, line.GetRow(), line.GetCol(), line.GetHeight(),
                                                    line.GetPrintOnAllPages(), line.GetCaption()}
                                      .Write());
        }
    }
    const TGdPrintGridRange& bounds = setup.GetPrintBounds();
    Plan.Before.push_back(TGdPrintRangeRecord{bounds.IsPrintAll,
                                              {bounds.TopRow, bounds.RowCount, bounds.LeftCol, bounds.ColCount, bounds.TopTitleRow,
                                               bounds.TopTitleRowCount, bounds.LeftTitleCol, bounds.LeftTitleColCount,
                                               bounds.BottomTitleRow, bounds.BottomTitleRowCount, bounds.RightTitleCol,
                                               bounds.RightTitleColCount}}
                              .Write());
    const TGdPageSetupFlagWords words = PageSetupFlagWords(setup);
    TGdPageSetupRecord record;
    record.PaperSize = static_cast<std::uint16_t>(setup.GetPaperSize());
    record.Zoom = static_cast<std::uint16_t>(setup.GetZoom());
    record.StartPageNumber = setup.GetStartPageNumber();
    record.Options = words.Options;
    record.Flags = words.Flags;
    record.PaperWidthMM = setup.GetPaperWidthMM();
    record.PaperHeightMM = setup.GetPaperHeightMM();
    record.PageRowCount = setup.GetPageRowCount();
    record.PageColCount = setup.GetPageColCount();
    // The grid line width is clamped into the 16-bit field, so a negative value is written as 0.
    record.GridLineTwips = static_cast<std::uint16_t>(std::clamp(setup.GetGridLineTwips(), 0, 0xFFFF));
    Plan.Before.push_back(record.Write());
}

void TGdWorkbookWriter::CollectColumns(TSheetPlan& Plan)
{
    const TGdCustomGrid& grid = *Plan.Grid;
    std::vector<TGdColInfoRecord> entries;
    std::vector<TGdDataRecord> texts[3]; // COLNAME, COLTAG, COLFORMULA
    // Columns run to the larger of the column count and the column list, so column objects past
    // the grid's count keep their settings.
    const int lastCol = std::max(grid.GetColCount(), grid.GetColumnList().GetCount()) - 1;
    for (int col = 0; col <= lastCol; ++col) {
        const TGdGridColumn* column = grid.FindColumn(col);
        const TGdGridStyle* style = column ? column->FindStyle() : nullptr;
        const bool ownFont = column && column->GetUseColumnFont();
        const auto* dataColumn = dynamic_cast<const TGdDataGridColumn*>(column);
        const std::uint16_t type = dataColumn ? dataColumn->GetCellType() : 0;
        const int width = grid.GetColWidths(col);
        // A COLINFO is written only for a column whose width, font, style or cell type differs
        // from the default.
        if (width != grid.GetDefaultColWidth() || ownFont || (style && !style->IsDefault()) || type != cellDefault) {
            const std::uint16_t fontIndex = ownFont ? InternFont(column->GetFont()) : 0;
            const std::uint16_t xf = InternXF(style ? *style : DefaultStyle(), fontIndex, ownFont ? column->GetFont().GetColor() : clWindowText);
            const TGdColInfoRecord entry{static_cast<std::uint16_t>(col), static_cast<std::uint16_t>(col),
                                         Twips(width, FPixelsPerInch, 0xFFFF), xf, 0, type};
            TGdColInfoRecord* last = entries.empty() ? nullptr : &entries.back();
            // Adjacent columns with equal width in twips, XF and type merge into one range:
            // columns 3, 4 and 5 all at 1200 twips with XF 2 give one entry from 3 to 5.
            if (last && last->LastCol + 1 == col && last->WidthTwips == entry.WidthTwips && last->XF == xf && last->CellType == type)
                last->LastCol = entry.LastCol;
            else
                entries.push_back(entry);
        }
        // Texts are taken from every column object, even one that needed no COLINFO.
        if (!column) continue;
        const WideString formula = column->GetFormula();
        const std::pair<std::uint16_t, WideStringView> columnTexts[] = {
            {grkColName, column->GetName()}, {grkColTag, column->GetTag()}, {grkColFormula, formula}};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& [kind, text] = columnTexts[i];
            if (text.empty()) continue;
            CheckSheetText(Plan.Name, text);
            // Each kind has its own list, so all COLNAME records come before all COLTAG records
            // and then all COLFORMULA records.
            texts[i].push_back(TGdColTextRecord{kind, col, WideString(text)}.Write());
        }
    }
    for (const TGdColInfoRecord& entry : entries) Plan.Before.push_back(entry.Write());
    // The column texts close the sheet, after the cells' own records.
    for (auto& list : texts) Plan.After.insert(Plan.After.end(), list.begin(), list.end());
}

void TGdWorkbookWriter::CollectRows(TSheetPlan& Plan)
{
    const TGdCustomGrid& grid = *Plan.Grid;
    const TCells& store = grid.GetCellStore();
    // Rows before FirstRow are skipped; rows the store does not hold write nothing.
    for (int index = Plan.FirstRow; index <= store.LastIndex(); ++index) {
        const TGxGridRow* storeRow = store.Get(index);
        if (!storeRow) continue;
        const TGdGridRow* data = storeRow->GetRowData();
        const TGdGridStyle* style = data ? data->FindStyle() : nullptr;
        const TGdFont* font = data ? data->FindLineFont() : nullptr;
        const bool ownFormat = (style && !style->IsDefault()) || font;
        // Without row data only a hidden row gives a flag.
        const std::uint8_t flags = data ? data->GetFlags() : (storeRow->GetVisible() ? 0 : TGdGridRow::rfHidden);
        const int level = data ? data->GetLevel() : -1;
        // A row at the default height, without its own format, with a level below 0 and no flags
        // needs no ROW record.
        if (storeRow->GetHeight() == grid.GetDefaultRowHeight() && !ownFormat && level < 0 && flags == 0) continue;
        TGdRowRecord row;
        row.Row = index;
        row.FirstCol = static_cast<std::uint16_t>(Plan.FirstCol);
        // The column count is clamped into the 16-bit field.
        row.ColCount = static_cast<std::uint16_t>(std::min(grid.GetColCount(), 0xFFFF));
        row.HeightTwips = Twips(storeRow->GetHeight(), FPixelsPerInch, 0x7FFF);
        row.HasXF = ownFormat;
        row.XF = ownFormat ? InternXF(style ? *style : DefaultStyle(), font ? InternFont(*font) : 0, font ? font->GetColor() : clWindowText) : 0;
        // Levels below 0 mean none and are stored as -1; larger ones are clamped to 0x7FFF.
        row.Level = static_cast<std::int16_t>(std::clamp(level, -1, 0x7FFF));
        row.Flags = flags;
        Plan.Before.push_back(row.Write());
    }
}

void TGdWorkbookWriter::CollectCells(TSheetPlan& Plan)
{
    TGdCustomGrid& grid = *Plan.Grid;
    std::vector<TGdDataRecord> notes[3]; // TAG, HINT, POSTIL
    std::vector<TGdDataRecord> data[3];  // CHECKBOXDATA, RADIOBOXDATA, COMBOBOXDATA
    // Adds a text to the shared string list and returns its index, refusing one over 65535 units
    // with the cell's name.
    const auto shared = [&](const WideString& text, int col, int row) {
        if (text.size() > MaxTextUnits) RefuseCellText(Plan.Name, col, row);
        return FStrings.Add(text);
    };
    const auto sharedList = [&](const std::vector<WideString>& items, int col, int row) {
        std::vector<std::uint32_t> indexes;
        indexes.reserve(items.size());
        for (const WideString& item : items) indexes.push_back(shared(item, col, row));
        return indexes;
    };
    // This first visit writes no value. It checks text lengths, collects notes and control data,
    // and interns the XF of every cell that passes HasValueRecord, which WriteCells looks up by
    // the same test in its second visit.
    ForEachStoredCell(grid, Plan.FirstCol, Plan.FirstRow, [&](TGdCell& cell) {
        if (FProgress) FProgress->Step();
        const int col = cell.GetCol();
        const int row = cell.GetRow();
        const std::uint16_t noteKinds[] = {grkTag, grkHint, grkPostil};
        const WideString noteTexts[] = {cell.GetTag(), cell.GetHint(), cell.GetPostil()};
        for (std::size_t i = 0; i < 3; ++i) {
            if (noteTexts[i].empty()) continue;
            if (noteTexts[i].size() > MaxTextUnits) RefuseCellText(Plan.Name, col, row);
            notes[i].push_back(TGdCellTextRecord{noteKinds[i], row, col, noteTexts[i]}.Write());
        }
        // Control data is collected for each cell of these types, whether or not the cell needs a
        // value record.
        switch (cell.GetCellType()) {
        case cellCheckBox: {
            const TGdCellSettings settings = cell.GetSettings();
            // A check box without items stores an empty caption.
            const WideString caption = settings.Items.empty() ? WideString() : settings.Items.front();
            data[0].push_back(TGdCheckBoxDataRecord{row, col, shared(caption, col, row), shared(settings.GroupName, col, row)}.Write());
            break;
        }
        case cellRadioBox: {
            const TGdCellSettings settings = cell.GetSettings();
            // The cell's integer value is stored as the selected item, and the column count is
            // clamped to at least 1.
            data[1].push_back(TGdRadioBoxDataRecord{row, col, static_cast<std::uint16_t>(cell.GetAsInteger()),
                                                    static_cast<std::uint16_t>(std::clamp(settings.Columns, 1, 0xFFFF)),
                                                    sharedList(settings.Items, col, row)}
                                  .Write());
            break;
        }
        case cellComboBox:
        case cellDropDownList:
            // A combo or drop-down cell of another class writes no data record.
            if (const auto* combo = dynamic_cast<const TGdComboBoxCell*>(&cell)) {
                const TGdComboBoxDataRecord record{row, col, combo->GetAllowInput(), combo->GetItemIndex(),
                                                   static_cast<std::uint16_t>(std::clamp(combo->GetDropDownCount(), 0, 0xFFFF)),
                                                   sharedList(combo->GetSettings().Items, col, row)};
                data[2].push_back(record.Write());
            }
            break;
        default: break;
        }
        if (!HasValueRecord(grid, cell)) return;
        const TGdCellValueType type = cell.GetValueType();
        if ((type == zvtString && cell.GetAsWideString().size() > MaxTextUnits) ||
            (type == zvtFormula && cell.GetFormula().size() > MaxTextUnits))
            RefuseCellText(Plan.Name, col, row);
        // The index is not needed here; the call fills Plan.CellXFs for WriteCells.
        CellXF(Plan, cell);
    });
    TGdMergedCellsRecord merges;
    TGdMergedCellsRecord wideMerges;
    wideMerges.Extended = true;
    for (int i = 0; i < grid.GetUnions().GetCount(); ++i) {
        const TRect& rect = grid.GetUnions().GetItem(i).GetRect();
        // Union rectangles end one past their last row and column: Left 2 and Right 5 give columns
        // 2 to 4.
        const TGdMergeRange range{rect.Top, rect.Bottom - 1, rect.Left, rect.Right - 1};
        (TGdMergedCellsRecord::FitsShort(range) && merges.Ranges.size() < 0xFFFF ? merges : wideMerges).Ranges.push_back(range);
    }
    // The plain MERGEDCELLS record is written even when it holds no range; the extended one only
    // when it has ranges.
    std::vector<TGdDataRecord> after{merges.Write()};
    if (!wideMerges.Ranges.empty()) after.push_back(wideMerges.Write());
    for (auto& list : notes) after.insert(after.end(), list.begin(), list.end());
    for (auto& list : data) after.insert(after.end(), list.begin(), list.end());
    TGdNameCells& names = grid.GetNameCells();
    for (int i = 0; i < names.GetCount(); ++i) {
        const TGdCell* cell = names.GetCell(i);
        if (names.GetNameAt(i).size() > MaxTextUnits) RefuseCellText(Plan.Name, cell->GetCol(), cell->GetRow());
        after.push_back(TGdCellTextRecord{grkCellName, cell->GetRow(), cell->GetCol(), names.GetNameAt(i)}.Write());
    }
    // Inserted at the front so these records come before the column texts CollectColumns appended,
    // giving After its order from MERGEDCELLS to COLFORMULA.
    Plan.After.insert(Plan.After.begin(), after.begin(), after.end());
}

void TGdWorkbookWriter::WriteCells(const TSheetPlan& Plan, TGdWriter& Writer) const
{
    const TGdCustomGrid& grid = *Plan.Grid;
    TGdCellRecord value;
    TGdDataRecord record;
    ForEachStoredCell(grid, Plan.FirstCol, Plan.FirstRow, [&](TGdCell& cell) {
        if (FProgress) FProgress->Step();
        // The same test as in CollectCells, so every cell reaching the lookup below has its XF in
        // the cache.
        if (!HasValueRecord(grid, cell)) return;
        // The key is built exactly as in CellXF; if a cell's style or font object is replaced
        // between AddSheet and WriteTo, at() throws std::out_of_range, so the grids must stay
        // unchanged in between.
        const TFormatKey key{&cell.GetStyle().Data(), cell.GetParentFont() ? nullptr : &cell.GetFont().Data()};
        MakeValueRecord(cell, Plan.CellXFs.at(key), value);
        value.Write(record);
        Writer.WriteRecord(record);
    });
}

void TGdWorkbookWriter::WriteTo(TGdStream& Stream) const
{
    TGdWriter writer(Stream);
    // Global records come first in a fixed order and end with EOF; each sheet then follows with
    // its BOF, Before records, value records, After records and EOF, and grkEnd closes the file.
    writer.WriteRecord(TGdBofRecord{0x0600, GdBofTypeGlobals}.Write());
    FFonts.WriteTo(writer);
    for (const TGdFontNameRecord& name : FFontNames) writer.WriteRecord(name.Write());
    FXFs.WriteTo(writer);
    for (const TGdImageRecord& image : FImages) writer.WriteRecord(image.Write());
    for (const TGdBoundSheetRecord& sheet : FBoundSheets) writer.WriteRecord(sheet.Write());
    for (const auto& [index, format] : FFormats) writer.WriteRecord(TGdFormatRecord{index, format}.Write());
    for (const WideString& text : FStrings.Strings()) writer.WriteRecord(TGdFieldWriter(grkShareString).Text(text).Take());
    writer.WriteRecord(grkEOF, {});
    for (const auto& plan : FSheets) {
        // The sheet BOF carries GdCellVersionTyped as its version, the newest sheet version the
        // reader accepts.
        writer.WriteRecord(TGdBofRecord{GdCellVersionTyped, GdBofTypeSheet}.Write());
        for (const TGdDataRecord& record : plan->Before) writer.WriteRecord(record);
        WriteCells(*plan, writer);
        for (const TGdDataRecord& record : plan->After) writer.WriteRecord(record);
        writer.WriteRecord(grkEOF, {});
    }
    writer.WriteRecord(grkEnd, {});
}
