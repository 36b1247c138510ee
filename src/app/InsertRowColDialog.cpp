/*
 * Backs the insert-rows/columns dialog: it holds the count text and side, steps and checks the
 * count against its bounds, and reports errors through IGdPrompts. InsertLinesBesideCurrent
 * performs the insertion beside the selection's current cell inside one edit step.
 */
#include "app/InsertRowColDialog.h"

#include "app/DialogIntegerEdit.h"
#include "app/GridLineCountCommand.h"
#include "app/SheetEditStep.h"
#include "grid/GXGrid.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>

TGdInsertRowColDialog::TGdInsertRowColDialog(IGdPrompts& Prompts, bool IsColumns, int MinValue, int InitialCount,
                                             bool Before, int MaxValue)
    : InsertBefore(Before),
      FPrompts(Prompts),
      FCaption(IsColumns ? u"添加列" : u"添加行"),
      FPrompt(IsColumns ? u"请输入你想插入列的数量:" : u"请输入你想插入行的数量:"),
      FBeforeCaption(IsColumns ? u"向左插入" : u"向上插入"),
      FAfterCaption(IsColumns ? u"向右插入" : u"向下插入"),
      FMinValue(MinValue),
      FMaxValue(MaxValue)
{
    CountText = Utf8ToWide(std::to_string(InitialCount));
}

void TGdInsertRowColDialog::Spin(bool Up)
{
    // Done in long long so that stepping from INT_MAX or INT_MIN cannot overflow. Example: text
    // "abc" with Up and bounds 1..100 gives 0+1, shown as "1".
    const long long count = static_cast<long long>(ReadCountText(CountText).value_or(0)) + (Up ? 1 : -1);
    CountText = Utf8ToWide(std::to_string(std::clamp(count, static_cast<long long>(FMinValue), static_cast<long long>(FMaxValue))));
}

bool TGdInsertRowColDialog::Ok()
{
    // A text that is no integer gets NotIntegerMessage; an integer outside the bounds gets the
    // range message. Count only changes on success.
    const std::optional<int> count = ReadCountText(CountText);
    if (!count) {
        FPrompts.ShowError(NotIntegerMessage);
        return false;
    }
    if (*count < FMinValue || *count > FMaxValue) {
        FPrompts.ShowError(CountRangeMessage(FMinValue, FMaxValue));
        return false;
    }
    FCount = *count;
    return true;
}

// Example: 10 rows, current row 9, after, Count 3: the sheet grows to 11 rows, Count becomes 2,
// and rows are inserted at 10. With Count 1 at the last line, only the growth happens.
void InsertLinesBesideCurrent(TGdCustomGrid& Sheet, bool Rows, int Count, bool Before)
{
    const TPoint current = Sheet.GetSelection().GetCurrent();
    AsOneEditStep(Sheet, Rows ? u"插入行" : u"插入列", [&] {
        int at = Rows ? current.Y : current.X;
        if (!Before) {
            const int lines = Rows ? Sheet.GetRowCount() : Sheet.GetColCount();
            if (at + 1 == lines) {
                GrowLineCount(Sheet, Rows ? TGdGridAxis::gaRows : TGdGridAxis::gaColumns, lines + 1);
                --Count;
            }
            ++at;
        }
        // Nothing is left to insert once the growth used up the only line asked for.
        if (Count <= 0) return;
        if (Rows)
            Sheet.InsertRows(at, Count);
        else
            Sheet.InsertColumns(at, Count);
    });
}
