/*
 * Implements the cell commands behind the main window's actions: clearing, filling, sums, borders,
 * sorting, merging, freezing panes, hiding lines, fonts, colours, and adding or deleting sheets.
 * Most of these use FCurrentSheet without testing it and rely on SheetAction to call them only
 * while a sheet is current; the font entry handlers and the state queries test it themselves.
 * Edits made of several changes are wrapped in AsOneStep or sheet.RecordEdit. Local helpers build
 * SUM formulas, parse a typed font size and map border tags and line indices to fixed tables.
 */
#include "app/VelaCellForm.h"

#include "app/GdSelectionCellType.h"
#include "app/InsertRowColDialog.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <array>
#include <charconv>

namespace {

// Joins two CellName results as a range; for example (2, 1, 2, 4) gives "=SUM(" + CellName(2,1) +
// ":" + CellName(2,4) + ")".
WideString SumFormula(int Col1, int Row1, int Col2, int Row2)
{
    return Utf8ToWide("=SUM(" + CellName(Col1, Row1) + ":" + CellName(Col2, Row2) + ")");
}

// A font size as typed: a whole number of points from 1 to 409.
std::optional<int> ParseFontSize(const WideString& Text)
{
    // Only spaces are trimmed, and from_chars must use every remaining character. So " 12 " gives
    // 12, while "12pt" and "1.5" give nullopt, as do "0" and "410" (outside 1 to 409) and a blank
    // string.
    const std::string text = WideToUtf8(Text);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    int size = 0;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(text.data() + first, end, size);
    if (error != std::errc() || stop != end || size < 1 || size > 409) return std::nullopt;
    return size;
}

// The border buttons by tag: which sides, and the inner lines between rows and between columns.
struct TBorderChoice {
    TGdBorderSlots Sides;
    bool InnerHorizontal;
    bool InnerVertical;
};
// At this tag ApplyBorders passes style 0 and clNone in place of the chosen line style and colour.
constexpr int NoBorderTag = 8;
constexpr std::array<TBorderChoice, 16> BorderChoices{{
    {15, false, false}, {0, true, true},     {0, true, false},    {0, false, true},
    {2, false, false},  {8, false, false},   {1, false, false},   {4, false, false},
    {1023, true, true}, {64, false, false},  {16, false, false},  {128, false, false},
    {256, false, false}, {32, false, false}, {512, false, false}, {15, true, true},
}};
// The line style codes of the border combo's items.
constexpr std::array<std::uint8_t, 8> BorderLineStyles{1, 2, 5, 3, 4, 8, 10, 12};

} // namespace

// Built once on first call and returned by reference; the same holds for the two lists below.
const std::vector<WideString>& TVelaCellForm::BorderButtonCaptions()
{
    static const std::vector<WideString> captions{u"外侧框线",   u"内边框",     u"行边框",     u"列边框",
                                                  u"上框线",     u"下框线",     u"左框线",     u"右框线",
                                                  u"无框线",     u"左上对角线", u"左对角线",   u"左下对角线",
                                                  u"右上对角线", u"右对角线",   u"右下对角线", u"所有框线"};
    return captions;
}

const std::vector<WideString>& TVelaCellForm::BorderLineItems()
{
    static const std::vector<WideString> items{u"Thin",          u"Medium",          u"Thick",
                                               u"Dashed",        u"Dotted",          u"Medium dashed",
                                               u"Medium dash dot", u"Medium dash dot dot"};
    return items;
}

