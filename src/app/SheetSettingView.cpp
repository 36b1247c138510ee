/*
 * Backs the sheet settings dialog. The constructor fills the four count edits and one check per
 * option box from the sheet, Ok validates the row pair and then the column pair, and Store writes
 * everything back. A failed check records the edit to focus and shows its message through the
 * prompts, so only when both pairs are valid does Store run.
 */
#include "app/SheetSettingView.h"

#include "app/DialogIntegerEdit.h"
#include "app/GridLineCountCommand.h"
#include "app/SheetEditStep.h"
#include "app/SheetSettingOptions.h"
#include "core/GdGridLimits.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>

namespace {

WideString NumberText(int Value) { return Utf8ToWide(std::to_string(Value)); }

} // namespace

TSheetSettingView::TSheetSettingView(IGdPrompts& Prompts, TGdCustomGrid& Sheet) : FPrompts(Prompts), FSheet(Sheet)
{
    Edits[edRowCount] = NumberText(Sheet.GetRowCount());
    Edits[edColCount] = NumberText(Sheet.GetColCount());
    Edits[edFixedRowCount] = NumberText(Sheet.GetFixedRowCount());
    Edits[edFixedColCount] = NumberText(Sheet.GetFixedColCount());
    // Checked follows SheetOptionBoxes() index by index, which Store relies on when it reads
    // Checked.at(i).
    for (const TSheetOptionBox& box : SheetOptionBoxes())
        Checked.push_back(IsOptionBoxChecked(box, Sheet.GetOptions(), Sheet.GetOptionsEx()));
}

// Returning nullopt lets CheckPair refuse and return in a single expression.
std::nullopt_t TSheetSettingView::Refuse(TEdit Edit, const WideString& Message)
{
    FErrorEdit = Edit;
    FPrompts.ShowError(Message);
    return std::nullopt;
}

std::optional<TSheetSettingView::TCounts> TSheetSettingView::CheckPair(TEdit CountEdit, TEdit FixedEdit, int MaxClientLines)
{
    const std::optional<int> count = ReadCountText(Edits[CountEdit]);
    if (!count) return Refuse(CountEdit, NotIntegerMessage);
    if (*count <= 0) return Refuse(CountEdit, u"行列数请不能小于0");
    const std::optional<int> fixed = ReadCountText(Edits[FixedEdit]);
    if (!fixed) return Refuse(FixedEdit, NotIntegerMessage);
    // Negative fixed counts are treated as 0 here. For example, count 1 with fixed -3 passes this
    // test and is refused by the next one, on the count edit.
    if (std::max(*fixed, 0) >= *count) return Refuse(FixedEdit, u"固定行列数不能小于工作表行列数");
    // The grid keeps at least one fixed line and no more lines than its maximum beside them.
    if (*fixed < 1 && *count < 2) return Refuse(CountEdit, CountRangeMessage(2, 1 + MaxClientLines));
    if (*fixed < 1) return Refuse(FixedEdit, CountRangeMessage(1, *count - 1));
    // Example: with fixed 1 and MaxClientLines 1000, counts 2 through 1001 pass, while count 1002
    // leaves 1001 client lines and is refused with the range 2 to 1001.
    if (*count - *fixed > MaxClientLines) return Refuse(CountEdit, CountRangeMessage(*fixed + 1, *fixed + MaxClientLines));
    return TCounts{*count, *fixed};
}

bool TSheetSettingView::Ok()
{
    const std::optional<TCounts> rows = CheckPair(edRowCount, edFixedRowCount, GdMaxClientRows);
    if (!rows) return false;
    const std::optional<TCounts> cols = CheckPair(edColCount, edFixedColCount, GdMaxClientCols);
    if (!cols) return false;
    Store(*rows, *cols);
    return true;
}

void TSheetSettingView::Store(TCounts Rows, TCounts Cols)
{
    // The fixed counts first: they insert or delete lines at the top and the left, so that the
    // counts typed are what the sheet has afterwards. Cells cut off go through the delete
    // commands, so undo brings them back.
    AsOneEditStep(FSheet, u"工作表设置", [&] {
        FSheet.SetFixedRowCount(Rows.Fixed);
        FSheet.SetFixedColCount(Cols.Fixed);
        // Surplus rows are deleted from index Rows.Count onward, and growing is left to
        // GrowLineCount, which receives the target count. Columns follow the same pattern.
        if (Rows.Count < FSheet.GetRowCount()) FSheet.DeleteRows(Rows.Count, FSheet.GetRowCount() - Rows.Count);
        GrowLineCount(FSheet, TGdGridAxis::gaRows, Rows.Count);
        if (Cols.Count < FSheet.GetColCount()) FSheet.DeleteColumns(Cols.Count, FSheet.GetColCount() - Cols.Count);
        GrowLineCount(FSheet, TGdGridAxis::gaColumns, Cols.Count);
    });
    // Both option sets are read whole and written back whole, so options without a box keep their
    // current state.
    TGridOptions options = FSheet.GetOptions();
    TGridOptionsEx optionsEx = FSheet.GetOptionsEx();
    const std::span<const TSheetOptionBox> boxes = SheetOptionBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) ApplyOptionBox(boxes[i], Checked.at(i), options, optionsEx);
    FSheet.SetOptions(options);
    FSheet.SetOptionsEx(optionsEx);
}