const std::vector<int>& TVelaCellForm::FontSizeItems()
{
    static const std::vector<int> sizes{6, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

// Reads the style of the current cell only, not of the whole selection, so every Checked state and
// toggle that uses it follows the current cell.
const TGdGridStyle& TVelaCellForm::CurrentStyle(TGdStyleGroup Group) const
{
    const TPoint current = FCurrentSheet->GetSelection().GetCurrent();
    return TGdLineFormats(*FCurrentSheet).StyleAt(current.X, current.Y, Group);
}

TGdGridHorzAlign TVelaCellForm::CurrentHorzAlign() const { return CurrentStyle(TGdStyleGroup::sgAlignment).GetHorzAlign(); }

void TVelaCellForm::InsertLinesAtCurrent(bool Rows, int Count)
{
    // FInsertRowsBefore or FInsertColsBefore decides which side of the current line the new lines
    // go.
    InsertLinesBesideCurrent(*FCurrentSheet, Rows, Count, Rows ? FInsertRowsBefore : FInsertColsBefore);
}

// The edit scope is computed from the selected ranges before anything changes. The step name
// follows the flags; for example, Content false with Style true gives 清空格式.
void TVelaCellForm::ClearCells(bool Content, bool Style)
{
    TGdCustomGrid& sheet = *FCurrentSheet;
    const std::vector<TRect> ranges = SelectedRanges(sheet);
    const TGdEditScope scope = TGdLineFormats(sheet).FormatScope(ranges);
    const WideString text = Content && Style ? u"清空全部" : Content ? u"清空内容" : u"清空格式";
    // Only the stored cells: an empty position has nothing to clear; whole lines lose their formats.
    sheet.RecordEdit(scope, text, [&] {
        if (Style)
            for (const TRect& range : ranges) ClearLineFormats(sheet, range);
        FGridHelper.ForEachSelectedStoredCell(sheet, true, [Content, Style](TGdCell& cell) {
            // An editable cell is cleared when content is asked for. A non-editable cell only has
            // its style reset, and only when Style is set; so a content-only clear leaves
            // non-editable cells unchanged.
            if (Content && cell.CanEdit())
                cell.Clear(false, Style);
            else if (Style)
                cell.SetStyle(DefaultStyle());
            return true;
        });
    });
}

void TVelaCellForm::SetCellTypes(bool CheckBox)
{
    AsOneStep(u"设置单元格类型", [&] { SetSelectionCellType(*FCurrentSheet, FGridHelper, CheckBox ? cellCheckBox : cellDefault); });
}

// Counts lines along the chosen direction; for rows 3 to 3 that is 1. On failure it shows the
// message, then collapses the selection to this one range and returns false.
bool TVelaCellForm::CheckTwoLines(const TRect& Range, bool Rows, const WideString& Message)
{
    const int lines = Rows ? Range.Bottom - Range.Top + 1 : Range.Right - Range.Left + 1;
    if (lines >= 2) return true;
    FPrompts.ShowMessage(Message);
    TGdGridSelection& selection = FCurrentSheet->GetSelection();
    selection.ClearRanges();
    selection.SelectRange(Range.Left, Range.Top, Range.Right, Range.Bottom);
    return false;
}

void TVelaCellForm::FillRange(int DX, int DY)
{
    TGdCustomGrid& sheet = *FCurrentSheet;
    // Any non-zero DY fills along rows; otherwise DX picks columns.
    const bool rows = DY != 0;
    const std::vector<TRect> ranges = SelectedRanges(sheet);
    AsOneStep(u"填充", [&] {
        for (const TRect& range : ranges) {
            // The first range that fails the check ends the whole step, and ranges before it stay
            // filled.
            if (!CheckTwoLines(range, rows, rows ? u"请选择两行以上的矩形区域" : u"请选择两列以上的矩形区域")) return;
            // The source is the edge the fill starts from: Top for down, Bottom for up, Left for
            // right, Right for left. For example, filling rows 2 to 5 downward copies row 2 into
            // rows 3, 4 and 5, column by column.
            const int sourceLine = rows ? (DY > 0 ? range.Top : range.Bottom) : (DX > 0 ? range.Left : range.Right);
            for (int row = range.Top; row <= range.Bottom; ++row)
                for (int col = range.Left; col <= range.Right; ++col) {
                    if ((rows ? row : col) == sourceLine) continue;
                    // As a value paste: numbers stay numbers, formulas move their references.
                    const TGdCell* source = rows ? sheet.FindCell(col, sourceLine) : sheet.FindCell(sourceLine, row);
                    // If the source position holds no cell, an existing target cell is cleared
                    // instead of copied.
                    if (source)
                        sheet.Cells(col, row).CopyFrom(*source, pmPasteValue, true);
                    else if (TGdCell* target = sheet.FindCell(col, row))
                        target->Clear(true, false);
                }
        }
    });
}

// Each formula goes into the last row or column and sums the lines before it. For rows 2 to 6 of
// one column, row 6 gets SUM from row 2 to row 5. When both directions are chosen, the column sums
// are written first, then the row sum in the bottom row overwrites the corner cell with a sum of
// those column totals.
void TVelaCellForm::SumRanges(bool Rows, bool Cols)
{
    TGdCustomGrid& sheet = *FCurrentSheet;
    const std::vector<TRect> ranges = SelectedRanges(sheet);
    const auto columnSums = [&sheet](const TRect& r) {
        for (int col = r.Left; col <= r.Right; ++col) sheet.EnterCellText(col, r.Bottom, SumFormula(col, r.Top, col, r.Bottom - 1));
    };
    const auto rowSums = [&sheet](const TRect& r) {
        for (int row = r.Top; row <= r.Bottom; ++row) sheet.EnterCellText(r.Right, row, SumFormula(r.Left, row, r.Right - 1, row));
    };
    AsOneStep(u"求和", [&] {
        for (const TRect& range : ranges) {
            if (Rows && Cols) {
                // A single cell cannot be summed either way: the message is shown and the whole
                // step ends.
                if (range.Left == range.Right && range.Top == range.Bottom) {
                    CheckTwoLines(range, true, u"请选择两行或者两列以上的矩形区域");
                    return;
                }
                if (range.Bottom > range.Top) columnSums(range);
                if (range.Right > range.Left) rowSums(range);
            } else if (Rows) {
                if (!CheckTwoLines(range, false, u"请选择两列以上的矩形区域")) return;
                rowSums(range);
            } else {
                if (!CheckTwoLines(range, true, u"请选择两行以上的矩形区域")) return;
                columnSums(range);
            }
        }
    });
}

void TVelaCellForm::BorderButtonClicked(int Tag)
{
    FBorderTag = Tag;
    // Going through Run gives the border button the same Guard and current-sheet check as the menu
    // command.
    Run("actBorderLine");
}

void TVelaCellForm::ApplyBorders()
{
    // An out-of-range line index or tag applies nothing.
    if (FBorderLineIndex < 0 || FBorderLineIndex >= static_cast<int>(BorderLineStyles.size())) return;
    if (FBorderTag < 0 || FBorderTag >= static_cast<int>(BorderChoices.size())) return;
    const TBorderChoice& choice = BorderChoices[static_cast<std::size_t>(FBorderTag)];
    const bool none = FBorderTag == NoBorderTag;
    FCurrentSheet->GetSelection().SetBorders(choice.Sides, none ? 0 : BorderLineStyles[static_cast<std::size_t>(FBorderLineIndex)],
                                             none ? clNone : FBorderColor, choice.InnerHorizontal, choice.InnerVertical);
}

void TVelaCellForm::SortSelection(bool Ascending)
{
    const TRect rect = FCurrentSheet->GetSelection().GetInclusiveRect();
    // Sorts rows Top to Bottom, over columns Left to Right, of the selection's bounding rectangle.
    FCurrentSheet->SortColumnRange(rect.Left, rect.Right, Ascending, rect.Top, rect.Bottom);
}

void TVelaCellForm::MergeAndCenter()
{
    TGdGridSelection& selection = FCurrentSheet->GetSelection();
    AsOneStep(u"合并和居中", [&selection] {
        selection.Merge();
        selection.SetVertAlign(TGdGridVertAlign::vaTop);
        selection.SetHorzAlign(TGdGridHorzAlign::haCenter);
    });
}

bool TVelaCellForm::IsFrozen() const
{
    // Frozen means the lock column or row lies beyond the fixed header lines; with no sheet this
    // is false.
    return FCurrentSheet && (FCurrentSheet->GetViewLockCol() > FCurrentSheet->GetFixedColCount() ||
                             FCurrentSheet->GetViewLockRow() > FCurrentSheet->GetFixedRowCount());
}

void TVelaCellForm::ToggleFreeze()
{
    TGdCustomGrid& sheet = *FCurrentSheet;
    // Unfreezing moves the lock back to the fixed counts. Freezing locks at the current cell; for
    // example, with 1 fixed column and row and the current cell at (3, 5), the lock becomes column
    // 3, row 5.
    const TPoint at = IsFrozen() ? TPoint{sheet.GetFixedColCount(), sheet.GetFixedRowCount()} : sheet.GetSelection().GetCurrent();
    sheet.SetViewLockCol(at.X);
    sheet.SetViewLockRow(at.Y);
}

bool TVelaCellForm::WholeLinesSelected() const
{
    if (!FCurrentSheet) return false;
    const TGdSelectionKind kind = FCurrentSheet->GetSelection().GetRangeKind();
    return kind == TGdSelectionKind::skFullRows || kind == TGdSelectionKind::skFullColumns;
}

void TVelaCellForm::SetLinesVisible(bool Visible)
{
    if (!WholeLinesSelected()) return;
    TGdCustomGrid& sheet = *FCurrentSheet;
    const TGdGridSelection& selection = sheet.GetSelection();
    // The edit scope covers only the selected rows or only the selected columns, whichever the
    // selection kind is.
    const bool rows = selection.GetRangeKind() == TGdSelectionKind::skFullRows;
    TGdEditScope scope;
    if (rows) {
        scope.FirstRow = selection.GetTop();
        scope.RowCount = selection.GetRowCount();
    } else {
        scope.FirstCol = selection.GetLeft();
        scope.ColCount = selection.GetColCount();
    }
    const TRect rect = selection.GetInclusiveRect();
    sheet.RecordEdit(scope, Visible ? u"取消隐藏" : u"隐藏", [&] {
        if (rows)
            for (int row = rect.Top; row <= rect.Bottom; ++row) sheet.SetRowVisible(row, Visible);
        else
            for (int col = rect.Left; col <= rect.Right; ++col) sheet.SetColVisible(col, Visible);
    });
}

void TVelaCellForm::DeleteSelectedColumns()
{
    AsOneStep(u"删除列", [this] {
        FGridHelper.ForEachSelectedCol(*FCurrentSheet, true, false, [](TGdCustomGrid& sheet, int col) {
            sheet.DeleteColumns(col, 1);
            return true;
        });
    });
}

void TVelaCellForm::FontSizeEntered(const WideString& Text)
{
    if (!FCurrentSheet) return;
    const std::optional<int> size = ParseFontSize(Text);
    // Invalid text shows the range error and refreshes the formula bar; the bar is refreshed after
    // a valid size too.
    if (!size) {
        FPrompts.ShowError(u"字号必须是1到409之间的整数");
        RefreshFormulaBar();
        return;
    }
    Guard([this, points = *size] {
        TGdGridSelection& selection = FCurrentSheet->GetSelection();
        AsOneStep(u"设置字号", [&] {
            selection.SetFontSize(points);
            selection.AutoFitRowHeights();
        });
    });
    RefreshFormulaBar();
}

void TVelaCellForm::FontNameEntered(const std::string& Name)
{
    // An empty font name is ignored without any message.
    if (!FCurrentSheet || Name.empty()) return;
    Guard([this, &Name] {
        TGdGridSelection& selection = FCurrentSheet->GetSelection();
        AsOneStep(u"设置字体", [&] {
            selection.SetFontName(Name);
            selection.AutoFitRowHeights();
        });
    });
    RefreshFormulaBar();
}

void TVelaCellForm::ChooseColor(bool Font)
{
    TGdGridSelection& selection = FCurrentSheet->GetSelection();
    const TColor initial = Font ? selection.GetCurrentFont().GetColor() : selection.GetCurrentBgColor();
    const std::optional<TColor> color = FPrompts.ChooseColor(initial);
    // If the dialog returns no colour, nothing changes.
    if (!color) return;
    if (Font)
        selection.SetFontColor(*color);
    else
        selection.SetBgColor(*color);
}

void TVelaCellForm::AddSheet()
{
    // The new sheet becomes the active one right away.
    const int index = FControl->AddSheet();
    FControl->ActivateSheetIndex(index);
}

void TVelaCellForm::DeleteSheet()
{
    if (TVelaGridSheet* active = FControl->GetActiveSheet()) FControl->DeleteSheet(active->GetSheetIndex());
}

void TVelaCellForm::ShowAbout() { FPrompts.ShowMessage(u"维图电子表格\n版本 " + FProduct.Version); }

void TVelaCellForm::OpenUrl(const std::string& Url)
{
    // Does nothing when no handler is attached.
    if (OnOpenUrl) OnOpenUrl(Url);
}
